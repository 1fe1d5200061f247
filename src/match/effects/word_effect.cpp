/*
 * Shows a pooled banner as either a word or a lollipop and hands it back to the pool when done.
 * ShowWord picks the sound and leads into ShowEffect, whose sequence returns the banner on
 * completion; the lollipop task returns it after its wait. Reset readies a banner for its next
 * use.
 */
#include "match/effects/word_effect.h"

#include <string>

#include "app/pool/kx_pool.h"
#include "app/sound/kx_sound_helper.h"
#include "runtime/core/describe.h"
#include "runtime/tween/ease.h"

RT_DESCRIBE(WordEffect, KXRecycler) {
  d.Field("image", &WordEffect::image);
  d.Field("lollipop", &WordEffect::lollipop);
  d.Field("isAvailableSkip", &WordEffect::isAvailableSkip);
  d.Message("OnClickSkipArea", &WordEffect::OnClickSkipArea);
}

namespace {

void Show(const rt::Ref<rt::Object>& obj, bool shown) {
  if (rt::Object* o = obj.Get()) o->SetActive(shown);
}

}  // namespace

void WordEffect::Reset() {
  KXRecycler::Reset();
  Obj().SetLocalPosition({0, 0, 0});
  // ShowEffect ends with the word at zero alpha and does not restore it, so a reused banner would
  // show nothing without this.
  if (rt::SpriteRenderer* word = image.Get()) word->SetColor(rt::Color::White());
  isAvailableSkip = false;
  Show(lollipop, false);
}

void WordEffect::OnDisable() {
  // Killed rather than completed, because completion would call Abandon on a banner that is
  // already being disabled.
  seq.Kill();
  seq = {};
}

void WordEffect::ShowWord(WORD_TYPE type) {
  Show(lollipop, false);
  if (rt::SpriteRenderer* word = image.Get()) word->Obj().SetActive(false);
  wordType = type;
  const auto index = static_cast<size_t>(type);
  if (type == WORD_TYPE::SHUFFLE)
    KXSoundHelper::Play("change_block");
  else if (index < WORDS.size())
    KXSoundHelper::Play(std::string("compose_") + WORDS[index]);
  ShowEffect();
}

void WordEffect::ShowEffect() {
  static constexpr float kStartScale = 0.1f, kGrownScale = 1.1f, kGrow = 0.8f, kLeaveAt = 1.3f, kLeave = 0.1f,
                         kRise = 4.5f;
  rt::SpriteRenderer* word = image.Get();
  const auto index = static_cast<size_t>(wordType);
  if (word) {
    word->Obj().SetActive(true);
    word->Obj().SetLocalScale({kStartScale, kStartScale, 1});
    // A type outside `WORDS` keeps the picture from before, and ShowWord plays no sound for it.
    if (index < WORDS.size()) word->SetSprite(WORDS[index]);
  }
  seq.Kill();
  seq = rt::tween::Sequence();
  if (word) {
    rt::Ref<rt::SpriteRenderer> wordRef(word);
    seq.Insert(0, word->Obj().ScaleTo({kGrownScale, kGrownScale, 1}, kGrow).SetEase(rt::Ease::OutBounce));
    seq.Insert(kLeaveAt,
               rt::tween::To([wordRef] { return wordRef ? wordRef->GetColor() : rt::Color::White(); },
                             [wordRef](const rt::Color& c) {
                               if (wordRef) wordRef->SetColor(c);
                             },
                             rt::Color{1, 1, 1, 0}, kLeave, word));
  }
  // Added even without a word picture, so the sequence still lasts 1.3 + 0.1 = 1.4 s before its
  // completion gives the banner back.
  seq.Insert(kLeaveAt, Obj().MoveLocal({0, kRise, 0}, kLeave));
  rt::Ref<rt::Object> self(&Obj());
  seq.OnComplete([self] {
    if (rt::Object* o = self.Get()) KXPool::Abandon(o);
  });
}

rt::Task WordEffect::CoShowEffectLollipop(glm::vec3 /*campos*/) {
  static constexpr float kShown = 2.7f;
  if (rt::SpriteRenderer* word = image.Get()) word->Obj().SetActive(false);
  KXSoundHelper::Play("bonus_time");
  isAvailableSkip = true;
  Show(lollipop, true);
  co_await rt::Seconds(kShown);
  Show(lollipop, false);
  // The banner is done with once the lollipop hides; left lent, it would stay active with its
  // skip area over the board for the rest of the level.
  isAvailableSkip = false;
  KXPool::Abandon(&Obj());
}

rt::Task WordEffect::CoHideLollipop() {
  static constexpr float kWait = 0.3f;
  co_await rt::Seconds(kWait);
  KXPool::Abandon(&Obj());
}

void WordEffect::OnClickSkipArea() { isAvailableSkip = false; }

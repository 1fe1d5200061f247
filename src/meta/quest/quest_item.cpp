/*
 * Shows one daily quest as a pooled row and handles its two buttons. `SetData` copies the texts,
 * progress and reward out of the quest and picks one of three looks: running, claimable or
 * claimed. The reward kept there is the one `GainReward` pays later, so the player gets what the
 * row showed. A claim stores the quest's state first, then pays, and then has the chest and the
 * overlay's badge catch up.
 */
#include "meta/quest/quest_item.h"

#include <fmt/format.h>

#include <cstdio>
#include <string>

#include "app/debugger.h"
#include "app/scene/scene.h"
#include "app/sound/kx_sound_helper.h"
#include "app/sprites/spr_progress.h"
#include "app/task_manager.h"
#include "economy/pursewell_context.h"
#include "economy/wallet.h"
#include "meta/map/world_map_scene_handler.h"
#include "meta/overlay/world_overlay_handler.h"
#include "meta/quest/daily_quest.h"
#include "meta/quest/quest_boss.h"
#include "meta/quest/quest_rewards.h"
#include "platform/context.h"
#include "runtime/anim/animator.h"
#include "runtime/assets/content_names.h"
#include "runtime/core/describe.h"
#include "runtime/core/log.h"
#include "runtime/core/object.h"
#include "runtime/draw/sprite_renderer.h"
#include "runtime/text/label.h"
#include "runtime/tween/tween.h"

using Debugger = Kestrune::Diagnostics::Debugger;
using Kestrune::Quest::STATE;

RT_DESCRIBE(QuestItem, KXRecycler) {
  d.Field("title", &QuestItem::title);
  d.Field("desc", &QuestItem::desc);
  d.Field("bg", &QuestItem::bg);
  d.Field("needs", &QuestItem::needs);
  d.Field("needsIcon", &QuestItem::needsIcon);
  d.Field("rewardIcon", &QuestItem::rewardIcon);
  d.Field("rewardCountText", &QuestItem::rewardCountText);
  d.Field("progressText", &QuestItem::progressText);
  d.Field("progress", &QuestItem::progress);
  d.Field("playingUI", &QuestItem::playingUI);
  d.Field("completedUI", &QuestItem::completedUI);
  d.Field("animator", &QuestItem::animator);
  d.Message("OnClickPlayBtn", &QuestItem::OnClickPlayBtn);
  d.Message("OnClickGet", &QuestItem::OnClickGet);
  d.Message("AnimateCheck", &QuestItem::AnimateCheck);
}

namespace {

constexpr const char* kClick = "button_click";
constexpr const char* kFlourish = "highscore";
constexpr const char* kPlayBtn = "PlayBtn";
constexpr const char* kClaimBtn = "ClaimBtn";
constexpr const char* kParticle = "Particle";
constexpr float kSwellScale = 6.0f;
constexpr float kSwellSeconds = 0.5f;

RT_CONTENT_NAMES(Sound, "QuestItem", {"button_click", "highscore"});
RT_CONTENT_NAMES(Sprite, "QuestItem", {"quest_bg", "quest_bg2"});
RT_CONTENT_NAMES(Template, "QuestItem", {"pool/questitem"});

void Show(rt::Object* o, bool on) {
  if (o) o->SetActive(on);
}

void SetText(const rt::Ref<rt::Label>& label, const std::string& text) {
  if (rt::Label* l = label.Get()) l->SetText(text);
}

void TellOverlay(std::string_view message, const std::any& param = {}) {
  Scene::SendMessage<WorldOverlayHandler>(message, param, rt::Receiver::Optional);
}

/// The bar's percent of a progress text "a/b": 0 below 1, else a / b x 100.
float PercentOf(const std::string& progress) {
  // "3/10" gives 30 and "0/10" gives 0; text that does not parse, or a goal of 0, also gives 0,
  // which avoids the division. Progress beyond the goal is not capped here: "12/10" gives 120.
  int a = 0, b = 0;
  if (std::sscanf(progress.c_str(), "%d/%d", &a, &b) != 2 || a < 1 || b <= 0) return 0.0f;
  return static_cast<float>(a) / static_cast<float>(b) * 100.0f;
}

}  // namespace

// A row from the pool may still carry its last quest and reward, so these are cleared before
// `SetData` fills it. Labels and sprites keep their old content until then.
void QuestItem::Reset() {
  KXRecycler::Reset();
  rewardCount = 0;
  questType = QUEST_TYPE::NORMAL;
  quest = nullptr;
  needsName.clear();
  rewardItemName.clear();
}

void QuestItem::SetData(QUEST_TYPE qType, DailyQuest& dailyQuest, int curLevel) {
  questType = qType;
  quest = &dailyQuest;
  SetText(title, dailyQuest.Title());
  SetText(desc, dailyQuest.Description());
  needsName = dailyQuest.NeedsName();
  if (rt::SpriteRenderer* icon = needsIcon.Get()) icon->SetSprite(needsName);

  rewardCount = dailyQuest.GetCurRewardCount();
  SetText(rewardCountText, fmt::format("x{}", rewardCount));
  rewardItemName = dailyQuest.GetCurRewardItemName();
  // Just the item is swapped when the level does not allow it; the count drawn for the original
  // reward stays. The check must come before the icon is chosen, so that icon and payment agree.
  if (!QuestRewards::CanEarnInCurLevel(curLevel, rewardItemName)) rewardItemName = kLockedReward;
  if (rt::SpriteRenderer* icon = rewardIcon.Get()) {
    icon->SetSprite(QuestRewards::GetSpriteNameByItemId(rewardItemName));
    icon->Obj().SetLocalScale({1, 1, 1});
  }
  const std::string progressed = dailyQuest.GetProgress();
  SetText(progressText, progressed);

  const STATE state = dailyQuest.State();
  if (state == STATE::REWARDED) {
    ShowLook(true, false);
  } else if (state == STATE::ACHIEVED || dailyQuest.IsClear()) {
    dailyQuest.SetState(STATE::ACHIEVED);
    ShowLook(false, true);
  } else {
    dailyQuest.SetState(STATE::TRACKING);
    ShowLook(false, false);
  }
  if (SprProgress* bar = progress.Get()) bar->SetPercent(PercentOf(progressed));
}

// A claimed row hides the whole playing part, so its buttons need no update. Otherwise exactly one
// of them shows: play while the quest runs, claim once its goal is met.
void QuestItem::ShowLook(bool claimed, bool claimable) {
  if (rt::SpriteRenderer* b = bg.Get()) b->SetSprite(claimed ? kDoneBg : kRunningBg);
  Show(completedUI.Get(), claimed);
  rt::Object* playing = playingUI.Get();
  Show(playing, !claimed);
  if (claimed || !playing) return;
  Show(playing->Find(kPlayBtn), !claimable);
  Show(playing->Find(kClaimBtn), claimable);
}

void QuestItem::OnClickPlayBtn() {
  KXSoundHelper::Play(kClick);
  TellOverlay("SetSlide", std::string());
  // The row goes away with its page, so the wait runs on the task runner.
  TaskManager::DoSecondsAfter(
      [] {
        Scene::SendMessage<WorldMapSceneHandler>("RobbyAndNextReadyPopupDisplay", {}, rt::Receiver::Optional);
      },
      kReadyPopupDelay);
}

void QuestItem::OnClickGet() {
  DailyQuest* claimed = quest.Get();
  Debugger::Assert(claimed != nullptr, "QuestItem.OnClickGet quest is null");
  // A second press on the same row (a double tap) finds the quest claimed.
  if (!claimed || claimed->State() == STATE::REWARDED) return;
  KXSoundHelper::Play(kClick);
  // Has to precede the chest update below, which counts the quests stored as REWARDED: with two
  // claimed before, this one makes three and the chest becomes ready.
  claimed->SetState(STATE::REWARDED);
  ShowLook(true, false);
  GainReward();
  // The row works without a chest in the scene; the claim itself does not depend on it.
  if (QuestBoss* chest = QuestBoss::Instance()) {
    chest->UpdateState();
    chest->UpdateCurUI();
  }
  // The claimed quest no longer counts as achieved, so the badge has to drop by one or disappear.
  TellOverlay("UpdateQuestWarnning");
}

void QuestItem::GainReward() {
  if (!Kestrune::Context::Pursewell.Get()) {
    Debugger::Log("Pursewell is null");
    return;
  }
  // Uses the item and count that `SetData` kept rather than asking the quest again, so a
  // substituted reward is paid as shown.
  Kestrune::Wallet::Gain(rewardItemName, rewardCount, "earn");
  Kestrune::Wallet::Save();
  // Sent after the wallet has changed, so that the coin label can pick up the new amount.
  TellOverlay("SetCurrentCoin");
}

// Plays the check mark's entrance: the playing part grows from scale 1 to 6 while its sprite fades
// in from transparent, both over 0.5 seconds with the same easing. The particle and the sound wait
// for the end of the growth.
void QuestItem::AnimateCheck() {
  rt::Object* playing = playingUI.Get();
  if (!playing) return;
  playing->SetActive(true);
  Show(needs.Get(), false);
  // Scale and alpha are set back first, so a repeated call starts from the same picture.
  playing->SetLocalScale({1, 1, 1});
  rt::SpriteRenderer* sprite = playing->Get<rt::SpriteRenderer>();
  if (sprite) sprite->SetColor(rt::Color{1, 1, 1, 0});
  // The callbacks hold references instead of raw pointers and test them on each use, because the
  // row can go away while the tweens are still running.
  rt::Ref<rt::Object> target(playing);
  playing->ScaleTo(kSwellScale, kSwellSeconds).SetEase(rt::Ease::InQuart).OnComplete([target] {
    if (rt::Object* o = target.Get()) {
      Show(o->Find(kParticle), true);
      KXSoundHelper::Play(kFlourish);
    }
  });
  if (sprite) {
    rt::Ref<rt::SpriteRenderer> s(sprite);
    rt::tween::To([s] { return s.Get() ? s.Get()->GetColor() : rt::Color::White(); },
                  [s](const rt::Color& c) {
                    if (s.Get()) s.Get()->SetColor(c);
                  },
                  rt::Color::White(), kSwellSeconds, sprite)
        .SetEase(rt::Ease::InQuart);
  }
}

/*
 * Drives two play-overlay displays from hub events: the moves number with its low-moves warnings,
 * and the score bar with its stars. Each component subscribes under its own pointer when enabled
 * and removes those subscriptions when disabled. Game start resets what the previous attempt left
 * behind, and later change events move the displays from there. Limits such as allowed moves and
 * score thresholds are read from QRVUtils::GM when needed, so a missing manager is tolerated.
 */
#include "match/engine/moves_and_score.h"

#include <algorithm>
#include <string>

#include "app/debugger.h"
#include "app/sound/kx_sound_helper.h"
#include "app/text/text_mesh_ex.h"
#include "match/board/qrv_relay.h"
#include "match/board/qrv_utils.h"
#include "match/engine/game_manager.h"
#include "runtime/core/color.h"
#include "runtime/core/describe.h"
#include "runtime/tween/ease.h"
#include "runtime/tween/tween_engine.h"

// The running pulse and the banner's home are left out because they are found during play and not
// configured.
RT_DESCRIBE(TimeOrMove, rt::Component) {
  d.Field("clearCondition", &TimeOrMove::clearCondition);
  d.Field("count", &TimeOrMove::count);
  d.Field("warningMessage", &TimeOrMove::warningMessage);
  d.Field("bonusEffect", &TimeOrMove::bonusEffect);
}

RT_DESCRIBE(ScoreProgress, rt::Component) {
  d.Field("scoreText", &ScoreProgress::scoreText);
  d.Field("progressFg", &ScoreProgress::progressFg);
  d.Field("stars", &ScoreProgress::stars);
}

namespace {

constexpr rt::Color kNumberColor{1.0f, 0.931f, 0.0f, 1.0f};
constexpr rt::Color kWarningColor{1.0f, 0.32f, 0.32f, 1.0f};
constexpr float kCountTime = 0.5f;
/// The banner shows only on levels long enough for running low to matter.
constexpr int32_t kBannerMinMoves = 20;
constexpr float kBannerShift = 15.0f;
constexpr float kBannerIn = 0.5f;
constexpr float kBannerOut = 1.0f;

constexpr float kBarWidth = 172.0f;
constexpr float kBarHeight = 19.0f;
/// Below this width the bar's left border shrinks with it; from the second its right border shows.
constexpr float kThinBar = 15.0f;
constexpr float kThinBarBorderRate = 45.0f;
constexpr float kWideBar = 30.0f;
constexpr float kScoreCountTime = 0.3f;

int32_t AllowedMovesOf(const GameManager& gm) { return gm.AllowedMoves(); }

/// Counts `label` to `goal`; a label that shows no number yet counts from 0.
void CountTo(rt::Label& label, int32_t goal, float seconds) {
  if (label.Text().find_first_of(Kestrune::TextMeshEx::NUMBERS) == std::string::npos) label.SetText("0");
  Kestrune::TextMeshEx::IncreaseNumberWithAnimation(label, goal, seconds);
}

// Without a game manager the answer is false, so a moves change is then handled as normal play.
bool InBonus() { return QRVUtils::GM && QRVUtils::GM->State() == QRV_GAMESTATE::BONUS; }

}  // namespace

// Moves counter -------------------------------------------------------------------------------------

void TimeOrMove::OnEnable() {
  // The lambdas hold a bare `this`, which also serves as the subscription key. OnDisable must
  // therefore remove each hub event subscribed here, or the hub could call a component that is
  // gone.
  QRVRelay::OnGameReady.Subscribe(this, [this] { OnGameReady(); });
  QRVRelay::OnGameStart.Subscribe(this, [this] { OnGameStart(); });
  QRVRelay::OnChangeRemainMove.Subscribe(this, [this](int32_t moves) { OnChangeRemainMove(moves); });
  if (bonusEffect) bonusEffect->Stop();
}

void TimeOrMove::OnDisable() {
  QRVRelay::OnGameReady.UnsubscribeAll(this);
  QRVRelay::OnGameStart.UnsubscribeAll(this);
  QRVRelay::OnChangeRemainMove.UnsubscribeAll(this);
  // The pulse loops without end, so nothing else would stop it once the component no longer hears
  // the hub.
  StopWarningEffect();
}

void TimeOrMove::OnGameReady() {
  if (clearCondition) clearCondition->SetText("MOVES");
  if (rt::Label* number = count.Get()) {
    // StopWarningEffect restores only the scale, so the red tint of an earlier warning has to be
    // cleared here.
    number->SetColor(kNumberColor);
    if (QRVUtils::GM) CountTo(*number, AllowedMovesOf(*QRVUtils::GM), kCountTime);
  }
  StopWarningEffect();
}

void TimeOrMove::OnGameStart() {
  if (clearCondition) clearCondition->SetText("MOVES");
  if (rt::Label* number = count.Get()) {
    number->SetColor(kNumberColor);
    // Written directly, not counted up as in OnGameReady, so play begins with the exact number on
    // show.
    if (QRVUtils::GM) number->SetText(std::to_string(AllowedMovesOf(*QRVUtils::GM)));
  }
  StopWarningEffect();
}

void TimeOrMove::OnChangeRemainMove(int32_t moves) {
  rt::Label* number = count.Get();
  if (number) CountTo(*number, std::max(0, moves), kCountTime);
  const bool bonus = InBonus();
  // Equality makes the banner appear on reaching 5 and not again at 4 or 3. A drop from 6 straight
  // to 4 skips the banner, though the pulse below still starts. Bonus time and levels with fewer
  // than 20 allowed moves have no banner.
  if (moves == WARNING_MOVE_AMOUNT && !bonus && QRVUtils::GM &&
      AllowedMovesOf(*QRVUtils::GM) >= kBannerMinMoves) {
    KXSoundHelper::Play("alert5move", false, 1);
    if (rt::Object* banner = warningMessage.Get()) {
      // Every slide starts from the banner's home, wherever an earlier slide left it.
      banner->KillTweens();
      // Taken once and kept. Read again during a later slide, the position could be partway along,
      // and home would drift by up to the 15-unit shift.
      if (!warningHome) warningHome = banner->LocalPosition();
      const glm::vec3 home = *warningHome;
      const glm::vec3 aside{home.x - kBannerShift, home.y, home.z};
      banner->SetLocalPosition(aside);
      banner->SetActive(true);
      rt::Ref<rt::Object> ref(banner);
      // With home at x = 100, the banner starts at 85, reaches 100 in half a second and returns to
      // 85 over one second. It is then hidden and put back at 100.
      rt::Tween slide = rt::tween::Sequence();
      slide.Append(banner->MoveLocal(home, kBannerIn).SetEase(rt::Ease::OutBack));
      slide.Append(banner->MoveLocal(aside, kBannerOut).SetEase(rt::Ease::OutBack));
      slide.SetTarget(banner);
      slide.OnComplete([ref, home] {
        if (rt::Object* b = ref.Get()) {
          b->SetActive(false);
          b->SetLocalPosition(home);
        }
      });
    }
  }
  if (bonus) {
    AnimateGain(number ? &number->Obj() : nullptr);
    StopWarningEffect();
    StartBonusEffect();
    return;
  }
  // From 5 down to 1 the number pulses instead of popping. At 0, or above 5, it pops once and any
  // pulse ends.
  if (moves >= 1 && moves <= WARNING_MOVE_AMOUNT) {
    StartWarningEffect();
    return;
  }
  AnimateGain(number ? &number->Obj() : nullptr);
  StopWarningEffect();
}

void TimeOrMove::StartBonusEffect() {
  if (bonusEffect) bonusEffect->Play();
}

void TimeOrMove::StartWarningEffect() {
  static constexpr glm::vec3 kSquash{0.85f, 1.05f, 1.0f};
  static constexpr float kSquashTime = 0.15f, kBackTime = 0.2f, kTintTime = 0.35f, kRest = 0.1f;
  // Each move from 5 to 1 calls this again. Stopping first prevents two endless sequences on one
  // number and makes the new squash start from scale 1.
  StopWarningEffect();
  rt::Label* number = count.Get();
  if (!number) return;
  rt::Object& o = number->Obj();
  rt::Ref<rt::Label> label(number);
  // One pass squashes until 0.15 s, returns to scale 1 by 0.35 s while the tint turns red, then
  // rests until 0.45 s. Yoyo plays the next pass backwards, so the colour fades back before it
  // reddens again.
  rt::Tween seq = rt::tween::Sequence();
  seq.Insert(0, o.ScaleTo(kSquash, kSquashTime).SetEase(rt::Ease::OutBack));
  seq.Insert(kSquashTime, o.ScaleTo(glm::vec3(1.0f), kBackTime).SetEase(rt::Ease::OutBack));
  seq.Insert(0, rt::tween::To([label] { return label ? label->GetColor() : kWarningColor; },
                              [label](const rt::Color& c) {
                                if (rt::Label* l = label.Get()) l->SetColor(c);
                              },
                              kWarningColor, kTintTime, number));
  seq.AppendInterval(kRest);
  seq.SetLoops(-1, rt::LoopType::Yoyo);
  seq.SetTarget(&o);
  warningSeq = seq;
}

void TimeOrMove::StopWarningEffect() {
  if (warningSeq.IsActive()) warningSeq.Kill();
  warningSeq = rt::Tween();
  // A pulse killed halfway would leave the number squashed, so its scale is reset here, also when
  // no pulse was running.
  if (rt::Label* number = count.Get()) number->Obj().SetLocalScale(glm::vec3(1.0f));
}

rt::Tween TimeOrMove::AnimateGain(rt::Object* go) {
  static constexpr float kPop = 1.2f, kPopTime = 0.14f;
  Kestrune::Diagnostics::Debugger::Assert(go != nullptr, "TimeOrMove.AnimateGain : go is null");
  if (!go) return {};
  // The pop carries the object's instance id so that it can be found here. Finishing the old one
  // first keeps a quick second pop from starting at an enlarged scale and settling there. Two yoyo
  // loops go from 1 to 1.2 and back in 0.28 s.
  rt::TweenEngine::Complete(go->InstanceId());
  return go->ScaleTo(glm::vec3(kPop), kPopTime)
      .SetId(go->InstanceId())
      .SetLoops(2, rt::LoopType::Yoyo)
      .SetEase(rt::Ease::InOutQuad);
}

// Score bar -----------------------------------------------------------------------------------------

void ScoreProgress::OnEnable() {
  QRVRelay::OnGameReady.Subscribe(this, [this] { OnGameReady(); });
  QRVRelay::OnGameStart.Subscribe(this, [this] { OnGameStart(); });
  QRVRelay::OnChangeScore.Subscribe(this, [this](int64_t score) { OnChangeScore(score); });
  QRVRelay::OnAchieveStar.Subscribe(this, [this](int32_t grade) { OnAchieveStar(grade); });
}

void ScoreProgress::OnDisable() {
  QRVRelay::OnGameReady.UnsubscribeAll(this);
  QRVRelay::OnGameStart.UnsubscribeAll(this);
  QRVRelay::OnChangeScore.UnsubscribeAll(this);
  QRVRelay::OnAchieveStar.UnsubscribeAll(this);
}

void ScoreProgress::OnGameReady() {}

void ScoreProgress::OnGameStart() {
  if (scoreText) scoreText->SetText("0");
  // Clearing these flags is what lets each star sparkle and sound again in the new attempt.
  isAchievedScores = {false, false, false};
  leftBorder = rightBorder = 0;
  if (progressFg) progressFg->SetSize({0, kBarHeight});
  for (auto& star : stars)
    if (star) star->SetSprite("obj_star_progress_off");
}

void ScoreProgress::OnChangeScore(int64_t score) {
  if (rt::Label* text = scoreText.Get()) CountTo(*text, static_cast<int32_t>(score), kScoreCountTime);
  // A level without a positive third threshold shows an empty bar.
  const Data::Level* level = QRVUtils::GM ? QRVUtils::GM->CurrentLevel() : nullptr;
  const int32_t third =
      level && level->scoreToReach && level->scoreToReach->size() > 2 ? (*level->scoreToReach)[2] : 0;
  float width = 0;
  // With a third threshold of 20000, a score of 5000 gives 0.25 * 172 = 43 units. Scores beyond
  // the threshold stay at 172.
  if (third > 0)
    width = std::clamp(static_cast<float>(score) / static_cast<float>(third) * kBarWidth, 0.0f, kBarWidth);
  // At width 15 the division gives 15 / 45 = 1/3, the default `boarder`, so the left border does
  // not jump where the branches meet. A width of 9 gives 0.2. Between 15 and 30 only the left
  // border is set.
  if (width < kThinBar) {
    leftBorder = width / kThinBarBorderRate;
    rightBorder = 0;
  } else {
    leftBorder = boarder;
    rightBorder = width >= kWideBar ? boarder : 0;
  }
  if (progressFg) progressFg->SetSize({width, kBarHeight});
}

void ScoreProgress::OnAchieveStar(int32_t grade) {
  // The shorter length bounds the loop because the star list is configurable while the flags are
  // fixed at three.
  for (size_t i = 0; i < std::min(stars.size(), isAchievedScores.size()); ++i) {
    const bool lit = static_cast<int32_t>(i) < grade;
    rt::SpriteRenderer* star = stars[i].Get();
    if (star) star->SetSprite(lit ? "obj_star_progress_on" : "obj_star_progress_off");
    // A jump from grade 1 to 3 plays the second and third stars together. A repeated grade
    // refreshes the sprites without replaying anything. The flag is set even when the star's
    // sprite is missing, so its sound still plays just once.
    if (!lit || isAchievedScores[i]) continue;
    if (star)
      if (auto* sparkle = star->Obj().GetInChildren<rt::ParticleSystem>(true)) sparkle->Play();
    isAchievedScores[i] = true;
    KXSoundHelper::Play("star_c", false, 1);
  }
}

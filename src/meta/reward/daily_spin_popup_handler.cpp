/*
 * Runs the daily wheel from entry to claim as a state machine. Entry copies the segments for the
 * current level into parallel arrays, then SetDailySpinState compares the stored moment with the
 * local clock to choose between a free turn, a video turn and the countdown. A stop press or a
 * completed video leads through StartRound and CoSpin to FinishAnimation, which gains and stores
 * the prize before the claim button appears. The button handlers check state_ to refuse presses
 * that come too early, too late or twice.
 */
#include "meta/reward/daily_spin_popup_handler.h"

#include <algorithm>
#include <cmath>

#include "app/debugger.h"
#include "app/director_statics.h"
#include "app/scene/scene.h"
#include "app/sound/kx_sound_helper.h"
#include "economy/tln_alarm.h"
#include "economy/wallet.h"
#include "meta/overlay/world_overlay_handler.h"
#include "meta/reward/daily_item.h"
#include "meta/reward/view_bits.h"
#include "platform/ads/reward_ad.h"
#include "runtime/assets/content_names.h"
#include "runtime/core/describe.h"
#include "runtime/core/log.h"
#include "runtime/core/time.h"
#include "runtime/services/clock.h"
#include "runtime/services/formats.h"
#include "runtime/services/random.h"
#include "runtime/store/prefs.h"
#include "runtime/tween/tween_engine.h"

using Debugger = Kestrune::Diagnostics::Debugger;
using Rules = Reward::DailySpinRules;

RT_DESCRIBE(DailySpinPopupHandler, rt::Component) {
  d.Field("lights", &DailySpinPopupHandler::lights);
  d.Field("items", &DailySpinPopupHandler::items);
  d.Field("wheel", &DailySpinPopupHandler::wheel);
  d.Field("pin", &DailySpinPopupHandler::pin);
  d.Field("timer", &DailySpinPopupHandler::timer);
  d.Field("timerText", &DailySpinPopupHandler::timerText);
  d.Field("stopBtn", &DailySpinPopupHandler::stopBtn);
  d.Field("claimBtn", &DailySpinPopupHandler::claimBtn);
  d.Field("closeBtn", &DailySpinPopupHandler::closeBtn);
  d.Field("RewardBtn", &DailySpinPopupHandler::RewardBtn);
  d.Field("rewardRoot", &DailySpinPopupHandler::rewardRoot);
  d.Field("rewardAni", &DailySpinPopupHandler::rewardAni);
  d.Field("itemIcon", &DailySpinPopupHandler::itemIcon);
  d.Field("itemCount", &DailySpinPopupHandler::itemCount);
  d.Field("_worldOverlayHandler", &DailySpinPopupHandler::_worldOverlayHandler);
  d.Field("_SpeedUpTime", &DailySpinPopupHandler::_SpeedUpTime);
  d.Field("_Friction", &DailySpinPopupHandler::_Friction);
  d.Field("_TotalTime", &DailySpinPopupHandler::_TotalTime);
  d.Message("DoDataExchange", &DailySpinPopupHandler::DoDataExchange);
  d.Message("OnEnterPopup", &DailySpinPopupHandler::OnEnterPopup);
  d.Message("OnLeavePopup", &DailySpinPopupHandler::OnLeavePopup);
  d.Message("OnEscape", &DailySpinPopupHandler::OnEscape);
  d.Message("OnClickStop", &DailySpinPopupHandler::OnClickStop);
  d.Message("OnClickReward", &DailySpinPopupHandler::OnClickReward);
  d.Message("OnClickClaim", &DailySpinPopupHandler::OnClickClaim);
  d.Message("OnClosePopup", &DailySpinPopupHandler::OnClosePopup);
  d.Message("OnClickOdds", &DailySpinPopupHandler::OnClickOdds);
}
RT_CONTENT_NAMES(Popup, "DailySpinPopupHandler", {"OddsPopup"});

namespace {

constexpr const char* kClick = "button_click";
constexpr const char* kPopupSound = "popup";
constexpr const char* kReason = "dailyspin";
constexpr const char* kLightOn = "obj_spin_light_on";
constexpr const char* kLightOff = "obj_spin_light_off";
constexpr float kIdleTurnSeconds = 3.0f;
constexpr double kLightBlinkSeconds = 0.5;
constexpr double kCountdownSeconds = 1.0;
constexpr float kRevealSeconds = 0.3f;
constexpr float kClaimDelay = 0.8f;
constexpr float kPrizeScale = 0.8f;
/// How close, in degrees, the slow-down must come to its end to stand on it.
constexpr float kSnapDegrees = 0.2f;
/// The scores that the countdown and the close button are shown up to (the build's is below both).
constexpr int kCountdownScore = 114;
constexpr int kCloseScore = 115;

RT_CONTENT_NAMES(Sprite, "DailySpinPopupHandler",
                 {"obj_spin_light_on", "obj_spin_light_off", "store_hart2", "store_coin2", "item_hammer",
                  "icon_ready_move", "item_magic"});
RT_CONTENT_NAMES(Sound, "DailySpinPopupHandler", {"button_click", "popup"});

using Clock = std::chrono::system_clock;

Clock::time_point LocalWallNow() { return rt::Clocks::LocalNow().Wall(); }

float WheelAngle(const rt::Ref<rt::Object>& wheel) {
  rt::Object* w = wheel.Get();
  return w ? w->LocalEuler().z : 0.0f;
}

void SetWheelAngle(const rt::Ref<rt::Object>& wheel, float angle) {
  if (rt::Object* w = wheel.Get()) w->SetLocalEuler({0, 0, angle});
}

}  // namespace

void DailySpinPopupHandler::OnEnterPopup(const std::any& param) {
  const bool* gold = std::any_cast<bool>(&param);
  Debugger::Assert(gold != nullptr, "DailySpinPopup param is null");
  // A missing or mistyped parameter leaves this false.
  isGoldSpin_ = gold && *gold;
  closing_ = false;
  KXSoundHelper::Play(kPopupSound);
  Reward::Show(claimBtn, false);
  Reward::Show(closeBtn, false);

  // The video is offered while none has been watched, after a prize has been claimed, and if an ad
  // is ready. Both flags are static and outlast this popup; the ad query comes last, so it is made
  // only when they allow it.
  isRewardBtnDis = !DirectorStatics::isViewDailyAD && WorldOverlayHandler::didGetFirstReward &&
                   RewardAd::IsAdInterstitialReward(kPopupName);
  Reward::Show(RewardBtn, isRewardBtnDis);
  // The video-turn branch of SetDailySpinState does not touch the close button, so it is shown
  // here.
  if (isRewardBtnDis) Reward::Show(closeBtn, true);

  // Has to be done before SetDailySpinState, which draws the segments from these arrays. The draw
  // and the reveal read the same copies, so icons, odds and prize agree for as long as the popup
  // is open.
  const Rules::Wheel wheelNow = Rules::SegmentsFor(DirectorStatics::currentPlayedLevelIndex);
  for (size_t i = 0; i < wheelNow.size(); ++i) {
    probabilities[i] = wheelNow[i].weight;
    itemCounts[i] = wheelNow[i].count;
    itemSpriteNames[i] = wheelNow[i].sprite;
    itemids[i] = wheelNow[i].itemId;
  }
  SetDailySpinState();
}

void DailySpinPopupHandler::OnLeavePopup() {
  Scene::SendMessage<WorldOverlayHandler>("SetCurrentCoin", {}, rt::Receiver::Optional);
}

// The idle turn loops without end, so it has to be killed when the component is disabled.
void DailySpinPopupHandler::OnDisable() { StopIdle(); }

// Runs on entry and again when the countdown falls due, so it first clears what an earlier pass
// may have left: the idle turn, the reward panel and the wheel's angle.
void DailySpinPopupHandler::SetDailySpinState() {
  StopIdle();
  Reward::Show(rewardRoot, false);
  for (size_t i = 0; i < items.size() && i < itemids.size(); ++i)
    if (DailyItem* item = items[i].Get()) item->Reset(itemSpriteNames[i], itemCounts[i], kIconScale);
  SetWheelAngle(wheel, 0);

  // Without a parsed moment there is nothing to wait for, and the free turn is offered.
  rewardTime = rt::formats::ParseDate(rt::Prefs::Get().GetString(TLNAlarm::kSpinDateKey),
                                      rt::formats::DateFormat::SlashedDateTime);
  // Equality still counts as waiting, the exact opposite of the test that ends CoCountdown, so
  // both agree on when the moment is due.
  const bool waiting = rewardTime && *rewardTime >= LocalWallNow();
  if (waiting && isRewardBtnDis) {
    state_ = SpinState::VideoTurn;
    isAlarm = false;
    Reward::Show(timer, false);
    isAvailableSpin = true;
    Reward::Show(claimBtn, false);
    countdown_.Stop();
    StartIdle();
    StartLights();
  } else if (waiting) {
    if (DirectorStatics::verScore > kCountdownScore) return;
    state_ = SpinState::Countdown;
    isAlarm = true;
    Reward::Show(timer, true);
    isAvailableSpin = false;
    Reward::Show(stopBtn, false);
    Reward::Show(claimBtn, false);
    Reward::Show(closeBtn, true);
    // The reward panel is shown during the countdown too, so its prize is shrunk to nothing first;
    // no prize has been revealed at this point.
    if (rt::Object* ani = rewardAni.Get()) {
      rt::TweenEngine::KillTarget(ani);
      ani->SetLocalScale({0, 0, 0});
    }
    Reward::Show(rewardRoot, true);
    StopLights();
    countdown_.Stop();
    countdown_ = StartTask(CoCountdown());
  } else {
    state_ = SpinState::Available;
    Debugger::Log("after verScore : " + std::to_string(DirectorStatics::verScore));
    isAlarm = false;
    Reward::Show(timer, false);
    isAvailableSpin = true;
    Reward::Show(stopBtn, true);
    Reward::Show(claimBtn, false);
    if (DirectorStatics::verScore < kCloseScore) Reward::Show(closeBtn, true);
    countdown_.Stop();
    StartIdle();
    StartLights();
  }
}

rt::Task DailySpinPopupHandler::CoCountdown() {
  for (;;) {
    // The clock is read afresh on each pass, so late wake-ups do not add up to a drift in the
    // label.
    const Clock::time_point now = LocalWallNow();
    // Only a due moment ends the countdown: its parts read zero for up to a second (or whole days)
    // before that, and the state chosen then would be the countdown again.
    if (!rewardTime || *rewardTime < now) {
      // This call stops countdown_, the very task it runs in, so nothing but the return may follow
      // it.
      SetDailySpinState();
      co_return;
    }
    Reward::SetText(
        timerText, Rules::CountdownText(std::chrono::duration_cast<std::chrono::seconds>(*rewardTime - now)));
    co_await rt::RealSeconds(kCountdownSeconds);
  }
}

void DailySpinPopupHandler::StartIdle() {
  StopIdle();
  // One relative turn of 360 degrees ends where it began, so the linear restart shows no seam; at
  // 3 seconds a turn the wheel moves 120 degrees a second.
  if (rt::Object* w = wheel.Get())
    idle_ = w->RotateTo({0, 0, 360}, kIdleTurnSeconds, true)
                .SetRelative()
                .SetEase(rt::Ease::Linear)
                .SetLoops(-1, rt::LoopType::Restart);
}

void DailySpinPopupHandler::StopIdle() { idle_.Kill(); }

void DailySpinPopupHandler::StartLights() {
  lights_.Stop();
  // Odd lamps start lit and even ones dark. CoLights flips every lamp, so neighbours stay
  // opposite: off, on, off becomes on, off, on.
  for (size_t i = 0; i < lights.size(); ++i) Reward::SetSprite(lights[i], i % 2 == 1 ? kLightOn : kLightOff);
  lights_ = StartTask(CoLights());
}

void DailySpinPopupHandler::StopLights() {
  lights_.Stop();
  for (const auto& light : lights) Reward::SetSprite(light, kLightOff);
}

rt::Task DailySpinPopupHandler::CoLights() {
  for (;;) {
    // Waiting comes before the first flip, so the starting pattern is seen for half a second.
    co_await rt::Seconds(kLightBlinkSeconds);
    for (const auto& light : lights)
      if (rt::SpriteRenderer* s = light.Get()) s->SetSprite(s->Sprite() == kLightOn ? kLightOff : kLightOn);
  }
}

void DailySpinPopupHandler::Update() {
  if (!isAvailableSpin) return;
  // The pin is derived from the wheel's current angle, so it follows the idle turn and the spin
  // alike without either one knowing of it.
  if (rt::Object* p = pin.Get()) p->SetLocalEuler({0, 0, Rules::PointerAngle(WheelAngle(wheel))});
}

// Picks the winning segment and returns its angle. The index stays in mForceReward, from which
// FinishAnimation later reads the prize.
float DailySpinPopupHandler::GetRandomElement() {
  Rules::Wheel wheelNow;
  for (size_t i = 0; i < wheelNow.size(); ++i) wheelNow[i].weight = probabilities[i];
  // The key is first written when a prize is revealed, so until then the draw is the fixed one.
  // Later draws start at 0, unlike the chest draws, which start at 1.
  const int r = rt::Prefs::Get().HasKey(TLNAlarm::kSpinDateKey)
                    ? rt::Random::Rules().Range(0, Rules::TotalWeight(wheelNow))
                    : Rules::kFirstTurnDraw;
  mForceReward = Rules::SegmentOfDraw(wheelNow, r);
  return static_cast<float>(mForceReward) * Rules::kSegmentDegrees;
}

void DailySpinPopupHandler::OnClickStop() {
  // A video turn is refused here; it can start only through OnClickReward.
  if (state_ != SpinState::Available) return;
  KXSoundHelper::Play(kClick);
  StopIdle();
  StartRound();
  // Hiding has to follow StartRound, which shows both buttons; the other way round they would stay
  // visible during the spin.
  Reward::Show(stopBtn, false);
  Reward::Show(closeBtn, false);
}

void DailySpinPopupHandler::OnClickReward() {
  if (state_ != SpinState::Available && state_ != SpinState::VideoTurn) return;
  // The popup may be gone by the time the video ends, so the callback holds a Ref and looks it up
  // again instead of capturing this.
  rt::Ref<DailySpinPopupHandler> self(this);
  RewardAd::ShowVideoAds(kPopupName, [self](bool completed) {
    DailySpinPopupHandler* popup = self.Get();
    if (!completed || !popup || !popup->Obj().ActiveInHierarchy()) return;
    // The state is checked a second time because it may have changed while the video was playing.
    if (popup->state_ != SpinState::Available && popup->state_ != SpinState::VideoTurn) return;
    Reward::Show(popup->RewardBtn, false);
    KXSoundHelper::Play(kClick);
    popup->StopIdle();
    popup->StartRound();
    Reward::Show(popup->stopBtn, false);
    Reward::Show(popup->closeBtn, false);
    // Set only after a completed video, so one that was broken off does not use up the offer.
    DirectorStatics::isViewDailyAD = true;
  });
}

void DailySpinPopupHandler::StartRound() {
  state_ = SpinState::Spinning;
  Reward::Show(stopBtn, true);
  Reward::Show(closeBtn, true);
  Reward::Show(claimBtn, false);
  // The result is settled before the wheel moves; the animation merely leads to it.
  const float target = GetRandomElement();
  // Ends any earlier spin so that two tasks never write the wheel's angle in turn.
  spin_.Stop();
  spin_ = StartTask(CoSpin(target));
}

rt::Task DailySpinPopupHandler::CoSpin(float target) {
  float a0 = WheelAngle(wheel);
  // Brings a negative reading into the positive turn: -30 becomes 330, the same position.
  if (a0 < 0) a0 += 360.0f;
  const float total = Rules::TotalRotation(a0, target);
  const double t0 = rt::time::Now();
  // A total time of zero or less would be a divisor here and below; the share then becomes 0 and
  // the progress is asked for at its end, t = 1.
  const float share = _TotalTime > 0 ? _SpeedUpTime / _TotalTime : 0.0f;
  for (;;) {
    const float t = _TotalTime > 0 ? static_cast<float>((rt::time::Now() - t0) / _TotalTime) : 1.0f;
    float p = Rules::Progress(t, share, _Friction);
    float angle = a0 + p * total;
    // From a0 = 30 with total = 1500 the end is 1530: an angle of 1529.85 is within 0.2, so the
    // wheel is set to exactly 1530 and the loop ends.
    if (std::fabs(a0 + total - angle) < kSnapDegrees) {
      angle = a0 + total;
      p = 1.0f;
    }
    SetWheelAngle(wheel, angle);
    if (p >= 1.0f) break;
    co_await rt::NextFrame{};
  }
  FinishAnimation();
}

void DailySpinPopupHandler::FinishAnimation() {
  isAlarm = true;
  // From here on OnClickClaim is accepted and another round is refused.
  state_ = SpinState::Revealed;
  // mForceReward is -1 between rounds; the clamp keeps the index inside the arrays whatever it
  // holds.
  const auto i = static_cast<size_t>(std::clamp(mForceReward, 0, MAX_COUNT - 1));
  Reward::SetSprite(itemIcon, itemSpriteNames[i]);
  if (rt::SpriteRenderer* icon = itemIcon.Get()) icon->Obj().SetLocalScale({kPrizeScale, kPrizeScale, 1});
  Reward::SetText(itemCount, Rules::IconText(itemSpriteNames[i], itemCounts[i]));
  // The prize is gained at the reveal and not at the claim, so closing the popup without claiming
  // does not lose it.
  Kestrune::Wallet::Gain(itemids[i], itemCounts[i], kReason);
  if (rt::Object* ani = rewardAni.Get()) {
    rt::TweenEngine::KillTarget(ani);
    // Shrunk before the panel is shown, so the prize is not visible at full size ahead of its pop.
    ani->SetLocalScale({0, 0, 0});
    Reward::Show(rewardRoot, true);
    ani->ScaleTo({1, 1, 1}, kRevealSeconds).SetEase(rt::Ease::OutBack);
  } else {
    Reward::Show(rewardRoot, true);
  }
  rt::Ref<rt::Object> claim = claimBtn;
  // The button appears 0.8 seconds later. The callback captures a copy of its Ref and not this, so
  // it uses nothing else of the popup.
  rt::tween::DelayedCall(kClaimDelay, [claim] { Reward::Show(claim, true); }).SetTarget(this);

  // The prize and the next free moment are written in the same frame, so they are stored together.
  Kestrune::Wallet::Save();
  // The wait counts from the reveal, not from entry, and a video turn restarts it too. Having this
  // key also ends the fixed first draw in GetRandomElement.
  rt::Prefs::Get().SetString(
      TLNAlarm::kSpinDateKey,
      rt::formats::FormatDate(LocalWallNow() + kSpinInterval, rt::formats::DateFormat::SlashedDateTime));
  rt::Prefs::Commit();
  if (TLNAlarm::HasReceiveNotification()) TLNAlarm::RegisterSpinner();
  mForceReward = -1;
}

void DailySpinPopupHandler::OnClickClaim() {
  if (state_ != SpinState::Revealed || closing_) return;
  // Lets a later entry offer the video turn.
  WorldOverlayHandler::didGetFirstReward = true;
  Scene::SendMessage<WorldOverlayHandler>("ActivateDailySpin", {}, rt::Receiver::Optional);
  KXSoundHelper::Play(kClick);
  // Keeps the result of the close: once it is true further presses are ignored, while a false one
  // leaves the button usable.
  closing_ = Scene::ClosePopup(kPopupName);
}

void DailySpinPopupHandler::OnClosePopup() {
  // Closing is refused while the wheel spins, because the prize is gained only when CoSpin reaches
  // its end.
  if (closing_ || state_ == SpinState::Spinning) return;
  KXSoundHelper::Play(kClick);
  closing_ = Scene::ClosePopup(kPopupName);
}

void DailySpinPopupHandler::OnEscape() {
  rt::Object* close = closeBtn.Get();
  // The back key works only while the close button is shown, so it cannot leave the popup where
  // the button itself is withheld.
  if (!close || !close->ActiveSelf() || closing_ || state_ == SpinState::Spinning) return;
  closing_ = Scene::ClosePopup(kPopupName);
}

void DailySpinPopupHandler::OnClickOdds() { Scene::ShowPopup(kOddsPopup); }

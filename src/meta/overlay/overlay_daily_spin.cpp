// The world overlay's daily spin button, its countdown, and the effect pop that flies a prize to its
// counter.
#include <chrono>
#include <string>

#include "app/director_statics.h"
#include "app/scene/scene.h"
#include "app/sound/kx_sound_helper.h"
#include "economy/tln_alarm.h"
#include "meta/map/world_map_scene_handler.h"
#include "meta/overlay/world_overlay_handler.h"
#include "meta/reward/daily_spin_popup_handler.h"
#include "platform/ads/reward_ad.h"
#include "platform/context.h"
#include "platform/platform_context.h"
#include "runtime/core/object.h"
#include "runtime/core/time.h"
#include "runtime/services/clock.h"
#include "runtime/services/formats.h"
#include "runtime/store/prefs.h"
#include "runtime/text/label.h"
#include "runtime/tween/tween.h"

namespace {

constexpr const char* kClick = "button_click";
/// The spin button shows from this level index on; below it, the notice.
constexpr int kSpinAfterLevel = 13;
constexpr double kTimerSeconds = 1.0;

/// The effect pop: up and over, then on to the counter.
constexpr float kPopShiftX = -0.7f;
constexpr float kPopRise = 3.0f;
// Relative to the starting height, like the rise: the pop goes up 3.0 and comes down to 0.3 below
// where the object began.
constexpr float kPopLand = -0.3f;
constexpr float kPopSeconds = 1.0f;
constexpr float kFlySeconds = 1.0f;
constexpr float kFlyInFront = -3.0f;

void Show(const rt::Ref<rt::Object>& o, bool on) {
  if (rt::Object* obj = o.Get()) obj->SetActive(on);
}

std::chrono::system_clock::time_point LocalWallNow() { return rt::Clocks::LocalNow().Wall(); }

/// The next free turn; absent or unreadable, the earliest moment.
std::chrono::system_clock::time_point RewardTime() {
  const std::optional<rt::formats::TimePoint> stored = rt::formats::ParseDate(
      rt::Prefs::Get().GetString(TLNAlarm::kSpinDateKey), rt::formats::DateFormat::SlashedDateTime);
  // The earliest moment lies before any real clock time, so a missing date counts as a due turn.
  // It may only be compared: subtracting the current time from it would overflow.
  return stored ? *stored : std::chrono::system_clock::time_point::min();
}

/// "HH:mm:ss" of the hours, minutes and seconds parts of what is left.
std::string SpinCountdown(std::chrono::seconds left) {
  using namespace std::chrono;
  const auto h = duration_cast<hours>(left);
  const auto m = duration_cast<minutes>(left - h);
  const auto s = left - h - m;
  auto two = [](long long v) {
    std::string t = std::to_string(v);
    return t.size() < 2 ? "0" + t : t;
  };
  // 3725 seconds split into 1 h, 2 min and 5 s and give "01:02:05". Whole days drop out of the
  // hours: 90000 seconds are 25 h and give "01:00:00".
  return two(h.count() % 24) + ":" + two(m.count()) + ":" + two(s.count());
}

}  // namespace

void WorldOverlayHandler::ActivateDailySpin() {
  // Without a platform context the run is treated as not the first one.
  const Kestrune::PlatformContext* platform = Kestrune::Context::KXPlatform.Get();
  if (platform && platform->isFirstRun) {
    Show(notiDailySpin, false);
    Show(dailySpin, false);
    Show(dailySpinAD, false);
    // Returns before `SetRewardTime`, as the locked case below does, so no countdown is started
    // for a button that is not shown.
    return;
  }
  if (DirectorStatics::currentPlayedLevelIndex <= kSpinAfterLevel) {
    Show(notiDailySpin, true);
    Show(dailySpin, false);
    Show(dailySpinAD, false);
    return;
  }
  Show(notiDailySpin, false);
  if (!didGetFirstReward) {
    Show(dailySpin, true);
    Show(dailySpinAD, false);
    // Cleared until the first prize is claimed, so the video turn still counts as unused at that
    // point.
    DirectorStatics::isViewDailyAD = false;
  } else if (DirectorStatics::isViewDailyAD ||
             !RewardAd::IsAdInterstitialReward(DailySpinPopupHandler::kPopupName)) {
    Show(dailySpin, true);
    Show(dailySpinAD, false);
    // Also set when there was merely no video to offer, so later evaluations keep the plain spin
    // button for as long as the flag stays true.
    DirectorStatics::isViewDailyAD = true;
  } else {
    Show(dailySpinAD, true);
    Show(dailySpin, false);
  }
  SetRewardTime();
}

void WorldOverlayHandler::SetRewardTime() {
  // A date equal to now is not yet due here; it goes on to the countdown, whose `<=` ends it at
  // the first check.
  if (RewardTime() < LocalWallNow()) {
    Show(dailySpinWarnning, DailySpinPopupHandler::isAlarm);
    Show(dailySpinTurnOn, true);
    Show(dailySpinTurnOff, false);
    return;
  }
  Show(dailySpinTurnOn, false);
  Show(dailySpinTurnOff, true);
  // Runs on entry and after each spin popup, so the previous countdown is stopped first; otherwise
  // two tasks would write the same label.
  dailySpinTimer_.Stop();
  dailySpinTimer_ = StartTask(CoDailySpinTimer());
}

rt::Task WorldOverlayHandler::CoDailySpinTimer() {
  // The date is read again on every round, so a new one stored meanwhile takes effect at the next
  // tick without a restart.
  for (;;) {
    // Compared before subtracting: a date that went missing meanwhile reads as the earliest time.
    const auto reward = RewardTime();
    const auto now = LocalWallNow();
    if (reward <= now) {
      // Kept in a static, because `SetRewardTime` only reads the flag: the mark stays on when the
      // display is redone later.
      DailySpinPopupHandler::isAlarm = true;
      Show(dailySpinWarnning, true);
      Show(dailySpinTurnOn, true);
      Show(dailySpinTurnOff, false);
      co_return;
    }
    // Cuts to whole seconds, so with 0.4 seconds left the label reads "00:00:00" for one more
    // round before the button lights.
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(reward - now);
    if (rt::Label* label = nextDailySpinTime.Get()) label->SetText(SpinCountdown(left));
    co_await rt::RealSeconds(kTimerSeconds);
  }
}

void WorldOverlayHandler::OnClickDailySpin() {
  if (WorldMapSceneHandler::isMove) return;
  KXSoundHelper::Play(kClick);
  ShowDailySpinPopup(false);
}

void WorldOverlayHandler::ShowDailySpinPopup(const std::any&) {
  // The close callback holds a ref instead of `this`, so it does nothing if the overlay is
  // destroyed before the popup closes.
  rt::Ref<WorldOverlayHandler> self(this);
  Scene::ShowPopup(DailySpinPopupHandler::kPopupName, false, [self](const std::any&) {
    if (WorldOverlayHandler* overlay = self.Get()) {
      overlay->SetCurrentCoin();
      overlay->SetRewardTime();
    }
  });
}

void WorldOverlayHandler::ShowEffectPop(rt::Object* object, rt::Object* target, std::function<void()> done) {
  if (!object) return;
  const glm::vec3 p = object->Position();
  // Both positions are read once, so a target that moves later is not followed. Without a target
  // the object flies back to where it started, 3 units in front.
  const glm::vec3 to = target ? target->Position() : p;
  rt::Ref<rt::Object> ref(object);
  rt::Tween seq = rt::tween::Sequence();
  // From (2, 1, 0) the path leads to (1.3, 4, 0) and then (1.3, 0.7, 0).
  seq.Append(object
                 ->Path({{p.x + kPopShiftX, p.y + kPopRise, p.z}, {p.x + kPopShiftX, p.y + kPopLand, p.z}},
                        kPopSeconds)
                 .SetEase(rt::Ease::OutBounce));
  // Inserted at 1 second, just where the path ends, so the whole effect takes 2 seconds.
  seq.Insert(kPopSeconds,
             object->MoveTo({to.x, to.y, to.z + kFlyInFront}, kFlySeconds).SetEase(rt::Ease::InOutSine));
  seq.OnComplete([ref, done = std::move(done)] {
    // `done` may destroy the object, which is why the object is reached through the ref
    // afterwards.
    if (done) done();
    if (rt::Object* o = ref.Get()) o->SetActive(false);
  });
}

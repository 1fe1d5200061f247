/*
 * Measures one stage at a time as the difference of two game-clock readings. A pause puts the
 * seconds so far into the preference store, and the next Start reports and removes them before it
 * takes its own start time. The caller's order is End, report with Name, then Forget.
 */
#include "platform/analytics/stage_timer.h"

#include "app/debugger.h"
#include "platform/profile.h"
#include "runtime/core/time.h"
#include "runtime/store/prefs.h"

namespace Kestrune {
namespace {

using Debugger = Kestrune::Diagnostics::Debugger;

float GameClock() { return static_cast<float>(rt::time::Now()); }

}  // namespace

void StageTimer::Start(std::string_view stage, const Report& report) {
  rt::PrefStore& prefs = rt::Prefs::Get();
  if (prefs.HasKey(pausedKey_)) {
    // The profile still holds the interrupted stage's name here, because SetLastStageName runs
    // further down.
    report("clearinfo", {"-1", prefs.GetFloat(pausedKey_), Profile::LastStageName(), "-1"});
    prefs.DeleteKey(pausedKey_);
  }
  Debugger::Log(door_ + ".startStageEvent: " + std::string(stage) + " T:" + EventValue(GameClock()).Text());
  Debugger::Assert(!running_, "stageEvent can only one at a time! : " + name_ + ":" + std::string(stage));
  running_ = true;
  name_ = stage;
  Profile::SetLastStageName(stage);
  startTime_ = GameClock();
}

std::optional<float> StageTimer::End() {
  float seconds = GameClock() - startTime_;
  Debugger::Log(door_ + ".endStageEvent : " + name_ + " T:" + EventValue(GameClock()).Text() + "(" +
                EventValue(seconds).Text() + ")");
  Debugger::Assert(running_, "First, call startStageEvent ");
  if (!running_) return std::nullopt;
  running_ = false;
  return seconds;
}

void StageTimer::Forget() {
  name_.clear();
  // A stage that was paused, resumed and finished still has its stored seconds; left there, they
  // would make the next Start report it as cut off.
  rt::Prefs::Get().DeleteKey(pausedKey_);
}

void StageTimer::OnPause() const {
  if (running_) rt::Prefs::Get().SetFloat(pausedKey_, GameClock() - startTime_);
}

}  // namespace Kestrune

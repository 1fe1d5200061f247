#pragma once
/// The timing of a level ("stage") that both analytics doors report as "clearinfo".
///
/// One stage is timed at a time, on game time. A pause stores the seconds so far under the door's
/// own preference key; the next start reports such a cut-off stage first, with -1 for its result and
/// stars, and then forgets it. Starting while a stage runs, or ending when none does, is an
/// assertion; an end without a start reports nothing.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/analytics/event_value.h"

namespace Kestrune {

class StageTimer {
 public:
  using Report = std::function<void(std::string_view eventName, const EventParams& ps)>;
  /// `door` names the analytics class in log lines; `pausedKey` is where a pause keeps the seconds.
  StageTimer(std::string door, std::string_view pausedKey) : door_(std::move(door)), pausedKey_(pausedKey) {}

  /// Reports a stage that a pause cut off, then starts timing `stage`.
  void Start(std::string_view stage, const Report& report);
  /// The seconds of the stage that ends now, or nothing (after the assertion) when none runs. The
  /// name stays readable until `Forget`, which the caller runs once it has reported.
  std::optional<float> End();
  /// Forgets the ended stage and its stored seconds.
  void Forget();
  /// The player leaves: a running stage keeps its seconds so far.
  void OnPause() const;
  const std::string& Name() const { return name_; }

 private:
  std::string door_;
  std::string_view pausedKey_;
  std::string name_;
  float startTime_ = 0;
  bool running_ = false;
};

}  // namespace Kestrune

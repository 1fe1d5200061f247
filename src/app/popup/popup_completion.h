#pragma once
/// What the two popup animations share: their show and hide tasks end at the first step at which
/// the animation's completion has run, checked once right after the start and then once a frame.
#include <functional>
#include <memory>

#include "runtime/core/task.h"

namespace popup_detail {

/// A completion flag that outlives whoever sets it.
using Flag = std::shared_ptr<bool>;

inline std::function<void()> Setter(const Flag& flag) {
  return [flag] { *flag = true; };
}

inline rt::Task CoUntilSet(Flag flag) {
  if (!*flag) co_await rt::Until([flag] { return *flag; });
}

/// Frames the scale animation and an off-screen slide wait before reporting that the show is done.
inline constexpr int kLateFrames = 2;
inline constexpr const char* kLateLine = "FIXME : PopupAnimation Wait 2 frame";

}  // namespace popup_detail

#pragma once
/// Cancellable timed calls: run a function after some game time or a number of frames.
///
/// A call made for an owner (a component) dies with it: it is dropped when the owner is
/// destroyed or its object deactivated, like the owner's tasks. `Cancel` drops it at any time;
/// a call that already ran or was dropped ignores `Cancel`.
#include <functional>

#include "runtime/core/task.h"

namespace rt {

class Component;

class TimedCall {
 public:
  TimedCall() = default;
  bool Pending() const { return task_.IsRunning(); }
  void Cancel() const { task_.Stop(); }

 private:
  friend TimedCall After(double, std::function<void()>, Component*);
  friend TimedCall AfterFrames(int, std::function<void()>, Component*);
  explicit TimedCall(TaskHandle t) : task_(t) {}
  TaskHandle task_;
};

/// Calls `fn` once `seconds` of game time have passed (at least one frame later).
TimedCall After(double seconds, std::function<void()> fn, Component* owner = nullptr);
/// Calls `fn` `frames` frames later; with 0 or fewer it runs at once, inside this call.
TimedCall AfterFrames(int frames, std::function<void()> fn, Component* owner = nullptr);

}  // namespace rt

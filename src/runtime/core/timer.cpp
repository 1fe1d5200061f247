/*
 * Wraps the function in a coroutine that waits out the delay, starts it as a task of the owner or,
 * without one, through the free StartTask, and hands the task's handle to a TimedCall.
 */
#include "runtime/core/timer.h"

#include "runtime/core/component.h"
#include "runtime/core/engine.h"

namespace rt {
namespace {

// Both arguments are taken by value so that the coroutine's frame keeps them alive across the
// wait.
Task CoAfter(double seconds, std::function<void()> fn) {
  co_await Seconds(seconds);
  fn();
}

Task CoAfterFrames(int frames, std::function<void()> fn) {
  for (int i = 0; i < frames; ++i) co_await NextFrame();
  fn();
}

TaskHandle Start(Task t, Component* owner) {
  return owner ? owner->StartTask(std::move(t)) : StartTask(std::move(t));
}

}  // namespace

TimedCall After(double seconds, std::function<void()> fn, Component* owner) {
  return TimedCall(Start(CoAfter(seconds, std::move(fn)), owner));
}

TimedCall AfterFrames(int frames, std::function<void()> fn, Component* owner) {
  if (frames <= 0) {
    Engine::Guard("a timed call", fn);
    return TimedCall();
  }
  return TimedCall(Start(CoAfterFrames(frames, std::move(fn)), owner));
}

}  // namespace rt

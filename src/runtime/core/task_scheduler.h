#pragma once
/// The engine's side of tasks: starting, the task phase, stopping, and waking a task that waits
/// on something outside the scheduler (a tween, a request). Game code uses task.h instead.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "runtime/core/task.h"

namespace rt {

class Component;

class TaskScheduler {
 public:
  /// A task that waits on something outside the scheduler, for `Wake`.
  struct Token {
    uint32_t index = 0, serial = 0;
  };

  static TaskHandle Start(Task task, Component* owner);
  /// Runs every task whose wait is over, once each, in the order they were started, then every
  /// task that became ready meanwhile.
  static void RunPhase();
  static void Stop(uint32_t index, uint32_t serial);
  static void StopOwnedBy(const Component* owner);
  static bool IsRunning(uint32_t index, uint32_t serial);
  static size_t RunningCount();
  /// Stops everything. A test boots a fresh game after this.
  static void Reset();

  /// Suspends the current task until `Wake(token)`; the awaitable of a tween or a request calls it
  /// from its await_suspend with the suspending coroutine.
  static Token SuspendExternal(std::coroutine_handle<> h);
  /// Resumes a task that waits on something else: within this task phase if one is running, else
  /// in the next. Unknown or finished tokens are ignored.
  static void Wake(Token token);

  // Used by the awaitables of task.h.
  static void SuspendFrames(std::coroutine_handle<> h, int64_t frames);
  static void SuspendSeconds(std::coroutine_handle<> h, double seconds, bool real);
  static void SuspendUntil(std::coroutine_handle<> h, std::function<bool()> condition);
  static void SuspendOnTask(std::coroutine_handle<> h, uint32_t index, uint32_t serial);
  static bool StartChild(std::coroutine_handle<Task::promise_type> child, std::coroutine_handle<> parent);
  static void OnFinalSuspend(uint32_t record);
  static void OnException(uint32_t record, std::exception_ptr e);
  static TaskHandle Current();
  static void CountOwned(Component* owner, int delta);
};

}  // namespace rt

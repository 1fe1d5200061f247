#pragma once
/// `TaskManager`: frame tasks for code that is not itself a component, timed actions, and the
/// hand-over of work from other threads to the main thread.
///
/// Every task runs on one runner object that is kept across engine scene loads, so a task keeps
/// running while the scene that started it is unloaded. The main-thread queue lives apart from
/// the runner, so a worker thread that queues work before anything else has run only appends to
/// it; the runner drains it on the main thread once a frame.
#include <functional>

#include "runtime/core/task.h"

class TaskManager {
 public:
  using Action = std::function<void()>;

  /// Starts `task` on the runner; its first step runs inside this call. An empty handle when the
  /// runner is missing or disabled (the task is then not started).
  static rt::TaskHandle StartCoroutine(rt::Task task);
  /// Runs `act` after `yieldCount` frames; at once, inside the call, for 0 or fewer.
  static void DoNextFrame(Action act, int yieldCount);
  /// Runs `act` after `sec` seconds of game time.
  static void DoSecondsAfter(Action act, float sec);
  /// Queues `act` to run on the main thread in the next drain. Safe from any thread.
  static void ExecuteOnMainThread(Action act);
  /// Makes the runner if there is none yet; start-up calls it so that work queued from other
  /// threads is drained from the first frame on.
  static void EnsureRunner();
  /// Runs what is queued, in order; the runner calls it every frame. An empty action is skipped
  /// with a warning; one queued meanwhile runs in the same drain.
  static void DrainMainThreadQueue();
};

#pragma once
/// Tasks: coroutines stepped by the frame loop.
///
/// A task is written as a function that returns `Task` and takes its parameters by value:
///
///     Task Popup::CoShow(float seconds) {
///       co_await Obj().ScaleTo({1, 1, 1}, seconds);   // a tween
///       co_await rt::Seconds(0.2f);                     // game time; 0 s waits one frame
///       co_await CoWobble();                            // another task, run as a child
///     }
///
/// Starting a task (`Component::StartTask`, `rt::StartTask`) runs its first step inside the call.
/// After that the scheduler resumes it once per step, in the task phase, when what it waits for is
/// there: the next frame, an amount of game or real time, a condition, the end of another task or
/// of a tween. A task that ends resumes whoever awaited it in the same frame.
///
/// A task owned by a component stops when the component is destroyed or its object deactivated;
/// stopping destroys the coroutine frame, so the destructors of its locals run. A task may stop
/// itself or its owner's tasks from inside: the frame is then destroyed as soon as it suspends.
/// An exception that escapes a task ends that task and is logged as an error; whoever awaited it
/// goes on.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "runtime/core/ref.h"

namespace rt {

class Task;

/// A weak handle to a started task. Copyable; a finished or stopped task reads as not running.
class TaskHandle {
 public:
  TaskHandle() = default;
  bool IsRunning() const;
  /// Stops the task (and the child tasks it is waiting on). Nothing happens if it already ended.
  void Stop() const;

  struct Awaiter {
    uint32_t index, serial;
    bool await_ready() const noexcept;
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
  };
  /// Waits until the task has ended (at once if it is not running).
  Awaiter operator co_await() const noexcept { return {index_, serial_}; }

  bool operator==(const TaskHandle&) const = default;

 private:
  friend class TaskScheduler;
  TaskHandle(uint32_t index, uint32_t serial) : index_(index), serial_(serial) {}
  uint32_t index_ = 0;
  uint32_t serial_ = 0;
};

class Task {
 public:
  struct promise_type {
    uint32_t record = 0;  // set when the task is started
    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      void await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Task& operator=(Task&& o) noexcept;
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  /// Destroys a task that was never started.
  ~Task();

  struct ChildAwaiter {
    std::coroutine_handle<promise_type> child;
    bool await_ready() const noexcept { return !child; }
    bool await_suspend(std::coroutine_handle<> parent);
    void await_resume() const noexcept {}
  };
  /// Runs this task as a child of the awaiting task: its first step runs at once; the awaiter goes
  /// on when it ends, without waiting a frame if it never waits. Stopping the parent stops it.
  ChildAwaiter operator co_await() && noexcept { return {std::exchange(h_, {})}; }

 private:
  friend class TaskScheduler;
  explicit Task(std::coroutine_handle<promise_type> h) : h_(h) {}
  std::coroutine_handle<promise_type> h_;
};

/// Waits until the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

/// Waits `seconds` of game time (scaled, stops while time is stopped); at least one frame.
struct Seconds {
  explicit Seconds(double s) : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

/// Waits `seconds` of real time since start-up, whatever the time scale; at least one frame.
struct RealSeconds {
  explicit RealSeconds(double s) : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

/// Waits until `condition` answers true, testing once a frame from the next frame on. The test
/// runs inside the task phase; an exception from it ends the task.
struct Until {
  explicit Until(std::function<bool()> c) : condition(std::move(c)) {}
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(std::coroutine_handle<> h);
  void await_resume() const noexcept {}
};

/// Starts a task that no component owns: it runs until it ends or is stopped.
TaskHandle StartTask(Task task);

/// The handle of the task whose step is running now, or an empty handle outside any task.
TaskHandle CurrentTask();

}  // namespace rt

#pragma once
/// A completion held by a task: it runs exactly once, when the task asks for it or, should the task
/// be stopped first (its view went back to the pool or was destroyed), when the task's frame goes,
/// so that whoever waits on it is never left waiting.
#include <utility>

#include "match/board/board_fwd.h"

class CallbackOnce {
 public:
  explicit CallbackOnce(Callback callback) : callback_(std::move(callback)) {}
  ~CallbackOnce() { Run(); }
  CallbackOnce(const CallbackOnce&) = delete;
  CallbackOnce& operator=(const CallbackOnce&) = delete;
  /// Runs the completion unless it has run; later calls do nothing.
  void Run() {
    Callback callback = std::move(callback_);
    callback_ = nullptr;
    if (callback) callback();
  }

 private:
  Callback callback_;
};

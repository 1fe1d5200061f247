#pragma once
/// Requests as awaitables: `HttpReply r = co_await rt::Fetch(HttpRequest::Get(url));`
///
/// The awaiting task goes on in the task phase after the reply (or the time-out) arrives. A task
/// that is stopped while it waits drops the request, which cancels the transfer: nothing calls back.
#include <coroutine>

#include "runtime/core/task_scheduler.h"
#include "runtime/services/http_client.h"

namespace rt {

class FetchAwaiter {
 public:
  explicit FetchAwaiter(HttpHandle handle) : handle_(std::move(handle)) {}
  bool await_ready() const { return !handle_.IsValid() || handle_.IsDone(); }
  void await_suspend(std::coroutine_handle<> h) {
    TaskScheduler::Token token = TaskScheduler::SuspendExternal(h);
    handle_.OnDone([token](const HttpReply&) { TaskScheduler::Wake(token); });
  }
  HttpReply await_resume() const { return handle_.Result(); }

 private:
  HttpHandle handle_;
};

/// Sends the request and waits for its reply.
inline FetchAwaiter Fetch(HttpRequest request) { return FetchAwaiter(Http::Send(std::move(request))); }

}  // namespace rt

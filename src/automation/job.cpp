/*
 * Runs one request step by step and hands its reply to a waiting thread. Process calls the request
 * until it answers or throws, and Finish stores the outcome under the mutex and wakes whoever sits
 * in Await.
 */
#include "automation/job.h"

#include <stdexcept>

namespace Automation {

JobRequest::JobRequest(rt::Value params) : data_(std::move(params)) {
  if (!data_.IsMap()) throw std::invalid_argument("JobRequest cannot assign null data");
}

std::optional<std::string> JobRequest::Text(std::string_view name) const {
  const rt::Value* v = data_.Find(name);
  if (!v || !v->IsString()) return std::nullopt;
  return v->AsString();
}

float JobRequest::Number(std::string_view name) const {
  const rt::Value* v = data_.Find(name);
  if (!v || !v->IsNumber()) return 0.0f;
  return static_cast<float>(*v->AsNumber());
}

bool JobRequest::Flag(std::string_view name) const {
  const rt::Value* v = data_.Find(name);
  return v && v->IsBool() && *v->AsBool();
}

void Job::Process() {
  {
    // Held only for the state change: Finish locks the same mutex, which is not recursive, and
    // other threads can ask for the state while the request runs.
    std::lock_guard lock(mutex_);
    if (state_ == State::COMPLETE || state_ == State::ERROR) return;
    state_ = State::RUNNING;
  }
  std::optional<Reply> reply;
  try {
    reply = request_->Process();
  } catch (const std::exception& e) {
    Finish(State::ERROR, Reply::Failure(e.what()));
    return;
  } catch (...) {
    Finish(State::ERROR, Reply::Failure("unknown error"));
    return;
  }
  // No reply yet: the job stays RUNNING and needs another Process call.
  if (!reply) return;
  reply->status = Status::Success;
  Finish(State::COMPLETE, std::move(*reply));
}

void Job::Fail(Reply reply) { Finish(State::ERROR, std::move(reply)); }

void Job::Finish(State state, Reply reply) {
  {
    std::lock_guard lock(mutex_);
    // The first outcome stands, so a reply that arrives after Fail is dropped.
    if (set_) return;
    state_ = state;
    response_ = std::move(reply);
    set_ = true;
  }
  done_.notify_all();
}

void Job::Await() {
  std::unique_lock lock(mutex_);
  // The flag is tested before waiting, so a job that finished earlier does not block.
  done_.wait(lock, [this] { return set_; });
}

bool Job::IsComplete() const {
  std::lock_guard lock(mutex_);
  return state_ == State::COMPLETE || state_ == State::ERROR;
}

Job::State Job::GetState() const {
  std::lock_guard lock(mutex_);
  return state_;
}

Reply Job::Response() const {
  std::lock_guard lock(mutex_);
  return response_;
}

}  // namespace Automation

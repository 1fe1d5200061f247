#pragma once
/// One automation request as it travels from the listener to the main thread and back.
///
/// A `JobRequest` is one action (actions.h) made from the request's "params" on the listener's
/// side; it may only read its parameters there. Its `Process` runs on the main thread, once a
/// frame, until it answers a reply. The `Job` around it hands that reply back: the main thread
/// sets the reply and then the job's event, and the listener side, which waits on the event, reads
/// the reply only after that.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "automation/reply.h"
#include "runtime/core/value.h"

namespace Automation {

class JobRequest {
 public:
  /// `params` must be a JSON object; anything else is refused with "JobRequest cannot assign null
  /// data" (thrown as `std::invalid_argument`).
  explicit JobRequest(rt::Value params);
  virtual ~JobRequest() = default;
  /// Runs on the main thread. Answers the reply, or nothing while the action needs more frames.
  /// What it throws becomes a status 13 reply with the message.
  virtual std::optional<Reply> Process() = 0;
  const rt::Value& Data() const { return data_; }

 protected:
  /// A text parameter; nothing when missing or not a text.
  std::optional<std::string> Text(std::string_view name) const;
  /// A text parameter, "" when missing.
  std::string TextOr(std::string_view name) const { return Text(name).value_or(std::string()); }
  /// A numeric parameter as a 32-bit float; 0 when missing or not a number.
  float Number(std::string_view name) const;
  /// A flag; false when missing or not a boolean.
  bool Flag(std::string_view name) const;

 private:
  rt::Value data_;
};

class Job {
 public:
  enum class State { IDLE = 0, RUNNING = 1, COMPLETE = 2, ERROR = 3 };

  Job(std::string action, std::unique_ptr<JobRequest> request)
      : action_(std::move(action)), request_(std::move(request)) {}

  /// One step on the main thread: runs the request; a reply completes the job (its status becomes
  /// `Success`, whatever the action put there) and an escaping error ends it with status 13 and the
  /// message. A finished job sets its event.
  void Process();
  /// Ends the job at once with the error reply (a server that stops, an action that cannot run).
  void Fail(Reply reply = Reply::Error());
  /// Blocks until the job is finished; then `Response` may be read from any thread.
  void Await();
  bool IsComplete() const;
  State GetState() const;
  Reply Response() const;
  const JobRequest& Request() const { return *request_; }
  /// The action's name, as the driver sent it.
  const std::string& Action() const { return action_; }

 private:
  void Finish(State state, Reply reply);

  std::string action_;
  std::unique_ptr<JobRequest> request_;
  mutable std::mutex mutex_;
  std::condition_variable done_;
  State state_ = State::IDLE;
  bool set_ = false;
  Reply response_ = Reply::Error();
};

}  // namespace Automation

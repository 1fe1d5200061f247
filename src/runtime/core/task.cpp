/*
 * Steps coroutines through a table of records, each addressed by a slot index plus a serial, so
 * that an index left over from an ended task does not match the slot's next tenant. A step runs in
 * Resume, during which the coroutine's awaiter writes into the record what it waits for; RunPhase
 * later tests that wait and resumes the task. When a task ends, its slot is freed and the tasks
 * waiting on it are made ready. The scheduler state is one static without locking, so everything
 * must run on one thread.
 */
#include <deque>

#include "runtime/core/component.h"
#include "runtime/core/log.h"
#include "runtime/core/object.h"
#include "runtime/core/task_scheduler.h"
#include "runtime/core/time.h"

namespace rt {
namespace {

// Running lasts from a resume until an awaiter sets another value. Task and External are never
// satisfied by the phase's own test; WakeWaiters or Wake must turn them into Ready.
enum class Wait { Ready, Running, Frame, Seconds, RealSeconds, Until, Task, External };

struct Record {
  std::coroutine_handle<Task::promise_type> frame;
  uint32_t serial = 0;  // 0: the slot is free
  AnyRef owner;
  // Kept apart from owner because that reference reads as null once the component is freed, while
  // the task still counts as owned.
  bool owned = false;
  Wait wait = Wait::Ready;
  int64_t readyFrame = 0;
  int64_t suspendFrame = 0;
  double until = 0;
  std::function<bool()> condition;
  uint32_t parent = 0, parentSerial = 0;
  std::vector<std::pair<uint32_t, uint32_t>> waiters;
  bool running = false;
  bool stopRequested = false;
  bool finished = false;
};

struct State {
  std::deque<Record> records{Record{}};  // index 0 is never used; a deque keeps references stable
  std::vector<uint32_t> free;
  std::vector<std::pair<uint32_t, uint32_t>> order;  // in start order, for the task phase
  std::deque<std::pair<uint32_t, uint32_t>> ready;   // woken during the phase
  std::vector<uint32_t> running;                     // the stack of resumed tasks
  uint32_t nextSerial = 1;
  bool inPhase = false;
  size_t live = 0;
};

State& S() {
  static State s;
  return s;
}

Record* Find(uint32_t index, uint32_t serial) {
  auto& s = S();
  if (serial == 0 || index == 0 || index >= s.records.size()) return nullptr;
  Record& r = s.records[index];
  return r.serial == serial ? &r : nullptr;
}

std::string OwnerText(const Record& r) {
  if (!r.owned) return "a task";
  if (auto* c = static_cast<Component*>(r.owner.Get())) return "a task of " + c->Describe();
  return "a task of a destroyed component";
}

void WakeWaiters(std::vector<std::pair<uint32_t, uint32_t>> waiters) {
  auto& s = S();
  for (auto [i, ser] : waiters) {
    if (Record* w = Find(i, ser); w && w->wait == Wait::Task) {
      w->wait = Wait::Ready;
      // Outside the phase Ready is enough, because the next RunPhase finds the task through order.
      // Inside it the task's turn may already have passed, so it is queued to go on in the same
      // frame.
      if (s.inPhase) s.ready.emplace_back(i, ser);
    }
  }
}

void ReleaseSlot(uint32_t index) {
  auto& s = S();
  Record& r = s.records[index];
  if (r.owned) TaskScheduler::CountOwned(static_cast<Component*>(r.owner.Get()), -1);
  r = Record{};
  s.free.push_back(index);
  --s.live;
}

void Destroy(uint32_t index, bool wakeWaiters);

// The parent is itself being destroyed, so its children go without waking anyone. The size is read
// again on each turn, since destructors of a child's locals may start tasks and add records.
void DestroyChildren(uint32_t index, uint32_t serial) {
  auto& s = S();
  for (uint32_t i = 1; i < s.records.size(); ++i) {
    Record& c = s.records[i];
    if (c.serial != 0 && c.parent == index && c.parentSerial == serial) Destroy(i, false);
  }
}

// Stops a task. A task that is on the running stack is only marked; it is destroyed when it
// suspends. Its frame is released before it is destroyed, so that destructors of its locals may
// start and stop tasks freely.
void Destroy(uint32_t index, bool wakeWaiters) {
  Record& r = S().records[index];
  if (r.serial == 0) return;
  if (r.running) {
    r.stopRequested = true;
    return;
  }
  uint32_t serial = r.serial;
  DestroyChildren(index, serial);
  Record& again = S().records[index];
  // Destroying the children ran destructors of their locals, which may have stopped this task too;
  // a changed serial means the slot is already freed or reused.
  if (again.serial != serial) return;
  auto frame = again.frame;
  auto waiters = std::move(again.waiters);
  ReleaseSlot(index);
  if (frame) frame.destroy();
  if (wakeWaiters) WakeWaiters(std::move(waiters));
}

void Resume(uint32_t index) {
  auto& s = S();
  Record& r = s.records[index];
  uint32_t serial = r.serial;
  r.running = true;
  r.wait = Wait::Running;
  s.running.push_back(index);
  r.frame.resume();
  s.running.pop_back();
  Record& after = s.records[index];
  if (after.serial != serial) return;
  after.running = false;
  // A finished task already woke its waiters in OnFinalSuspend, so only its slot and frame are
  // left to release. This branch comes first, so a stop requested during the last step changes
  // nothing.
  if (after.finished) {
    auto frame = after.frame;
    ReleaseSlot(index);
    frame.destroy();
  } else if (after.stopRequested) {
    Destroy(index, true);
  }
}

bool Satisfied(uint32_t index) {
  Record& r = S().records[index];
  switch (r.wait) {
    case Wait::Ready:
      return true;
    case Wait::Frame:
      return time::Frame() >= r.readyFrame;
    case Wait::Seconds:
      // The frame test makes even a wait of 0 s last one frame. The 1e-9 absorbs rounding in the
      // summed clock: 0.1 s asked for at frame 10 at scale 1 ends at frame 16, six steps of 1/60 s
      // later, even if the sum falls a hair short.
      return time::Frame() > r.suspendFrame && time::Now() + 1e-9 >= r.until;
    case Wait::RealSeconds:
      return time::Frame() > r.suspendFrame && time::Unscaled() + 1e-9 >= r.until;
    case Wait::Until:
      if (time::Frame() <= r.suspendFrame) return false;
      try {
        return r.condition();
      } catch (const std::exception& e) {
        log::Error("{} failed in its wait condition: {}", OwnerText(r), e.what());
        Destroy(index, true);
        return false;
      }
    case Wait::Running:
    case Wait::Task:
    case Wait::External:
      return false;
  }
  return false;
}

// The Suspend functions act on the top of this stack, not on the coroutine handle passed to them.
// 0 means no task, which callers test for, as slot 0 is never used.
uint32_t CurrentIndex() {
  auto& s = S();
  if (s.running.empty()) {
    log::Error("a task wait was used outside a task");
    return 0;
  }
  return s.running.back();
}

// From here the record owns the frame, which Resume or Destroy frees later. A freed slot is reused
// under a new serial, so a handle with index 3 and serial 7 does not match once slot 3 comes back
// with serial 9.
uint32_t Allocate(std::coroutine_handle<Task::promise_type> frame, Component* owner) {
  auto& s = S();
  uint32_t index;
  if (s.free.empty()) {
    index = static_cast<uint32_t>(s.records.size());
    s.records.emplace_back();
  } else {
    index = s.free.back();
    s.free.pop_back();
  }
  Record& r = s.records[index];
  r.frame = frame;
  r.serial = s.nextSerial++;
  r.owned = owner != nullptr;
  r.owner = owner;
  if (owner) TaskScheduler::CountOwned(owner, +1);
  frame.promise().record = index;
  s.order.emplace_back(index, r.serial);
  ++s.live;
  return index;
}

}  // namespace

// ---- Task -------------------------------------------------------------------------------------

Task& Task::operator=(Task&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = std::exchange(o.h_, {});
  }
  return *this;
}

Task::~Task() {
  if (h_) h_.destroy();
}

// Returning void leaves the coroutine suspended and gives control back to Resume, which then
// destroys the frame.
void Task::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
  TaskScheduler::OnFinalSuspend(h.promise().record);
}

void Task::promise_type::unhandled_exception() {
  TaskScheduler::OnException(record, std::current_exception());
}

bool Task::ChildAwaiter::await_suspend(std::coroutine_handle<> parent) {
  return TaskScheduler::StartChild(std::exchange(child, {}), parent);
}

void NextFrame::await_suspend(std::coroutine_handle<> h) const { TaskScheduler::SuspendFrames(h, 1); }
void Seconds::await_suspend(std::coroutine_handle<> h) const {
  TaskScheduler::SuspendSeconds(h, seconds, false);
}
void RealSeconds::await_suspend(std::coroutine_handle<> h) const {
  TaskScheduler::SuspendSeconds(h, seconds, true);
}
void Until::await_suspend(std::coroutine_handle<> h) { TaskScheduler::SuspendUntil(h, std::move(condition)); }

bool TaskHandle::IsRunning() const { return TaskScheduler::IsRunning(index_, serial_); }
void TaskHandle::Stop() const { TaskScheduler::Stop(index_, serial_); }
bool TaskHandle::Awaiter::await_ready() const noexcept { return !TaskScheduler::IsRunning(index, serial); }
void TaskHandle::Awaiter::await_suspend(std::coroutine_handle<> h) const {
  TaskScheduler::SuspendOnTask(h, index, serial);
}

TaskHandle StartTask(Task task) { return TaskScheduler::Start(std::move(task), nullptr); }
TaskHandle CurrentTask() { return TaskScheduler::Current(); }

// ---- Scheduler --------------------------------------------------------------------------------

TaskHandle TaskScheduler::Start(Task task, Component* owner) {
  // Taking the handle out leaves the Task empty, so its destructor will not destroy a frame the
  // scheduler now holds; hence the explicit destroy when the start is refused.
  auto frame = std::exchange(task.h_, {});
  if (!frame) return {};
  if (owner && !owner->Obj().ActiveInHierarchy()) {
    log::Error("{} cannot start a task: its object is inactive", owner->Describe());
    frame.destroy();
    return {};
  }
  uint32_t index = Allocate(frame, owner);
  // Read before Resume, because the task may end in its first step and give up its slot; the
  // returned handle then reads as not running.
  uint32_t serial = S().records[index].serial;
  Resume(index);
  return TaskHandle(index, serial);
}

bool TaskScheduler::StartChild(std::coroutine_handle<Task::promise_type> child,
                               std::coroutine_handle<> parent) {
  uint32_t parentIndex = CurrentIndex();
  Record* p = parentIndex ? &S().records[parentIndex] : nullptr;
  if (!p || p->frame.address() != parent.address()) {
    log::Error("a task was awaited outside a task");
    child.destroy();
    return false;
  }
  uint32_t parentSerial = p->serial;
  Component* owner = p->owned ? static_cast<Component*>(p->owner.Get()) : nullptr;
  uint32_t index = Allocate(child, nullptr);
  Record& c = S().records[index];
  if (owner) {
    c.owned = true;
    c.owner = owner;
    CountOwned(owner, +1);
  }
  c.parent = parentIndex;
  c.parentSerial = parentSerial;
  uint32_t serial = c.serial;
  Resume(index);
  Record* still = Find(index, serial);
  if (!still) return false;  // ended (or was stopped) within its first step
  still->waiters.emplace_back(parentIndex, parentSerial);
  S().records[parentIndex].wait = Wait::Task;
  return true;
}

void TaskScheduler::RunPhase() {
  auto& s = S();
  s.inPhase = true;
  // Tasks started during the phase are appended beyond n. Their first step already ran in Start or
  // StartChild, so this loop leaves them to the next phase.
  size_t n = s.order.size();
  auto drain = [&] {
    while (!s.ready.empty()) {
      auto [i, ser] = s.ready.front();
      s.ready.pop_front();
      // A queued task may have been stopped or resumed since, so its serial and wait are checked
      // again.
      if (Record* r = Find(i, ser); r && !r->running && r->wait == Wait::Ready) Resume(i);
    }
  };
  for (size_t k = 0; k < n; ++k) {
    auto [i, ser] = s.order[k];
    Record* r = Find(i, ser);
    if (!r || r->running || r->finished) continue;
    // Testing an Until wait runs outside code and may destroy the task on an exception, so the
    // record is looked up again.
    if (Satisfied(i) && Find(i, ser)) Resume(i);
    drain();
  }
  drain();
  s.inPhase = false;
  // order holds one entry for each live task plus those of ended ones, so a size difference means
  // there are entries to drop.
  if (s.order.size() != s.live)
    std::erase_if(s.order, [](auto& e) { return Find(e.first, e.second) == nullptr; });
}

void TaskScheduler::Stop(uint32_t index, uint32_t serial) {
  if (Find(index, serial)) Destroy(index, true);
}

void TaskScheduler::CountOwned(Component* owner, int delta) {
  if (!owner) return;
  // The count is unsigned, so a decrement at 0 would wrap around to a huge value.
  if (delta < 0 && owner->ownedTasks_ == 0) return;
  owner->ownedTasks_ = static_cast<uint32_t>(static_cast<int>(owner->ownedTasks_) + delta);
}

void TaskScheduler::StopOwnedBy(const Component* owner) {
  if (!owner || owner->ownedTasks_ == 0) return;
  auto& s = S();
  // Indexed, with the size read again, because Destroy runs destructors that may start tasks and
  // grow order.
  for (size_t k = 0; k < s.order.size(); ++k) {
    auto [i, ser] = s.order[k];
    if (Record* r = Find(i, ser); r && r->owned && r->owner.Get() == owner) Destroy(i, true);
  }
}

bool TaskScheduler::IsRunning(uint32_t index, uint32_t serial) {
  Record* r = Find(index, serial);
  return r && !r->finished && !r->stopRequested;
}

size_t TaskScheduler::RunningCount() { return S().live; }

void TaskScheduler::Reset() {
  auto& s = S();
  for (uint32_t i = 1; i < s.records.size(); ++i)
    if (s.records[i].serial != 0 && !s.records[i].running) Destroy(i, false);
  uint32_t serial = s.nextSerial;
  s = State{};
  s.nextSerial = serial;  // handles from before the reset never match again
}

TaskScheduler::Token TaskScheduler::SuspendExternal(std::coroutine_handle<>) {
  uint32_t i = CurrentIndex();
  if (!i) return {};
  Record& r = S().records[i];
  r.wait = Wait::External;
  return {i, r.serial};
}

void TaskScheduler::Wake(Token token) {
  Record* r = Find(token.index, token.serial);
  // Takes effect only while the task is in an external wait; a second Wake for the same wait finds
  // Ready and is ignored.
  if (!r || r->wait != Wait::External) return;
  r->wait = Wait::Ready;
  if (S().inPhase) S().ready.emplace_back(token.index, token.serial);
}

void TaskScheduler::SuspendFrames(std::coroutine_handle<>, int64_t frames) {
  if (uint32_t i = CurrentIndex()) {
    Record& r = S().records[i];
    r.wait = Wait::Frame;
    // With frames at 1 in frame 10, readyFrame is 11, so a phase still to come in frame 10 does
    // not resume the task.
    r.readyFrame = time::Frame() + frames;
  }
}

void TaskScheduler::SuspendSeconds(std::coroutine_handle<>, double seconds, bool real) {
  if (uint32_t i = CurrentIndex()) {
    Record& r = S().records[i];
    r.wait = real ? Wait::RealSeconds : Wait::Seconds;
    r.suspendFrame = time::Frame();
    r.until = (real ? time::Unscaled() : time::Now()) + seconds;
  }
}

void TaskScheduler::SuspendUntil(std::coroutine_handle<>, std::function<bool()> condition) {
  if (uint32_t i = CurrentIndex()) {
    Record& r = S().records[i];
    r.wait = Wait::Until;
    r.suspendFrame = time::Frame();
    r.condition = std::move(condition);
  }
}

void TaskScheduler::SuspendOnTask(std::coroutine_handle<>, uint32_t index, uint32_t serial) {
  uint32_t i = CurrentIndex();
  Record* target = Find(index, serial);
  if (!i) return;
  Record& r = S().records[i];
  if (!target) {  // ended between await_ready and await_suspend: go on next frame
    r.wait = Wait::Frame;
    r.readyFrame = time::Frame();
    return;
  }
  target->waiters.emplace_back(i, r.serial);
  r.wait = Wait::Task;
}

void TaskScheduler::OnFinalSuspend(uint32_t record) {
  Record& r = S().records[record];
  r.finished = true;
  WakeWaiters(std::move(r.waiters));
  r.waiters.clear();
}

// Only logs: the coroutine then goes on to its final suspend, which marks it finished and wakes
// its waiters, just as after a normal return.
void TaskScheduler::OnException(uint32_t record, std::exception_ptr e) {
  std::string what = "unknown exception";
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    what = ex.what();
  } catch (...) {
  }
  log::Error("{} failed: {}", OwnerText(S().records[record]), what);
}

TaskHandle TaskScheduler::Current() {
  auto& s = S();
  if (s.running.empty()) return {};
  uint32_t i = s.running.back();
  return TaskHandle(i, s.records[i].serial);
}

}  // namespace rt

/*
 * Runs coroutines and queued actions on one persistent object. The task starters go through
 * Runner(), which finds or makes that object, while ExecuteOnMainThread touches only the
 * mutex-guarded queue that the runner's Update empties. Queued work therefore waits until
 * something has made the runner.
 */
#include "app/task_manager.h"

#include <deque>
#include <mutex>

#include "app/debugger.h"
#include "runtime/core/component.h"
#include "runtime/core/describe.h"
#include "runtime/core/engine.h"
#include "runtime/core/object.h"

namespace {

constexpr const char* kRunnerName = "TaskManager";

/// The runner's component: owns the tasks and drains the main-thread queue every frame.
class TaskRunner : public rt::Component {
  RT_COMPONENT(TaskRunner)
 protected:
  void Update() override { TaskManager::DrainMainThreadQueue(); }
};

RT_DESCRIBE(TaskRunner, rt::Component) {}

struct Queue {
  std::mutex mutex;
  std::deque<TaskManager::Action> actions;
};

// A function-local static is initialised once even when threads race to it, so a worker thread may
// be the first caller.
Queue& MainThreadQueue() {
  static Queue q;
  return q;
}

rt::Ref<TaskRunner>& RunnerRef() {
  static rt::Ref<TaskRunner> runner;
  return runner;
}

// Once the cached runner is gone or being destroyed, a living root object of the right name is
// reused before a new one is made, which avoids a second runner.
TaskRunner* Runner() {
  TaskRunner* r = RunnerRef().Get();
  if (r && !r->IsDestroying()) return r;
  rt::Object* o = nullptr;
  for (rt::Object* found : rt::Engine::FindObjects(kRunnerName, true))
    if (!found->IsDestroying() && !found->Parent()) o = found;
  if (!o) {
    o = rt::Object::Create(kRunnerName);
    o->KeepAcrossLoads();
  }
  r = o->Get<TaskRunner>();
  if (!r) r = o->Add<TaskRunner>();
  RunnerRef() = r;
  return r;
}

// The action is taken by value because the coroutine outlives the call that started it; a
// reference would dangle after the first wait.
rt::Task CoNextFrame(TaskManager::Action act, int yieldCount) {
  for (int i = 0; i < yieldCount; ++i) co_await rt::NextFrame();
  act();
}

rt::Task CoSecondsAfter(TaskManager::Action act, float sec) {
  co_await rt::Seconds(sec);
  act();
}

}  // namespace

rt::TaskHandle TaskManager::StartCoroutine(rt::Task task) {
  TaskRunner* r = Runner();
  if (!r || !r->Enabled()) return {};
  r->Obj().SetActive(true);
  return r->StartTask(std::move(task));
}

void TaskManager::EnsureRunner() { Runner(); }

void TaskManager::DoNextFrame(Action act, int yieldCount) {
  if (yieldCount <= 0) {
    if (act) act();
    return;
  }
  StartCoroutine(CoNextFrame(std::move(act), yieldCount));
}

void TaskManager::DoSecondsAfter(Action act, float sec) {
  StartCoroutine(CoSecondsAfter(std::move(act), sec));
}

void TaskManager::ExecuteOnMainThread(Action act) {
  Queue& q = MainThreadQueue();
  std::lock_guard lock(q.mutex);
  q.actions.push_back(std::move(act));
}

void TaskManager::DrainMainThreadQueue() {
  Queue& q = MainThreadQueue();
  for (;;) {
    Action act;
    {
      // The lock covers only the removal of one action and is released before the action runs. An
      // action can therefore queue another without deadlocking on this non-recursive mutex. The
      // emptiness test is repeated each round, so an action that always queues itself again would
      // keep the drain from returning.
      std::lock_guard lock(q.mutex);
      if (q.actions.empty()) return;
      act = std::move(q.actions.front());
      q.actions.pop_front();
    }
    if (!act) {
      Kestrune::Diagnostics::Debugger::LogWarning(
          "TaskManager.ExecuteOnMainThread : an empty action was skipped");
      continue;
    }
    act();
  }
}

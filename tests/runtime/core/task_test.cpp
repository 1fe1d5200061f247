/*
 * Checks coroutine tasks: when their steps run, what ends them, and who is resumed when they end.
 * Each task writes to a Trace, which stamps the line with the frame number, so an expectation such
 * as "end@1" fixes both order and frame. Tasks belong to a Recorder component and stop when its
 * object is deactivated or destroyed. Timed calls and component searches across scenes are tested
 * at the end.
 */
#include <gtest/gtest.h>

#include "runtime/core/recorder.h"
#include "runtime/core/task.h"
#include "runtime/core/task_scheduler.h"
#include "runtime/core/time.h"
#include "runtime/core/timer.h"
#include "support/engine_fixture.h"
#include "support/expect_errors.h"

using rt::NextFrame;
using rt::Object;
using rt::Seconds;
using rt::Task;
using test::Recorder;

namespace {

class Tasks : public test::EngineTest {
 protected:
  Recorder* Owner(const char* name = "owner") { return Object::Create(name)->Add<Recorder>(); }
};

// The tasks keep a bare pointer to their Trace, so it has to outlive them or at least their last
// write.
struct Trace {
  std::vector<std::string> lines;
  void Add(const std::string& s) { lines.push_back(s + "@" + std::to_string(rt::time::Frame())); }
};

// Runs its argument when destroyed: shows that stopping a task runs its locals' destructors.
struct OnExit {
  std::function<void()> fn;
  ~OnExit() {
    if (fn) fn();
  }
};

// With frames = 1, started in frame 0, it writes "begin@0" and "end@1".
Task Counter(Trace* t, int frames) {
  t->Add("begin");
  for (int i = 0; i < frames; ++i) co_await NextFrame();
  t->Add("end");
}

Task WaitSeconds(Trace* t, double s) {
  co_await Seconds(s);
  t->Add("waited");
}

Task Quick(Trace* t) {
  t->Add("child");
  co_return;
}

Task Parent(Trace* t) {
  t->Add("parent");
  co_await Quick(t);
  t->Add("after quick");
  co_await Counter(t, 2);
  t->Add("after counter");
}

Task Guarded(Trace* t) {
  // Lives in the coroutine's frame, so it fires when that frame is destroyed, even though the
  // endless loop below never returns.
  OnExit exit{[t] { t->Add("exit"); }};
  for (;;) co_await NextFrame();
}

Task DestroySelf(Recorder* r, Trace* t) {
  rt::Ref<Recorder> ref(r);
  OnExit exit{[t] { t->Add("exit"); }};
  co_await NextFrame();
  // Destruction is deferred, so the task runs on to its next wait and is stopped there at the end
  // of the frame, before the last line can run.
  Object::Destroy(&ref->Obj());
  t->Add("asked");
  co_await NextFrame();
  t->Add("never");
}

Task DeactivateSelf(Recorder* r, Trace* t) {
  OnExit exit{[t] { t->Add("exit"); }};
  r->Obj().SetActive(false);  // stops this very task, once it suspends
  t->Add("goes on to its next wait");
  co_await NextFrame();
  t->Add("never");
}

Task Throws(Trace* t) {
  co_await NextFrame();
  t->Add("throwing");
  throw std::runtime_error("boom");
}

Task AwaitHandle(Trace* t, rt::TaskHandle h) {
  co_await h;
  t->Add("handle ended");
}

}  // namespace

TEST_F(Tasks, TheFirstStepRunsInsideTheStartCall) {
  Trace t;
  Owner()->StartTask(Counter(&t, 1));
  EXPECT_EQ(t.lines, (std::vector<std::string>{"begin@0"}));
  Step();
  EXPECT_EQ(t.lines.back(), "end@1");
}

TEST_F(Tasks, WaitsForFramesAndSeconds) {
  struct Case {
    double seconds;
    std::string expect;
  };
  // The steps are a sixtieth of a second: 0.5 s is 30 frames and 0.1 s is 6. A wait of zero still
  // costs one frame.
  for (const Case& c :
       {Case{0, "waited@1"}, Case{0.5, "waited@30"}, Case{1.0 / 60, "waited@1"}, Case{0.1, "waited@6"}}) {
    // Starts the frame counter at zero again; the expected numbers of each case rely on that.
    rt::Engine::Reset();
    Trace t;
    Owner()->StartTask(WaitSeconds(&t, c.seconds));
    Step(40);
    ASSERT_EQ(t.lines.size(), 1u) << c.seconds;
    EXPECT_EQ(t.lines[0], c.expect) << "Seconds(" << c.seconds << ")";
  }
}

TEST_F(Tasks, GameTimeStopsWhenTheScaleIsZero) {
  Trace t;
  Owner()->StartTask(WaitSeconds(&t, 0.1));
  rt::time::SetScale(0);
  // Frames go on while game time stands still, so twenty of them take nothing off the 0.1 s. The
  // six after the scale returns cover it in full.
  Step(20);
  EXPECT_TRUE(t.lines.empty());
  rt::time::SetScale(1);
  Step(6);
  EXPECT_EQ(t.lines.size(), 1u);
}

TEST_F(Tasks, AChildThatNeverWaitsResumesItsParentInTheSameFrame) {
  Trace t;
  Owner()->StartTask(Parent(&t));
  // Quick ends without suspending, so the parent carries on within StartTask and gets as far as
  // Counter's first wait.
  EXPECT_EQ(t.lines, (std::vector<std::string>{"parent@0", "child@0", "after quick@0", "begin@0"}));
  Step(2);
  EXPECT_EQ(t.lines.back(), "after counter@2") << "the child's end resumes the parent in that frame";
}

TEST_F(Tasks, DeactivatingTheOwnerStopsItsTasksAndRunsTheirDestructors) {
  Trace t;
  Recorder* r = Owner();
  auto h = r->StartTask(Guarded(&t));
  Step(3);
  EXPECT_TRUE(h.IsRunning());
  r->Obj().SetActive(false);
  EXPECT_FALSE(h.IsRunning());
  // The destructor ran inside SetActive, with no further step: the stamp is still frame 3.
  EXPECT_EQ(t.lines, (std::vector<std::string>{"exit@3"}));
  EXPECT_EQ(rt::TaskScheduler::RunningCount(), 0u);
}

TEST_F(Tasks, ATaskThatDestroysItsOwnObjectEndsWithIt) {
  Trace t;
  Recorder* r = Owner();
  r->StartTask(DestroySelf(r, &t));
  Step();
  EXPECT_EQ(t.lines, (std::vector<std::string>{"asked@1", "exit@1"})) << "stopped in the destruction phase";
  Step(3);
  EXPECT_EQ(t.lines.size(), 2u);
}

TEST_F(Tasks, ATaskThatDeactivatesItsOwnObjectIsStoppedWhenItSuspends) {
  Trace t;
  Recorder* r = Owner();
  r->StartTask(DeactivateSelf(r, &t));
  // A running coroutine cannot be destroyed from within itself, so the stop takes effect at its
  // next wait, still inside StartTask.
  EXPECT_EQ(t.lines, (std::vector<std::string>{"goes on to its next wait@0", "exit@0"}));
  Step(2);
  EXPECT_EQ(t.lines.size(), 2u);
}

TEST_F(Tasks, AnExceptionEndsTheTaskAndWakesWhoeverWaited) {
  Trace t;
  Recorder* r = Owner();
  auto h = r->StartTask(Throws(&t));
  r->StartTask(AwaitHandle(&t, h));
  test::ExpectErrors expect;
  Step();
  EXPECT_TRUE(expect.Saw("a task of Recorder on owner failed: boom"));
  // The waiter resumes in the same frame as the failure, and the exception does not spread to it.
  EXPECT_EQ(t.lines, (std::vector<std::string>{"throwing@1", "handle ended@1"}));
}

TEST_F(Tasks, StoppingATaskWakesItsWaiterAndStopsItsChildren) {
  Trace t;
  Recorder* r = Owner();
  auto h = r->StartTask(Parent(&t));  // waits on its Counter child
  r->StartTask(AwaitHandle(&t, h));
  // Parent, the Counter it waits on, and AwaitHandle. Quick has already finished.
  EXPECT_EQ(rt::TaskScheduler::RunningCount(), 3u);
  h.Stop();
  EXPECT_EQ(rt::TaskScheduler::RunningCount(), 1u) << "the child went with its parent";
  Step();
  EXPECT_EQ(t.lines.back(), "handle ended@1") << "the waiter goes on in the next task phase";
  EXPECT_EQ(rt::TaskScheduler::RunningCount(), 0u);
}

TEST_F(Tasks, StartingOnAnInactiveObjectIsRefused) {
  Trace t;
  Recorder* r = Owner();
  r->Obj().SetActive(false);
  test::ExpectErrors expect;
  auto h = r->StartTask(Counter(&t, 1));
  EXPECT_FALSE(h.IsRunning());
  // Not even "begin" was written: calling Counter only creates the task, and its body first runs
  // when StartTask accepts it.
  EXPECT_TRUE(t.lines.empty());
  EXPECT_TRUE(expect.Saw("cannot start a task"));
}

TEST_F(Tasks, UntilTestsItsConditionFromTheNextFrame) {
  Trace t;
  int n = 0;
  struct Local {
    static Task WaitFor(Trace* t, int* n) {
      co_await rt::Until([n] { return *n >= 3; });
      t->Add("done");
    }
  };
  // Set before the start so that the condition already holds at the first test.
  n = 3;
  Owner()->StartTask(Local::WaitFor(&t, &n));
  EXPECT_EQ(t.lines, (std::vector<std::string>{"done@0"})) << "already true: no wait";
  n = 0;
  Owner("second")->StartTask(Local::WaitFor(&t, &n));
  Step(2);
  // Changed between frames 2 and 3, so the test in frame 3 is the first to see it.
  n = 5;
  Step();
  EXPECT_EQ(t.lines.back(), "done@3");
}

TEST_F(Tasks, TimedCallsRunOnceCanBeCancelledAndDieWithTheirOwner) {
  std::vector<std::string> ran;
  Recorder* r = Owner();
  rt::After(0.1, [&] { ran.push_back("after"); });
  // Zero frames means at once, inside this call, which is why "now" is already there before any
  // Step.
  rt::AfterFrames(0, [&] { ran.push_back("now"); });
  rt::TimedCall cancelled = rt::AfterFrames(2, [&] { ran.push_back("cancelled"); });
  rt::AfterFrames(3, [&] { ran.push_back("owned"); }, r);
  EXPECT_EQ(ran, (std::vector<std::string>{"now"}));
  cancelled.Cancel();
  Step(2);
  // After two frames the owned call, due in the third, is still pending, and deactivating its
  // owner drops it. The ownerless 0.1 s call comes due in frame 6 and still runs.
  r->Obj().SetActive(false);
  Step(10);
  EXPECT_EQ(ran, (std::vector<std::string>{"now", "after"}));
  EXPECT_FALSE(cancelled.Pending());
}

TEST_F(Tasks, FindAllWalksEveryLoadedSceneInOrder) {
  Recorder* a = Owner("a");
  rt::Engine::SetActiveScene(rt::Engine::CreateScene("second"));
  Recorder* b = Owner("b");
  Object* hidden = Object::Create("hidden");
  hidden->SetActive(false);
  Recorder* c = hidden->Add<Recorder>();
  // Inactive objects are left out unless the argument is true. The first scene's recorder comes
  // before those of the scene created later.
  EXPECT_EQ(rt::Engine::FindAll<Recorder>(), (std::vector<Recorder*>{a, b}));
  EXPECT_EQ(rt::Engine::FindAll<Recorder>(true), (std::vector<Recorder*>{a, b, c}));
}

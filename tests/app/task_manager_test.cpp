/*
 * Drives TaskManager and SingletonComponent frame by frame on a test engine. Delayed actions,
 * posted work and coroutines make their progress inside Step, so what a test sees depends on how
 * many steps came before the check. The singleton test also relies on Step to carry out a
 * destruction.
 */
#include <thread>

#include <gtest/gtest.h>

#include "app/singleton.h"
#include "app/task_manager.h"
#include "runtime/core/scene.h"
#include "runtime/core/time.h"
#include "support/engine_fixture.h"
#include "support/expect_errors.h"

namespace {

class Frames : public test::EngineTest {};

// Counts before it waits, so starting the task already counts one. The loop has no end of its own,
// and `n` must stay alive while the task is stepped.
rt::Task CountFrames(int* n) {
  for (;;) {
    ++*n;
    co_await rt::NextFrame();
  }
}

class Fader : public SingletonComponent<Fader> {
  RT_COMPONENT(Fader)
 public:
  int inits = 0;

 protected:
  void Init() override { ++inits; }
};

RT_DESCRIBE(Fader, rt::Component) {}

namespace probe {

// Sits in a named namespace so that its full name differs from its bare class name.
class Keeper : public SingletonComponent<Keeper> {
  RT_COMPONENT(Keeper)
};

RT_DESCRIBE(Keeper, rt::Component) {}

}  // namespace probe

}  // namespace

TEST_F(Frames, ActionsRunAfterFramesOrSecondsOfGameTime) {
  std::vector<std::string> ran;
  // A delay of zero frames runs the action inside the call, before any step.
  TaskManager::DoNextFrame([&] { ran.push_back("now"); }, 0);
  TaskManager::DoNextFrame([&] { ran.push_back("1"); }, 1);
  TaskManager::DoNextFrame([&] { ran.push_back("3"); }, 3);
  TaskManager::DoSecondsAfter([&] { ran.push_back("half"); }, 0.5f);
  EXPECT_EQ(ran, (std::vector<std::string>{"now"}));
  Step();
  EXPECT_EQ(ran.back(), "1");
  // Frames are counted from the request: 1 + 2 steps reach the third.
  Step(2);
  EXPECT_EQ(ran.back(), "3");
  rt::time::SetScale(0);
  Step(60);
  EXPECT_EQ(ran.size(), 3u) << "no game time, no half second";
  rt::time::SetScale(1);
  Step(30);
  EXPECT_EQ(ran.back(), "half");
}

TEST_F(Frames, WorkFromOtherThreadsRunsOnTheMainThreadInOrder) {
  TaskManager::EnsureRunner();
  std::vector<int> order;
  std::thread::id mainThread = std::this_thread::get_id();
  // No lock is needed: the worker only posts, and it is joined before the step that runs the
  // actions on this thread.
  bool allOnMain = true;
  std::thread worker([&] {
    for (int i = 0; i < 100; ++i)
      TaskManager::ExecuteOnMainThread([&, i] {
        order.push_back(i);
        allOnMain &= std::this_thread::get_id() == mainThread;
      });
  });
  worker.join();
  test::ExpectErrors expect;
  TaskManager::ExecuteOnMainThread({});
  Step();
  ASSERT_EQ(order.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(order[static_cast<size_t>(i)], i);
  EXPECT_TRUE(allOnMain);
  EXPECT_EQ(expect.Warnings().size(), 1u) << "the empty action is skipped with a warning";
}

TEST_F(Frames, ATaskKeepsRunningWhileTheSceneThatStartedItIsUnloaded) {
  rt::Scene& level = rt::Engine::CreateScene("level");
  rt::Engine::SetActiveScene(level);
  int n = 0;
  TaskManager::StartCoroutine(CountFrames(&n));
  rt::Engine::UnloadScene(level);
  Step(5);
  // One count at the start and one for each of the five steps.
  EXPECT_EQ(n, 6);
}

TEST_F(Frames, ASecondSingletonDestroysItselfAndAMissingOneIsMade) {
  test::ExpectErrors expect;
  Fader* made = Fader::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Obj().Name(), "Temp Instance of Fader");
  EXPECT_EQ(expect.Warnings().size(), 1u);
  EXPECT_EQ(Fader::Instance(), made);
  EXPECT_EQ(expect.Warnings().size(), 1u) << "warned once";
  Fader* second = rt::Object::Create("second")->Add<Fader>();
  EXPECT_TRUE(expect.Saw("Destory for SingletonComponent<Fader>"));
  // The object is only marked at this point, so `second` can still be read.
  EXPECT_TRUE(second->IsDestroying());
  EXPECT_EQ(made->inits, 1);
  // Once the first instance is gone, Instance must make a new one instead of returning the old
  // pointer.
  rt::Object::Destroy(&made->Obj());
  Step();
  Fader* again = Fader::Instance();
  EXPECT_NE(again, nullptr);
  EXPECT_TRUE(again->IsValid());
  // The warning and the temporary object carry the full name, namespaces included.
  probe::Keeper* keeper = probe::Keeper::Instance();
  ASSERT_NE(keeper, nullptr);
  EXPECT_EQ(keeper->Obj().Name(), "Temp Instance of probe::Keeper");
  EXPECT_EQ(expect.Warnings().back(), "No instance of probe::Keeper, a temporary one is created.");
}

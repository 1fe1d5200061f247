/*
 * Checks when objects really go away and what happens to the things that point at them or belong
 * to them. Destroy marks an object and its children at once, but they are freed at the end of the
 * next Step, so most tests assert once before and once after that call. Refs, tasks, tweens and
 * event listeners are each followed across that point. Copying a tree, resetting the engine and
 * unloading a scene are covered as well.
 */
#include <gtest/gtest.h>

#include "runtime/core/event.h"
#include "runtime/core/recorder.h"
#include "runtime/core/scene.h"
#include "runtime/core/task_scheduler.h"
#include "runtime/tween/tween_engine.h"
#include "support/engine_fixture.h"
#include "support/expect_errors.h"

using rt::Object;
using rt::Ref;
using test::Journal;
using test::Recorder;

namespace {

class Lifetime : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Journal().clear();
  }
};

// Reads its target every frame; its target may vanish under it.
class Follower : public rt::Component {
  RT_COMPONENT(Follower)
 public:
  Ref<Object> target;
  int reads = 0;

 protected:
  void Update() override {
    (void)target->Name();
    // Reached only if the read above did not throw, so the count is the number of frames in which
    // the target was still there.
    ++reads;
  }
};

RT_DESCRIBE(Follower, rt::Component) { d.Field("target", &Follower::target); }

}  // namespace

TEST_F(Lifetime, DestructionIsDeferredToTheEndOfTheFrameAndEmptiesRefs) {
  Object* a = Object::Create("a");
  Object* child = Object::Create("child", a);
  child->Add<Recorder>()->label = "c";
  // Both refs are taken before Destroy, one to the root and one to its child, to show that
  // destroying the parent empties refs to the whole subtree.
  Ref<Object> ra(a), rc(child);
  Object::Destroy(a);
  EXPECT_TRUE(ra) << "still there until the frame ends";
  EXPECT_TRUE(a->IsDestroying());
  EXPECT_TRUE(child->IsDestroying());
  Step();
  EXPECT_FALSE(ra);
  EXPECT_FALSE(rc);
  // A ref has two ways of being false: never set, or set to something that died. Empty() is true
  // only for the first, and going through the second throws DeadRef.
  EXPECT_FALSE(ra.Empty()) << "pointed at something once";
  EXPECT_THROW((void)ra->Name(), rt::DeadRef);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"r:awake", "r:enable", "c:fixed", "c:start", "c:update",
                                                 "c:late", "c:disable", "c:destroy"}))
      << "a destroyed object still takes part in the rest of its frame";
}

TEST_F(Lifetime, GoingThroughADeadRefInACallbackIsAnErrorTheLoopSurvives) {
  Object* target = Object::Create("target");
  auto* f = Object::Create("follower")->Add<Follower>();
  f->target = target;
  Step();
  EXPECT_EQ(f->reads, 1);
  Object::Destroy(target);
  Step();  // the target is freed at the end of this frame
  test::ExpectErrors expect;
  // The follower read its target in the two earlier frames, the second being the one that freed
  // it. In these three Update throws before the increment, so there are three errors and reads
  // stays at 2.
  Step(3);
  EXPECT_EQ(expect.Errors().size(), 3u) << "one error a frame, and the game goes on";
  EXPECT_TRUE(expect.Saw("Update of Follower on follower"));
  EXPECT_EQ(f->reads, 2);
}

TEST_F(Lifetime, InstanceIdsArePositiveSpacedAndNeverReused) {
  std::vector<int64_t> ids;
  for (int i = 0; i < 3; ++i) {
    Object* o = Object::Create("o");
    ids.push_back(o->InstanceId());
    Object::Destroy(o);
    // The step frees the object, so its slot is available to the next Create; without it the three
    // objects would exist side by side and no slot could be reused.
    Step();
  }
  for (size_t i = 0; i < ids.size(); ++i) {
    EXPECT_GT(ids[i], 0);
    EXPECT_EQ(ids[i] % 4, 0);
    if (i) EXPECT_NE(ids[i], ids[i - 1]) << "a freed slot is reused with a new id";
  }
}

TEST_F(Lifetime, TasksTweensAndOwnedListenersDieWithTheirOwner) {
  Object* o = Object::Create("owner");
  auto* r = o->Add<Recorder>();
  struct Probe {
    static rt::Task Forever(int* ticks) {
      for (;;) {
        ++*ticks;
        co_await rt::NextFrame();
      }
    }
  };
  // Both counters live on the test's stack and are reached by pointer or reference from the task
  // and the listener, so they must outlive both.
  int ticks = 0, heard = 0;
  r->StartTask(Probe::Forever(&ticks));
  o->MoveLocalX(10, 1);
  rt::Event<int> event;
  event.Subscribe(r, [&](int) { ++heard; });
  Step(2);
  // One tick came from the start call itself and one from each of the two frames.
  EXPECT_EQ(ticks, 3);
  Object::Destroy(o);
  Step();
  EXPECT_EQ(rt::TaskScheduler::RunningCount(), 0u);
  // The tween count is checked only after a further frame, whereas the task is already gone at the
  // end of the frame that destroyed its owner.
  Step();
  EXPECT_EQ(rt::TweenEngine::ActiveCount(), 0u) << "a tween whose target died is killed";
  event.Raise(1);
  EXPECT_EQ(heard, 0);
  EXPECT_EQ(event.ListenerCount(), 0u);
}

TEST_F(Lifetime, EventsRaiseOverASnapshotAndSubscriptionsHaveIdentity) {
  rt::Event<> event;
  std::vector<std::string> calls;
  // Declared ahead of the first listener because that listener's lambda captures it, and assigned
  // afterwards, before the event is raised.
  rt::Event<>::Subscription second;
  auto first = event.Subscribe([&] {
    calls.push_back("first");
    second.Reset();                                           // removed before its turn: skipped
    (void)event.Subscribe([&] { calls.push_back("late"); });  // added meanwhile: not this time
  });
  second = event.Subscribe([&] { calls.push_back("second"); });
  auto twin1 = event.Subscribe([&] { calls.push_back("twin"); });
  auto twin2 = event.Subscribe([&] { calls.push_back("twin"); });
  event.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "twin", "twin"}));
  twin1.Reset();
  calls.clear();
  first.Reset();
  event.Raise();
  // "late" is missing too: its Subscription was discarded as soon as it was returned, which ended
  // it. With first and twin1 reset and second removed during the first raise, twin2 alone is left.
  EXPECT_EQ(calls, (std::vector<std::string>{"twin"})) << "each twin goes by its own subscription";
}

TEST_F(Lifetime, InstantiateCopiesDescribedFieldsAndRemapsInnerReferences) {
  Object* root = Object::Create("root");
  Object* inner = Object::Create("inner", root);
  Object* outside = Object::Create("outside");
  auto* a = root->Add<Recorder>();
  a->label = "A";
  // One reference points inside the copied tree and the other, below, outside it, because
  // Instantiate treats the two differently.
  a->other = inner;
  auto* b = inner->Add<Recorder>();
  b->label = "B";
  b->other = outside;
  root->SetLocalPosition({1, 2, 3});

  Object* copy = Object::Instantiate(*root);
  ASSERT_NE(copy, nullptr);
  auto* ca = copy->Get<Recorder>();
  auto* cb = copy->Find("inner")->Get<Recorder>();
  EXPECT_EQ(ca->label, "A");
  EXPECT_EQ(ca->other.Get(), copy->Find("inner")) << "points into the copy";
  EXPECT_EQ(cb->other.Get(), outside) << "outside the tree stays as it was";
  EXPECT_EQ(copy->LocalPosition(), glm::vec3(1, 2, 3));
}

TEST_F(Lifetime, ResetLeavesOldRefsEmptyAndStartsFromAFreshEngine) {
  Ref<Object> kept(Object::Create("kept"));
  // The keep flag protects an object from scene unloads, not from Reset, which empties every
  // handle.
  kept->KeepAcrossLoads();
  rt::Engine::Reset();
  EXPECT_FALSE(kept);
  EXPECT_EQ(rt::Handles::LiveCount(), 0u);
  EXPECT_EQ(rt::Engine::FindObject("kept"), nullptr);
}

TEST_F(Lifetime, ObjectsKeptAcrossLoadsSurviveAnUnload) {
  rt::Scene& level = rt::Engine::CreateScene("level");
  // Create puts new objects in the active scene, so both objects below belong to the level that is
  // unloaded.
  rt::Engine::SetActiveScene(level);
  Ref<Object> kept(Object::Create("kept"));
  Ref<Object> dropped(Object::Create("dropped"));
  kept->KeepAcrossLoads();
  rt::Engine::UnloadScene(level);
  Step();
  EXPECT_TRUE(kept);
  EXPECT_FALSE(dropped);
}

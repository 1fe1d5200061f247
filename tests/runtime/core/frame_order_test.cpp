/*
 * Checks the order in which a frame calls component hooks, tweens and tasks, and which objects
 * messages reach. The tests drive the engine with Step and compare the journal that Recorder
 * components fill. Setup calls write to that journal too, so it is cleared just before the part
 * being measured. The last test needs no engine and checks number conversion alone.
 */
#include <gtest/gtest.h>

#include <limits>

#include "runtime/core/recorder.h"
#include "runtime/core/task.h"
#include "runtime/tween/tween.h"
#include "support/engine_fixture.h"
#include "support/expect_errors.h"

using rt::Object;
using test::Journal;
using test::Recorder;

namespace {

class FrameOrder : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Journal().clear();
  }
};

// The first step runs inside StartTask and stops at the wait, so nothing is noted until the next
// frame's task phase.
rt::Task NoteEveryFrame(Recorder* r) {
  // The task lives on after the call that made it, so it holds a Ref, which throws once the
  // recorder is gone, where a bare pointer would dangle.
  rt::Ref<Recorder> ref(r);
  for (;;) {
    co_await rt::NextFrame();
    ref->Note("task");
  }
}

}  // namespace

TEST_F(FrameOrder, OneStepRunsThePhasesInTheirOrder) {
  Object* o = Object::Create("o");
  auto* r = o->Add<Recorder>();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"r:awake", "r:enable"})) << "at once, inside Add";
  r->StartTask(NoteEveryFrame(r));
  rt::tween::To([] { return 0.0f; }, [r](float) { r->Note("tween"); }, 1, 10);
  Journal().clear();
  Step();
  EXPECT_EQ(Journal(),
            (std::vector<std::string>{"r:fixed", "r:start", "r:update", "r:tween", "r:task", "r:late"}));
  Journal().clear();
  Object::Destroy(o);
  Step();
  // There is no second "r:start", since Start runs once. Destroy only marks the object: it goes
  // through the whole frame, and disable and destroy follow after late.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"r:fixed", "r:update", "r:tween", "r:task", "r:late",
                                                 "r:disable", "r:destroy"}));
}

TEST_F(FrameOrder, AwakeWaitsForTheFirstActivationAndStartForTheNextFrame) {
  Object* parent = Object::Create("parent");
  parent->SetActive(false);
  Object* o = Object::Create("o", parent);
  o->Add<Recorder>();
  EXPECT_TRUE(Journal().empty());
  Step();
  EXPECT_TRUE(Journal().empty()) << "an inactive object's components are not called";
  parent->SetActive(true);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"r:awake", "r:enable"}));
  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"r:awake", "r:enable", "r:disable", "r:enable"}))
      << "Awake runs once";
  Journal().clear();
  Step();
  EXPECT_EQ(Journal().front(), "r:fixed");
  // Start was still owed from the activation and comes after FixedUpdate in the first frame that
  // the object is active.
  EXPECT_EQ(Journal()[1], "r:start");
}

TEST_F(FrameOrder, DisabledComponentsGetNoFrameCallbacksAndMessagesGoToActiveObjectsOnly) {
  Object* o = Object::Create("o");
  auto* r = o->Add<Recorder>();
  Step();
  r->SetEnabled(false);
  Journal().clear();
  Step();
  EXPECT_EQ(Journal(), (std::vector<std::string>{}));
  EXPECT_TRUE(o->SendMessage("Ping", std::string("x")));
  EXPECT_EQ(Journal(), (std::vector<std::string>{"r:ping x"})) << "messages reach disabled components";
  o->SetActive(false);
  test::ExpectErrors expect;
  EXPECT_FALSE(o->SendMessage("Ping", std::string("y")));
  EXPECT_TRUE(expect.Saw("Ping has no receiver on o"));
  EXPECT_FALSE(o->SendMessage("Ping", std::string("y"), rt::Receiver::Optional));
  // The count stays at the one error from the required send; the optional send also returns false
  // but logs nothing.
  EXPECT_EQ(expect.Errors().size(), 1u) << "an optional receiver is silently dropped";
}

TEST_F(FrameOrder, BroadcastReachesActiveDescendantsDepthFirst) {
  Object* a = Object::Create("a");
  Object* b = Object::Create("b", a);
  Object* c = Object::Create("c", b);
  Object* d = Object::Create("d", a);
  // The labels are set after Add, so awake and enable are journalled under the default "r"; the
  // clear below drops them.
  for (auto [o, l] : {std::pair{a, "a"}, {b, "b"}, {c, "c"}, {d, "d"}}) o->Add<Recorder>()->label = l;
  d->SetActive(false);
  Journal().clear();
  a->BroadcastMessage("Ping", std::string("!"));
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a:ping !", "b:ping !", "c:ping !"}));
}

TEST_F(FrameOrder, AWrongArgumentTypeIsAnErrorNamingTheMessage) {
  Object* o = Object::Create("o");
  o->Add<Recorder>();
  test::ExpectErrors expect;
  o->SendMessage("Ping", 42);
  EXPECT_TRUE(expect.Saw("message Ping to Recorder on o wants another argument type"));
}

// An int64 ends near 9.2e18, and casting a double beyond that is undefined behaviour, so 1e30 has
// to give nullopt, as do fractions and NaN.
TEST(ValueNumbers, OnlyWholeNumbersAnInt64HoldsReadAsIntegers) {
  EXPECT_EQ(rt::Value(3.0).AsInt(), 3);
  EXPECT_EQ(rt::Value(1e30).AsInt(), std::nullopt);
  EXPECT_EQ(rt::Value(-1e30).AsInt(), std::nullopt);
  EXPECT_EQ(rt::Value(2.5).AsInt(), std::nullopt);
  EXPECT_EQ(rt::Value(std::numeric_limits<double>::quiet_NaN()).AsInt(), std::nullopt);
}

/*
 * Checks the order of the events that objects receive during a press: down, enter, exit, up, tap
 * and drags. World positions are turned into pixels at 100 a unit, each helper call pushes one
 * event and runs one step, and the probes append "name:event" to a shared list that is compared as
 * a whole, so an extra or misplaced event fails too. A pressed object gets its up even when the
 * press is cut short, as long as it exists, while a tap needs an undisturbed press.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "runtime/core/describe.h"
#include "runtime/input/pointer_fixture.h"
#include "support/expect_errors.h"

using rt::Object;
using Heard = std::vector<std::string>;

namespace {

// Fails on every down.
class Thrower : public rt::Component, public rt::PointerHandler {
  RT_COMPONENT(Thrower)
 protected:
  // The exception's text and the class name both turn up in the log line that the throwing test
  // looks for.
  void OnPointerDown(const rt::PointerEventData&) override { throw std::runtime_error("broken"); }
};
RT_DESCRIBE(Thrower, rt::Component) {}

class PointerEvents : public test::PointerTest {
 protected:
  static Object* Button(std::string name, glm::vec3 at = {0, 0, 0}, glm::vec2 size = {1, 1},
                        Object* parent = nullptr) {
    Object* o = Box(std::move(name), at, size, parent);
    o->Add<test::Probe>();
    return o;
  }
};

TEST_F(PointerEvents, TapsAreShortMovesOfAnyDurationUpOverThePressedObject) {
  struct Case {
    const char* what;
    std::vector<glm::vec2> moves;  // world points, before the up at the last of them
    int holdSteps;
    Heard heard;
  };
  // The cases pin the slop between 15 and 25 pixels. Having once gone beyond it rules out the tap,
  // even when the finger returns to where it started. The box reaches 50 pixels from its centre,
  // so 25 pixels away causes no exit. 120 steps are two seconds at 60 a second.
  const Case cases[] = {
      {"still", {}, 0, {"b:down", "b:up", "b:tap"}},
      {"held two seconds", {}, 120, {"b:down", "b:up", "b:tap"}},
      {"moved 15 px", {{0.15f, 0}}, 0, {"b:down", "b:up", "b:tap"}},
      {"moved 25 px and back", {{0.25f, 0}, {0, 0}}, 0, {"b:down", "b:up"}},
      {"lifted 25 px away, still over it", {{0, 0.25f}}, 0, {"b:down", "b:up"}},
  };
  Button("b");
  Step();
  for (const Case& c : cases) {
    test::Heard().clear();
    Down(0, 0);
    Step(c.holdSteps);
    glm::vec2 at{0, 0};
    for (glm::vec2 m : c.moves) Move(m.x, m.y), at = m;
    Up(at.x, at.y);
    EXPECT_EQ(test::Heard(), c.heard) << c.what;
  }
}

TEST_F(PointerEvents, EnterAndExitFollowTheFingerAndTheObjectWhilePressed) {
  Object* b = Button("b", {0, 0, 0}, {0.2f, 0.2f});  // 20 px wide: 15 px off is outside
  Step();
  Down(0, 0);
  Move(0.15f, 0);
  Move(0, 0);
  b->SetPosition({1, 0, 0});  // the object moves from under a still finger
  // No pointer event is pushed for this step: enter and exit are worked out anew from where the
  // object is now, not just when the finger moves.
  Step();
  b->SetPosition({0, 0, 0});
  Step();
  // The finger strayed 15 pixels at most, within the slop, so the tap still comes after two exits.
  Up(0, 0);
  EXPECT_EQ(test::Heard(), (Heard{"b:down", "b:exit", "b:enter", "b:exit", "b:enter", "b:up", "b:tap"}));
}

TEST_F(PointerEvents, TheUpArrivesAfterThePressedObjectWasDeactivatedOrRecycled) {
  struct Case {
    const char* what;
    bool reactivate;
    bool sameStep;  // a pool recycles it within one step: deactivated, reused, active again
    Heard heard;
  };
  const Case cases[] = {
      {"deactivated", false, false, {"b:down", "b:exit", "b:up"}},
      {"recycled over steps, back under the finger", true, false, {"b:down", "b:exit", "b:enter", "b:up"}},
      {"recycled within a step, under the finger", true, true, {"b:down", "b:up"}},
  };
  Object* b = Button("b");
  Step();
  for (const Case& c : cases) {
    test::Heard().clear();
    Down(0, 0);
    b->SetActive(false);
    // An exit is noticed by a step that finds the object inactive. Without a step in between, the
    // deactivation leaves no exit or enter, yet it still costs the tap.
    if (!c.sameStep) Step();
    b->SetActive(c.reactivate);
    Step();
    Up(0, 0);
    EXPECT_EQ(test::Heard(), c.heard) << c.what << ": an up, but never a tap";
    // The first case leaves the object inactive, and the next one needs it to be there to press.
    b->SetActive(true);
  }
}

TEST_F(PointerEvents, APressedObjectThatIsDestroyedHearsNothingMoreAndNothingBreaks) {
  for (bool freedBeforeTheUp : {true, false}) {
    test::Heard().clear();
    Object* b = Button("b");
    Step();
    Down(0, 0);
    // Destruction is deferred: an up handled in the very next step still names b as its target,
    // whereas after a full step in between the target is null. The probe hears neither.
    Object::Destroy(b);
    if (freedBeforeTheUp) Step();
    // Declared before the subscription, so it is destroyed after it; the callback holds a
    // reference to it.
    int ups = 0;
    auto sub = rt::Input::PointerUpAnywhere().Subscribe([&](const rt::PointerEventData& e) {
      ++ups;
      EXPECT_EQ(e.target, freedBeforeTheUp ? nullptr : b);
    });
    Up(0, 0);
    EXPECT_EQ(test::Heard(), Heard{"b:down"});
    EXPECT_EQ(ups, 1) << "the up anywhere is still raised";
    EXPECT_FALSE(rt::Input::IsPressing());
  }
}

TEST_F(PointerEvents, AHandlerThatThrowsIsLoggedAndTheOthersStillHear) {
  Object* b = Box("b", {0, 0, 0});
  // Thrower and Probe share one object, so the list shows that a failing handler neither silences
  // its neighbour nor spoils the press: up and tap still follow.
  b->Add<Thrower>();
  b->Add<test::Probe>();
  Step();
  test::ExpectErrors expect;
  Down(0, 0);
  Up(0, 0);
  EXPECT_TRUE(expect.Saw("OnPointerDown of Thrower on b: broken"));
  EXPECT_EQ(test::Heard(), (Heard{"b:down", "b:up", "b:tap"}));
}

TEST_F(PointerEvents, ALostUpIsMadeUpForWithoutATap) {
  Button("a", {-1, 0, 0});
  Button("b", {1, 0, 0});
  Step();
  Down(-1, 0);
  // A second down arrives with no up for the first. The press on "a" is closed with an up before
  // "b" hears its down, which keeps downs and ups paired.
  Down(1, 0);
  Up(1, 0);
  EXPECT_EQ(test::Heard(), (Heard{"a:down", "a:up", "b:down", "b:up", "b:tap"}));
}

TEST_F(PointerEvents, ADragTakenByAnAncestorEndsThePressAndDecliningPassesItUp) {
  Object* list = Box("list", {0, 0, 0}, {4, 4});
  list->Add<test::DragProbe>();
  Object* row = Object::Create("row", list);
  row->Add<test::DragProbe>()->accept = false;  // a sideways list inside an upright one
  Button("button", {0, 0, -1}, {1, 1}, row);
  Step();
  Down(0, 0);
  Move(0, 0.1f);  // within the slop: still the button's
  // 30 pixels is past the slop. The row is asked first and declines, then the list accepts; the
  // button is released with exit and up, without a tap. This move yields the begin alone, and the
  // next one the first drag.
  Move(0, 0.3f);
  Move(0, 0.5f);
  Up(0, 0.5f);
  EXPECT_EQ(test::Heard(), (Heard{"button:down", "row:drag-declined", "list:drag-begin", "button:exit",
                                  "button:up", "list:drag", "list:drag-end"}));
}

TEST_F(PointerEvents, AnObjectThatDragsItselfKeepsItsPress) {
  Object* slider = Button("slider", {0, 0, 0}, {4, 1});
  slider->Add<test::DragProbe>();
  Step();
  Down(0, 0);
  Move(0.5f, 0);
  Move(1, 0);
  // The presser and the dragger are the same object, so there is no exit and the up is kept,
  // coming before the drag's end. Moving 50 pixels has already ruled out a tap.
  Up(1, 0);
  EXPECT_EQ(test::Heard(),
            (Heard{"slider:down", "slider:drag-begin", "slider:drag", "slider:up", "slider:drag-end"}));
}

TEST_F(PointerEvents, WhileLockedNothingIsPickedButTheAnywhereEventsAndPendingUpsStillCome) {
  Button("b");
  Step();
  std::vector<Object*> downTargets;
  auto sub = rt::Input::PointerDownAnywhere().Subscribe(
      [&](const rt::PointerEventData& e) { downTargets.push_back(e.target); });

  Down(0, 0);  // pressed before the lock
  rt::InputLock lock = rt::Input::Lock();
  // This step, with the lock held, takes the object from under the finger and gives the exit; the
  // up that follows still reaches it.
  Step();
  Up(0, 0);
  Down(0, 0);  // pressed while locked
  Move(0, 0.5f);
  Up(0, 0.5f);
  EXPECT_TRUE(rt::Input::IsLocked());
  rt::InputLock second = rt::Input::Lock();
  lock.Release();
  EXPECT_TRUE(rt::Input::IsLocked()) << "locks count";
  // Assigning an empty lock over a held one releases it, and with that the count is back to zero.
  second = rt::InputLock();
  EXPECT_FALSE(rt::Input::IsLocked());
  Down(0, 0);
  Up(0, 0);

  EXPECT_EQ(test::Heard(), (Heard{"b:down", "b:exit", "b:up", "b:down", "b:up", "b:tap"}))
      << "the locked press reached nothing; the one in progress got its up and no tap";
  Object* b = rt::Engine::FindObject("b");
  // The press made while locked is still announced, with a null target.
  EXPECT_EQ(downTargets, (std::vector<Object*>{b, nullptr, b}));
}

}  // namespace

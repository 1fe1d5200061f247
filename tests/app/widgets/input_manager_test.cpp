/*
 * Feeds pointer and key events into the engine a frame at a time and checks what the input manager
 * raises from them, then what the pattern manager makes of the same events. The first fixture
 * subscribes to the manager's static events and writes each one down as text with its pixel. The
 * second adds a pattern manager, which listens to those events and turns a stroke over a grid of
 * nine spots into a string of digits with a callback. Because the events and the registered
 * patterns are reached through static calls, the order of resetting, subscribing and releasing
 * matters.
 */
#include "app/widgets/input_manager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/widgets/input_pattern_manager.h"
#include "runtime/core/time.h"
#include "runtime/draw/camera.h"
#include "runtime/input/input.h"
#include "support/engine_fixture.h"
#include "support/expect_errors.h"
#include "support/screen_size.h"

namespace {

// Both axes come to 100 pixels a unit, 600 / 6 and 1000 / 10, so distances keep their proportions
// between world and screen.
constexpr int kWidth = 600, kHeight = 1000;  // a view of 6 x 10 units at orthographic size 5

/// A main camera over a 600 x 1000 screen, an input manager, and the events it raised.
class InputManagerTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    rt::Input::Reset();
    // The statics are cleared before the manager is created and the subscriptions are made;
    // clearing them afterwards could throw away the new set-up.
    InputManager::ResetStatics();
    rt::Object* cam = rt::Object::Create("Main Camera");
    cam->SetTag("MainCamera");
    camera = cam->Add<rt::Camera>();
    rt::Object::Create("Input")->Add<InputManager>();
    subs.push_back(InputManager::onMouseDown().Subscribe([this](glm::vec3 p) { Note("down", p); }));
    subs.push_back(InputManager::onMouseUp().Subscribe([this](glm::vec3 p) { Note("up", p); }));
    subs.push_back(InputManager::onMousePress().Subscribe([this](glm::vec3 p) { Note("press", p); }));
    subs.push_back(InputManager::onMouseDrag().Subscribe([this](glm::vec3 p) { Note("drag", p); }));
    escape = InputManager::onEscape().Subscribe([this] { ++escapes; });
  }
  void TearDown() override {
    // The handlers capture the fixture and the events are static, so the subscriptions have to go
    // before the fixture does, or a later event would call into a dead object.
    subs.clear();
    escape.Reset();
    InputManager::ResetStatics();
    rt::Input::Reset();
    test::EngineTest::TearDown();
  }
  void Note(const char* what, glm::vec3 p) {
    // The casts cut off the fraction, so the expected strings can be written in whole pixels.
    seen.push_back(std::string(what) + " " + std::to_string(static_cast<int>(p.x)) + "," +
                   std::to_string(static_cast<int>(p.y)));
  }
  /// The pixel of a world point seen by the main camera.
  glm::vec2 At(float x, float y) const { return camera->WorldToScreen({x, y, 0}); }
  // One event and one frame for each call. Two events pushed before the same Step would be seen
  // together and would no longer show what each frame raises.
  static void Finger(rt::PointerAction a, glm::vec2 p) {
    rt::Input::PushPointer({a, rt::PointerButton::Left, p});
    Step();
  }
  // Press and release fall in separate frames, so the manager sees the key held for one frame and
  // let go in the next.
  static void BackKey() {
    rt::Input::PushKey({rt::Key::Escape, true});
    Step();
    rt::Input::PushKey({rt::Key::Escape, false});
    Step();
  }

  test::ScreenSize screen_{kWidth, kHeight};
  rt::Camera* camera = nullptr;
  std::vector<std::string> seen;
  std::vector<InputManager::PointerEvent::Subscription> subs;
  rt::Event<>::Subscription escape;
  int escapes = 0;
};

TEST_F(InputManagerTest, TheFingerBecomesDownPressDragAndUp) {
  Finger(rt::PointerAction::Down, {100, 200});
  Finger(rt::PointerAction::Move, {150, 200});
  Step();  // held still: a press, no drag
  Finger(rt::PointerAction::Up, {150, 200});
  // The frame of the press also drags, from the last position reported before it.
  EXPECT_EQ(seen, (std::vector<std::string>{"down 100,200", "press 100,200", "drag 100,200", "press 100,200",
                                            "drag 150,200", "press 150,200", "up 150,200"}));
}

TEST_F(InputManagerTest, APausedGameRaisesNothing) {
  // A second of play comes first, as in the other back key tests, so that a missing escape is due
  // to the stopped clock and not to a key that came too early.
  Step(60);
  rt::time::SetScale(0);
  Finger(rt::PointerAction::Down, {100, 200});
  Finger(rt::PointerAction::Up, {100, 200});
  BackKey();
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(escapes, 0);
}

TEST_F(InputManagerTest, ABackKeySoonAfterTheLastIsDropped) {
  struct Case {
    int framesBetween;
    int escapes;
  };
  // The releases are one frame further apart than the number given, because the second press takes
  // a frame: 31 frames are about 0.52 s and 43 about 0.72 s. The limit lies between them.
  for (Case c : {Case{30, 1}, Case{42, 2}}) {  // the second release 0.5 s or 0.7 s after the first
    // Separates the cases, so that the last key of one does not cause the first key of the next to
    // be dropped.
    Step(60);
    escapes = 0;
    rt::Input::PushKey({rt::Key::Escape, true});
    Step();
    rt::Input::PushKey({rt::Key::Escape, false});
    Step(c.framesBetween);
    rt::Input::PushKey({rt::Key::Escape, true});
    Step();
    rt::Input::PushKey({rt::Key::Escape, false});
    Step();
    EXPECT_EQ(escapes, c.escapes) << c.framesBetween;
  }
}

TEST_F(InputManagerTest, AResetBackKeyDropsTheNextPress) {
  Step(60);
  InputManager::Instance()->ResetAndroidEscapeKeyState();
  BackKey();
  EXPECT_EQ(escapes, 0);
  // With the two frames of the next BackKey the gap between the releases is 42 frames, or 0.7 s,
  // which is long enough for the key to count again.
  Step(40);
  BackKey();
  EXPECT_EQ(escapes, 1);
}

class InputPatternTest : public InputManagerTest {
 protected:
  void SetUp() override {
    InputManagerTest::SetUp();
    patterns = rt::Object::Create("Patterns")->Add<InputPatternManager>();
    Step();  // its first frame hooks it to the finger
  }
  // Plays the points one a frame and lifts the finger on the last. It needs at least one point,
  // since front() and back() are undefined on an empty vector; a single point makes a tap.
  void Stroke(std::vector<glm::vec2> points) {
    Finger(rt::PointerAction::Down, points.front());
    for (size_t i = 1; i < points.size(); ++i) Finger(rt::PointerAction::Move, points[i]);
    Finger(rt::PointerAction::Up, points.back());
  }
  InputPatternManager* patterns = nullptr;
};

TEST_F(InputPatternTest, SpotsAreNumberedAsOnAKeypad) {
  // The half view is 3 x 5 units, so the outer spots lie at 2 and 3.33. Numbers rise with x and
  // then with y: the lowest row is 1 to 3, the middle 4 to 6, the top 7 to 9.
  const float x = 2, y = 10.0f / 3;  // two thirds of the half view
  EXPECT_EQ(patterns->PatternIndex(glm::vec3(At(-x, -y), 0)), 1);
  EXPECT_EQ(patterns->PatternIndex(glm::vec3(At(0, -y), 0)), 2);
  EXPECT_EQ(patterns->PatternIndex(glm::vec3(At(x, 0), 0)), 6);
  EXPECT_EQ(patterns->PatternIndex(glm::vec3(At(-x, y), 0)), 7);
  // The distance is the root of 0.49 + 0.09, about 0.76. The next point is 1 unit from spot 5 and
  // also 1 from spot 6, so it belongs to neither.
  EXPECT_EQ(patterns->PatternIndex(glm::vec3(At(0.7f, 0.3f), 0)), 5);  // within 0.8 of the centre
  EXPECT_EQ(patterns->PatternIndex(glm::vec3(At(1, 0), 0)), -1);       // between spots
}

TEST_F(InputPatternTest, AStrokeThroughTheCentreCallsItsPattern) {
  int called = 0;
  auto cb = InputPatternManager::MakeCallback([&] { ++called; });
  InputPatternManager::RegisterPattern("159", cb);
  const float x = 2, y = 10.0f / 3;
  // The second point is more than 0.8 from the spots around it. A gap in the middle of a stroke
  // adds no digit and does not break the stroke off.
  Stroke({At(-x, -y), At(-1.1f, -1.8f), At(0, 0), At(x, y)});
  EXPECT_EQ(patterns->Pattern(), "159");
  EXPECT_EQ(called, 1);
  Stroke({At(1, 0), At(0, 0), At(x, y)});  // starts between spots: nothing recorded
  EXPECT_EQ(called, 1);
  Stroke({At(-x, -y), At(0, 0), At(1.2f, 1.5f)});  // ends between spots
  EXPECT_EQ(called, 1);
}

TEST_F(InputPatternTest, OnlyTheRegisteredCallbackUnregisters) {
  int first = 0, second = 0;
  auto a = InputPatternManager::MakeCallback([&] { ++first; });
  auto b = InputPatternManager::MakeCallback([&] { ++second; });
  InputPatternManager::RegisterPattern("55", a);
  InputPatternManager::RegisterPattern("5", a);
  InputPatternManager::RegisterPattern("5", b);  // already there: kept as it was
  // Removal compares the callback with the one stored. Since b was never stored under "5", this
  // call must leave a in place.
  InputPatternManager::UnRegisterPattern("5", b);
  Stroke({At(0, 0)});
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  InputPatternManager::UnRegisterPattern("5", a);
  // Callback a is still registered under "55", so the unchanged count also shows that a tap reads
  // as "5": press and release on one spot do not write it twice.
  Stroke({At(0, 0)});
  EXPECT_EQ(first, 1);
}

TEST_F(InputPatternTest, AnEmptyPatternOrCallbackIsRefused) {
  test::ExpectErrors errors;
  InputPatternManager::RegisterPattern("", InputPatternManager::MakeCallback([] {}));
  InputPatternManager::RegisterPattern("5", nullptr);
  EXPECT_EQ(errors.Errors().size(), 2u);
  EXPECT_TRUE(errors.Saw("[ASSERT]"));
}

TEST_F(InputPatternTest, ADestroyedManagerStopsListening) {
  // One listener is the fixture's and the other the pattern manager's. After the destruction only
  // the fixture's may remain.
  EXPECT_EQ(InputManager::onMouseDown().ListenerCount(), 2u);
  rt::Object::Destroy(&patterns->Obj());
  Step();
  EXPECT_EQ(InputManager::onMouseDown().ListenerCount(), 1u);
  EXPECT_EQ(InputManager::onMouseUp().ListenerCount(), 1u);
  EXPECT_EQ(InputManager::onMouseDrag().ListenerCount(), 1u);
  // A handler left behind would be called on the destroyed manager here, so the tap checks more
  // than the counts do.
  Finger(rt::PointerAction::Down, At(0, 0));
  Finger(rt::PointerAction::Up, At(0, 0));
}

}  // namespace

#include <algorithm>

#include <gtest/gtest.h>

#include "runtime/draw/mask.h"
#include "runtime/ui/ui_fixture.h"
#include "runtime/ui/ui_scroll_area.h"

using rt::Object;
using rt::UiScrollArea;

namespace {

class ScrollAreas : public test::PointerTest {
 protected:
  // A vertical list 4 x 4 units at the origin over content 12 units tall (8 to scroll); the
  // content's first row holds a button at world (0, 1).
  void SetUp() override {
    PointerTest::SetUp();
    Object* o = Box("area", {0, 0, 0});
    o->Add<rt::ClipMask>();
    area = o->Add<UiScrollArea>();
    area->SetViewSize({4, 4});
    area->SetContentSize({4, 12});
    Object* content = Object::Create("content", o);
    content->SetLocalPosition({-2, 2, 0});
    area->SetContent(content);
    button = Box("button", {0, 1, -1}, {2, 1}, content)->Add<rt::UiItem>();
    button->onClick.Subscribe(button, [this](rt::UiItem&) { ++clicks; });
    area->onValueChanged.Subscribe(area, [this](UiScrollArea& a) {
      highest = std::max(highest, a.Position().y);
      lowest = std::min(lowest, a.Position().y);
    });
    Step();
  }
  // Drags from (0, y0) by `dy` in `steps` equal moves, then lifts.
  static void Drag(float y0, float dy, int steps) {
    Down(0, y0);
    for (int i = 1; i <= steps; ++i) Move(0, y0 + dy * i / steps);
    Up(0, y0 + dy);
  }
  float Scrolled() const { return area->Position().y * 8; }

  UiScrollArea* area = nullptr;
  rt::UiItem* button = nullptr;
  int clicks = 0;
  float highest = 0, lowest = 0;
};

TEST_F(ScrollAreas, TheContentFollowsTheFingerFromWhereTheDragBegan) {
  EXPECT_EQ(area->Obj().Get<rt::BoxCollider>()->Size(), glm::vec2(4, 4)) << "sized to the view";
  area->SetInertia(false);
  Down(0, -1);
  Move(0, -0.7f);  // 30 px: the drag begins here
  Move(0, 0.3f);
  EXPECT_TRUE(area->IsDragging());
  EXPECT_FLOAT_EQ(Scrolled(), 1);
  EXPECT_FLOAT_EQ(area->Content()->LocalPosition().y, 3);
  Up(0, 0.3f);
  Step(10);
  EXPECT_FLOAT_EQ(Scrolled(), 1) << "without inertia it stays where it was let go";
}

TEST_F(ScrollAreas, AFlickGlidesOnAndSettlesInsideTheBounds) {
  struct Case {
    bool elastic;
    bool overshoots;
  };
  for (Case c : {Case{true, true}, Case{false, false}}) {
    area->SetPosition({0, 0});
    area->SetElastic(c.elastic);
    highest = 0;
    Drag(-1.5f, 3, 6);  // half a unit a step: 30 units a second
    float atRelease = Scrolled();
    Step();
    EXPECT_GT(Scrolled(), atRelease) << "it glides on after the finger lifts";
    Step(180);
    EXPECT_FALSE(area->IsMoving());
    EXPECT_EQ(area->Position().y, 1) << "a glide past the end comes to rest on it";
    EXPECT_EQ(area->Velocity(), glm::vec2(0, 0));
    EXPECT_EQ(highest > 1, c.overshoots) << (c.elastic ? "elastic: past the end, then back" : "hard edge");
  }
}

TEST_F(ScrollAreas, PulledPastTheStartItResistsAndSpringsBack) {
  Drag(1.5f, -2, 4);  // the drag begins at the first move, then the finger pulls 1.5 units down
  EXPECT_LT(lowest, 0);
  EXPECT_LT(-lowest * 8, 0.75f * 1.5f) << "the pull shows much less than the finger moved";
  Step(60);
  EXPECT_EQ(area->Position().y, 0);
  EXPECT_FALSE(area->IsMoving());
}

TEST_F(ScrollAreas, TheWheelScrollsWithinTheBoundsAndSetPositionJumps) {
  Move(0, 1);  // the pointer rests over the button, inside the area
  rt::Input::PushWheel({{0, -3}});
  Step();
  EXPECT_FLOAT_EQ(Scrolled(), 1.5f) << "three notches down, half a unit each";
  rt::Input::PushWheel({{0, 10}});
  Step();
  EXPECT_EQ(Scrolled(), 0) << "not past the start";
  area->SetPosition({0, 0.5f});
  EXPECT_FLOAT_EQ(area->Content()->LocalPosition().y, 6);
  Move(0, 3);  // outside the area
  rt::Input::PushWheel({{0, -3}});
  Step();
  EXPECT_FLOAT_EQ(area->Position().y, 0.5f);
}

TEST_F(ScrollAreas, ADragOverAButtonCancelsItsClickButATapClicks) {
  Down(0, 1);
  Up(0, 1);
  EXPECT_EQ(clicks, 1);
  Down(0, 1);
  Move(0, 1.1f);
  EXPECT_TRUE(button->IsPressed()) << "within the slop the button keeps its press";
  Move(0, 1.3f);
  EXPECT_FALSE(button->IsPressed());
  EXPECT_TRUE(area->IsDragging());
  Move(0, 1.0f);  // back over the button, the press is the area's
  Up(0, 1.0f);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button->IsPressed());
}

TEST_F(ScrollAreas, WhatIsScrolledOutOfTheViewCannotBePressed) {
  EXPECT_EQ(area->Obj().Get<rt::ClipMask>()->Size(), glm::vec2(4, 4)) << "the clip is sized to the view";
  area->SetPosition({0, 1.0f / 8});  // the button now spans y 1.5 to 2.5; the view ends at 2
  Down(0, 2.2f);
  EXPECT_EQ(rt::Input::PressTarget(), nullptr);
  Up(0, 2.2f);
  Down(0, 1.8f);
  EXPECT_EQ(rt::Input::PressTarget(), &button->Obj());
  Up(0, 1.8f);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollAreas, ASidewaysDragIsNotAVerticalListsToTake) {
  Down(0, 1);
  Move(0.5f, 1);
  EXPECT_FALSE(area->IsDragging());
  EXPECT_TRUE(button->IsHeld()) << "no drag took the press";
  Up(0.5f, 1);
  EXPECT_EQ(clicks, 0) << "it moved too far to be a tap";
  EXPECT_EQ(area->Position().y, 0);
}

}  // namespace

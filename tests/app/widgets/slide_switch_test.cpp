#include "app/widgets/slide_switch.h"

#include <gtest/gtest.h>

#include "app/sprites/spr_sliced_sprite.h"
#include "runtime/core/object.h"
#include "runtime/draw/camera.h"
#include "runtime/draw/sprite_frame.h"
#include "runtime/draw/sprite_renderer.h"
#include "runtime/input/collider.h"
#include "runtime/input/input.h"
#include "runtime/ui/ui_item.h"
#include "support/expect_errors.h"
#include "touch_fixture.h"

namespace {

constexpr float kEps = 1e-4f;

/// A switch 2 units wide with a 0.8-unit handle, seen by a camera over a 600 x 1000 screen. Its
/// handle's tap is bound to `Switch`, and the handle's item drives it, as the settings screen does.
class SlideSwitchTest : public test::TouchTest {
 protected:
  void SetUp() override {
    test::TouchTest::SetUp();
    for (const char* name : {"switch_back", "switch_knob"}) {
      rt::SpriteFrame f;
      f.name = name;
      f.pixelSize = {100, 100};
      f.border = {40, 40, 40, 40};
      rt::Sprites::Add(f);
    }
  }
  void TearDown() override {
    rt::Sprites::Clear();
    test::TouchTest::TearDown();
  }

  SlideSwitch* Make(bool canHold = true, float scaleSeconds = 0.05f) {
    rt::Object* root = rt::Object::Create("Switch");
    root->SetActive(false);
    auto* back = rt::Object::Create("Back", root)->Add<rt::SpriteRenderer>();
    back->SetSprite("switch_back");
    back->SetMode(rt::SpriteMode::Sliced);
    back->SetSize({2, 1});
    auto* front = rt::Object::Create("Front", root)->Add<rt::SpriteRenderer>();
    front->SetSprite("switch_back");
    rt::Object* h = rt::Object::Create("Handle", root);
    h->SetLocalPosition({-1.1f, 0, -0.1f});
    auto* handle = h->Add<SprSlicedSprite>();
    handle->SetSprite("switch_knob");
    handle->SetMode(rt::SpriteMode::Sliced);
    handle->SetSize({0.8f, 0.8f});
    handle->SetAnchor(SprAnchor::MiddleLeft);
    auto* box = h->Add<rt::BoxCollider>();
    box->SetSize({0.8f, 0.8f});
    box->SetCenter({0.4f, 0});  // over the handle, which hangs to the right of its origin
    auto* item = h->Add<rt::UiItem>();
    item->SetMessageTarget(root);
    item->SetClickMessage("Switch");
    auto* s = root->Add<SlideSwitch>();
    s->SetCanButtonBeHeldDown(canHold);
    s->SetHandlerScaleTweenSec(scaleSeconds);
    s->SetParts(front, back, handle, item);
    root->SetActive(true);
    Step();
    return s;
  }
  SprSlicedSprite& Handle(SlideSwitch* s) { return *s->Obj().Find("Handle")->Get<SprSlicedSprite>(); }
  /// The handle's middle, wherever its anchor puts it.
  glm::vec2 OnHandle(SlideSwitch* s) {
    glm::vec3 c = Handle(s).WorldBounds().center;
    return At(c.x, c.y);
  }
};

TEST_F(SlideSwitchTest, ItsPlacesComeFromThePlateAndTheHandle) {
  SlideSwitch* s = Make();
  EXPECT_NEAR(s->HandlerWidePosX(), 2 - 1.6f - 0.2f, kEps);
  EXPECT_NEAR(s->HandlerSmallPosX(), 2 - 0.8f - 0.1f, kEps);
  EXPECT_NEAR(s->HandlerWideSize().x, 0.96f, kEps);
  EXPECT_FALSE(s->IsOn());
}

TEST_F(SlideSwitchTest, ATapOnTheHandleFlipsItAndTheHandleComesToRestOnTheOtherEnd) {
  SlideSwitch* s = Make();
  Finger(rt::PointerAction::Down, OnHandle(s), 3);
  EXPECT_TRUE(s->IsPressed());
  EXPECT_GT(Handle(s).Size().x, 0.8f);  // stretching
  Finger(rt::PointerAction::Up, OnHandle(s), 40);
  EXPECT_TRUE(s->IsOn());
  EXPECT_FALSE(s->IsPressed());
  EXPECT_EQ(Handle(s).Anchor(), SprAnchor::MiddleRight);
  EXPECT_NEAR(Handle(s).Obj().LocalPosition().x, s->HandlerSmallPosX(), kEps);
  EXPECT_NEAR(Handle(s).Size().x, 0.8f, kEps);
  auto* back = s->Obj().Find("Back")->Get<rt::SpriteRenderer>();
  EXPECT_NEAR(back->GetColor().g, 215 / 255.0f, kEps);
  EXPECT_NEAR(s->Obj().Find("Front")->LocalScale().x, 0, kEps);  // stays shrunk while on
}

TEST_F(SlideSwitchTest, ADragAcrossTheCentreSetsTheStateByTheFingersSide) {
  SlideSwitch* s = Make();
  const glm::vec2 start = OnHandle(s);
  Finger(rt::PointerAction::Down, start);
  Finger(rt::PointerAction::Move, At(0.1f, 0));  // right of the centre and 0.8 from the start
  EXPECT_TRUE(s->IsOn());
  auto* item = Handle(s).Obj().Get<rt::UiItem>();
  EXPECT_EQ(item->MessageTarget(), nullptr);  // the lift sends no tap
  Finger(rt::PointerAction::Move, At(-0.2f, 0), 2);
  EXPECT_TRUE(s->IsOn());  // the slide still runs: the write is dropped
  Step(15);
  EXPECT_FALSE(s->IsOn());
  Finger(rt::PointerAction::Up, At(-0.2f, 0), 40);
  EXPECT_FALSE(s->IsOn());
  EXPECT_EQ(item->MessageTarget(), &s->Obj());
}

TEST_F(SlideSwitchTest, AFingerThatBarelyMovesSetsNothing) {
  SlideSwitch* s = Make();
  s->Obj().SetLocalPosition({-1.0f, 0, 0});  // the centre lies just right of the handle
  Step();
  const glm::vec2 start = OnHandle(s);
  Finger(rt::PointerAction::Down, start);
  glm::vec3 w = camera->ScreenToWorld(start);
  Finger(rt::PointerAction::Move, At(w.x + 0.25f, w.y));
  EXPECT_EQ(s->GetSwitchState(), SlideSwitch::SWITCH_STATE::NOTHING);
  EXPECT_FALSE(s->IsOn());
}

TEST_F(SlideSwitchTest, InitWithOnStateShowsTheStateAtOnce) {
  SlideSwitch* s = Make();
  s->InitWithOnState(true);
  EXPECT_TRUE(s->IsOn());
  EXPECT_EQ(Handle(s).Anchor(), SprAnchor::MiddleRight);
  EXPECT_NEAR(Handle(s).Obj().LocalPosition().x, s->HandlerSmallPosX(), kEps);
  auto* back = s->Obj().Find("Back")->Get<rt::SpriteRenderer>();
  Step(4);
  EXPECT_GT(back->GetColor().g, 215 / 255.0f + 0.01f);  // the colour is on its way
  Step(20);
  EXPECT_NEAR(back->GetColor().g, 215 / 255.0f, kEps);
  EXPECT_NEAR(s->Obj().Find("Front")->LocalScale().x, 0, kEps);
}

// Without finishing the running slide, the write through IsOn was dropped and the switch showed
// the opposite of what was asked.
TEST_F(SlideSwitchTest, InitWithOnStateDuringASlideEndsInTheStateAskedFor) {
  SlideSwitch* s = Make();
  s->Switch();
  Step(3);
  s->InitWithOnState(false);
  EXPECT_FALSE(s->IsOn());
  Step(30);
  EXPECT_FALSE(s->IsOn());
  EXPECT_EQ(Handle(s).Anchor(), SprAnchor::MiddleLeft);
  EXPECT_NEAR(Handle(s).Obj().LocalPosition().x, -s->HandlerSmallPosX(), kEps);
}

TEST_F(SlideSwitchTest, WritesOfTheSameStateOrDuringASlideAreDropped) {
  SlideSwitch* s = Make();
  s->SetIsOn(false);
  Step();
  EXPECT_NEAR(Handle(s).Obj().LocalPosition().x, -1.1f, kEps);  // nothing moved
  s->SetIsOn(true);
  Step(2);
  s->SetIsOn(false);
  Step(30);
  EXPECT_TRUE(s->IsOn());
}

// The stretch used to restart itself for ever and the press never ended.
TEST_F(SlideSwitchTest, WithoutHoldingThePressShrinksBackOnceAndEnds) {
  SlideSwitch* s = Make(false);
  Finger(rt::PointerAction::Down, OnHandle(s), 2);
  EXPECT_TRUE(s->IsPressed());
  Step(20);
  EXPECT_FALSE(s->IsPressed());
  EXPECT_NEAR(Handle(s).Size().x, 0.8f, kEps);
  Finger(rt::PointerAction::Up, OnHandle(s), 30);
  EXPECT_FALSE(s->IsPressed());
}

TEST_F(SlideSwitchTest, NoStretchTimeChangesTheSizeAtOnce) {
  SlideSwitch* s = Make(true, 0);
  Finger(rt::PointerAction::Down, OnHandle(s));
  EXPECT_NEAR(Handle(s).Size().x, 0.96f, kEps);
  Finger(rt::PointerAction::Up, At(3, 3));  // off the handle: no tap
  EXPECT_NEAR(Handle(s).Size().x, 0.8f, kEps);
  EXPECT_NEAR(Handle(s).Obj().LocalPosition().x, -s->HandlerSmallPosX(), kEps);
  EXPECT_FALSE(s->IsOn());
}

TEST_F(SlideSwitchTest, AReleaseDuringTheStretchTurnsItAroundSlowly) {
  SlideSwitch* s = Make();
  Finger(rt::PointerAction::Down, OnHandle(s), 3);
  Finger(rt::PointerAction::Up, At(3, 3), 2);
  const float early = Handle(s).Size().x;
  EXPECT_GT(early, 0.8f);
  Step(12);  // 0.2 s of the 0.4 s way back
  EXPECT_LT(Handle(s).Size().x, early);
  EXPECT_GT(Handle(s).Size().x, 0.8f + kEps);
  Step(20);
  EXPECT_NEAR(Handle(s).Size().x, 0.8f, kEps);
}

TEST_F(SlideSwitchTest, TheOverlayWithoutItsCameraIsAFailedAssertion) {
  test::ExpectErrors errors;
  rt::Object* o = rt::Object::Create("Lone");
  auto* s = o->Add<SlideSwitch>();
  s->SetUseOnOverlay(true);
  Step();
  EXPECT_TRUE(errors.Saw("You_don't_have_Overlay_Camera."));
  EXPECT_EQ(s->GetSwitchState(), SlideSwitch::SWITCH_STATE::NOTHING);
}

}  // namespace

// The shared button from its template, pressed and released with the real pointer through a real
// camera: it squashes, sinks onto its lip and darkens while held, springs back, and clicks.
#include <gtest/gtest.h>

#include "runtime/assets/resources.h"
#include "runtime/assets/scene_loader.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/draw/camera.h"
#include "runtime/draw/sprite_frame.h"
#include "runtime/draw/sprite_renderer.h"
#include "runtime/input/input.h"
#include "runtime/text/label.h"
#include "runtime/ui/ui_button.h"
#include "support/engine_fixture.h"

namespace {

class ClickSpy : public rt::Component {
  RT_COMPONENT(ClickSpy)
 public:
  int clicks = 0;
  void OnClickPlay() { ++clicks; }
};
// The button sends its click by name, so the handler has to be registered under the same text that
// SetClickMessage is given.
RT_DESCRIBE(ClickSpy, rt::Component) { d.Message("OnClickPlay", &ClickSpy::OnClickPlay); }

class UiKit : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    rt::Input::Reset();
    // Sprites are shared by the whole program, so leftovers are dropped before the real atlases
    // are loaded. The button's frames are looked up there by name.
    rt::Sprites::Clear();
    rt::Sprites::LoadAtlases((rt::Resources::Root() / "atlases").string(), true);
    rt::Object* cam = rt::Object::Create("MainCamera");
    cam->SetLocalPosition({0, 0, -10});
    cam->Add<rt::Camera>()->SetOrthographicSize(11.75f);
  }
  void TearDown() override {
    rt::Input::Reset();
    rt::Sprites::Clear();
    EngineTest::TearDown();
  }
  // Queues one pointer action and runs a step so that it is handled. The point stays the same, so
  // press and release both land on the button.
  static void Finger(rt::PointerAction action) {
    rt::Input::PushPointer({action, rt::PointerButton::Left, {540, 960}});  // the middle of the screen
    Step();
  }
};

TEST_F(UiKit, TheButtonAnswersAPressAndSpringsBack) {
  rt::Object* button = rt::SceneLoader::Instantiate("ui/button");
  ASSERT_NE(button, nullptr);
  auto* spy = rt::Object::Create("Screen")->Add<ClickSpy>();
  auto* item = button->Get<rt::UiButton>();
  // The click goes to a separate object, as it would to a screen that owns the button.
  item->SetMessageTarget(&spy->Obj());
  item->SetClickMessage("OnClickPlay");
  auto* sprite = button->Get<rt::SpriteRenderer>();
  auto* label = button->Find("Label")->Get<rt::Label>();
  Step(2);

  Finger(rt::PointerAction::Down);
  // Half a second lets the squash and the darkening settle before they are measured.
  Step(30);
  EXPECT_NEAR(button->LocalScale().x, 0.92f, 1e-3);
  EXPECT_EQ(sprite->Sprite(), "button_pressed_green");
  // The sprite and its label are tinted separately, so both are checked here and again after the
  // release.
  EXPECT_LT(sprite->GetColor().r, 0.95f);
  EXPECT_LT(label->GetColor().r, 0.95f);
  // Holding alone sends nothing; the one click counted at the end comes from the release.
  EXPECT_EQ(spy->clicks, 0);

  Finger(rt::PointerAction::Up);
  Step(30);
  EXPECT_NEAR(button->LocalScale().x, 1, 1e-3);
  EXPECT_EQ(sprite->Sprite(), "button_green");
  EXPECT_FLOAT_EQ(sprite->GetColor().r, 1);
  EXPECT_FLOAT_EQ(label->GetColor().r, 1);
  EXPECT_EQ(spy->clicks, 1);
}

}  // namespace

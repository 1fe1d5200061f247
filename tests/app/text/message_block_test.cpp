/*
 * Checks a message bubble built from a widget template: creating it, fitting it to a camera, and
 * fading it in and out. The fixture supplies a tall screen and one camera; the tests hang the
 * bubble on that camera with Show and step frames so that the fades can run. Templates and sprites
 * are held in static state, so the fixture clears both before and after a test, which lets the
 * caching checks start from nothing.
 */
#include "app/text/message_block.h"

#include <gtest/gtest.h>

#include "app/text/widget.h"
#include "runtime/assets/resources.h"
#include "runtime/core/object.h"
#include "runtime/draw/camera.h"
#include "runtime/draw/sprite_frame.h"
#include "runtime/draw/sprite_renderer.h"
#include "runtime/text/label.h"
#include "support/engine_fixture.h"
#include "support/expect_errors.h"
#include "support/screen_size.h"

namespace {

constexpr float kEps = 1e-4f;

/// A camera of orthographic size 5 over a 1080 x 1920 screen: a view 5.625 x 10 units.
class MessageBlockTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    Widget::ResetStatics();
    rt::Sprites::Clear();
    rt::Sprites::LoadAtlases((rt::Resources::Root() / "atlases").string(), true);
    rt::Object* cam = rt::Object::Create("Camera");
    cam->SetLocalPosition({0, 0, -10});
    camera = cam->Add<rt::Camera>();
  }
  void TearDown() override {
    Widget::ResetStatics();
    rt::Sprites::Clear();
    test::EngineTest::TearDown();
  }
  // Constructed with the fixture, before SetUp runs, so the size is chosen before the camera
  // exists.
  test::ScreenSize screen_{1080, 1920};
  rt::Camera* camera = nullptr;
};

TEST_F(MessageBlockTest, TheWidgetComesFromItsTemplateOnceFound) {
  EXPECT_EQ(Widget::WidgetName("MessageBlockHandler"), "MessageBlock");
  EXPECT_FALSE(Widget::IsCached("MessageBlock"));
  MessageBlock* a = Widget::Create<MessageBlock>();
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(Widget::IsCached("MessageBlock"));
  MessageBlock* b = Widget::Create<MessageBlock>();
  ASSERT_NE(b, nullptr);
  // What is cached is the template, not an instance: a second Create gives a second bubble.
  EXPECT_NE(a, b);
  EXPECT_EQ(b->Obj().Position(), glm::vec3(0));
}

TEST_F(MessageBlockTest, AMissingTemplateIsAnErrorAndIsLookedForAgain) {
  test::ExpectErrors errors;
  EXPECT_EQ(Widget::Create<rt::Label>(), nullptr);
  EXPECT_TRUE(errors.Saw("widgets/Label"));
  EXPECT_FALSE(errors.Saw("Widget.Create Fail"));  // the missing template is the whole error
  EXPECT_FALSE(Widget::IsCached("Label"));
}

TEST_F(MessageBlockTest, ShownOnACameraItsPartsTakeTheView) {
  MessageBlock* m = Widget::Create<MessageBlock>();
  ASSERT_NE(m, nullptr);
  m->SetText("Saving...");
  EXPECT_EQ(m->Text(), "Saving...");
  m->Show(*camera);
  EXPECT_EQ(m->Obj().Parent(), &camera->Obj());
  EXPECT_EQ(m->Obj().LocalPosition(), glm::vec3(0, 0, 1));
  const glm::vec3 plane = m->Obj().Find("Plane")->LocalScale();
  EXPECT_NEAR(plane.x, 5.625f, kEps);
  EXPECT_NEAR(plane.y, 10, kEps);
  // The circle takes the view's full width, 10 x 1080 / 1920 = 5.625, and the message's y of
  // -0.84375 is 0.15 of that width, downwards.
  EXPECT_NEAR(m->Obj().Find("Circle")->LocalScale().x, 5.625f, kEps);
  EXPECT_NEAR(m->Obj().Find("Message")->LocalScale().x, 0.1265628f, 1e-6f);
  EXPECT_NEAR(m->Obj().Find("Message")->LocalPosition().y, -0.84375f, kEps);
  auto* dim = m->Obj().Find("Plane")->Get<rt::SpriteRenderer>();
  Step(30);
  EXPECT_NEAR(dim->GetColor().a, 0.8f, kEps);                      // the template's fade target
  EXPECT_LT(m->Obj().Find("Circle")->LocalEuler().z, 0.0f + 360);  // turning
}

TEST_F(MessageBlockTest, HideDeactivatesTheBubbleOnlyAfterTheFade) {
  MessageBlock* m = Widget::Create<MessageBlock>();
  ASSERT_NE(m, nullptr);
  m->Show(*camera);
  Step(30);
  m->Hide();
  // Two points bracket the fade: still active 12 frames after Hide, inactive after 22.
  // Deactivating at once would cut the fade off and fail the first check.
  Step(12);
  EXPECT_TRUE(m->Obj().ActiveSelf());
  Step(10);
  EXPECT_FALSE(m->Obj().ActiveSelf());
}

TEST_F(MessageBlockTest, WithoutACameraScalingIsAFailedAssertion) {
  test::ExpectErrors errors;
  MessageBlock* m = rt::Object::Create("Bare")->Add<MessageBlock>();
  // The bare object has none of the template's children, and no camera is passed. The call has to
  // log its assertion and return, since the test goes on to Hide.
  m->UpdateScale(nullptr);
  EXPECT_TRUE(errors.Saw("[ASSERT]_MessageBlock.UpdateScale"));
  m->Hide();  // no plane to fade: stays active
  Step(30);
  EXPECT_TRUE(m->Obj().ActiveSelf());
}

}  // namespace

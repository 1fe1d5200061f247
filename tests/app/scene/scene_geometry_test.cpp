// The lookups and measures of the framework: handlers and cameras found from any object, bounds,
// camera sizes and the banner blocker.
#include <gtest/gtest.h>

#include "app/scene/scene.h"
#include "app/scene/scene_fixture.h"
#include "runtime/draw/camera.h"
#include "runtime/input/collider.h"
#include "support/screen_size.h"

namespace {

class SceneGeometry : public test::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    Enter("first", "A");
  }
  // The screen outlives the engine's reset: a size left behind would move the next test's view.
  test::ScreenSize screen_{500, 1000};
};

TEST_F(SceneGeometry, HandlersAndCamerasAreFoundFromAnyObjectOfAMember) {
  rt::Object* deep = rt::Object::Create("Deep", Obj("A")->Find("Body"));
  EXPECT_EQ(Scene::FindSceneRoot(deep), Obj("A"));
  EXPECT_TRUE(Scene::IsSceneRoot(Obj("A")));
  EXPECT_FALSE(Scene::IsSceneRoot(deep));
  EXPECT_EQ(Scene::FindCameraForObject(deep), Obj("A")->Find("cam")->Get<rt::Camera>());
  EXPECT_EQ(Scene::FindInChildren(Obj("GameScene"), "Deep"), deep);
  EXPECT_EQ(Scene::FindInChildren(Obj("GameScene"), "B"), nullptr);  // inactive members are not found
  EXPECT_EQ(Scene::GetHandler(Obj("A")), Obj("A")->Get<test::ProbeScene>());
  EXPECT_EQ(Scene::SceneCamera(), Obj("A")->Find("cam")->Get<rt::Camera>());

  Scene::TurnOnCamera(Obj("A"), false);
  EXPECT_FALSE(Scene::SceneCamera()->Enabled());
  EXPECT_FALSE(CurtainOn("A"));
}

// The camera found is the one that draws the object: its mask must hold the object's layer, and an
// object outside the framework (a card on a canvas of its own, far off the stage) is projected
// through its own canvas's camera, or else through the front camera that shows it.
TEST_F(SceneGeometry, TheCameraFoundIsTheOneThatDrawsTheObject) {
  rt::Object* card = rt::Object::Create("Card");
  card->SetPosition({3000, 0, 0});
  rt::Object* cardCam = rt::Object::Create("cam", card);
  auto* own = cardCam->Add<rt::Camera>();
  own->SetDepth(900);
  rt::Object* close = rt::Object::Create("Close", rt::Object::Create("Body", card));
  close->SetLocalPosition({1, 2, 0});
  EXPECT_EQ(Scene::FindCameraForObject(close), own);
  // Seen through it, the card's button lands inside the screen, not at its world coordinates.
  const glm::vec2 px = own->WorldToScreen(close->Position());
  EXPECT_GT(px.x, 0);
  EXPECT_LT(px.x, 500);
  EXPECT_GT(px.y, 0);
  EXPECT_LT(px.y, 1000);

  // A camera that culls the object's layer does not draw it; the next one that does is found.
  rt::Object* overlay = rt::Object::Create("Overlay", card);
  rt::Object* over = rt::Object::Create("Over", overlay);
  over->SetLayer(5);
  own->SetCullingMask(1u << 0);
  auto* layered = rt::Object::Create("cam5", overlay)->Add<rt::Camera>();
  layered->SetCullingMask(1u << 5);
  EXPECT_EQ(Scene::FindCameraForObject(over), layered);
  EXPECT_EQ(Scene::FindCameraForObject(close), own);

  // On no canvas at all: the front camera whose view holds it (the member's own, at the stage).
  rt::Object* loose = rt::Object::Create("Loose");
  loose->SetPosition({1, 1, 0});
  EXPECT_EQ(Scene::FindCameraForObject(loose), Obj("A")->Find("cam")->Get<rt::Camera>());
  loose->SetPosition({-400, 0, 0});
  EXPECT_EQ(Scene::FindCameraForObject(loose), nullptr);
  EXPECT_EQ(Scene::FindCameraForObject(nullptr), nullptr);
}

TEST_F(SceneGeometry, BoundsCoverTheCollidersAndTheBannerStripSitsAlongTheBottom) {
  rt::Object* card = Obj("A")->Find("Body");
  card->SetPosition({10, 0, 0});
  rt::Object* part = rt::Object::Create("Part", card);
  part->SetLocalPosition({2, 1, 0});
  part->Add<rt::BoxCollider>()->SetSize({2, 4});
  rt::Bounds b = Scene::GetBound(card);
  // From the card's own point (x 0) to the box's far side (x 3), and over the box's height (y -1 to 3).
  EXPECT_EQ(b.size, glm::vec3(3, 4, 0));
  EXPECT_EQ(b.center, glm::vec3(1.5f, 1, 0));  // relative to the card

  rt::Camera* cam = Scene::SceneCamera();  // orthographic size 5 on a 1:2 screen
  EXPECT_EQ(Scene::GetCameraSizeInWorldSpace(*cam), glm::vec2(5, 10));
  Scene::SetCurtain(Obj("A"), true);
  EXPECT_EQ(Obj("A")->Find("curtain")->Get<rt::BoxCollider>()->Size(), glm::vec2(6, 12));
  Scene::BlockBanner(cam);
  auto* strip = cam->Obj().Get<rt::BoxCollider>();
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->Size(), glm::vec2(5, 10 * 0.078125f));
  EXPECT_FLOAT_EQ(strip->Center().y, -5 * (1 - 0.078125f));
}

}  // namespace

// The lookups and measures of the framework: handlers and cameras found from any object, bounds,
// camera sizes and the banner blocker.
#include <gtest/gtest.h>

#include "app/scene/scene.h"
#include "app/scene/scene_fixture.h"
#include "runtime/draw/camera.h"
#include "runtime/input/collider.h"

namespace {

class SceneGeometry : public test::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    savedWidth = rt::Screen::Width();
    savedHeight = rt::Screen::Height();
    rt::Screen::SetSize(500, 1000);
    Enter("first", "A");
  }
  // The screen outlives the engine's reset: a size left behind would move the next test's view.
  void TearDown() override {
    SceneTest::TearDown();
    rt::Screen::SetSize(savedWidth, savedHeight);
  }
  int savedWidth = 0, savedHeight = 0;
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

/*
 * Builds sleeping objects, adds a pin or a camera follower, wakes them and steps the frame loop,
 * comparing the local position with hand-worked values. Settings go in before activation because
 * the creation callback already reads them, as the onCreate case shows. An object is stepped
 * several times, so a later expectation rests on where earlier frames left it.
 */
#include <gtest/gtest.h>

#include "anchor_fixture.h"
#include "app/sprites/follow_cam_position.h"
#include "app/sprites/local_position_pin.h"

namespace {

using AnchorPin = test::AnchorTest;

// The height is rebuilt from the creation value, 4 + 2 = 6, so the push of -7 leaves no trace. x
// starts from its present value and gains 0.5 a frame; z has offset 0 and keeps the push of 1.
TEST_F(AnchorPin, LockedAxesHoldAndUnlockedOnesMoveByTheOffsetEachRefresh) {
  rt::Object* o = MakeAsleep({1, 4, 0});
  auto* pin = o->Add<LocalPositionPin>();
  pin->onFrame = true;
  pin->lockY = true;
  pin->offset = {0.5f, 2, 0};
  o->SetActive(true);
  for (int frame = 1; frame <= 3; ++frame) {
    o->SetLocalPosition(o->LocalPosition() + glm::vec3{0, -7, 1});  // something else pushes it
    Step();
    EXPECT_FLOAT_EQ(o->LocalPosition().y, 6) << "creation value + offset, frame " << frame;
    EXPECT_FLOAT_EQ(o->LocalPosition().x, 1 + 0.5f * frame) << "unlocked: moves on, frame " << frame;
    EXPECT_FLOAT_EQ(o->LocalPosition().z, static_cast<float>(frame));
  }
}

TEST_F(AnchorPin, EachCallbackRefreshesWhenChosen) {
  struct Case {
    const char* name;
    bool LocalPositionPin::* flag;
    int refreshesAtCreation, refreshesAfterThreeSteps;
  } cases[] = {
      {"onCreate", &LocalPositionPin::onCreate, 1, 1},
      {"onFirstFrame", &LocalPositionPin::onFirstFrame, 0, 1},
      {"onPhysics", &LocalPositionPin::onPhysics, 0, 3},
      {"onFrame", &LocalPositionPin::onFrame, 0, 3},
      {"onLateFrame", &LocalPositionPin::onLateFrame, 0, 3},
  };
  for (const Case& c : cases) {
    rt::Object* o = MakeAsleep({0, 0, 0});
    auto* pin = o->Add<LocalPositionPin>();
    pin->*c.flag = true;
    pin->offset = {1, 0, 0};
    o->SetActive(true);
    // With an x offset of 1 and no locked axis, x counts the refreshes so far; reading it before
    // any step singles out the creation callback.
    EXPECT_FLOAT_EQ(o->LocalPosition().x, static_cast<float>(c.refreshesAtCreation)) << c.name;
    Step(3);
    EXPECT_FLOAT_EQ(o->LocalPosition().x, static_cast<float>(c.refreshesAfterThreeSteps)) << c.name;
    rt::Object::Destroy(o);
  }
}

TEST_F(AnchorPin, AbsolutePinsToTheOffsetItself) {
  rt::Object* o = MakeAsleep({3, 3, 3});
  auto* pin = o->Add<LocalPositionPin>();
  pin->onLateFrame = pin->isAbsolute = true;
  pin->offset = {1, 2, -1};
  o->SetActive(true);
  Step();
  // The creation value does not enter: adding the offset to it would give 4, 5, 2.
  EXPECT_EQ(o->LocalPosition(), glm::vec3(1, 2, -1));
}

TEST_F(AnchorPin, FollowCamPositionCopiesTheCamerasLocalX) {
  rt::Object* camObj = rt::Object::Create("Cam");
  camObj->SetLocalPosition({2, 9, -10});
  rt::Object* o = MakeAsleep({0, 1, 2});
  auto* follow = o->Add<FollowCamPosition>();
  o->SetActive(true);
  Step();
  EXPECT_EQ(o->LocalPosition(), glm::vec3(0, 1, 2)) << "no camera: stays";
  follow->cam = camObj;
  Step();
  // The camera's y of 9 and z of -10 are not taken over.
  EXPECT_EQ(o->LocalPosition(), glm::vec3(2, 1, 2));
  camObj->SetLocalPosition({-4, 0, 0});
  Step();
  EXPECT_EQ(o->LocalPosition(), glm::vec3(-4, 1, 2));
  rt::Object::Destroy(camObj);
  Step(2);
  EXPECT_EQ(o->LocalPosition(), glm::vec3(-4, 1, 2)) << "a destroyed camera is no longer followed";
}

}  // namespace

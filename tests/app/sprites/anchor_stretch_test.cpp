/*
 * Checks how sprites are resized to fill a camera's view. The fixture supplies a picture and a
 * camera; a test makes a sleeping sprite, adds a stretching component, hands it the camera, wakes
 * it and steps. Sliced and tiled sprites change their size, following the camera's native
 * resolution and scaling mode, while simple ones are rescaled to the visible area. SprStretch
 * scales the object itself and keeps following the view for a short time.
 */
#include <gtest/gtest.h>

#include "anchor_fixture.h"
#include "app/sprites/spr_stretch.h"
#include "app/sprites/sprite_camera.h"
#include "app/sprites/stretcher.h"
#include "runtime/draw/sprite_frame.h"
#include "runtime/draw/sprite_renderer.h"
#include "support/expect_errors.h"

namespace {

using Side = Stretcher::STRETCH_SIDE;
using Mode = SpriteCamera::AutoScale;

constexpr float kTol = 1e-3f;

class AnchorStretch : public test::AnchorTest {
 protected:
  void SetUp() override {
    AnchorTest::SetUp();
    rt::SpriteFrame f;
    f.name = "stretch_panel";
    f.pixelSize = {100, 50};
    rt::Sprites::Add(f);
    // 1080 × 1920 at S = 5: the visible area is 5.625 × 10.
    cam = MakeMainCamera({0, 0, -10}, 5)->Obj().Add<SpriteCamera>();
  }

  // Hands back the sprite and, through o, its object, still asleep so that a stretcher can be
  // added and set before it runs. The 2 × 1 size counts for sliced and tiled sprites; the
  // simple-mode figures come from the picture's own 1 × 0.5 units.
  rt::SpriteRenderer* MakeSprite(rt::SpriteMode mode, rt::Object*& o) {
    o = MakeAsleep({0, 0, 0});
    auto* s = o->Add<rt::SpriteRenderer>();
    s->SetSprite("stretch_panel");
    s->SetMode(mode);
    s->SetSize({2, 1});  // 200 × 100 pixels
    return s;
  }

  SpriteCamera* cam = nullptr;
};

// FitHeight scales the target by 960 / 1920 = 0.5, so its width of 1080 becomes 540. FitWidth
// scales by 640 / 1080, so its height of 1920 becomes about 1137.8. With rateMaintain a horizontal
// stretch carries the height along: 100 × 540 / 200 = 270. FitVisible and None leave the size
// alone.
TEST_F(AnchorStretch, DimensionsFollowTheAutoScaleMode) {
  // Native 640 × 960 on a 1080 × 1920 target.
  struct Case {
    Mode mode;
    Side side;
    bool rateMaintain;
    glm::vec2 expected;  // pixels, from 200 × 100
  } cases[] = {
      {Mode::FitHeight, Side::BOTH, true, {960.0f / 1920 * 1080, 960}},
      {Mode::FitHeight, Side::HORIZONTAL, true, {540, 100 * 540 / 200.0f}},
      {Mode::FitHeight, Side::HORIZONTAL, false, {540, 100}},
      {Mode::FitHeight, Side::VIRTICAL, true, {200, 960}},
      {Mode::FitWidth, Side::BOTH, false, {640, 640.0f / 1080 * 1920}},
      {Mode::FitWidth, Side::HORIZONTAL, true, {640, 100 * 640 / 200.0f}},
      {Mode::FitWidth, Side::HORIZONTAL, false, {640, 100}},
      {Mode::FitWidth, Side::VIRTICAL, true, {200, 640.0f / 1080 * 1920}},
      {Mode::FitWidth, Side::VIRTICAL, false, {200, 100}},
      {Mode::FitVisible, Side::BOTH, true, {200, 100}},
      {Mode::None, Side::BOTH, true, {200, 100}},
  };
  for (const Case& c : cases) {
    for (rt::SpriteMode mode : {rt::SpriteMode::Sliced, rt::SpriteMode::Tiled}) {
      cam->SetAutoScale(c.mode);
      rt::Object* o = nullptr;
      rt::SpriteRenderer* s = MakeSprite(mode, o);
      auto* st = o->Add<Stretcher>();
      st->cam = cam;
      st->side = c.side;
      st->rateMaintain = c.rateMaintain;
      o->SetActive(true);
      Step();
      EXPECT_NEAR(s->Size().x * 100, c.expected.x, kTol)
          << static_cast<int>(c.mode) << static_cast<int>(c.side);
      EXPECT_NEAR(s->Size().y * 100, c.expected.y, kTol)
          << static_cast<int>(c.mode) << static_cast<int>(c.side);
      // The stretch went into the sprite's size; scaling the object too would apply it twice.
      EXPECT_EQ(o->LocalScale(), glm::vec3(1));
    }
  }
}

TEST_F(AnchorStretch, NativeResolutionComesFromTheInheritedConfiguration) {
  rt::Object* other = rt::Object::Create("Config camera");
  auto* config = other->Add<SpriteCamera>();
  // This 960 × 640 must win over the camera's own 640 × 960: the width becomes 960 and the height
  // 960 / 1080 × 1920, about 1706.7.
  config->SetNativeResolution({960, 640});
  cam->SetInheritConfig(config);
  cam->SetAutoScale(Mode::FitWidth);  // the mode and target are the camera's own
  rt::Object* o = nullptr;
  rt::SpriteRenderer* s = MakeSprite(rt::SpriteMode::Sliced, o);
  o->Add<Stretcher>()->cam = cam;
  o->SetActive(true);
  Step();
  EXPECT_NEAR(s->Size().x * 100, 960, kTol);
  EXPECT_NEAR(s->Size().y * 100, 960.0f / 1080 * 1920, kTol);
}

TEST_F(AnchorStretch, PlainSpritesAreScaledToTheVisibleArea) {
  rt::Object* o = nullptr;
  rt::SpriteRenderer* s = MakeSprite(rt::SpriteMode::Simple, o);  // 1 × 0.5 world units
  // Both starting scales are replaced, not multiplied in: the results are 5.625 / 1 and 10 / 0.5 =
  // 20, with the object's own scale back at 1.
  o->SetLocalScale({3, 3, 3});
  s->SetSpriteScale({2, 2, 2});
  o->Add<Stretcher>()->cam = cam;
  o->SetActive(true);
  Step();
  EXPECT_EQ(o->LocalScale(), glm::vec3(1)) << "a sprite stretches through its own scale";
  EXPECT_NEAR(s->SpriteScale().x, 5.625f, kTol);
  EXPECT_NEAR(s->SpriteScale().y, 20, kTol);
  EXPECT_EQ(s->SpriteScale().z, 1);

  rt::Object* bare = MakeAsleep({0, 0, 0});
  bare->SetLocalScale({3, 3, 3});
  bare->Add<Stretcher>()->cam = cam;
  bare->SetActive(true);
  Step();
  EXPECT_EQ(bare->LocalScale(), glm::vec3(3)) << "no renderer, no stretch";
}

TEST_F(AnchorStretch, SprStretchCoversWithAspectKeptAndFollowsForHalfASecond) {
  rt::Object* o = nullptr;
  MakeSprite(rt::SpriteMode::Simple, o);  // 1 × 0.5: wider than the 5.625 × 10 view
  auto* ss = o->Add<SprStretch>();
  ss->cam = cam;
  o->SetActive(true);
  Step();
  EXPECT_NEAR(o->LocalScale().x, 20, kTol);  // height decides: 10 / 0.5
  EXPECT_NEAR(o->LocalScale().y, 20, kTol);
  EXPECT_NEAR(ss->sizeX, 5.625f, kTol);

  rt::Screen::SetSize(2160, 540);  // a 40 × 10 view, wider than the sprite's 2 : 1: width decides
  // Still inside the half second, so the new view is picked up. The larger ratio wins, which keeps
  // the view covered: max(40 / 1, 10 / 0.5) = 40.
  Step(6);
  EXPECT_NEAR(o->LocalScale().x, 40, kTol);
  EXPECT_NEAR(o->LocalScale().y, 40, kTol);
  EXPECT_NEAR(ss->sizeX, 40, kTol);

  Step(40);  // past the half second: a change is no longer followed
  rt::Screen::SetSize(1080, 1920);
  Step(40);
  // Had the view still been followed, the scale would be back at 20.
  EXPECT_NEAR(o->LocalScale().x, 40, kTol);
}

TEST_F(AnchorStretch, SprStretchBoundsStartAtTheObjectsPosition) {
  rt::Object* o = nullptr;
  MakeSprite(rt::SpriteMode::Simple, o);
  o->SetPosition({3, 0, 0});
  o->SetActive(true);
  rt::Bounds b = SprStretch::GetRenderBound(*o);
  EXPECT_NEAR(b.size.x, 1, kTol);
  EXPECT_NEAR(b.center.x, 3, kTol);

  rt::Object* bare = MakeAsleep({5, 1, 0});
  // With nothing to draw, the bounds shrink to a point at the object's position.
  EXPECT_EQ(SprStretch::GetRenderBound(*bare), (rt::Bounds{{5, 1, 0}, {0, 0, 0}}));
}

}  // namespace

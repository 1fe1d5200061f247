// Drawing for real, with SDL's software renderer into memory: render targets, the screen, draw
// calls and the immediate pass.
#include <gtest/gtest.h>

#include "runtime/draw/camera.h"
#include "runtime/draw/immediate.h"
#include "runtime/draw/mask.h"
#include "runtime/draw/offscreen_canvas.h"
#include "runtime/draw/png_file.h"
#include "runtime/draw/sprite_renderer.h"
#include "runtime/draw/test_atlas.h"
#include "support/engine_fixture.h"
#include "support/expect_errors.h"

namespace {

using Rgba = std::array<uint8_t, 4>;

Rgba At(const std::vector<uint8_t>& px, int width, int x, int y) {
  size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  return {px[i], px[i + 1], px[i + 2], px[i + 3]};
}

class RenderTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    canvas_ = rt::OffscreenCanvas::Create(90, 160);
    ASSERT_NE(canvas_, nullptr);
    atlas_.Load(false);
  }
  void TearDown() override {
    rt::Engine::Reset();
    rt::Sprites::Clear();
    canvas_.reset();
    rt::Screen::SetSize(1080, 1920);
    test::EngineTest::TearDown();
  }
  static rt::Camera* MakeCamera(glm::vec3 at, float halfHeight, uint32_t mask, const rt::Color& background) {
    rt::Object* o = rt::Object::Create("Camera");
    o->SetLocalPosition(at);
    auto* c = o->Add<rt::Camera>();
    c->SetOrthographicSize(halfHeight);
    c->SetCullingMask(mask);
    c->SetClear(rt::ClearMode::Color);
    c->SetBackground(background);
    return c;
  }
  static rt::SpriteRenderer* Make(const std::string& sprite, glm::vec3 at, int layer = 0) {
    rt::Object* o = rt::Object::Create(sprite);
    o->SetLocalPosition(at);
    o->SetLayer(layer);
    auto* r = o->Add<rt::SpriteRenderer>();
    r->SetSprite(sprite);
    return r;
  }
  test::TestAtlas atlas_;
  std::unique_ptr<rt::OffscreenCanvas> canvas_;
};

TEST_F(RenderTest, ARenderTargetHoldsTheSpriteItsCameraSawAndTheScreenShowsIt) {
  Make("red", {100, 0, 0}, 1);  // one unit, seen only by the target's camera
  rt::TextureId target = rt::Textures::Create(32, 32, {}, true);
  MakeCamera({100, 0, -10}, 1, 1u << 1, rt::Color::FromHex(0x0000ff))->SetTarget(target);
  rt::SpriteFrame shown;
  shown.name = "view";
  shown.texture = target;
  shown.pixelSize = {32, 32};
  shown.pixelsPerUnit = 16;  // two units on the screen
  rt::Sprites::Add(shown);
  Make("view", {0, 0, 0});
  MakeCamera({0, 0, -10}, 8, 1u << 0, rt::Color::Black());  // 90 x 160 pixels show 9 x 16 units
  rt::DrawStats stats = canvas_->Draw();
  EXPECT_EQ(stats.cameras, 2);

  std::vector<uint8_t> px = rt::Textures::Read(target);
  ASSERT_EQ(px.size(), 32u * 32 * 4);
  EXPECT_EQ(At(px, 32, 16, 16), (Rgba{255, 0, 0, 255}));  // the sprite covers the middle half
  EXPECT_EQ(At(px, 32, 9, 9), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(At(px, 32, 6, 16), (Rgba{0, 0, 255, 255}));  // the camera's background around it
  std::vector<uint8_t> screen = canvas_->Pixels();
  EXPECT_EQ(At(screen, 90, 45, 80), (Rgba{255, 0, 0, 255}));  // the view sprite, 20 pixels wide
  EXPECT_EQ(At(screen, 90, 37, 80), (Rgba{0, 0, 255, 255}));
  EXPECT_EQ(At(screen, 90, 30, 80), (Rgba{0, 0, 0, 255}));
}

TEST_F(RenderTest, SpritesOfOneAtlasCostOneDrawCall) {
  MakeCamera({0, 0, -10}, 8, ~0u, rt::Color::Black());
  for (int i = 0; i < 12; ++i) Make(i % 3 ? "red" : "panel", {-4 + 0.7f * static_cast<float>(i), 0, 0});
  EXPECT_EQ(canvas_->Draw().drawCalls, 1);
  rt::Engine::Reset();
  MakeCamera({0, 0, -10}, 8, ~0u, rt::Color::Black());
  for (int i = 0; i < 12; ++i) Make(i % 2 ? "red" : "blue", {-4 + 0.7f * static_cast<float>(i), 0, 0});
  rt::DrawStats alternating = canvas_->Draw();
  EXPECT_EQ(alternating.drawCalls, 12);
  EXPECT_EQ(alternating.triangles, 24);
}

TEST_F(RenderTest, APageIsReadWhenFirstDrawnAndOneBrokenSinceDrawsNothing) {
  // The pages were loaded in SetUp; their pixels are read only now, when something shows them.
  atlas_.Write("others.png", "no longer a picture");
  MakeCamera({0, 0, -10}, 5, ~0u, rt::Color::Black());
  Make("red", {-2, 0, 0});
  Make("blue", {2, 0, 0});
  test::ExpectErrors errors;
  EXPECT_EQ(canvas_->Draw().drawCalls, 1);
  ASSERT_EQ(errors.Errors().size(), 1u);
  EXPECT_TRUE(errors.Saw("others.png cannot be loaded"));
  std::vector<uint8_t> px = canvas_->Pixels();
  EXPECT_EQ(At(px, 90, 45 - 32, 80), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(At(px, 90, 45 + 32, 80), (Rgba{0, 0, 0, 255}));
  canvas_->Draw();
  EXPECT_EQ(errors.Errors().size(), 1u);  // told once
}

TEST_F(RenderTest, ImmediateShapesDrawOverEverythingOnceAndAreThenForgotten) {
  MakeCamera({0, 0, -10}, 8, ~0u, rt::Color::Black());
  Make("red", {0, 0, 0});
  rt::Immediate::Rect({40, 75}, {44, 85}, rt::Color::FromHex(0x00ff00));
  rt::Immediate::Line({0, 2}, {90, 2}, rt::Color::White(), 2);
  canvas_->Draw();
  std::vector<uint8_t> px = canvas_->Pixels();
  EXPECT_EQ(At(px, 90, 42, 80), (Rgba{0, 255, 0, 255}));
  EXPECT_EQ(At(px, 90, 47, 80), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(At(px, 90, 10, 2), (Rgba{255, 255, 255, 255}));
  EXPECT_TRUE(rt::Immediate::Pending().Items().empty());
  canvas_->Draw();
  EXPECT_EQ(At(canvas_->Pixels(), 90, 42, 80), (Rgba{255, 0, 0, 255}));
}

TEST_F(RenderTest, AClipMaskCutsWhatLiesOutsideIt) {
  MakeCamera({0, 0, -10}, 8, ~0u, rt::Color::Black());
  rt::Object* mask = rt::Object::Create("Mask");
  mask->Add<rt::ClipMask>()->SetSize({0.5f, 4});
  rt::Object* s = rt::Object::Create("red", mask);
  s->Add<rt::SpriteRenderer>()->SetSprite("red");
  canvas_->Draw();
  std::vector<uint8_t> px = canvas_->Pixels();
  EXPECT_EQ(At(px, 90, 45, 80), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(At(px, 90, 41, 80), (Rgba{0, 0, 0, 255}));  // inside the sprite, outside the mask
}

TEST_F(RenderTest, ABackgroundBiggerThanAFullSizeScreenCoversEveryPixel) {
  // A background drawn from a big page reaches beyond the screen on every side, and its
  // diagonal runs through the screen's corners, so each of its triangles is cut down to half the
  // screen: a thousand pixels across, which the software renderer cannot be given whole.
  canvas_.reset();  // its textures go with it
  canvas_ = rt::OffscreenCanvas::Create(1080, 1920);
  ASSERT_NE(canvas_, nullptr);
  constexpr int kW = 660, kH = 1175;  // 13.2 x 23.5 units at 50 pixels a unit
  std::vector<uint8_t> page(static_cast<size_t>(kW) * kH * 4);
  for (size_t i = 0; i < page.size(); i += 4) page[i] = page[i + 3] = 255;
  ASSERT_TRUE(rt::SavePng(atlas_.Folder() + "/sky.png", kW, kH, page));
  atlas_.Write("sky.json", R"({ "page": "sky.png", "pixelsPerUnit": 50, "sprites": {
  "sky": { "x": 0, "y": 0, "w": 660, "h": 1175 } } })");
  ASSERT_TRUE(rt::Sprites::LoadAtlas(atlas_.Folder() + "/sky.json", false));
  MakeCamera({0, 0, -10}, 8, ~0u, rt::Color::Black());
  Make("sky", {0, 0, 0});
  canvas_->Draw();
  std::vector<uint8_t> px = canvas_->Pixels();
  for (auto [x, y] :
       {std::pair{0, 0}, {1079, 0}, {0, 1919}, {1079, 1919}, {1000, 1500}, {100, 200}, {540, 960}})
    EXPECT_EQ(At(px, 1080, x, y), (Rgba{255, 0, 0, 255})) << x << "," << y;
}

TEST_F(RenderTest, ACurtainWithAHoleCoversEveryPixelAroundTheHole) {
  // A lesson's curtain reaches far beyond the screen, and a hole cuts it into pieces whose
  // diagonals cross the screen anywhere: the big triangles on one side of a diagonal are cut
  // smaller than the screen, the small ones on the other side are not, and where the two sides
  // were cut at different points the rasteriser left a thin crack along the diagonal.
  canvas_.reset();  // its textures go with it
  canvas_ = rt::OffscreenCanvas::Create(1080, 1920);
  ASSERT_NE(canvas_, nullptr);
  rt::Sprites::Clear();
  atlas_.Load(false);
  constexpr float kHalfHeight = 12.8f, kPixelsPerUnit = 1920 / (2 * kHalfHeight);  // as the play screen
  MakeCamera({0, 0, -10}, kHalfHeight, ~0u, rt::Color::Black());
  auto* curtain = Make("red", {0, 0, 0});
  curtain->SetMode(rt::SpriteMode::Sliced);
  curtain->SetSize({40, 60});
  curtain->SetCutByHoles(true);
  rt::Object* hole = rt::Object::Create("Hole");
  auto* mask = hole->Add<rt::HoleMask>();
  const glm::vec2 size{3, 1.5f};
  mask->SetSize(size);
  // A booster button's hole (the left piece's diagonal then crosses the top left corner), and others.
  for (glm::vec2 at : {glm::vec2{1.5f, -10}, {0, -6.5f}, {-2, 5}, {3, 0}}) {
    hole->SetLocalPosition({at.x, at.y, 0});
    canvas_->Draw();
    const std::vector<uint8_t> px = canvas_->Pixels();
    // The hole's rectangle in pixels, with a pixel to spare on each side for rounding.
    const glm::vec2 lo = (at - size * 0.5f) * kPixelsPerUnit, hi = (at + size * 0.5f) * kPixelsPerUnit;
    int uncovered = 0;
    for (int y = 0; y < 1920; ++y)
      for (int x = 0; x < 1080; ++x) {
        const float wx = static_cast<float>(x) + 0.5f - 540, wy = 960 - static_cast<float>(y) - 0.5f;
        if (wx > lo.x - 1 && wx < hi.x + 1 && wy > lo.y - 1 && wy < hi.y + 1) continue;
        if (At(px, 1080, x, y) != Rgba{255, 0, 0, 255}) ++uncovered;
      }
    EXPECT_EQ(uncovered, 0) << "pixels around a hole at " << at.x << ", " << at.y
                            << " show through the curtain";
  }
}

}  // namespace

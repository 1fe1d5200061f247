#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/tools/assert_text.h"
#include "app/tools/kx_screen.h"
#include "app/tools/kx_texture.h"
#include "runtime/core/object.h"
#include "runtime/draw/camera.h"
#include "support/engine_fixture.h"
#include "support/expect_errors.h"
#include "support/screen_size.h"

namespace KXTool = KXCommon::KXTool;
using KXTool::PixelImage;

namespace {

class ScreenMetrics : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    rt::Screen::SetDpi(254);
    camera = rt::Object::Create("Camera")->Add<rt::Camera>();
    camera->SetOrthographicSize(5);
  }
  // The screen outlives the engine's reset: a size left behind would move the next test's view.
  void TearDown() override {
    rt::Screen::SetDpi(96);
    EngineTest::TearDown();
  }
  test::ScreenSize screen_{600, 1000};
  rt::Camera* camera = nullptr;
};

TEST_F(ScreenMetrics, PixelsMillimetresAndWorldLengths) {
  EXPECT_FLOAT_EQ(KXTool::ConvertPixelToWorldLength(camera, 1), 0.01f);
  EXPECT_FLOAT_EQ(KXTool::ConvertPixelToWorldLength(camera, 250), 2.5f);
  EXPECT_FLOAT_EQ(KXTool::ConvertPixelToMillimeter(camera, 100), 10.0f);  // 254 dpi: 10 pixels a millimetre
  EXPECT_FLOAT_EQ(KXTool::ConvertMillimeterToWorldLength(camera, 3), 0.3f);
  EXPECT_EQ(KXTool::GetScreenPixelSize(), glm::vec2(600, 1000));

  // Half the viewport's height: each pixel covers twice the world.
  camera->SetViewport({0, 0, 1, 0.5f});
  EXPECT_FLOAT_EQ(KXTool::ConvertPixelToWorldLength(camera, 1), 0.02f);
}

TEST_F(ScreenMetrics, MissingCameraIsAssertedAndGivesMinusOne) {
  test::ExpectErrors errors;
  EXPECT_EQ(KXTool::ConvertPixelToWorldLength(nullptr, 10), -1);
  EXPECT_EQ(KXTool::ConvertPixelToMillimeter(nullptr, 10), -1);
  EXPECT_EQ(KXTool::ConvertMillimeterToWorldLength(nullptr, 10), -1);
  EXPECT_EQ(errors.Errors().size(), 3u);
  EXPECT_TRUE(errors.Saw(test::AssertText("Camera is null")));
}

TEST_F(ScreenMetrics, UnknownDensityFallsBackTo160) {
  rt::Screen::SetDpi(0);
  EXPECT_EQ(KXTool::GetScreenDPI(), 160);
  rt::Screen::SetDpi(320);
  EXPECT_EQ(KXTool::GetScreenDPI(), 320);
}

TEST(ColorPacking, ChannelsAndRoundTrip) {
  rt::Color half = KXTool::UIntToColor(0x80FF0000u);
  EXPECT_FLOAT_EQ(half.r, 1);
  EXPECT_FLOAT_EQ(half.g, 0);
  EXPECT_FLOAT_EQ(half.b, 0);
  EXPECT_FLOAT_EQ(half.a, 128 / 255.0f);
  for (uint32_t argb : {0x80FF0000u, 0x00000000u, 0xFFFFFFFFu, 0x12345678u, 0xFF00FF01u})
    EXPECT_EQ(KXTool::ColorToUInt(KXTool::UIntToColor(argb)), argb) << std::hex << argb;
  EXPECT_EQ(KXTool::ColorToUInt({0, 1, 0, 1}), 0xFF00FF00u);
}

// A w × h image whose pixel (x, y from the top) has red = tag, green = x, blue = y.
PixelImage Tagged(int w, int h, uint8_t tag) {
  PixelImage img{w, h, std::vector<uint8_t>(static_cast<size_t>(w * h * 4))};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &img.rgba[static_cast<size_t>((y * w + x) * 4)];
      p[0] = tag, p[1] = static_cast<uint8_t>(x), p[2] = static_cast<uint8_t>(y), p[3] = 255;
    }
  return img;
}

const uint8_t* PixelAt(const PixelImage& img, int x, int yFromTop) {
  return &img.rgba[static_cast<size_t>((yFromTop * img.width + x) * 4)];
}

TEST(MergePixels, SourcesFillTheGridFromTheTopLeftByRows) {
  // Three sources into 2 × 2 cells of 4 × 4: the last cell (bottom right) stays transparent black.
  PixelImage out = KXTool::MergePixels(8, 8, {Tagged(4, 4, 1), Tagged(4, 4, 2), Tagged(4, 4, 3)}, 2, 2);
  struct Case {
    int x, y;
    uint8_t tag;
  };
  for (Case c : {Case{0, 0, 1}, Case{3, 3, 1}, Case{4, 0, 2}, Case{7, 3, 2}, Case{0, 4, 3}, Case{3, 7, 3},
                 Case{4, 4, 0}, Case{7, 7, 0}}) {
    EXPECT_EQ(PixelAt(out, c.x, c.y)[0], c.tag) << c.x << "," << c.y;
    EXPECT_EQ(PixelAt(out, c.x, c.y)[3], c.tag ? 255 : 0) << c.x << "," << c.y;
  }
  // Same size cells copy their source pixel for pixel, rows the right way up.
  EXPECT_EQ(PixelAt(out, 6, 1)[1], 2);
  EXPECT_EQ(PixelAt(out, 6, 1)[2], 1);
}

TEST(MergePixels, NearestSamplingScalesEachSourceToItsCell) {
  // An 8 × 2 source into a 4 × 4 single cell: every other column, each source row doubled.
  PixelImage out = KXTool::MergePixels(4, 4, {Tagged(8, 2, 9)}, 1, 1);
  EXPECT_EQ(PixelAt(out, 1, 3)[1], 2);
  EXPECT_EQ(PixelAt(out, 3, 0)[1], 6);
  EXPECT_EQ(PixelAt(out, 0, 0)[2], 0);
  EXPECT_EQ(PixelAt(out, 0, 1)[2], 0);
  EXPECT_EQ(PixelAt(out, 0, 2)[2], 1);
  EXPECT_EQ(PixelAt(out, 0, 3)[2], 1);

  // More sources than cells: the extra ones are not placed.
  PixelImage one = KXTool::MergePixels(2, 2, {Tagged(2, 2, 1), Tagged(2, 2, 2)}, 1, 1);
  EXPECT_EQ(PixelAt(one, 0, 0)[0], 1);
}

TEST_F(ScreenMetrics, MergeCountsBelowOneAreAsserted) {
  test::ExpectErrors errors;
  PixelImage out = KXTool::MergePixels(4, 4, {Tagged(2, 2, 1)}, 0, 1);
  EXPECT_TRUE(errors.Saw(test::AssertText("KXTool.MergeTexture2D - xCount and yCount must be at least 1")));
  EXPECT_EQ(out.rgba, std::vector<uint8_t>(64, 0));
}

TEST_F(ScreenMetrics, TextureOperationsOnNoTextureOnlyAssert) {
  rt::TextureId made = KXTool::CreateDummyTexture(3, 2, {1, 0, 0, 1});
  ASSERT_TRUE(made);
  EXPECT_EQ(rt::Textures::Size(made), glm::ivec2(3, 2));

  test::ExpectErrors errors;
  KXTool::ConvertToNonTransparent({});
  KXTool::MergeTexture2D({}, {made}, 1, 1);
  EXPECT_TRUE(errors.Saw(test::AssertText("KXTool.ConvertToNonTransparent - texture is null")));
  EXPECT_TRUE(errors.Saw(test::AssertText("KXTool.MergeTexture2D - destination is null")));
  rt::Textures::Destroy(made);
}

}  // namespace

// Packing: pictures never overlap nor touch, keep their padding from each other and the page's
// edge, spill onto further pages, and are framed by their own edge pixels.
#include <gtest/gtest.h>

#include <random>

#include "atlas_config.h"
#include "pack.h"

namespace {

using atlas::PackOptions;

struct Rect {
  int x0, y0, x1, y1;  // half-open
  // The comparisons are strict, so rectangles that only share an edge do not overlap: one that
  // ends at 10 and one that starts at 10 are apart.
  bool Overlaps(const Rect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// The generator has a fixed seed, so a failure can be repeated with the same sizes.
TEST(PackPages, KeepsPicturesApartAndInsideTheirPages) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> side(1, 90);
  std::vector<std::pair<int, int>> sizes;
  std::vector<std::string> names;
  for (int i = 0; i < 120; ++i) {
    sizes.emplace_back(side(random), side(random));
    names.push_back("p" + std::to_string(i));
  }
  const PackOptions options{.maxSize = 256, .padding = 2, .extrude = 1};
  const auto pages = atlas::PackPages(sizes, names, options);
  // A cell averages 49.5 pixels a side (45.5 plus 4), so 120 cells need about 294,000 pixels,
  // while a 256x256 page has 65,536.
  ASSERT_GT(pages.size(), 1u) << "120 pictures cannot share one 256 pixel page";

  // The page each picture was found on, -1 until then. It catches a picture placed twice as well
  // as one left out.
  std::vector<int> placedOn(sizes.size(), -1);
  for (size_t p = 0; p < pages.size(); ++p) {
    const auto& page = pages[p];
    EXPECT_LE(page.width, options.maxSize);
    EXPECT_LE(page.height, options.maxSize);
    // A power of two has a single bit set, so it shares none with the number below it: 256 & 255
    // is 0.
    EXPECT_EQ(page.width & (page.width - 1), 0) << "a power of two";
    EXPECT_EQ(page.height & (page.height - 1), 0);
    std::vector<Rect> framed;
    for (const auto& at : page.placements) {
      ASSERT_EQ(placedOn[at.picture], -1) << names[at.picture] << " placed twice";
      placedOn[at.picture] = static_cast<int>(p);
      auto [w, h] = sizes[at.picture];
      // The picture, its extruded frame and its padding, which no other framed picture may enter.
      Rect r{at.x - 1, at.y - 1, at.x + w + 1, at.y + h + 1};
      EXPECT_GE(r.x0, options.padding) << names[at.picture];
      EXPECT_GE(r.y0, options.padding) << names[at.picture];
      EXPECT_LE(r.x1, page.width - options.padding) << names[at.picture];
      EXPECT_LE(r.y1, page.height - options.padding) << names[at.picture];
      for (const Rect& other : framed) {
        // Only one of the two is grown, so the padding counts once between neighbours. A gap of
        // exactly 2 pixels passes and a gap of 1 fails.
        const Rect grown{other.x0 - options.padding, other.y0 - options.padding, other.x1 + options.padding,
                         other.y1 + options.padding};
        EXPECT_FALSE(r.Overlaps(grown)) << names[at.picture] << " comes closer than the padding";
      }
      framed.push_back(r);
    }
  }
  for (size_t i = 0; i < sizes.size(); ++i) EXPECT_NE(placedOn[i], -1) << names[i] << " was left out";
}

// The 100 pixel picture needs 100 + 4 + 2 = 106 pixels each way. That rules out 64x64, 128x64 and
// 64x128, and 128x128 is the next shape.
TEST(PackPages, ChoosesTheSmallestPageAndRefusesAPictureNoPageHolds) {
  const PackOptions options{};
  auto pages = atlas::PackPages({{100, 100}}, {"one"}, options);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].width, 128);
  EXPECT_EQ(pages[0].height, 128);
  EXPECT_EQ(pages[0].placements[0].x, 3) << "padding, then the frame";

  try {
    // 2046 + 4 + 2 is 2052, over the limit of 2048. The picture at fault comes second, so the
    // message must use its own name and not the first one.
    atlas::PackPages({{10, 10}, {2046, 10}}, {"small", "wide"}, options);
    FAIL() << "a picture wider than a page was packed";
  } catch (const atlas::AtlasError& e) {
    EXPECT_NE(std::string(e.what()).find("wide"), std::string::npos) << e.what();
  }
}

TEST(ComposePage, FramesEachPictureWithItsOwnEdge) {
  atlas::Image picture(3, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) {
      uint8_t* p = picture.At(x, y);
      // Red tells the column (1, 11, 21) and green the row (1, 11), so a pixel copied from the
      // wrong place shows. Starting at 1 keeps them all apart from an empty pixel.
      p[0] = static_cast<uint8_t>(10 * x + 1);
      p[1] = static_cast<uint8_t>(10 * y + 1);
      p[2] = 7;
      p[3] = 255;
    }
  const PackOptions options{};
  const auto pages = atlas::PackPages({{3, 2}}, {"tiny"}, options);
  const atlas::Image page = atlas::ComposePage(pages[0], {&picture}, options);
  const auto& at = pages[0].placements[0];
  // One pixel beyond the 3x2 picture on each side, which is the whole frame. Its corner at (-1,
  // -1) must repeat pixel (0, 0).
  for (int y = -1; y <= 2; ++y)
    for (int x = -1; x <= 3; ++x) {
      const uint8_t* got = page.At(at.x + x, at.y + y);
      const uint8_t* want = picture.At(std::clamp(x, 0, 2), std::clamp(y, 0, 1));
      EXPECT_EQ(std::vector<uint8_t>(got, got + 4), std::vector<uint8_t>(want, want + 4)) << x << "," << y;
    }
  // One pixel further left than the frame, in the padding along the page's edge.
  const uint8_t* outside = page.At(at.x - 2, at.y);
  EXPECT_EQ(outside[3], 0) << "the padding stays empty";
}

TEST(BleedColour, TransparentPixelsTakeTheirNeighboursColour) {
  atlas::Image image(5, 1);
  uint8_t* drawn = image.At(0, 0);
  drawn[0] = 200, drawn[1] = 40, drawn[2] = 60, drawn[3] = 255;
  // With a reach of 2, pixels 1 and 2 take the colour and keep alpha 0, while pixel 3 stays as it
  // was.
  atlas::BleedColour(image, 2);
  for (int x = 1; x <= 2; ++x) {
    const uint8_t* p = image.At(x, 0);
    EXPECT_EQ(p[0], 200) << x;
    EXPECT_EQ(p[1], 40) << x;
    EXPECT_EQ(p[3], 0) << "still transparent";
  }
  EXPECT_EQ(image.At(3, 0)[0], 0) << "beyond the reach";
}

}  // namespace

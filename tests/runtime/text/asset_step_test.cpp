// What the build's asset step left in the assets folder: the sample atlas's page and JSON with
// every picture at its world size, settings, variants and aliases, packed apart with extruded
// edges; and the three fonts under their stable names.
#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// Answers an empty path when the variable is unset, which SetUp turns into a failure.
fs::path Assets() {
  const char* assets = std::getenv("PEBBLO_ASSETS");
  return assets ? fs::path(assets) : fs::path();
}

class SampleAtlas : public testing::Test {
 protected:
  // A failed ASSERT here keeps the test body from running, so the tests can use the JSON and the
  // page without checking them. TearDown still runs, and SDL_FreeSurface accepts the null page.
  void SetUp() override {
    ASSERT_FALSE(Assets().empty()) << "ctest sets PEBBLO_ASSETS";
    std::ifstream in(Assets() / "atlases" / "sample.json");
    ASSERT_TRUE(in) << "the asset step wrote atlases/sample.json";
    json_ = nlohmann::json::parse(in);
    SDL_Surface* loaded = IMG_Load((Assets() / "atlases" / json_["page"].get<std::string>()).c_str());
    ASSERT_NE(loaded, nullptr) << "and its page";
    page_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
  }
  void TearDown() override { SDL_FreeSurface(page_); }

  uint32_t Pixel(int x, int y) const {
    // The pitch counts bytes and can be larger than 4 * width, so the offset is worked out in
    // bytes before the cast.
    return *reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(page_->pixels) + y * page_->pitch +
                                              x * 4);
  }
  // RGBA32 stores the bytes in the order R, G, B, A, so on a little-endian machine alpha is the
  // top byte: 1, 2, 3, 255 reads as 0xFF030201.
  uint8_t Alpha(int x, int y) const { return static_cast<uint8_t>(Pixel(x, y) >> 24); }

  nlohmann::json json_;
  SDL_Surface* page_ = nullptr;
};

TEST_F(SampleAtlas, HoldsEveryPictureAtItsWorldSizeWithItsSettings) {
  EXPECT_EQ(json_["page"], "sample.png");
  const float ppu = json_["pixelsPerUnit"].get<float>();
  EXPECT_EQ(ppu, 128);
  // A power of two shares no bit with the number below it: 512 & 511 is 0, but 384 & 383 is 256.
  EXPECT_EQ(page_->w & (page_->w - 1), 0) << "pages are powers of two";
  EXPECT_EQ(page_->h & (page_->h - 1), 0);
  const auto& sprites = json_["sprites"];

  // The drawing is 130 SVG pixels, 1.3 units, in six colours; it is only its variants.
  EXPECT_FALSE(sprites.contains("swatch"));
  for (const char* colour : {"red", "yellow", "green", "blue", "purple", "orange"}) {
    const auto& s = sprites[std::string("swatch_") + colour];
    SCOPED_TRACE(colour);
    // 1.3 units are 166.4 pixels at 128 per unit. The tolerance of one pixel accepts 166 or 167
    // and refuses 165 and 168.
    EXPECT_NEAR(s["w"].get<float>() / ppu, 1.3f, 1 / ppu);
    EXPECT_NEAR(s["h"].get<float>() / ppu, 1.3f, 1 / ppu);
    // Blue alone has its pivot in the middle; the other colours share 0.4.
    EXPECT_EQ(s["pivot"], nlohmann::json({0.5, std::string(colour) == "blue" ? 0.5 : 0.4}));
    EXPECT_EQ(Alpha(s["x"].get<int>() + s["w"].get<int>() / 2, s["y"].get<int>() + s["h"].get<int>() / 2),
              255);
  }
  // Both offsets start at the picture's own corner, so the same spot of the drawing is compared.
  EXPECT_NE(Pixel(sprites["swatch_red"]["x"].get<int>() + 80, sprites["swatch_red"]["y"].get<int>() + 90),
            Pixel(sprites["swatch_blue"]["x"].get<int>() + 80, sprites["swatch_blue"]["y"].get<int>() + 90))
      << "each style colours it differently";

  const auto& panel = sprites["panel"];
  EXPECT_NEAR(panel["w"].get<float>() / ppu, 1.2f, 1 / ppu);
  // 36 * 1.28 is 46.08, stored as a whole 46.
  EXPECT_EQ(panel["border"], nlohmann::json({46, 46, 46, 46})) << "36 SVG pixels at 1.28";
  EXPECT_EQ(sprites["swatch_default"], nlohmann::json({{"alias", "swatch_red"}}));
  // Six swatches, the panel and the alias.
  EXPECT_EQ(sprites.size(), 8u);
}

TEST_F(SampleAtlas, KeepsPicturesApartWithEdgesThatRepeatTheirOwnPixels) {
  struct Rect {
    std::string name;
    int x, y, w, h;
  };
  std::vector<Rect> rects;
  for (const auto& [name, s] : json_["sprites"].items())
    if (!s.contains("alias")) rects.push_back({name, s["x"], s["y"], s["w"], s["h"]});
  for (size_t i = 0; i < rects.size(); ++i) {
    const Rect& r = rects[i];
    SCOPED_TRACE(r.name);
    // The margin of 3 also keeps the pixel reads below, which go up to 2 pixels outside the frame,
    // within the page.
    ASSERT_GE(r.x, 3);
    ASSERT_GE(r.y, 3);
    ASSERT_LE(r.x + r.w + 3, page_->w);
    ASSERT_LE(r.y + r.h + 3, page_->h);
    for (size_t j = 0; j < i; ++j) {
      const Rect& o = rects[j];
      // A gap of 4 pixels on any one side is enough. A frame at x 3 with width 166 lets its right
      // neighbour start at 173 but not at 172.
      const bool apart =
          r.x + r.w + 4 <= o.x || o.x + o.w + 4 <= r.x || r.y + r.h + 4 <= o.y || o.y + o.h + 4 <= r.y;
      EXPECT_TRUE(apart) << "too close to " << o.name;
    }
    for (int y = r.y; y < r.y + r.h; ++y) {
      // The pixel just outside repeats the edge, so that smooth scaling blends a picture's border
      // with its own colour.
      ASSERT_EQ(Pixel(r.x - 1, y), Pixel(r.x, y)) << "left edge, row " << y;
      ASSERT_EQ(Pixel(r.x + r.w, y), Pixel(r.x + r.w - 1, y)) << "right edge, row " << y;
    }
    for (int x = r.x; x < r.x + r.w; ++x) {
      ASSERT_EQ(Pixel(x, r.y - 1), Pixel(x, r.y)) << "top edge, column " << x;
      ASSERT_EQ(Pixel(x, r.y + r.h), Pixel(x, r.y + r.h - 1)) << "bottom edge, column " << x;
    }
    // The repeated edge is one pixel wide; the second pixel out must be transparent.
    EXPECT_EQ(Alpha(r.x - 2, r.y + r.h / 2), 0) << "padding beyond the frame";
  }
}

TEST(AssetFonts, AreCopiedUnderStableNames) {
  for (const char* name : {"main.ttf", "thai.otf", "korean.ttf"}) {
    const fs::path path = Assets() / "fonts" / name;
    EXPECT_TRUE(fs::exists(path)) << path;
    // file_size throws for a missing file, so 0 stands in and the loop goes on to the next font.
    EXPECT_GT(fs::exists(path) ? fs::file_size(path) : 0, 10000u) << path;
  }
}

}  // namespace

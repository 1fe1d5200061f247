// The sprite step end to end, with the real rsvg-convert: drawing, variants, aliases, the
// errors that stop a build, and that nothing is drawn twice or left half written.
#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>
#include <unistd.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "atlas_config.h"
#include "build_atlas.h"
#include "files.h"
#include "raster.h"

namespace {

namespace fs = std::filesystem;

// An SVG with one grey rectangle that fills it. The grey is a presentation attribute, so a
// stylesheet rule for the class overrides it; without a style the pixels come out as 128, 128,
// 128.
std::string Square(int size, const std::string& cls = "part") {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(size) + "\" height=\"" +
         std::to_string(size) + "\"><rect class=\"" + cls +
         "\" width=\"100%\" height=\"100%\" fill=\"#808080\"/></svg>";
}

// Gives each test its own tree with sources, stylesheets, cache and output. A test writes its
// sources, calls `Draw` for each SVG and then `Pack`, in that order, since packing works on the
// pictures that drawing left in the cache.
class AtlasFolder : public testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests that run side by side out of each other's
    // folders.
    root_ = fs::temp_directory_path() / ("atlas-test-" + std::to_string(getpid()) + "-" +
                                         testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(Folder());
    // `cache` and `out` are not made here, so the code under test meets them missing.
    fs::create_directories(root_ / "styles");
    IMG_Init(IMG_INIT_PNG);
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path Folder() const { return root_ / "art" / "board"; }
  fs::path Cache() const { return root_ / "cache"; }
  fs::path Out() const { return root_ / "out"; }
  // Replaces a file that exists, which lets a test change a source half way. The stream is a
  // temporary, so the text is flushed and closed before the next statement runs.
  void Write(const fs::path& path, const std::string& text) const {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }
  void Draw(const std::string& drawing) const {
    atlas::Rasterise({Folder() / (drawing + ".svg"), root_ / "styles", Cache(), "rsvg-convert"});
  }
  // Passes on the number that `BuildAtlas` returns, which the tests compare with the number of
  // pages.
  int Pack(int maxSize = 2048) const {
    atlas::AtlasJob job{Folder(), Cache(), Out(), {}};
    job.pack.maxSize = maxSize;
    return atlas::BuildAtlas(job);
  }
  nlohmann::json Json(const std::string& page = "board") const {
    return nlohmann::json::parse(atlas::ReadFile(Out() / (page + ".json")));
  }
  // Empty when `f` throws nothing, so a search for the expected text then fails. An exception of
  // another type is not caught and fails the test.
  static std::string ErrorOf(const std::function<void()>& f) {
    try {
      f();
    } catch (const atlas::AtlasError& e) {
      return e.what();
    }
    return "";
  }

  fs::path root_;
};

// A scale of 200 doubles these drawings: 130 SVG pixels become 260, 50 become 100, and a border of
// 10 becomes 20.
TEST_F(AtlasFolder, DrawsVariantsAtTheAtlasScaleAndResolvesAliases) {
  Write(Folder() / "gem.svg", Square(130));
  Write(Folder() / "plain.svg", Square(50));
  Write(root_ / "styles" / "red.css", ".part { fill: #ff0000; }");
  Write(root_ / "styles" / "blue.css", ".part { fill: #0000ff; }");
  // `gem_any` comes before the alias it points at, so resolving must not depend on the order in
  // the file. The pivot is set on `gem` alone and the border on `gem_blue` alone, which shows both
  // levels of settings.
  Write(Folder() / "atlas.yaml",
        "pixelsPerUnit: 200\n"
        "variants: { gem: [red, blue] }\n"
        "sprites:\n  gem: { pivot: [0.5, 0.25] }\n  gem_blue: { border: [10, 0, 10, 0] }\n"
        "aliases: { gem_any: gem_first, gem_first: gem_red }\n");
  Draw("gem");
  Draw("plain");
  ASSERT_EQ(Pack(), 1);

  const auto j = Json();
  EXPECT_EQ(j["page"], "board.png");
  EXPECT_EQ(j["pixelsPerUnit"], 200);
  const auto& s = j["sprites"];
  EXPECT_FALSE(s.contains("gem")) << "a drawing with variants is only its variants";
  EXPECT_EQ(s["gem_red"]["w"], 260) << "130 SVG pixels are 1.3 units, at 200 a unit";
  EXPECT_EQ(s["plain"]["h"], 100);
  EXPECT_EQ(s["gem_red"]["pivot"], nlohmann::json({0.5, 0.25}))
      << "the drawing's settings reach its variants";
  EXPECT_EQ(s["gem_blue"]["border"], nlohmann::json({20, 0, 20, 0})) << "in page pixels";
  EXPECT_EQ(s["gem_any"], nlohmann::json({{"alias", "gem_red"}})) << "chains end at the picture";
  EXPECT_EQ(s["gem_first"], nlohmann::json({{"alias", "gem_red"}}));

  SDL_Surface* page = IMG_Load((Out() / "board.png").c_str());
  ASSERT_NE(page, nullptr);
  // Fixes the byte order to red, green, blue, alpha, whatever format the PNG was loaded in.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(page, SDL_PIXELFORMAT_RGBA32, 0);
  auto pixel = [&](const nlohmann::json& sprite) {
    // Half way across and five rows down lies well inside each square, away from its edges. Rows
    // are stepped by `pitch`, as a surface may pad them.
    const int x = sprite["x"].get<int>() + sprite["w"].get<int>() / 2, y = sprite["y"].get<int>() + 5;
    const uint8_t* p = static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
    return std::vector<int>{p[0], p[1], p[2], p[3]};
  };
  EXPECT_EQ(pixel(s["gem_red"]), (std::vector<int>{255, 0, 0, 255})) << "the style's colour";
  EXPECT_EQ(pixel(s["gem_blue"]), (std::vector<int>{0, 0, 255, 255}));
  EXPECT_EQ(pixel(s["plain"]), (std::vector<int>{128, 128, 128, 255})) << "drawn as it is";
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(page);
}

TEST_F(AtlasFolder, DrawsAgainOnlyWhenTheSourcesChange) {
  Write(Folder() / "gem.svg", Square(20));
  Draw("gem");
  const fs::path picture = Cache() / "gem.png";
  const auto drawnAt = fs::last_write_time(picture);
  const auto manifestAt = fs::last_write_time(atlas::ManifestPath(Cache(), "gem"));
  // The time set back by an hour serves as a mark: if it is still there after `Draw`, the picture
  // was not written again.
  fs::last_write_time(picture, drawnAt - std::chrono::hours(1));

  // A pivot is not part of the key that `Rasterise` computes, and the scale stays the same, so the
  // key does too.
  Write(Folder() / "atlas.yaml", "sprites: { gem: { pivot: [0, 0] } }\n");
  Draw("gem");
  EXPECT_EQ(fs::last_write_time(picture), drawnAt - std::chrono::hours(1))
      << "a settings change draws nothing";
  // Equal times are accepted, because two writes in quick succession can get the same time stamp.
  EXPECT_GE(fs::last_write_time(atlas::ManifestPath(Cache(), "gem")), manifestAt)
      << "but the step is marked done";

  Write(Folder() / "gem.svg", Square(30));
  Draw("gem");
  EXPECT_GT(fs::last_write_time(picture), drawnAt - std::chrono::hours(1)) << "a changed SVG is drawn again";
  Pack();
  // With no `pixelsPerUnit` in the atlas file, one SVG pixel becomes one page pixel.
  EXPECT_EQ(Json()["sprites"]["gem"]["w"], 30);
}

TEST_F(AtlasFolder, AFailedDrawingNamesTheSvgAndLeavesNothingBehind) {
  // The text breaks off inside a tag, so it is not well-formed XML and rsvg-convert has to refuse
  // it.
  Write(Folder() / "broken.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect");
  const std::string error = ErrorOf([&] { Draw("broken"); });
  EXPECT_NE(error.find("broken.svg"), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
  std::vector<fs::path> left;
  // The cache folder may not exist at all after a failure. If it does, it may hold neither a
  // picture, a temporary file nor a manifest.
  if (fs::exists(Cache()))
    for (const auto& e : fs::directory_iterator(Cache())) left.push_back(e.path());
  EXPECT_TRUE(left.empty()) << "left " << (left.empty() ? "" : left[0].string());

  Write(Folder() / "gem.svg", Square(20));
  // The stylesheet is looked up before anything is drawn, so this error comes from `Rasterise`
  // itself and names the absent file.
  Write(Folder() / "atlas.yaml", "variants: { gem: [missing] }\n");
  EXPECT_NE(ErrorOf([&] { Draw("gem"); }).find("missing.css"), std::string::npos);
}

// `gem` is drawn once, before there is an atlas file; after that each case replaces only
// `atlas.yaml` and packs again.
TEST_F(AtlasFolder, RefusesWhatTheAtlasFileGetsWrong) {
  Write(Folder() / "gem.svg", Square(20));
  Draw("gem");
  struct Case {
    std::string yaml, expected;
  };
  const Case cases[] = {
      {"pixelsPerUnit: 100\nsprite: {}\n", "atlas.yaml:2: unknown key 'sprite'"},
      {"pixelsPerUnit: -4\n", "atlas.yaml:1: pixelsPerUnit must lie in"},
      {"sprites:\n  gem: { pivot: [0.5] }\n", "atlas.yaml:2: pivot needs 2 numbers"},
      {"sprites:\n  gem: { scale: 2 }\n", "unknown sprite setting 'scale'"},
      {"sprites: { ghost: { pivot: [0, 0] } }\n", "settings for 'ghost', which is no sprite"},
      {"aliases: { gem: gem }\n", "alias 'gem' has the name of a sprite"},
      {"aliases: { other: nothing }\n", "alias 'other' points at 'nothing'"},
      {"aliases: { a: b, b: a }\n", "goes round in a circle"},
      {"aliases: { \"Big Name\": gem }\n", "may hold only letters, digits and _"},
      {"variants: { ghost: [red] }\n", "variants of 'ghost', which has no SVG"},
  };
  for (const Case& c : cases) {
    Write(Folder() / "atlas.yaml", c.yaml);
    const std::string error = ErrorOf([&] { Pack(); });
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.yaml << " gave: " << error;
  }
  EXPECT_FALSE(fs::exists(Out() / "board.json")) << "a refused atlas writes nothing";

  // With both forms present the atlas is refused rather than one of them being preferred.
  Write(Folder() / "atlas.json", "{}");
  EXPECT_NE(ErrorOf([&] { Pack(); }).find("both atlas.yaml and atlas.json"), std::string::npos);
  fs::remove(Folder() / "atlas.yaml");
  Write(Folder() / "atlas.json", "{\"pixelsPerUnit\": 50, \"aliases\": {\"shine\": \"gem\"}}");
  // A scale of 50 changes the zoom and with it the key, so the 20 pixel square is drawn again, now
  // 10 pixels wide.
  Draw("gem");
  Pack();
  EXPECT_EQ(Json()["sprites"]["gem"]["w"], 10) << "the JSON form reads the same";
  EXPECT_EQ(Json()["sprites"]["shine"]["alias"], "gem");
}

// Two 200 pixel squares cannot share a 256 pixel page, so three drawings need three pages. The
// second `Pack` uses the default limit of 2048, where all three fit on one, and the files of the
// other two pages must go.
TEST_F(AtlasFolder, SpillsOntoMorePagesAndRemovesPagesNoLongerNeeded) {
  for (const char* name : {"a", "b", "c"}) {
    Write(Folder() / (std::string(name) + ".svg"), Square(200));
    Draw(name);
  }
  Write(Folder() / "atlas.yaml", "aliases: { c_too: c }\n");
  ASSERT_EQ(Pack(256), 3);
  for (const char* page : {"board", "board-2", "board-3"}) {
    EXPECT_TRUE(fs::exists(Out() / (std::string(page) + ".png"))) << page;
    EXPECT_EQ(Json(page)["page"], std::string(page) + ".png");
  }
  // The first page whose JSON lists the sprite, or an empty string if none does.
  const auto pageOf = [&](const std::string& sprite) {
    for (const char* page : {"board", "board-2", "board-3"})
      if (Json(page)["sprites"].contains(sprite)) return std::string(page);
    return std::string();
  };
  EXPECT_EQ(pageOf("c_too"), pageOf("c")) << "an alias sits with its picture";

  ASSERT_EQ(Pack(), 1);
  EXPECT_FALSE(fs::exists(Out() / "board-2.json"));
  EXPECT_FALSE(fs::exists(Out() / "board-3.png"));
  // Three pictures and one alias.
  EXPECT_EQ(Json()["sprites"].size(), 4u);
}

}  // namespace

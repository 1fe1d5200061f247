// Atlases: what a loaded sprite answers, headless or not, and how a broken atlas is reported.
#include <SDL.h>
#include <gtest/gtest.h>

#include "runtime/draw/sprite_frame.h"
#include "runtime/draw/test_atlas.h"
#include "runtime/draw/texture.h"
#include "support/expect_errors.h"

namespace {

TEST(Sprites, HeadlessAnswersSizesBordersAndUvsWithoutTouchingVideo) {
  test::TestAtlas atlas;
  atlas.Load(true);
  const rt::SpriteFrame* panel = rt::Sprites::Find("panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->texture);
  EXPECT_EQ(panel->atlas, "cells");
  EXPECT_EQ(panel->Size(), glm::vec2(1, 1));
  // The order is left, bottom, right, top, in pixels, just as the atlas file lists it.
  EXPECT_EQ(panel->border, glm::vec4(4, 2, 6, 8));
  // The picture is at x 16 with width 16 and height 16 on a 64 x 32 page, so u runs from 16/64 to
  // 32/64 and v from 0 to 16/32.
  EXPECT_EQ(panel->uvMin, glm::vec2(0.25f, 0));
  EXPECT_EQ(panel->uvMax, glm::vec2(0.5f, 0.5f));
  EXPECT_EQ(rt::Sprites::Find("corner")->pivot, glm::vec2(0, 0));
  EXPECT_EQ(rt::Sprites::Find("tile")->Size(), glm::vec2(0.5f, 0.5f));
  // An alias shows the same picture under its own name.
  const rt::SpriteFrame* again = rt::Sprites::Find("red_again");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->name, "red_again");
  EXPECT_EQ(again->uvMax, rt::Sprites::Find("red")->uvMax);
  // The names come back sorted, and an alias counts as a name of its own.
  EXPECT_EQ(rt::Sprites::Names(),
            (std::vector<std::string>{"blue", "corner", "panel", "red", "red_again", "tile"}));
  // SDL answers with the subsystems that are running, so this also needs every earlier test in the
  // same process to have shut video down.
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

TEST(Sprites, HeadlessTexturesKeepTheirSizes) {
  test::TestAtlas atlas;
  // The atlas is not loaded here: the fixture's constructor has already written the page to disk,
  // and the texture store is used on its own.
  rt::TextureId loaded = rt::Textures::Load(atlas.Folder() + "/cells.png");
  EXPECT_EQ(rt::Textures::Size(loaded), glm::ivec2(64, 32));
  rt::TextureId made = rt::Textures::Create(30, 20, {}, true);
  EXPECT_EQ(rt::Textures::Size(made), glm::ivec2(30, 20));
  // A headless render target knows its size but has no pixels to read back.
  EXPECT_TRUE(rt::Textures::Read(made).empty());
  rt::Textures::Destroy(made);
  // A destroyed id still gets an answer, a size of zero.
  EXPECT_EQ(rt::Textures::Size(made), glm::ivec2(0, 0));
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

TEST(Sprites, ClearForgetsAndAddReplacesInPlace) {
  test::TestAtlas atlas;
  atlas.Load(true);
  uint64_t generation = rt::Sprites::Generation();
  rt::SpriteFrame f;
  f.name = "red";
  f.pixelSize = {32, 32};
  const rt::SpriteFrame* before = rt::Sprites::Find("red");
  // Add must write into the frame already stored under this name, because renderers hold pointers
  // to it. A new frame would leave them showing the old picture.
  EXPECT_EQ(rt::Sprites::Add(f), before);  // renderers holding it see the new picture
  // The frame does not set its pixels per unit, so the default applies: 32 pixels at 100 a unit
  // are 0.32.
  EXPECT_EQ(before->Size(), glm::vec2(0.32f, 0.32f));
  rt::Sprites::Clear();
  EXPECT_EQ(rt::Sprites::Find("red"), nullptr);
  // This compares the counter across both the replacement and the clearing, so it does not tell
  // which of them raised it.
  EXPECT_GT(rt::Sprites::Generation(), generation);
}

// One faulty atlas: a label for the trace, the text of the file and a fragment its error must
// contain.
struct BrokenAtlas {
  const char* what;
  const char* json;
  const char* mentions;  // part of the error besides the file name
};

TEST(Sprites, BrokenAtlasesNameTheFileAndThePlace) {
  const BrokenAtlas cases[] = {
      {"bad JSON", "{ \"page\": \"cells.png\",\n  \"sprites\": { oops } }", "broken.json:2: not valid JSON"},
      {"no page", "{ \"sprites\": {} }", "\"page\" must name"},
      {"missing page file", "{ \"page\": \"nowhere.png\", \"sprites\": {} }", "nowhere.png cannot be opened"},
      {"no w", "{ \"page\": \"cells.png\", \"sprites\": {\n \"a\": { \"x\": 0, \"y\": 0, \"h\": 4 } } }",
       "broken.json:2: sprite a: w must be"},
      {"outside the page",
       "{ \"page\": \"cells.png\", \"sprites\": {\n\n \"big\": { \"x\": 60, \"y\": 0, \"w\": 8, \"h\": 8 } } "
       "}",
       "broken.json:3: sprite big: the rectangle 60,0 8x8 leaves the 64x32 page"},
      {"wide border",
       "{ \"page\": \"cells.png\", \"sprites\": { \"b\": { \"x\": 0, \"y\": 0, \"w\": 8, \"h\": 8, "
       "\"border\": [5, 0, 5, "
       "0] } } }",
       "sprite b: the border is wider than the picture"},
      {"alias to nothing", "{ \"page\": \"cells.png\", \"sprites\": {\n \"c\": { \"alias\": \"ghost\" } } }",
       "broken.json:2: sprite c is an alias of ghost, which is no sprite"},
      {"alias cycle",
       "{ \"page\": \"cells.png\", \"sprites\": { \"d\": { \"alias\": \"e\" }, \"e\": { \"alias\": \"d\" } } "
       "}",
       "sprite d is an alias of e"},
      {"bad pixels per unit", "{ \"page\": \"cells.png\", \"pixelsPerUnit\": 0, \"sprites\": {} }",
       "pixelsPerUnit must be"},
  };
  test::TestAtlas atlas;
  for (const BrokenAtlas& c : cases) {
    SCOPED_TRACE(c.what);
    // The registry is global, so it is emptied before each case. Otherwise a sprite left by one
    // case could clash with a name in the next or satisfy its alias.
    rt::Sprites::Clear();
    std::string path = atlas.Write("broken.json", c.json);
    test::ExpectErrors errors;
    EXPECT_FALSE(rt::Sprites::LoadAtlas(path, true));
    // This guards the calls to front() in the messages below, which need at least one error.
    ASSERT_FALSE(errors.Errors().empty());
    EXPECT_TRUE(errors.Saw(path)) << errors.Errors().front();
    EXPECT_TRUE(errors.Saw(c.mentions)) << errors.Errors().front();
  }
}

TEST(Sprites, ASpriteInTwoAtlasesIsAnErrorAndTheFirstStays) {
  test::TestAtlas atlas;
  atlas.Load(true);
  std::string path = atlas.Write("copy.json", R"({ "page": "others.png", "sprites": {
    "red": { "x": 0, "y": 0, "w": 4, "h": 4 } } })");
  test::ExpectErrors errors;
  EXPECT_FALSE(rt::Sprites::LoadAtlas(path, true));
  EXPECT_TRUE(errors.Saw("copy.json:2: sprite red is also in atlas cells"));
  EXPECT_EQ(rt::Sprites::Find("red")->atlas, "cells");
}

TEST(Sprites, LoadAtlasesReadsAFolderAndResolvesAliasesAcrossAtlases) {
  test::TestAtlas atlas;
  atlas.Write("zz_links.json", R"({ "page": "others.png", "sprites": { "link": { "alias": "red" } } })");
  rt::Sprites::Clear();
  // Five sprites from cells, one from others and the link make seven. The link's own file has no
  // red, so its alias can only be resolved by looking beyond that atlas.
  EXPECT_EQ(rt::Sprites::LoadAtlases(atlas.Folder(), true), 7u);
  EXPECT_EQ(rt::Sprites::Find("link")->uvMin, rt::Sprites::Find("red")->uvMin);
  test::ExpectErrors errors;
  rt::Sprites::LoadAtlases(atlas.Folder() + "/missing", true);
  EXPECT_TRUE(errors.Saw("atlas folder"));
}

}  // namespace

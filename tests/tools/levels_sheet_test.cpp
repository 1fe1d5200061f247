// Contact sheets: a page of boards drawn by the play screen, its boards in their places, and a
// page with a missing level left unwritten.
#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "expect_errors.h"
#include "levels_sheet.h"

namespace {

namespace fs = std::filesystem;
using namespace tool::sheet;

struct Folder {
  fs::path path = fs::temp_directory_path() / fmt::format("pebblo-sheet-{}", getpid());
  Folder() { fs::create_directories(path); }
  ~Folder() { fs::remove_all(path); }
};

/// The colours in a part of a picture.
size_t Colours(SDL_Surface* rgba, int x0, int y0, int x1, int y1) {
  std::set<uint32_t> seen;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      seen.insert(*reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgba->pixels) +
                                                     y * rgba->pitch + x * 4));
  return seen.size();
}

TEST(LevelsSheet, APageHoldsEachBoardInItsPlaceAndNothingBeyond) {
  Folder folder;
  const Layout layout{2, 1};
  const fs::path file = PageFile(folder.path, 4, 5);
  EXPECT_EQ(file.filename(), "levels-004-005.png");
  ASSERT_TRUE(DrawPage(4, 5, layout, file));
  SDL_Surface* read = IMG_Load(file.c_str());
  ASSERT_NE(read, nullptr) << IMG_GetError();
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(read);
  ASSERT_NE(rgba, nullptr);
  EXPECT_EQ(rgba->w, PageWidth(layout));
  EXPECT_EQ(rgba->h, PageHeight(layout));
  // Each half holds a drawn board, many colours; the gap between them is the page's ground.
  const int half = rgba->w / 2;
  EXPECT_GT(Colours(rgba, 8, 8, half - 8, rgba->h - 8), 40u);
  EXPECT_GT(Colours(rgba, half + 8, 8, rgba->w - 8, rgba->h - 8), 40u);
  EXPECT_EQ(Colours(rgba, 0, 0, rgba->w, 3), 1u) << "the top margin is plain";
  SDL_FreeSurface(rgba);
}

TEST(LevelsSheet, APageWithAMissingLevelIsNotWritten) {
  Folder folder;
  const fs::path file = PageFile(folder.path, 100000, 100000);
  test::ExpectErrors errors;
  EXPECT_FALSE(DrawPage(100000, 100000, Layout{1, 1}, file));
  EXPECT_TRUE(errors.Saw("no level 100000"));
  EXPECT_FALSE(fs::exists(file));
  EXPECT_TRUE(fs::is_empty(folder.path)) << "no part of it is left";
}

}  // namespace

/*
 * Builds a throwaway folder with two small atlases, painting the pages from plain blocks of colour
 * and writing the JSON beside them. Constructing the object only writes files; Load registers
 * their sprites, and Write lets a test add a file or overwrite one. The sprite registry is global,
 * so Load empties it first and the destructor empties it again before removing the folder.
 */
#include "runtime/draw/test_atlas.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <vector>

#include "runtime/draw/png_file.h"
#include "runtime/draw/sprite_frame.h"

namespace test {
namespace {

// A filled rectangle in page pixels, with its colour packed as 0xRRGGBBAA.
struct Block {
  int x, y, w, h;
  uint32_t rgba;
};

// Pixels outside the blocks stay transparent. Blocks must lie within the page, as their
// coordinates index the buffer directly.
void Page(const std::string& path, int w, int h, const std::vector<Block>& blocks) {
  std::vector<uint8_t> px(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
  for (const Block& b : blocks)
    for (int y = b.y; y < b.y + b.h; ++y)
      for (int x = b.x; x < b.x + b.w; ++x)
        for (int k = 0; k < 4; ++k)
          px[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4 +
             static_cast<size_t>(k)] = static_cast<uint8_t>(b.rgba >> (24 - 8 * k));
  ASSERT_TRUE(rt::SavePng(path, w, h, px));
}

}  // namespace

TestAtlas::TestAtlas() {
  // The process id separates processes, and this counter separates objects within one.
  static std::atomic<int> serial{0};
  dir_ = std::filesystem::temp_directory_path() /
         ("pebblo-test-atlas-" + std::to_string(getpid()) + "-" + std::to_string(serial++));
  std::filesystem::create_directories(dir_);
  Page((dir_ / "cells.png").string(), 64, 32,
       {{0, 0, 16, 16, 0xff0000ff},
        {16, 0, 16, 16, 0x00ff00ff},
        {32, 0, 8, 8, 0x0000ffff},
        {40, 0, 8, 16, 0xffffffff}});
  Write("cells.json", R"({ "page": "cells.png", "pixelsPerUnit": 16, "sprites": {
  "red": { "x": 0, "y": 0, "w": 16, "h": 16 },
  "panel": { "x": 16, "y": 0, "w": 16, "h": 16, "border": [4, 2, 6, 8] },
  "tile": { "x": 32, "y": 0, "w": 8, "h": 8 },
  "corner": { "x": 40, "y": 0, "w": 8, "h": 16, "pivot": [0, 0] },
  "red_again": { "alias": "red" }
} })");
  Page((dir_ / "others.png").string(), 16, 16, {{0, 0, 16, 16, 0x0000ffff}});
  Write("others.json", R"({ "page": "others.png", "pixelsPerUnit": 16, "sprites": {
  "blue": { "x": 0, "y": 0, "w": 16, "h": 16 } } })");
}

TestAtlas::~TestAtlas() {
  rt::Sprites::Clear();
  std::error_code ec;
  // The overload with an error code does not throw on a failed removal, which in a destructor
  // would end the program.
  std::filesystem::remove_all(dir_, ec);
}

void TestAtlas::Load(bool headless) const {
  rt::Sprites::Clear();
  // A failed assertion returns from Load only, so the calling test carries on.
  ASSERT_TRUE(rt::Sprites::LoadAtlas((dir_ / "cells.json").string(), headless));
  ASSERT_TRUE(rt::Sprites::LoadAtlas((dir_ / "others.json").string(), headless));
}

std::string TestAtlas::Write(const std::string& name, const std::string& text) const {
  std::string path = (dir_ / name).string();
  std::ofstream(path) << text;
  return path;
}

}  // namespace test

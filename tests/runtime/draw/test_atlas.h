#pragma once
/// Small atlases written by the test itself: solid-colour pictures with known rectangles, so a
/// test can check sizes, texture coordinates and drawn colours exactly.
///
/// "cells" (64 x 32 page, 16 pixels a unit):
///   red    0,0  16x16            solid red, 1 x 1 unit
///   panel  16,0 16x16 border l4 b2 r6 t8   solid green
///   tile   32,0 8x8              solid blue, half a unit
///   corner 40,0 8x16 pivot 0,0   solid white
///   red_again: alias of red
/// "others" (16 x 16 page): blue 0,0 16x16 solid blue.
#include <filesystem>
#include <string>

namespace test {

class TestAtlas {
 public:
  TestAtlas();
  ~TestAtlas();
  TestAtlas(const TestAtlas&) = delete;
  TestAtlas& operator=(const TestAtlas&) = delete;

  /// Loads both atlases (headless: sizes only) and fails the test on any error.
  void Load(bool headless) const;
  std::string Folder() const { return dir_.string(); }
  /// Writes a file into the folder (for atlases a test breaks on purpose); answers its path.
  std::string Write(const std::string& name, const std::string& text) const;

 private:
  std::filesystem::path dir_;
};

}  // namespace test

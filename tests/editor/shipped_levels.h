#pragma once
// The folder of the shipped level files in the source tree, for the tests that read them all.
#include <cstdlib>
#include <filesystem>

namespace test {

inline std::filesystem::path ShippedLevels() {
  std::filesystem::path file(__FILE__);
  // The compiler names a source by its path from the build folder, whose "assets" the tests are given.
  if (file.is_relative())
    if (const char* assets = std::getenv("PEBBLO_ASSETS"))
      file = std::filesystem::path(assets).parent_path() / file;
  return file.parent_path().parent_path().parent_path() / "assets" / "Data" / "text" / "MASTER" / "split";
}

}  // namespace test

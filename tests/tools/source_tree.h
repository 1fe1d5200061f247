#pragma once
// The source tree, for the tool tests that read the shipped plans and level files.
#include <filesystem>

#include "runtime/assets/resources.h"

namespace test {

inline std::filesystem::path SourceTree() {
  // The compiler names this file relative to the build folder, which holds the assets folder.
  std::filesystem::path here(__FILE__);
  if (here.is_relative()) here = std::filesystem::absolute(rt::Resources::Root().parent_path() / here);
  return here.parent_path().parent_path().parent_path();
}

inline std::filesystem::path ShippedLevelFolder() {
  return SourceTree() / "assets" / "Data" / "text" / "MASTER" / "split";
}

}  // namespace test

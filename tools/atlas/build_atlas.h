#pragma once
/// The second half of the asset step: packs an atlas folder's drawn pictures into pages and
/// writes, for each page, `<atlas>.png` and `<atlas>.json` (further pages `<atlas>-2.png`, ...)
/// in the format that the game's sprite loader reads (see runtime/draw/sprite_frame.h).
///
/// Everything that the atlas file names is checked here: variants and settings of drawings that
/// do not exist, aliases that shadow a picture, point nowhere or in a circle. Each is an
/// `AtlasError` that names the file and line, and nothing is written.
#include <filesystem>
#include <string>

#include "pack.h"

namespace atlas {

struct AtlasJob {
  std::filesystem::path folder;    // the atlas's source folder: SVGs and its atlas file
  std::filesystem::path cacheDir;  // where `Rasterise` put its pictures
  std::filesystem::path outDir;    // the build's atlases folder
  PackOptions pack;
};

/// Answers the number of pages written.
int BuildAtlas(const AtlasJob& job);

}  // namespace atlas

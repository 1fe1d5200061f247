#pragma once
/// The first half of the asset step: draws one SVG into the build's picture cache.
///
/// A drawing becomes one PNG, or one per style when the atlas gives it variants (the style's
/// stylesheet is handed to rsvg-convert, whose rules override the drawing's presentation
/// attributes). Beside the pictures goes `<drawing>.pictures`, the list that the packer reads;
/// it also records a key of everything the pictures were drawn from, so that a drawing whose SVG,
/// stylesheets and scale are unchanged is not drawn again when only the atlas file changed.
#include <filesystem>
#include <string>

namespace atlas {

struct RasterJob {
  std::filesystem::path svg;        // as the build names it, for messages
  std::filesystem::path stylesDir;  // <style>.css files
  std::filesystem::path cacheDir;   // this atlas's folder in the picture cache
  std::string rsvg = "rsvg-convert";
};

/// Throws `AtlasError` with one line naming the SVG when it cannot be drawn.
void Rasterise(const RasterJob& job);

/// The manifest that `Rasterise` writes for a drawing.
std::filesystem::path ManifestPath(const std::filesystem::path& cacheDir, const std::string& drawing);

}  // namespace atlas

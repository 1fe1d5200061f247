#pragma once
/// What an atlas folder says about its pictures: `atlas.yaml` (or `atlas.json`) beside the SVGs.
///
///     pixelsPerUnit: 100                  # raster pixels per world unit (default 100)
///     variants:                           # one drawing, one picture per stylesheet
///       block: [red, yellow, green, blue, purple, orange]    # block_red, block_yellow, ...
///     sprites:                            # per picture; a drawing's entry covers its variants
///       panel: { border: [24, 24, 24, 24] }                  # left, bottom, right, top, SVG px
///       arrow: { pivot: [0.5, 0] }                           # fraction from the bottom-left
///     aliases:                            # a name that shows another name's picture
///       null_panel: null_piece
///
/// The folder needs no file at all: then every SVG is one sprite, centred, at 100 pixels a unit.
/// Reading fails with an `AtlasError` that names the file and line.
#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace atlas {

/// One clear line for the build log.
struct AtlasError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct SpriteSettings {
  std::optional<std::array<double, 2>> pivot;
  std::optional<std::array<double, 4>> border;  // left, bottom, right, top, in SVG pixels
};

struct AtlasConfig {
  static constexpr int kDefaultPixelsPerUnit = 100;
  /// An SVG's own size counts as this many pixels a unit: a drawing 130 wide is 1.3 units wide.
  static constexpr int kDesignPixelsPerUnit = 100;

  std::filesystem::path file;  // empty when the folder has none
  int pixelsPerUnit = kDefaultPixelsPerUnit;
  std::map<std::string, std::vector<std::string>> variants;  // drawing -> style names
  std::map<std::string, SpriteSettings> sprites;             // picture or drawing -> settings
  std::map<std::string, std::string> aliases;                // alias -> picture

  /// Raster zoom over the SVG's own size.
  double Zoom() const { return static_cast<double>(pixelsPerUnit) / kDesignPixelsPerUnit; }
  /// The settings for one picture: its own entry over its drawing's entry.
  SpriteSettings SettingsFor(const std::string& picture, const std::string& drawing) const;
};

/// Reads the folder's `atlas.yaml` or `atlas.json` (both at once is an error).
AtlasConfig ReadAtlasConfig(const std::filesystem::path& folder);

/// Names of sprites, drawings, styles and atlases: lower-case letters, digits and underscores.
bool IsValidName(const std::string& name);

/// A drawing's pictures: its own name, or `<drawing>_<style>` for each of its styles.
struct Picture {
  std::string name;
  std::string style;  // empty: drawn as it is
};
std::vector<Picture> PicturesOf(const AtlasConfig& config, const std::string& drawing);

}  // namespace atlas

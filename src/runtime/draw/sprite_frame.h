#pragma once
/// Sprites by name: the packed pictures that the asset step puts into atlases.
///
/// The asset step writes, for every atlas, a PNG page and a JSON file beside it:
///
///     { "page": "board.png", "pixelsPerUnit": 100,
///       "sprites": { "block_red": { "x": 0, "y": 0, "w": 130, "h": 130,
///                                   "pivot": [0.5, 0.5], "border": [0, 0, 0, 0] }, ... } }
///
/// x and y are the picture's top-left corner in the page, in pixels; the pivot is a fraction of
/// the picture from its bottom-left corner; the border (left, bottom, right, top, in pixels) marks
/// the parts that a sliced sprite does not stretch. A name may point at another name's picture
/// with "alias": "other_name". Headless play reads the JSON only: sizes and borders still answer.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "runtime/draw/texture.h"

namespace rt {

struct SpriteFrame {
  std::string name;
  std::string atlas;
  TextureId texture;      // no texture when headless
  glm::vec2 uvMin{0, 0};  // normalised, y down as in the page
  glm::vec2 uvMax{1, 1};
  glm::vec2 pixelSize{0, 0};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec4 border{0, 0, 0, 0};  // left, bottom, right, top, in pixels
  float pixelsPerUnit = 100;

  /// Size in world units.
  glm::vec2 Size() const { return pixelSize / pixelsPerUnit; }
};

class Sprites {
 public:
  /// Loads every atlas JSON under `folder` (and, unless headless, its page). Errors name the file.
  /// Answers the number of sprites known afterwards.
  static size_t LoadAtlases(const std::string& folder, bool headless);
  /// Loads one atlas; answers false after logging what is wrong with it.
  static bool LoadAtlas(const std::string& jsonPath, bool headless);
  /// The sprite of that name, or null. Unknown names are the caller's error to report.
  static const SpriteFrame* Find(std::string_view name);
  /// Adds a sprite made at run time (a render target shown on a sprite, a generated picture), or
  /// replaces the one of that name in place, so renderers that show it follow. Answers the sprite.
  static const SpriteFrame* Add(SpriteFrame frame);
  /// Every known name, sorted.
  static std::vector<std::string> Names();
  /// Forgets every sprite and frees the atlas pages.
  static void Clear();
  /// Grows by one with every `Clear`: a pointer from `Find` is valid while this stays the same.
  static uint64_t Generation();
};

}  // namespace rt

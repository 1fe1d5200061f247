#pragma once
/// Where the game sits in its window: the largest portrait 9:16 rectangle that fits, centred,
/// with black bars beside or above and below it. The game sees only that rectangle, so its aspect
/// is the same whatever the window's shape.
#include <optional>

#include <glm/vec2.hpp>

namespace rt {

/// A rectangle of whole pixels: the top-left corner (y down) and the size.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PixelRect&) const = default;
};

class Letterbox {
 public:
  static constexpr int kAspectWidth = 9;
  static constexpr int kAspectHeight = 16;

  /// The game area inside a drawable of that many pixels (never smaller than 1 x 1).
  static PixelRect Fit(glm::ivec2 drawable);
  /// A point of the window (in the window's own coordinates, which on a HiDPI display are
  /// fewer than its drawable pixels) as a pixel of the game area, origin top-left; nullopt in a bar.
  static std::optional<glm::vec2> ToGame(glm::vec2 windowPoint, glm::ivec2 windowSize, glm::ivec2 drawable);
};

}  // namespace rt

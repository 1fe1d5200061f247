#pragma once
/// Immediate drawing, for debug and editor overlays: shapes and sprites drawn once, over
/// everything the cameras drew, in the order they were asked for, and then forgotten.
///
/// Coordinates are game-area pixels: origin at the top-left corner, y down (the space of
/// `Camera::WorldToScreen`). Calls made while headless are dropped, so overlays cost nothing
/// there. Everything asked for between two drawn frames is drawn in the second.
#include <string_view>

#include <glm/vec2.hpp>

#include "runtime/core/color.h"
#include "runtime/draw/draw_list.h"

namespace rt {

class Immediate {
 public:
  /// A filled rectangle between two corners.
  static void Rect(glm::vec2 min, glm::vec2 max, const Color& color);
  /// The outline of a rectangle, `thickness` pixels wide, inside its corners.
  static void RectOutline(glm::vec2 min, glm::vec2 max, const Color& color, float thickness = 1);
  /// A line from `a` to `b`, `thickness` pixels wide.
  static void Line(glm::vec2 a, glm::vec2 b, const Color& color, float thickness = 1);
  /// A sprite stretched over the rectangle from `min` to `max`. An unknown name logs an error.
  static void Sprite(std::string_view name, glm::vec2 min, glm::vec2 max,
                     const Color& color = Color::White());

  /// What is waiting to be drawn (the draw pass reads it), and forgetting it.
  static const DrawList& Pending();
  static void Clear();
};

}  // namespace rt

#pragma once
/// A small software picture of what a draw list shows, for tests that look at drawn text
/// without a window: quads are sampled from the glyph atlas's pages and blended in order.
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "runtime/core/color.h"
#include "runtime/draw/draw_list.h"

namespace test {

class Canvas {
 public:
  /// `pixelsPerUnit` pixels a world unit, the world's origin at the picture's centre.
  Canvas(int width, int height, float pixelsPerUnit, const rt::Color& background);

  /// Draws every item of `list` (axis-aligned quads) in order, sampling the glyph atlas's pages.
  void Draw(const rt::DrawList& list);
  rt::Color At(int x, int y) const;
  int Width() const { return width_; }
  int Height() const { return height_; }
  /// Writes a PNG; answers false when it cannot.
  bool Save(const std::string& path) const;

 private:
  int width_, height_;
  float pixelsPerUnit_;
  std::vector<rt::Color> pixels_;
};

}  // namespace test

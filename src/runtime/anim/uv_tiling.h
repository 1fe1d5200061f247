#pragma once
/// Repeating pictures on any backend and inside an atlas.
///
/// A mesh whose UVs run past 0..1 (a dashed line along a path, a scrolled conveyor belt) wants its
/// picture repeated, but an atlas sprite is one part of a page, and the drawing backend does not
/// wrap textures. So each triangle is cut where its UVs cross whole numbers: every piece lies in
/// one tile, its UVs are brought back into 0..1 and then into the sprite's place on its page.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "runtime/draw/draw_list.h"

namespace rt {

/// Where a picture lies on its page, in normalised page coordinates.
struct UvRect {
  glm::vec2 min{0.0f, 0.0f};
  glm::vec2 max{1.0f, 1.0f};
};

/// Appends the triangle (a, b, c), cut into tiles and mapped into `rect`, to `vertices` and
/// `indices` (which index into `vertices`). A triangle that spans more tiles than a sane mesh does
/// is left out and answers false.
bool AppendTiled(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, const UvRect& rect,
                 std::vector<DrawVertex>& vertices, std::vector<uint32_t>& indices);

}  // namespace rt

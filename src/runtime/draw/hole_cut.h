#pragma once
/// Cutting rectangular holes out of triangles, for hole masks.
///
/// The cut is geometric: each triangle (or each pair of triangles that makes up a parallelogram,
/// such as a sprite's quad) is split into the convex pieces that lie outside the holes, and the
/// colour and texture coordinates are carried onto the new corners. That gives the same result on
/// the screen and in render targets, and the same pieces on every machine: a quad with a hole in
/// its middle becomes four pieces, left, right, below and above.
#include <cstdint>
#include <vector>

#include "runtime/draw/draw_list.h"

namespace rt::draw {

/// Replaces `vertices` and `indices` (a triangle list) by the parts outside every hole (world x
/// and y). Parts that touch no hole are kept as they are.
void CutHoles(std::vector<DrawVertex>& vertices, std::vector<uint32_t>& indices,
              const std::vector<ClipRect>& holes);

}  // namespace rt::draw

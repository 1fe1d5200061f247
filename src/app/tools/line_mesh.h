#pragma once
/// Flat strip meshes along paths, the geometry of the game's dashed outlines: a strip of quads
/// whose texture coordinate u runs along the path (a whole number of repeats over its length) and
/// v across it. The caller puts the mesh on a `rt::MeshRenderer` and scrolls the texture.
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "runtime/draw/bounds.h"

namespace rt {
class MeshRenderer;
struct MeshVertex;
}  // namespace rt

namespace KXCommon {

/// On which side of the path the strip lies; the path's left is its travel direction turned a
/// quarter turn counter-clockwise.
enum class LineOffset { Centered = 0, Inner = 1, Outer = 2 };

/// Vertices (z = 0), one texture coordinate for each, and triangles as vertex indices.
struct LineMesh {
  std::vector<glm::vec3> vertices;
  std::vector<glm::vec2> uvs;
  std::vector<int> triangles;
  rt::Bounds bounds;

  bool Empty() const { return vertices.empty(); }
  /// Adds `other`'s geometry after this one's, as it is.
  void Append(const LineMesh& other);
  /// Bounds around every vertex; zero bounds for no vertices.
  void RecalculateBounds();
  /// The mesh in the mesh renderer's form (white vertices).
  std::vector<rt::MeshVertex> MeshVertices() const;
  /// Puts the mesh on `renderer`; false (after the renderer's error) when it refuses it.
  bool ApplyTo(rt::MeshRenderer& renderer) const;
};

namespace KXTool {

/// A strip along `pos`, lineWidth wide on the side `Loffset` names. Each point takes a pair of
/// vertices offset along the unit bisector of its two segments' normals (no mitre lengthening, so
/// a right-angled joint is narrower by about 0.71); the last point takes its segment's own normal.
/// v is 0 on the first vertex of a pair and 1 on the second, the other way round with `flipY`.
/// `closed` makes the first point's joint use the last segment. Fewer than two points assert
/// "KXTool.CreateLineMesh pos lenth fail : n" and give an empty mesh.
LineMesh CreateLineMesh(const std::vector<glm::vec3>& pos, float lineWidth, float uvScale, bool flipY,
                        bool closed, LineOffset Loffset);

/// For a closed path (its last point repeating its first), every corner of about 90 degrees is
/// replaced by three points that round it with `radius`; other points stay. The first corner's
/// arc therefore stands both at the start and at the end. Paths of fewer than three points come
/// back unchanged.
std::vector<glm::vec3> MakeRound(const std::vector<glm::vec3>& vec, float radius);

}  // namespace KXTool
}  // namespace KXCommon

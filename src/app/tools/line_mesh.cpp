/*
 * Turns a path of points into a flat textured strip and can round the path's corners beforehand.
 * CreateLineMesh emits one vertex pair per path point in path order, and its triangle indices
 * depend on exactly that layout. MakeRound works on points only, so it has to run before the strip
 * is built. The finished mesh can be joined with others through Append and handed to a renderer
 * through ApplyTo.
 */
#include "app/tools/line_mesh.h"

#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "app/debugger.h"
#include "runtime/anim/mesh_renderer.h"

namespace KXCommon {

namespace {

// |a · b| below this counts as a right angle.
constexpr float kCornerDotLimit = 0.1f;
constexpr float kCornerMidFactor = 0.3f;

// Answers a zero vector for zero length instead of dividing by it, so repeated points do not
// spread NaN into the vertices.
glm::vec3 Unit(const glm::vec3& v) {
  float len = glm::length(v);
  return len > 0 ? v / len : glm::vec3(0.0f);
}

// The segment's direction turned a quarter turn counter-clockwise.
glm::vec3 SegmentNormal(const glm::vec3& p, const glm::vec3& q) {
  glm::vec3 d = q - p;
  return Unit(glm::vec3(-d.y, d.x, 0));
}

}  // namespace

void LineMesh::Append(const LineMesh& other) {
  // Taken before the insertion: the other mesh counts its vertices from 0, so its indices must
  // shift by the number already here.
  int base = static_cast<int>(vertices.size());
  vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
  uvs.insert(uvs.end(), other.uvs.begin(), other.uvs.end());
  for (int t : other.triangles) triangles.push_back(base + t);
}

void LineMesh::RecalculateBounds() {
  if (vertices.empty()) {
    bounds = {};
    return;
  }
  // Starts from the first vertex because default bounds would pull the origin into the box.
  bounds = rt::Bounds::FromMinMax(vertices.front(), vertices.front());
  for (const glm::vec3& v : vertices) bounds.Encapsulate(v);
}

std::vector<rt::MeshVertex> LineMesh::MeshVertices() const {
  std::vector<rt::MeshVertex> out(vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    out[i].position = vertices[i];
    out[i].uv = i < uvs.size() ? uvs[i] : glm::vec2(0.0f);
  }
  return out;
}

bool LineMesh::ApplyTo(rt::MeshRenderer& renderer) const {
  return renderer.SetMesh(MeshVertices(), triangles);
}

namespace KXTool {

LineMesh CreateLineMesh(const std::vector<glm::vec3>& pos, float lineWidth, float uvScale, bool flipY,
                        bool closed, LineOffset Loffset) {
  size_t n = pos.size();
  Kestrune::Diagnostics::Debugger::Assert(n > 1,
                                          "KXTool.CreateLineMesh pos lenth fail : " + std::to_string(n));
  LineMesh mesh;
  if (n < 2) return mesh;

  for (size_t j = 0; j + 1 < n; ++j) {
    int b = static_cast<int>(2 * j);
    // Point j owns vertices 2j and 2j + 1, so quad 1 has b = 2 and gives triangles 2, 5, 4 and 2,
    // 3, 5, which share the diagonal 2-5.
    mesh.triangles.insert(mesh.triangles.end(), {b, b + 3, b + 2, b, b + 1, b + 3});
  }

  std::vector<float> d(n, 0.0f);
  for (size_t i = 0; i + 1 < n; ++i) d[i + 1] = d[i] + glm::length(pos[i + 1] - pos[i]);
  float total = d[n - 1];
  // Rounds the length to the nearest whole unit before scaling: a length of 7.6 with uvScale 2
  // gives 16 repeats. A path shorter than 0.5 gives 0, so u stays 0 throughout.
  float repeats = std::trunc(total + 0.5f) * uvScale;

  auto place = [&](size_t i, const glm::vec3& m) {
    const glm::vec3& p = pos[i];
    switch (Loffset) {
      case LineOffset::Outer:
        mesh.vertices.push_back(p);
        mesh.vertices.push_back(p + m * lineWidth);
        break;
      case LineOffset::Inner:
        mesh.vertices.push_back(p - m * lineWidth);
        mesh.vertices.push_back(p);
        break;
      case LineOffset::Centered:
        mesh.vertices.push_back(p - m * lineWidth * 0.5f);
        mesh.vertices.push_back(p + m * lineWidth * 0.5f);
        break;
    }
    // u follows the distance travelled rather than the point index, so the texture is not
    // stretched on long segments. The check covers a path whose points all coincide.
    float u = total > 0 ? repeats * d[i] / total : 0.0f;
    mesh.uvs.emplace_back(u, flipY ? 1.0f : 0.0f);
    mesh.uvs.emplace_back(u, flipY ? 0.0f : 1.0f);
  };

  // For an open path the zero vector makes the first bisector equal to the first segment's own
  // normal. A closed path repeats its first point at the end, so the last segment is the one
  // arriving at the start.
  glm::vec3 previous = closed ? SegmentNormal(pos[n - 2], pos[n - 1]) : glm::vec3(0.0f);
  for (size_t j = 0; j + 1 < n; ++j) {
    glm::vec3 nrm = SegmentNormal(pos[j], pos[j + 1]);
    // If the path folds straight back, the two normals cancel and both vertices of the pair land
    // on the point itself.
    place(j, Unit(previous + nrm));
    previous = nrm;
  }
  place(n - 1, SegmentNormal(pos[n - 2], pos[n - 1]));
  mesh.RecalculateBounds();
  return mesh;
}

std::vector<glm::vec3> MakeRound(const std::vector<glm::vec3>& vec, float radius) {
  size_t count = vec.size();
  if (count < 3) return vec;
  std::vector<glm::vec3> out;
  for (size_t i = 0; i < count; ++i) {
    const glm::vec3& p = vec[i];
    // The first and last points are the same corner, so the neighbour before index 0 is count - 2
    // and the one after the last is index 1.
    const glm::vec3& prev = i == 0 ? vec[count - 2] : vec[i - 1];
    const glm::vec3& next = i == count - 1 ? vec[1] : vec[i + 1];
    glm::vec3 a = Unit(prev - p);
    glm::vec3 b = Unit(next - p);
    // Both vectors have unit length, so the dot product is the cosine of the corner; the limit
    // accepts angles of roughly 84 to 96 degrees.
    if (std::fabs(glm::dot(a, b)) < kCornerDotLimit) {
      out.push_back(p + a * radius);
      // For a corner at (0, 0) with arms along (1, 0) and (0, 1) and radius 1, the three points
      // are (1, 0), (0.3, 0.3) and (0, 1), close to a quarter circle.
      out.push_back(p + (a + b) * radius * kCornerMidFactor);
      out.push_back(p + b * radius);
    } else {
      out.push_back(p);
    }
  }
  return out;
}

}  // namespace KXTool
}  // namespace KXCommon

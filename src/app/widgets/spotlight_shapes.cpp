/*
 * Builds the hole outlines by passing a list of rim radii and an angle step to MakeFan, which lays
 * out the vertices and triangles for each shape.
 */
#include "app/widgets/spotlight_shapes.h"

#include <cmath>

#include <glm/trigonometric.hpp>

namespace spotlight {

namespace {
constexpr int kCirclePoints = 30;
// Must stay even, so that tips and inner corners still alternate where the rim closes.
constexpr int kStarPoints = 10;
constexpr int kHexagonPoints = 6;
constexpr float kStarInner = 0.5f;
constexpr float kFullTurn = 360.0f;

/// UVs map the unit disc onto the picture, top-left at (0, 0).
rt::MeshVertex At(glm::vec2 p) {
  rt::MeshVertex v;
  v.position = {p.x, p.y, 0};
  v.uv = {0.5f + p.x * 0.5f, 0.5f - p.y * 0.5f};
  return v;
}
}  // namespace

// Empty `radii` give a lone centre and no triangles. Radii above 1 put UVs outside the picture.
SpotMesh MakeFan(std::string name, const std::vector<float>& radii, float stepDegrees) {
  SpotMesh m;
  m.name = std::move(name);
  m.vertices.push_back(At({0, 0}));
  for (size_t i = 0; i < radii.size(); ++i) {
    float a = glm::radians(stepDegrees * static_cast<float>(i));
    // Sine for x and cosine for y start at the top and go clockwise: a 60 degree step puts point 1
    // at (0.87, 0.5).
    m.vertices.push_back(At({radii[i] * std::sin(a), radii[i] * std::cos(a)}));
  }
  auto rim = static_cast<int>(radii.size());
  for (int i = 1; i <= rim; ++i) {
    m.triangles.push_back(0);
    m.triangles.push_back(i);
    m.triangles.push_back(i == rim ? 1 : i + 1);
  }
  return m;
}

SpotMesh Circle() {
  return MakeFan("Circle Mesh", std::vector<float>(kCirclePoints, 1.0f), kFullTurn / kCirclePoints);
}

SpotMesh Star() {
  std::vector<float> radii;
  for (int i = 0; i < kStarPoints; ++i) radii.push_back(i % 2 == 0 ? 1.0f : kStarInner);
  return MakeFan("Star Mesh", radii, kFullTurn / kStarPoints);
}

SpotMesh Hexagon() {
  return MakeFan("Hexagon Mesh", std::vector<float>(kHexagonPoints, 1.0f), kFullTurn / kHexagonPoints);
}

}  // namespace spotlight

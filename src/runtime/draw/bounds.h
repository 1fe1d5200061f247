/*
 * Stores a box as centre and size, and works out its corners whenever it is tested or grown.
 */
#pragma once
/// An axis-aligned box in world or local space.
#include <glm/common.hpp>
#include <glm/vec3.hpp>

namespace rt {

struct Bounds {
  glm::vec3 center{0.0f};
  glm::vec3 size{0.0f};

  glm::vec3 Min() const { return center - size * 0.5f; }
  glm::vec3 Max() const { return center + size * 0.5f; }
  static Bounds FromMinMax(const glm::vec3& lo, const glm::vec3& hi) { return {(lo + hi) * 0.5f, hi - lo}; }
  // A default box is the point at the origin, not an empty box, so growing one keeps the origin
  // inside.
  void Encapsulate(const glm::vec3& p) { *this = FromMinMax(glm::min(Min(), p), glm::max(Max(), p)); }
  void Encapsulate(const Bounds& b) {
    Encapsulate(b.Min());
    Encapsulate(b.Max());
  }
  // Edges count as inside; z is not compared.
  bool Contains(const glm::vec3& p) const {
    glm::vec3 lo = Min(), hi = Max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
  }
  bool operator==(const Bounds&) const = default;
};

}  // namespace rt

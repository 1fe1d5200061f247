#include "runtime/input/collider.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/input/pointer_dispatch.h"

namespace rt {
namespace {

// A plane whose unit square looks smaller than this along z counts as edge-on.
constexpr float kEdgeOn = 1e-10f;

std::vector<Ref<Collider>>& Registry() {
  static std::vector<Ref<Collider>> all;
  return all;
}

}  // namespace

RT_DESCRIBE(Collider, Component) {}

RT_DESCRIBE(BoxCollider, Collider) {
  d.Field("size", &BoxCollider::size_);
  d.Field("center", &BoxCollider::center_);
}

RT_DESCRIBE(CircleCollider, Collider) {
  d.Field("radius", &CircleCollider::radius_);
  d.Field("center", &CircleCollider::center_);
}

std::optional<glm::vec2> Collider::LocalPoint(const glm::vec2& world) const {
  // Seen along z, the object's plane is the image of its local x and y axes; solve for the local
  // point that lands on (x, y). The z scale plays no part.
  const glm::mat4& m = Obj().WorldMatrix();
  glm::vec2 ex(m[0]), ey(m[1]), origin(m[3]);
  float det = ex.x * ey.y - ey.x * ex.y;
  if (std::abs(det) < kEdgeOn) return std::nullopt;
  glm::vec2 r = world - origin;
  return glm::vec2((r.x * ey.y - ey.x * r.y) / det, (ex.x * r.y - r.x * ex.y) / det);
}

bool Collider::Contains(const glm::vec2& world) const {
  auto local = LocalPoint(world);
  return local && ContainsLocal(*local);
}

std::vector<Collider*> Collider::AllEnabled() {
  auto& all = Registry();
  std::erase_if(all, [](const Ref<Collider>& r) { return !r; });
  std::vector<Collider*> out;
  out.reserve(all.size());
  for (auto& r : all) out.push_back(r.Get());
  return out;
}

void Collider::OnEnable() { Registry().emplace_back(this); }

void Collider::OnDisable() {
  PointerDispatch::ColliderDisabled(*this);
  auto& all = Registry();
  auto it = std::find(all.begin(), all.end(), Ref<Collider>(this));
  if (it != all.end()) all.erase(it);
}

bool BoxCollider::ContainsLocal(const glm::vec2& local) const {
  glm::vec2 d = glm::abs(local - center_);
  glm::vec2 half = glm::abs(size_) * 0.5f;
  return d.x <= half.x && d.y <= half.y;
}

bool CircleCollider::ContainsLocal(const glm::vec2& local) const {
  glm::vec2 d = local - center_;
  return glm::dot(d, d) <= radius_ * radius_;
}

}  // namespace rt

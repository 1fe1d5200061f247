#pragma once
/// Colliders: the shapes the finger can hit.
///
/// A collider is a flat shape in its object's local x-y plane, carried through the object's whole
/// transform (position, rotation, scale; a rotated box is hit as rotated). Picking looks along the
/// cameras' axis, z, so a point of the world is inside when the line through it parallel to z
/// crosses the shape. Only enabled colliders on active objects are hit; see picking.h for which of
/// several wins.
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace rt {

class Collider : public Component {
  RT_COMPONENT(Collider)
 public:
  /// Whether the world point (x, y) lies inside. A shape seen edge-on, or on an object scaled to
  /// nothing, contains no point.
  bool Contains(const glm::vec2& world) const;
  /// Where the line through the world point (x, y) parallel to z crosses the object's plane, in
  /// the object's local space; nothing when the plane is seen edge-on.
  std::optional<glm::vec2> LocalPoint(const glm::vec2& world) const;

  /// Every collider that is active and enabled, in the order they became so.
  static std::vector<Collider*> AllEnabled();

 protected:
  virtual bool ContainsLocal(const glm::vec2& local) const = 0;
  void OnEnable() override;
  void OnDisable() override;
};

/// A rectangle of `Size()` centred on `Center()`, both in local units. Its edges are inside.
class BoxCollider : public Collider {
  RT_COMPONENT(BoxCollider)
 public:
  const glm::vec2& Size() const { return size_; }
  void SetSize(const glm::vec2& s) { size_ = s; }
  const glm::vec2& Center() const { return center_; }
  void SetCenter(const glm::vec2& c) { center_ = c; }

 protected:
  bool ContainsLocal(const glm::vec2& local) const override;

 private:
  glm::vec2 size_{1, 1};
  glm::vec2 center_{0, 0};
};

/// A disc of `Radius()` around `Center()`, in local units (an ellipse under uneven scale).
class CircleCollider : public Collider {
  RT_COMPONENT(CircleCollider)
 public:
  float Radius() const { return radius_; }
  void SetRadius(float r) { radius_ = r; }
  const glm::vec2& Center() const { return center_; }
  void SetCenter(const glm::vec2& c) { center_ = c; }

 protected:
  bool ContainsLocal(const glm::vec2& local) const override;

 private:
  float radius_ = 0.5f;
  glm::vec2 center_{0, 0};
};

}  // namespace rt

#pragma once
/// Masks.
///
/// A `ClipMask` clips the renderers at and under its object to a rectangle (local to the mask's
/// object, centred on it): what lies outside is not drawn. Scroll areas use it. Clip masks nest:
/// the rectangles intersect. Clipping is axis-aligned in world space.
///
/// A `HoleMask` cuts a rectangular hole, in world space, through every renderer whose
/// `CutByHoles()` is set, on the cameras that see the mask's layer; the spotlight of a tutorial is
/// a dimming curtain with holes. Holes do not clip anything else.
#include <glm/vec2.hpp>

#include "runtime/core/component.h"
#include "runtime/draw/bounds.h"

namespace rt {

class ClipMask : public Component {
  RT_COMPONENT(ClipMask)
 public:
  const glm::vec2& Size() const { return size_; }
  void SetSize(const glm::vec2& s) { size_ = s; }
  /// The clipping rectangle in world space.
  Bounds WorldRect() const;

 private:
  glm::vec2 size_{1, 1};
};

class HoleMask : public Component {
  RT_COMPONENT(HoleMask)
 public:
  const glm::vec2& Size() const { return size_; }
  void SetSize(const glm::vec2& s) { size_ = s; }
  Bounds WorldRect() const;

 private:
  glm::vec2 size_{1, 1};
};

}  // namespace rt

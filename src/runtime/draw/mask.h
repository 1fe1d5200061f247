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

/// What both masks are: a rectangle centred on their object.
class RectMask : public Component {
  RT_COMPONENT(RectMask)
 public:
  const glm::vec2& Size() const { return size_; }
  void SetSize(const glm::vec2& s) { size_ = s; }
  /// The rectangle in world space.
  Bounds WorldRect() const;

 private:
  glm::vec2 size_{1, 1};
};

class ClipMask : public RectMask {
  RT_COMPONENT(ClipMask)
};

class HoleMask : public RectMask {
  RT_COMPONENT(HoleMask)
};

}  // namespace rt

#include "runtime/draw/mask.h"

#include "runtime/core/describe.h"
#include "runtime/core/object.h"

namespace rt {
namespace {

/// The world box around a rectangle of `size` centred on the object, through its transform.
Bounds RectThrough(const Object& o, const glm::vec2& size) {
  glm::vec2 h = size * 0.5f;
  Bounds out{o.TransformPoint({-h.x, -h.y, 0}), glm::vec3(0.0f)};
  out.Encapsulate(o.TransformPoint({h.x, -h.y, 0}));
  out.Encapsulate(o.TransformPoint({h.x, h.y, 0}));
  out.Encapsulate(o.TransformPoint({-h.x, h.y, 0}));
  return out;
}

}  // namespace

RT_DESCRIBE(RectMask, Component) { d.Field("size", &RectMask::size_); }
RT_DESCRIBE(ClipMask, RectMask) {}
RT_DESCRIBE(HoleMask, RectMask) {}

Bounds RectMask::WorldRect() const { return RectThrough(Obj(), size_); }

}  // namespace rt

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

RT_DESCRIBE(ClipMask, Component) { d.Field("size", &ClipMask::size_); }
RT_DESCRIBE(HoleMask, Component) { d.Field("size", &HoleMask::size_); }

Bounds ClipMask::WorldRect() const { return RectThrough(Obj(), size_); }
Bounds HoleMask::WorldRect() const { return RectThrough(Obj(), size_); }

}  // namespace rt

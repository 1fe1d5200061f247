#pragma once
/// `SprStretch`: scales its object uniformly so that it covers the whole visible area of a sprite
/// camera with its aspect kept (the overflowing axis is cut off by the screen). It checks ten
/// times, 0.05 s apart, from its first frame on, and stretches again whenever the visible width
/// has changed since the last fit. Without a camera it logs a warning and does nothing.
#include "runtime/core/component.h"
#include "runtime/core/ref.h"
#include "runtime/core/task.h"
#include "runtime/draw/bounds.h"

namespace rt {
class Object;
}
class SpriteCamera;

class SprStretch : public rt::Component {
  RT_COMPONENT(SprStretch)
 public:
  rt::Ref<SpriteCamera> cam;
  /// The visible width last fitted to.
  float sizeX = 0;

  /// Fits the object's scale to the camera's visible rectangle now. An object whose bounds have
  /// no width or height keeps the scale 1.
  void StretchScale();
  /// Bounds centred on `go`'s position with zero size, grown to hold its renderer's world bounds.
  static rt::Bounds GetRenderBound(const rt::Object& go);

 protected:
  void Start() override;

 private:
  rt::Task CoCheck();
};

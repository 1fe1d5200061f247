#pragma once
/// `Stretcher`: makes its object's sprite fill the visible area of a sprite camera, once, on its
/// first frame. A sliced or tiled sprite is stretched through its size in pixels, as the camera's
/// auto-scale mode would fit the design to the screen (`side` and `rateMaintain` choose which
/// dimensions follow); any other renderer is stretched by the object's scale. An object without a
/// renderer, or a stretcher without a camera, is left alone.
#include <cstdint>

#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace rt {
class SpriteRenderer;
}
class SpriteCamera;

class Stretcher : public rt::Component {
  RT_COMPONENT(Stretcher)
 public:
  enum class STRETCH_SIDE : int32_t { VIRTICAL = 0, HORIZONTAL = 1, BOTH = 2 };

  rt::Ref<SpriteCamera> cam;
  STRETCH_SIDE side = STRETCH_SIDE::BOTH;
  bool rateMaintain = true;

  /// Scales the object so that its renderer's world bounds cover the camera's visible rectangle:
  /// a sprite through its own sprite scale (the object's scale is set to 1), anything else through
  /// the object's scale. A renderer with zero width or height keeps the scale 1.
  void StretchScale();
  /// Resizes a sliced or tiled sprite by the table of the camera's auto-scale mode; a mode without
  /// a rule leaves it as it is.
  void StretchDimensions(rt::SpriteRenderer& obj);
  /// The object's sliced or tiled sprite, or null.
  rt::SpriteRenderer* GetDimensionObject() const;

 protected:
  void Start() override;
};

#pragma once
/// `AnchorMultiResolution`: places an object, on its first frame, at one of nine anchor points of
/// the screen as an orthographic camera shows it, moved inwards by an inset in screen pixels and
/// then by a further offset in world units. The object keeps its own z.
///
/// The camera is the main camera when there is one (its transform and orthographic size replace
/// `mainCamera` and `orthoSize`); without one a message is logged and the values set on the
/// component are used, `orthoSize` 1 by default, around `mainCamera` or, when that is empty too,
/// around the world origin.
#include <cstdint>

#include "runtime/core/component.h"
#include "runtime/core/object.h"
#include "runtime/core/ref.h"

class AnchorMultiResolution : public rt::Component {
  RT_COMPONENT(AnchorMultiResolution)
 public:
  enum class ScreenAnchor : int32_t {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    CenterLeft = 3,
    Center = 4,
    CenterRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
  };

  ScreenAnchor anchor = ScreenAnchor::Center;
  float pixelInsetX = 0, pixelInsetY = 0;
  float xTransform = 0, yTransform = 0;
  float orthoSize = 1;
  rt::Ref<rt::Object> mainCamera;

  /// Measures the screen and moves the object to its anchor point.
  void setAnchor();

  // Working values of the last `setAnchor`.
  float screenX = 0, screenY = 0, pixelFactor = 1, privInsetX = 0, privInsetY = 0;

 protected:
  void Start() override { setAnchor(); }
};

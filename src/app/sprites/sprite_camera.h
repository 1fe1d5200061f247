#pragma once
/// `SpriteCamera`: the sprite toolkit's settings beside an `rt::Camera`: the native resolution the
/// screens are designed for, the target resolution, and how its current resolution override
/// scales the design to the target. A camera may take its configuration from another
/// `SpriteCamera` (`inheritConfig`); `Config()` answers the one whose settings apply.
///
/// In a scene file:
///
///     - SpriteCamera:
///         nativeResolution: [640, 960]
///         autoScale: FitWidth
///
/// Without a camera on its object the screen extents are empty (size zero).
#include <cstdint>
#include <utility>

#include <glm/vec2.hpp>

#include "runtime/core/component.h"
#include "runtime/core/ref.h"
#include "runtime/draw/bounds.h"

namespace rt {
class Camera;
}

class SpriteCamera : public rt::Component {
  RT_COMPONENT(SpriteCamera)
 public:
  enum class AutoScale : int32_t {
    None = 0,
    FitWidth = 1,
    FitHeight = 2,
    FitVisible = 3,
    StretchToFit = 4,
    ClosestMultipleOfTwo = 5,
    PixelPerfect = 6,
  };

  /// The camera whose configuration applies: the inherited one when set and alive, else this one.
  const SpriteCamera& Config() const;
  SpriteCamera& Config() { return const_cast<SpriteCamera&>(std::as_const(*this).Config()); }

  const glm::vec2& NativeResolution() const { return nativeResolution_; }
  void SetNativeResolution(const glm::vec2& pixels) { nativeResolution_ = pixels; }
  /// The resolution drawn into: the set one, else the screen's size in pixels.
  glm::vec2 TargetResolution() const;
  void SetTargetResolution(const glm::vec2& pixels) { targetResolution_ = pixels; }
  /// The auto-scale mode of the current resolution override.
  AutoScale CurrentAutoScale() const { return autoScale_; }
  void SetAutoScale(AutoScale mode) { autoScale_ = mode; }
  void SetInheritConfig(SpriteCamera* from) { inheritConfig_ = from; }

  /// The visible world rectangle of the camera on this object (its centre and size; z 0).
  rt::Bounds ScreenExtents() const;

 private:
  glm::vec2 nativeResolution_{640, 960};
  glm::vec2 targetResolution_{0, 0};  // zero: follow the screen
  AutoScale autoScale_ = AutoScale::None;
  rt::Ref<SpriteCamera> inheritConfig_;
};

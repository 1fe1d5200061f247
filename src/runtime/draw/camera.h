#pragma once
/// Orthographic cameras. Cameras draw in order of depth (lower first, so a higher depth is drawn
/// over); picking asks them in the opposite order. A camera shows the world rectangle centred on
/// its object, `OrthographicSize()` half-height tall and as wide as its viewport's aspect; it draws
/// into its viewport (a fraction of the screen) or into a render-target texture. A camera's
/// rotation and scale are not used. Clearing with `Depth` clears nothing: a 2D frame has no depth
/// buffer, and order comes from sorting.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "runtime/core/color.h"
#include "runtime/core/component.h"
#include "runtime/draw/bounds.h"
#include "runtime/draw/texture.h"

namespace rt {

enum class ClearMode : uint8_t { Color, Depth, Nothing };

class Camera : public Component {
  RT_COMPONENT(Camera)
 public:
  ~Camera() override;

  float OrthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float s) { orthographicSize_ = s; }
  float Depth() const { return depth_; }
  void SetDepth(float d) { depth_ = d; }
  /// Bit i set: objects on layer i are drawn and picked.
  uint32_t CullingMask() const { return cullingMask_; }
  void SetCullingMask(uint32_t m) { cullingMask_ = m; }
  ClearMode Clear() const { return clear_; }
  void SetClear(ClearMode m) { clear_ = m; }
  const Color& Background() const { return background_; }
  void SetBackground(const Color& c) { background_ = c; }
  /// x, y, width, height as fractions of the screen, from its bottom-left corner.
  const glm::vec4& Viewport() const { return viewport_; }
  void SetViewport(const glm::vec4& v) { viewport_ = v; }
  TextureId Target() const { return target_; }
  void SetTarget(TextureId t) { target_ = t; }

  /// Width over height of what this camera draws into.
  float Aspect() const;
  /// The size of the visible world rectangle.
  glm::vec2 WorldSize() const;
  /// Screen pixels (origin top-left, y down) to world, and back; z is the camera's.
  glm::vec3 ScreenToWorld(const glm::vec2& pixel) const;
  glm::vec2 WorldToScreen(const glm::vec3& world) const;
  /// Whether a screen pixel lies inside this camera's viewport.
  bool ContainsPixel(const glm::vec2& pixel) const;
  /// The size in pixels of what this camera draws into: its target, or the screen.
  glm::vec2 SurfaceSize() const;
  /// The viewport in pixels of that surface: x, y of its top-left corner (y down), width, height.
  glm::vec4 PixelRect() const;
  /// The world rectangle this camera shows, in x and y; z is the camera's.
  Bounds WorldRect() const;

  /// Active and enabled cameras, lowest depth first (ties: the order they were enabled).
  static std::vector<Camera*> AllByDepth();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float orthographicSize_ = 5;
  float depth_ = 0;
  uint32_t cullingMask_ = 0xffffffffu;
  ClearMode clear_ = ClearMode::Nothing;
  Color background_ = Color::Black();
  glm::vec4 viewport_{0, 0, 1, 1};
  TextureId target_;
  uint64_t enableOrder_ = 0;
};

/// The drawable area: the game's portrait rectangle inside the window, in pixels.
class Screen {
 public:
  static int Width();
  static int Height();
  /// Set by the window (or by a test or the shot tool) when the drawable size changes.
  static void SetSize(int width, int height);
  static float Dpi();
  static void SetDpi(float dpi);
};

}  // namespace rt

#pragma once
/// Draws a sprite by name: plain (its own size, scaled by the object), sliced (the border of the
/// picture keeps its size while the middle stretches to `Size()`), or tiled (the picture repeats
/// to fill `Size()`). The quad's corners and colours can be edited one by one (a wobbling jelly,
/// a gradient) with `SetCorner` and `SetCornerColor`.
///
/// The pivot of the picture sits on the object's origin; flipping mirrors the drawing about it.
/// Sliced borders shrink in proportion when `Size()` is smaller than they are; tiles start at the
/// bottom-left corner and the last row and column are cut to fit.
///
/// Setting an unknown sprite name logs an error naming it (and the object) and draws nothing;
/// the bounds then have size zero. Bounds follow a change at once. A name set by a scene file is
/// checked when the component wakes.
#include <array>
#include <optional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "runtime/draw/renderer.h"
#include "runtime/draw/sprite_frame.h"

namespace rt {

enum class SpriteMode : uint8_t { Simple, Sliced, Tiled };

class SpriteRenderer : public Renderer {
  RT_COMPONENT(SpriteRenderer)
 public:
  const std::string& Sprite() const { return spriteName_; }
  /// Answers false (after logging) when there is no sprite of that name; an empty name clears it.
  bool SetSprite(const std::string& name);
  /// The picture shown, or null (no name, or an unknown one).
  const SpriteFrame* Frame() const;

  SpriteMode Mode() const { return mode_; }
  void SetMode(SpriteMode m);
  /// Size in world units for sliced and tiled sprites; simple ones use the picture's own size.
  glm::vec2 Size() const;
  void SetSize(const glm::vec2& size);
  /// A scale of the picture alone, on top of the object's (a button's squash that spares its
  /// children); z is kept for scale tweens and not used.
  const glm::vec3& SpriteScale() const { return spriteScale_; }
  void SetSpriteScale(const glm::vec3& s) { spriteScale_ = s; }
  bool FlipX() const { return flipX_; }
  bool FlipY() const { return flipY_; }
  void SetFlip(bool x, bool y);

  /// Moves one corner of a simple sprite (0 bottom-left, 1 bottom-right, 2 top-right, 3 top-left)
  /// by an offset in local units; `ResetCorners` puts them back. Corner colours tint any mode,
  /// blended across the whole rectangle. A corner outside 0 to 3 logs an error.
  void SetCorner(int corner, const glm::vec2& offset);
  void SetCornerColor(int corner, const Color& color);
  void ResetCorners();

  Bounds LocalBounds() const override;
  void Submit(DrawList& list) const override;

 protected:
  void Awake() override;
  /// A picture that comes into view is soon drawn: its page starts decoding (see `SetSprite`).
  void OnEnable() override;

 private:
  struct Rect {
    glm::vec2 lo, hi;
  };
  /// The rectangle the picture covers before flipping, or nothing without a picture.
  std::optional<Rect> LocalRect() const;

  std::string spriteName_;
  mutable const SpriteFrame* frame_ = nullptr;  // looked up again when the name or the sprites change
  mutable uint64_t frameGeneration_ = 0;
  SpriteMode mode_ = SpriteMode::Simple;
  glm::vec2 size_{0, 0};
  bool flipX_ = false, flipY_ = false;
  glm::vec3 spriteScale_{1.0f};
  std::array<glm::vec2, 4> cornerOffset_{};
  std::optional<std::array<Color, 4>> cornerColors_;
};

}  // namespace rt

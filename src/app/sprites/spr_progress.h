#pragma once
/// `SprProgress`: a sprite that shows a fill level by cutting its quad rather than squeezing it.
/// The quad always grows from the picture's left edge to `Percent` per cent of its width, and its
/// texture coordinates are cut with it, so the picture is cropped: with `IsLeftDraw` the visible
/// part shows the left part of the picture (revealed from its left end as the bar grows), without
/// it the right part (the picture's right end leads and slides in from the left).
///
/// `Percent` is stored as given; values outside 0 to 100 draw as 0 or 100. Setting it, changing
/// `IsLeftDraw` or the sprite rebuilds the geometry at once. An unknown sprite name logs an error
/// and draws nothing, as for `rt::SpriteRenderer`.
///
/// Vertex order, as in `GetVertices` and `SetUvs`: 0 bottom-left, 1 bottom-right, 2 top-left,
/// 3 top-right.
#include <array>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "runtime/draw/renderer.h"

namespace rt {
struct SpriteFrame;
}

class SprProgress : public rt::Renderer {
  RT_COMPONENT(SprProgress)
 public:
  using Quad3 = std::array<glm::vec3, 4>;
  using Quad2 = std::array<glm::vec2, 4>;

  float Percent() const { return percent_; }
  void SetPercent(float percent);
  bool IsLeftDraw() const { return isLeftDraw_; }
  /// Rebuilds only when the value changes.
  void SetIsLeftDraw(bool leftDraw);

  const std::string& Sprite() const { return sprite_; }
  /// Answers false (after logging) for an unknown name; an empty name draws nothing.
  bool SetSprite(const std::string& name);
  /// The sprite's own scale, applied to its positions.
  const glm::vec3& SpriteScale() const { return scale_; }
  void SetSpriteScale(const glm::vec3& scale);

  /// The cut positions of the picture's quad `iPos`, each multiplied by `scale`; z is 0.
  Quad3 GetVertices(const Quad3& iPos, const glm::vec3& scale) const;
  /// The cut texture coordinates of `iUv`; `isFlipped`: the picture is stored rotated in its atlas.
  Quad2 SetUvs(const Quad2& iUv, bool isFlipped) const;

  /// The geometry last built, in local units; empty without a picture.
  int CurrentVertexCount() const { return built_ ? 4 : 0; }
  const Quad3& Vertices() const { return vertices_; }
  const Quad2& Uvs() const { return uvs_; }

  /// Builds the geometry again from the current picture.
  void Build();

  rt::Bounds LocalBounds() const override;
  void Submit(rt::DrawList& list) const override;

 protected:
  void Awake() override;

 private:
  const rt::SpriteFrame* Frame() const;

  std::string sprite_;
  float percent_ = 0;
  bool isLeftDraw_ = false;
  glm::vec3 scale_{1.0f};

  bool built_ = false;
  Quad3 vertices_{};
  Quad2 uvs_{};
};

#pragma once
/// `SprSlicedSprite`: a nine-slice sprite that hangs from its origin by an anchor and that can
/// tile its middle instead of stretching it.
///
/// The picture's borders (from its atlas entry) keep their native size. With `IsTiled` off the
/// edges and the centre stretch, as a plain sliced sprite's do; with it on they are filled with
/// copies of the picture's middle parts at their native size (see spr_sprite_geom_gen.h), the last
/// tile of each row and column cut short; with `IsFit` as well, the tile counts round up to whole
/// tiles and the drawn rectangle grows to hold them. `Size()` (world units) is the requested size;
/// the sprite scale multiplies the geometry. The flip settings of a plain sprite are not used.
///
/// In a scene file:
///
///     - SprSlicedSprite: {sprite: panel_frame, mode: Sliced, size: [6, 4], isTiled: true, anchor:
///     MiddleCenter}
///
/// The geometry is built again whenever the picture, size, anchor, scale or one of the two settings
/// changes; setting a setting to the value it has builds nothing.
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "app/sprites/spr_sprite_geom_gen.h"
#include "runtime/draw/sprite_renderer.h"

class SprSlicedSprite : public rt::SpriteRenderer {
  RT_COMPONENT(SprSlicedSprite)
 public:
  bool IsTiled() const { return isTiled_; }
  void SetIsTiled(bool tiled);
  bool IsFit() const { return isFit_; }
  void SetIsFit(bool fit);
  SprAnchor Anchor() const { return anchor_; }
  void SetAnchor(SprAnchor anchor);
  /// The requested size in pixels of the picture: `Size()` times its pixels per unit; zero
  /// without a picture.
  glm::vec2 Dimensions() const;
  void SetDimensions(const glm::vec2& pixels);

  /// The geometry as last built, in local units (before the object's transform).
  const std::vector<glm::vec3>& Positions() const;
  const std::vector<glm::vec2>& Uvs() const;
  const std::vector<int>& Indices() const;
  /// How many times the geometry was built.
  int Builds() const { return builds_; }

  rt::Bounds LocalBounds() const override;
  void Submit(rt::DrawList& list) const override;

 private:
  struct Key {
    const rt::SpriteFrame* frame = nullptr;
    glm::vec2 size{0, 0};
    glm::vec3 scale{0, 0, 0};
    SprAnchor anchor = SprAnchor::MiddleCenter;
    bool tiled = false, fit = false;
    bool operator==(const Key&) const = default;
  };
  Key CurrentKey() const;
  /// Builds the geometry when what it depends on changed since the last build.
  void Refresh() const;
  void Build(const Key& key) const;

  bool isTiled_ = false;
  bool isFit_ = false;
  SprAnchor anchor_ = SprAnchor::MiddleCenter;

  mutable Key built_;
  mutable bool hasBuilt_ = false;
  mutable int builds_ = 0;
  mutable std::vector<glm::vec3> pos_;
  mutable std::vector<glm::vec2> uv_;
  mutable std::vector<int> indices_;
  mutable glm::vec3 boundsCenter_{0}, boundsExtents_{0};
};

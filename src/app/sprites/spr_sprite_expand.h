#pragma once
/// `SprSpriteExpand`: lets a plain sprite be stretched by its object's scale without stretching
/// its corners.
///
/// On its first frame it takes the sprite's quad and the object's scale, and redraws the sprite as
/// a nine-slice grid of 16 vertices whose border bands, `marginRate` of the picture on each side,
/// are shrunk by the scale so that on screen they keep the size they have in the unscaled
/// sprite; the middle takes the rest. It may first crop the picture to `uvRate`, a rectangle of
/// fractions of it, whose own margins then count. The grid is drawn by a `MeshRenderer` on the
/// object (added when there is none) with the sprite's picture, colour and sorting order, and the
/// sprite itself stops drawing. It acts once: later changes of scale, picture or rates are not
/// followed. A sprite without a picture is left as it is.
#include <array>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace rt {
class SpriteRenderer;
}

class SprSpriteExpand : public rt::Component {
  RT_COMPONENT(SprSpriteExpand)
 public:
  /// Quad corners and grids are numbered bottom-left 0, bottom-right 1, top-left 2, top-right 3;
  /// grid vertex k is 4 x row + column, from the bottom-left.
  struct Grid {
    std::array<glm::vec3, 16> vertices{};
    std::array<glm::vec2, 16> uvs{};
    std::array<int, 54> triangles{};
  };
  /// The grid over a quad: `marginRate` and `uvRate` are x, y, width, height; `scale` the absolute
  /// local scale; `flipTextureY` for a picture stored turned in its atlas.
  static Grid BuildGrid(const std::array<glm::vec3, 4>& quad, const std::array<glm::vec2, 4>& quadUvs,
                        const glm::vec4& marginRate, const glm::vec4& uvRate, glm::vec2 scale,
                        bool flipTextureY);

  void Init();
  /// Builds the grid and hands it to the mesh renderer; nothing without a picture.
  void Commit();

  void SetMarginRate(const glm::vec4& rate) { marginRate_ = rate; }
  void SetUvRate(const glm::vec4& rate) { uvRate_ = rate; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  glm::vec4 marginRate_{0.1f, 0.1f, 0.8f, 0.8f};
  glm::vec4 uvRate_{0, 0, 1, 1};
  rt::Ref<rt::SpriteRenderer> sprite_;
  bool hasQuad_ = false;
  std::array<glm::vec3, 4> vertices_{};
  std::array<glm::vec2, 4> uvs_{};
  bool flipTextureY_ = false;
};

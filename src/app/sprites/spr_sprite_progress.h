#pragma once
/// `SprSpriteProgress`: shows a fill level on the mesh of the `rt::MeshRenderer` beside it by
/// cutting every quad of the mesh (vertices 4k .. 4k + 3: bottom-left, bottom-right, top-left,
/// top-right) to the fraction that `value` takes between `min` and `max`, from left to right
/// (`eLANDSCAPE`) or from bottom to top (`ePORTRATE`). Each quad is cut by that fraction of its own
/// size, so a sliced or multi-quad picture fills as one bar. Texture coordinates are cut with the
/// positions, so the picture is cropped, not squeezed.
///
/// The mesh is read and cut on the first frame; `Commit` cuts again for a new `value`, always from
/// the uncut copy, so cuts never compound. With `min` equal to `max`, or without a mesh, the mesh
/// is left as it is.
#include <cstdint>
#include <vector>

#include "runtime/anim/mesh_renderer.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"

class SprSpriteProgress : public rt::Component {
  RT_COMPONENT(SprSpriteProgress)
 public:
  enum class eSTYLE : int32_t { eLANDSCAPE = 0, ePORTRATE = 1 };

  eSTYLE eStyle = eSTYLE::eLANDSCAPE;
  float min = 0;
  float max = 10;
  float value = 10;

  /// Cuts the stored geometry by the current `value` and writes it into the mesh.
  void Commit();

  /// Cuts `vertices` in place to fraction `t` (0 to 1); `rotated`: the picture is stored rotated
  /// in its atlas, so its texture axis is the other one.
  static void CutQuads(std::vector<rt::MeshVertex>& vertices, float t, eSTYLE style, bool rotated);

 protected:
  void Start() override;

 private:
  rt::Ref<rt::MeshRenderer> mesh_;
  std::vector<rt::MeshVertex> vertices_;  // the uncut geometry
  bool flipTextureY_ = false;
};

#pragma once
/// `GUIAnchor2`: keeps an object at its place relative to chosen screen edges when the screen's
/// aspect differs from the design aspect (3 : 2 landscape, 2 : 3 portrait), moving and optionally
/// scaling it once, when it is created. Later changes of the screen are not followed.
///
/// The camera's aspect is inverted first when it lies on the other side of 1 from the design
/// aspect. Aspects equal to the design, or at or outside `range`, leave the object alone. The
/// horizontal pass moves x towards the chosen left or right edge; the vertical pass, only for
/// screens narrower than the design, moves y towards the top or bottom edge and puts x and z back
/// to their saved values. Without a camera set, the main camera is used (with a warning when the
/// anchor names two opposite edges); without a main camera nothing moves.
#include <cstdint>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace rt {
class Camera;
}

class GUIAnchor2 : public rt::Component {
  RT_COMPONENT(GUIAnchor2)
 public:
  enum class eScaleType : int32_t { NONE = 0, ALL = 1, HORIZON = 2, ORTH_ALL = 3, ORTH_HORIZON = 4 };

  /// The open interval of camera aspects that are laid out.
  struct Range {
    float min = 0;
    float max = 2;
    /// "min(0), max(2)".
    std::string ToString() const;
  };
  /// The screen edges the object keeps its distance to.
  struct Anchor {
    bool left = false, right = false, top = false, bottom = false;
  };

  rt::Ref<rt::Camera> viewCamera;
  Range range;
  Anchor anchor;
  eScaleType scale = eScaleType::NONE;
  float rate = 1;

  /// Lays the object out again from the values saved at creation.
  void RecalcLayout();
  /// The horizontal pass for camera aspect `cameraAspect`.
  void RecalcLayoutNormal(float cameraAspect);
  /// The vertical pass for camera aspect `cameraAspect`.
  void RecalcLayoutOrthgraphic(float cameraAspect);
  /// Whether the screens are laid out for portrait: portrait orientations and an unknown one;
  /// under automatic rotation, false when landscape left is allowed, else true unless landscape
  /// right is.
  static bool IsPortrate();

 protected:
  void Awake() override;

 private:
  glm::vec2 RangeValue() const { return {range.min, range.max}; }
  void SetRangeValue(const glm::vec2& v) { range = {v.x, v.y}; }

  glm::vec3 position_{0.0f};
  glm::vec3 localScale_{1.0f};
  float aspect_ = 1.5f;
};

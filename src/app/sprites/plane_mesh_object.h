#pragma once
/// Two flat meshes made without the sprite toolkit, drawn by the `MeshRenderer` on the same object
/// (added when there is none): the picture or texture and the blend come from that renderer.
///
/// `PlaneMeshObject` is one rectangle: `region` in local units (its min and max corners, times
/// `scale`), showing the `uv` rectangle of the picture (v up, as the picture's bottom edge is 0),
/// in the four `colors` when there are exactly four of them (bottom-left, top-left, bottom-right,
/// top-right), else in white.
///
/// `PlaneRoundSpotObject` is a soft round spot: a disc (`innerRadius` 0) or a ring of
/// `divideCount` segments, `innerColor` at the centre or inner edge and `outerColor` at the rim.
///
/// Both build their mesh on their first frame, and again whenever their colour is set to a new
/// value.
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "runtime/core/color.h"
#include "runtime/core/component.h"

namespace rt {
class MeshRenderer;
}

class PlaneMeshObject : public rt::Component {
  RT_COMPONENT(PlaneMeshObject)
 public:
  /// The first of `colors`, or white when there are none.
  rt::Color color() const;
  /// A colour other than the first of `colors` recolours every entry and rebuilds; with no colours
  /// nothing happens.
  void SetColor(const rt::Color& c);
  void BuildMesh();

  /// x, y, width, height.
  void SetRegion(const glm::vec4& region) { region_ = region; }
  void SetUv(const glm::vec4& uv) { uv_ = uv; }
  void SetScale(const glm::vec3& scale) { scale_ = scale; }
  void SetColors(std::vector<rt::Color> colors) { colors_ = std::move(colors); }
  int Builds() const { return builds_; }

 protected:
  void Start() override;

 private:
  glm::vec4 region_{-1, -1, 2, 2};
  glm::vec4 uv_{0, 0, 1, 1};
  glm::vec3 scale_{1, 1, 1};
  std::vector<rt::Color> colors_;
  int builds_ = 0;
};

class PlaneRoundSpotObject : public rt::Component {
  RT_COMPONENT(PlaneRoundSpotObject)
 public:
  /// Reads `innerColor`; a new value becomes the inner and the outer colour, and rebuilds.
  rt::Color color() const { return innerColor_; }
  void SetColor(const rt::Color& c);
  /// Reads `innerColor`; a new value becomes the inner colour and, fully transparent, the outer
  /// one, so that the spot fades out towards its rim; rebuilds.
  rt::Color colorOuterBlur() const { return innerColor_; }
  void SetColorOuterBlur(const rt::Color& c);

  void BuildMesh();
  /// The parts of the mesh, as `BuildMesh` puts them together.
  std::vector<glm::vec3> BuildVertices() const;
  std::vector<glm::vec2> BuildUvs() const;
  std::vector<int> BuildTriangles() const;
  std::vector<rt::Color> BuildColors() const;

  void SetDivideCount(int n) { divideCount_ = n; }
  void SetRadii(float inner, float outer) {
    innerRadius_ = inner;
    outerRadius_ = outer;
  }
  const rt::Color& OuterColor() const { return outerColor_; }

 protected:
  void Start() override;

 private:
  bool IsRing() const { return innerRadius_ > 0; }

  int divideCount_ = 36;
  float innerRadius_ = 0;
  float outerRadius_ = 1;
  rt::Color innerColor_ = rt::Color::White();
  rt::Color outerColor_ = rt::Color::Black();
};

/// The mesh renderer on `c`'s object, added when there is none.
rt::MeshRenderer& MeshHolderOf(rt::Component& c);

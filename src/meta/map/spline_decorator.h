#pragma once
/// `SplineDecorator`: places copies of a few objects evenly along a spline: dots along a map path,
/// trees along a road. `frequency` rounds of the items are laid out item by item at equal steps of
/// arc length, from the start to the end of the path (or around a loop, where the last copy stops
/// one step short of the start). Copies are named after their item with "_" and their place, and
/// become children of the decorator. With `lookForward` each copy turns its x axis along the path.
#include <vector>

#include <glm/vec3.hpp>

#include "runtime/core/component.h"
#include "runtime/core/ref.h"

class BezierSpline;
namespace rt {
class Object;
}

class SplineDecorator : public rt::Component {
  RT_COMPONENT(SplineDecorator)
 public:
  /// Lays the copies out; nothing without a spline, with a frequency of 0 or less, or with no items.
  void Build();
  /// Destroys every child of the decorator (at the end of the frame, as every destruction).
  void Clear();

  rt::Ref<BezierSpline> spline;
  int frequency = 0;
  bool lookForward = false;
  std::vector<rt::Ref<rt::Object>> items;
  /// Added to every placed point, in world units.
  glm::vec3 offset{0.0f};
};

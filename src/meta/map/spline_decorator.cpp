/*
 * Copies a list of objects along a spline at equal steps. Build adds to the children already
 * there, so laying the path out afresh takes a Clear first.
 */
#include "meta/map/spline_decorator.h"

#include <cmath>
#include <string>

#include "app/tools/bezier_spline.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"

RT_DESCRIBE(SplineDecorator, rt::Component) {
  d.Field("spline", &SplineDecorator::spline);
  d.Field("frequency", &SplineDecorator::frequency);
  d.Field("lookForward", &SplineDecorator::lookForward);
  d.Field("items", &SplineDecorator::items);
  d.Field("offset", &SplineDecorator::offset);
}

void SplineDecorator::Build() {
  static constexpr float kRadToDeg = 57.2957795f;
  BezierSpline* path = spline.Get();
  if (!path || frequency <= 0 || items.empty()) return;
  const int k = frequency * static_cast<int>(items.size());
  // An open path spends one step fewer, to reach its end: five copies stand at 0, 0.25, 0.5, 0.75
  // and 1, but on a loop at 0 to 0.8 in steps of 0.2. A single copy would otherwise divide by
  // zero.
  const float step =
      (k == 1 || path->Loop()) ? 1.0f / static_cast<float>(k) : 1.0f / static_cast<float>(k - 1);
  int p = 0;
  for (int f = 0; f < frequency; ++f)
    for (const rt::Ref<rt::Object>& item : items) {
      // Counted before the empty test, so an empty item leaves a gap and the later copies keep
      // their places.
      const int place = p++;
      if (!item) continue;
      const float d = static_cast<float>(place) * step;
      rt::Object* copy = rt::Object::Instantiate(*item);
      copy->SetName(item->Name() + "_" + std::to_string(place));
      copy->SetPosition(path->GetPointByDistance(d) + offset);
      if (lookForward) {
        // The map lies in the screen's plane: looking along the path is a turn about z.
        const glm::vec3 dir = path->GetDirection(d);
        copy->SetEuler({0, 0, std::atan2(dir.y, dir.x) * kRadToDeg});
      }
      copy->SetParent(&Obj(), true);
    }
}

void SplineDecorator::Clear() {
  // The index may run upwards because destroyed children stay in the list until the frame ends.
  for (size_t i = 0; i < Obj().ChildCount(); ++i) rt::Object::Destroy(Obj().Child(i));
}

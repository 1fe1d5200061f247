#pragma once
/// `BezierSpline`: a path made of cubic Bézier curves, authored in a scene as control points in the
/// spline object's local space. Each curve uses four points and neighbouring curves share their end
/// point, so c curves take 3 c + 1 points. The map lays out its level nodes along one, the play
/// screen lays out its hop paths with one, and `SplineDecorator` places copies of objects along one.
///
///     - BezierSpline:
///         points: [[0, 0, 0], [1, 2, 0], [3, 2, 0], [4, 0, 0]]
///         modes: [Free, Free]
///
/// A curve parameter t runs from 0 (the first point) to 1 (the last) over the whole spline, each
/// curve taking an equal share. `GetPointByDistance` walks the spline by arc length instead,
/// through a table of 20 samples per curve; the table's first step spans two sample widths and a
/// distance fraction at or beyond the last table value lands on the end point, which the paths laid
/// out with it rely on. A spline with fewer than four points has no curve: every query logs an
/// error and answers the spline's own position (or no direction).
#include <vector>

#include <glm/vec3.hpp>

#include "runtime/core/component.h"
#include "runtime/core/field_codec.h"

/// How the control points beside a joint follow each other while the spline is edited.
enum class BezierControlPointMode : int { Free = 0, Aligned = 1, Mirrored = 2 };

/// Written by name in scene files: "Free", "Aligned" or "Mirrored".
template <>
struct rt::CodecOf<BezierControlPointMode> {
  static const FieldCodec& Get();
};

class BezierSpline : public rt::Component {
  RT_COMPONENT(BezierSpline)
 public:
  /// Samples of the arc-length table per curve.
  static constexpr int kSamplesPerCurve = 20;

  bool Loop() const { return loop; }
  /// (number of points - 1) / 3, rounded down.
  int CurveCount() const;
  /// The world point at curve parameter t (clamped to 0..1).
  glm::vec3 GetPoint(float t) const;
  /// The derivative at t, turned into world space (without the spline's translation).
  glm::vec3 GetVelocity(float t) const;
  /// `GetVelocity` normalised; zero where the velocity is.
  glm::vec3 GetDirection(float t) const;
  /// The arc-length table: 20 x `CurveCount` entries rising from 0 to 1. Entry i + 1 is the length
  /// up to the sample at parameter (i + 2) / N, so the last entry reaches the end point.
  std::vector<float> BuildDistanceArray() const;
  /// The last table entry (1 once built); builds `distArr` when it is missing.
  float Length();
  /// The world point at the fraction d of the arc length: the start for d <= 0, the end for d at
  /// or beyond the table's last value. Rebuilds and stores `distArr` on every call.
  glm::vec3 GetPointByDistance(float d);

  std::vector<glm::vec3> points;
  std::vector<BezierControlPointMode> modes;
  bool loop = false;
  /// The arc-length table of the last `GetPointByDistance` or `Length`; empty until then.
  std::vector<float> distArr;

 private:
  // The curve that holds t and the local parameter on it; false (after an error) with no curve.
  bool Locate(float t, int& first, float& s) const;
};

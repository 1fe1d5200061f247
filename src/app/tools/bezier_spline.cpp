/*
 * Evaluates a chain of cubic curves by parameter or by arc length. Parameter queries go through
 * Locate, which turns the spline-wide t into a first point index and a local s; four neighbouring
 * points are then blended in local space and converted to world space. BuildDistanceArray samples
 * GetPoint into a normalised table, which GetPointByDistance inverts to a parameter for GetPoint.
 */
#include "app/tools/bezier_spline.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "runtime/core/describe.h"
#include "runtime/core/log.h"
#include "runtime/core/object.h"

const rt::FieldCodec& rt::CodecOf<BezierControlPointMode>::Get() {
  static const EnumCodec<BezierControlPointMode> codec({{BezierControlPointMode::Free, "Free"},
                                                        {BezierControlPointMode::Aligned, "Aligned"},
                                                        {BezierControlPointMode::Mirrored, "Mirrored"}});
  return codec;
}

namespace {

glm::vec3 Bezier(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
                 float s) {
  s = std::clamp(s, 0.0f, 1.0f);
  const float r = 1.0f - s;
  return r * r * r * p0 + 3.0f * r * r * s * p1 + 3.0f * r * s * s * p2 + s * s * s * p3;
}

glm::vec3 BezierDerivative(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
                           float s) {
  s = std::clamp(s, 0.0f, 1.0f);
  const float r = 1.0f - s;
  return 3.0f * r * r * (p1 - p0) + 6.0f * r * s * (p2 - p1) + 3.0f * s * s * (p3 - p2);
}

}  // namespace

RT_DESCRIBE(BezierSpline, rt::Component) {
  d.Field("points", &BezierSpline::points);
  d.Field("modes", &BezierSpline::modes);
  d.Field("loop", &BezierSpline::loop);
}

int BezierSpline::CurveCount() const {
  // The empty check comes first because size() is unsigned and 0 - 1 would wrap. Seven points give
  // (7 - 1) / 3 = 2 curves; six give 1.
  return points.empty() ? 0 : static_cast<int>((points.size() - 1) / 3);
}

bool BezierSpline::Locate(float t, int& first, float& s) const {
  const int curves = CurveCount();
  if (curves < 1) {
    rt::log::Error("{}: a spline needs at least four control points", Describe());
    return false;
  }
  // The end is handled apart: t = 1 would otherwise yield curve == curves, and the four-point read
  // would run past the last point.
  if (t >= 1.0f) {
    first = static_cast<int>(points.size()) - 4;
    s = 1.0f;
    return true;
  }
  const float u = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(curves);
  const int curve = static_cast<int>(u);
  s = u - static_cast<float>(curve);
  first = curve * 3;
  return true;
}

glm::vec3 BezierSpline::GetPoint(float t) const {
  int i = 0;
  float s = 0;
  if (!Locate(t, i, s)) return Obj().Position();
  return Obj().TransformPoint(Bezier(points[i], points[i + 1], points[i + 2], points[i + 3], s));
}

glm::vec3 BezierSpline::GetVelocity(float t) const {
  int i = 0;
  float s = 0;
  if (!Locate(t, i, s)) return glm::vec3{0.0f};
  // Subtracting the position cancels the translation that TransformPoint adds, so only rotation
  // and scale remain.
  return Obj().TransformPoint(BezierDerivative(points[i], points[i + 1], points[i + 2], points[i + 3], s)) -
         Obj().Position();
}

glm::vec3 BezierSpline::GetDirection(float t) const {
  const glm::vec3 v = GetVelocity(t);
  const float length = glm::length(v);
  return length > 0.0f ? v / length : glm::vec3{0.0f};
}

std::vector<float> BezierSpline::BuildDistanceArray() const {
  const int n = kSamplesPerCurve * CurveCount();
  if (n < 1) {
    rt::log::Error("{}: a spline needs at least four control points", Describe());
    return {};
  }
  std::vector<float> table(static_cast<size_t>(n), 0.0f);
  glm::vec3 previous = GetPoint(0.0f);
  for (int i = 0; i + 2 <= n; ++i) {
    // Starting at sample 2 / n puts the last entry on parameter 1: with n = 20, entry 1 is
    // measured at 0.1 and entry 19 at 1.
    const glm::vec3 sample = GetPoint(static_cast<float>(i + 2) / static_cast<float>(n));
    table[i + 1] = table[i] + glm::distance(previous, sample);
    previous = sample;
  }
  const float total = table.back();
  // When all samples coincide the total is 0, and the table stays all zero instead of being
  // divided by it.
  if (total > 0.0f)
    for (size_t i = 1; i < table.size(); ++i) table[i] /= total;
  return table;
}

float BezierSpline::Length() {
  if (distArr.empty()) distArr = BuildDistanceArray();
  return distArr.empty() ? 0.0f : distArr.back();
}

glm::vec3 BezierSpline::GetPointByDistance(float d) {
  distArr = BuildDistanceArray();
  if (distArr.empty()) return Obj().Position();
  const int n = static_cast<int>(distArr.size());
  float u = 1.0f;
  for (int i = 0; i + 2 <= n; ++i) {
    if (distArr[i + 1] > d) {
      const float span = distArr[i + 1] - distArr[i];
      // For d >= 0, entry i is at most d here, so span is positive. With n = 20 and d midway
      // between entries 4 and 5, u = 4.5 / 20 = 0.225. A negative d gives a negative u, which
      // Locate clamps to 0.
      u = (static_cast<float>(i) + (d - distArr[i]) / span) / static_cast<float>(n);
      break;
    }
  }
  return GetPoint(u);
}

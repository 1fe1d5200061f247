#include "app/tools/bezier_spline.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "runtime/core/object.h"
#include "support/engine_fixture.h"
#include "support/expect_errors.h"

namespace {

class BezierSplineTest : public test::EngineTest {
 protected:
  // One curve from (0, 0) to (4, 0), bulging upwards; its object is moved, so world answers differ
  // from the authored points.
  BezierSpline* OneCurve() {
    auto* o = rt::Object::Create("Path");
    o->SetLocalPosition({10, 20, 0});
    auto* s = o->Add<BezierSpline>();
    s->points = {{0, 0, 0}, {1, 3, 0}, {3, 3, 0}, {4, 0, 0}};
    return s;
  }
};

void ExpectNear(const glm::vec3& got, const glm::vec3& want, float tolerance = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
  EXPECT_NEAR(got.z, want.z, tolerance);
}

TEST_F(BezierSplineTest, PointsAndVelocityAreInWorldSpace) {
  BezierSpline* s = OneCurve();
  EXPECT_EQ(s->CurveCount(), 1);
  ExpectNear(s->GetPoint(0), {10, 20, 0});
  ExpectNear(s->GetPoint(0.5f), {12, 22.25f, 0});  // 3/8 of the two raised points' 3 each, twice
  ExpectNear(s->GetPoint(1), {14, 20, 0});
  ExpectNear(s->GetPoint(7), {14, 20, 0});
  ExpectNear(s->GetPoint(-1), {10, 20, 0});
  // The velocity is a vector: the object's translation is not in it.
  ExpectNear(s->GetVelocity(0), {3, 9, 0});
  ExpectNear(s->GetVelocity(0.5f), {4.5f, 0, 0});
  ExpectNear(s->GetDirection(0.5f), {1, 0, 0});
}

TEST_F(BezierSplineTest, CurvesShareTheirJointsAndSplitTheParameterEqually) {
  auto* s = rt::Object::Create("Path")->Add<BezierSpline>();
  s->points = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {3, 1, 0}, {3, 2, 0}, {3, 3, 0}};
  EXPECT_EQ(s->CurveCount(), 2);
  ExpectNear(s->GetPoint(0.5f), {3, 0, 0});
  ExpectNear(s->GetPoint(0.75f), {3, 1.5f, 0});
  ExpectNear(s->GetPoint(1), {3, 3, 0});
  s->points.push_back({9, 9, 9});  // a stray point does not make a curve
  EXPECT_EQ(s->CurveCount(), 2);
}

TEST_F(BezierSplineTest, TheDistanceTableSkipsItsFirstSampleAndEndsAtTheLastPoint) {
  // A straight line at constant speed, so that each sample's distance is its parameter.
  auto* s = rt::Object::Create("Line")->Add<BezierSpline>();
  s->points = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
  const std::vector<float> table = s->BuildDistanceArray();
  ASSERT_EQ(table.size(), 20u);
  // Entry i + 1 measures up to parameter (i + 2) / 20; normalised by the last entry, which is the
  // whole length, the first step is two widths and every later one a single width.
  EXPECT_EQ(table[0], 0.0f);
  EXPECT_NEAR(table[1], 2.0f / 20.0f, 1e-5f);
  EXPECT_NEAR(table[2], 3.0f / 20.0f, 1e-5f);
  EXPECT_NEAR(table[18], 19.0f / 20.0f, 1e-5f);
  EXPECT_EQ(table[19], 1.0f);
  EXPECT_EQ(s->Length(), 1.0f);
}

TEST_F(BezierSplineTest, PointByDistanceJumpsToTheEndAtOne) {
  BezierSpline* s = OneCurve();
  ExpectNear(s->GetPointByDistance(0), {10, 20, 0});
  ExpectNear(s->GetPointByDistance(1), {14, 20, 0});
  ExpectNear(s->GetPointByDistance(3), {14, 20, 0});
  EXPECT_EQ(s->distArr.size(), 20u);
  // Just below the end the lookup lands in the last table span, at a parameter of about 19/20,
  // well short of the end point.
  const glm::vec3 nearEnd = s->GetPointByDistance(0.9999f);
  ExpectNear(nearEnd, s->GetPoint(19.0f / 20.0f), 2e-3f);
  EXPECT_GT(glm::distance(nearEnd, s->GetPoint(1)), 0.1f);
  // On the straight line, a distance fraction d inside the table maps to the parameter d - 1/20.
  auto* line = rt::Object::Create("Line")->Add<BezierSpline>();
  line->points = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
  ExpectNear(line->GetPointByDistance(0.5f), {3 * 0.45f, 0, 0});
}

TEST_F(BezierSplineTest, ASplineWithoutACurveAnswersItsPositionAndSaysSo) {
  test::ExpectErrors errors;
  auto* o = rt::Object::Create("Short");
  o->SetLocalPosition({1, 2, 3});
  auto* s = o->Add<BezierSpline>();
  s->points = {{0, 0, 0}, {5, 5, 0}, {6, 6, 0}};
  EXPECT_EQ(s->CurveCount(), 0);
  ExpectNear(s->GetPoint(0.5f), {1, 2, 3});
  ExpectNear(s->GetPointByDistance(0.5f), {1, 2, 3});
  ExpectNear(s->GetDirection(0.5f), {0, 0, 0});
  EXPECT_TRUE(s->BuildDistanceArray().empty());
  EXPECT_TRUE(errors.Saw("at least four control points"));
}

}  // namespace

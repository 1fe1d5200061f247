/*
 * Checks how a decorator lays copies of its items along a spline and how it takes them away again.
 * The fixture makes a straight path and a decorator bound to it; each test then sets frequency,
 * items and flags and calls Build by hand. The results are read back as the children of the object
 * that holds the decorator.
 */
#include "meta/map/spline_decorator.h"

#include <gtest/gtest.h>

#include "app/tools/bezier_spline.h"
#include "runtime/core/object.h"
#include "support/engine_fixture.h"

using rt::Object;

namespace {

class SplineDecoratorTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A straight path along y, so that arc length and parameter are easy to tell apart.
    path_ = Object::Create("Path")->Add<BezierSpline>();
    path_->points = {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 3, 0}};
    decorator_ = Object::Create("Dots")->Add<SplineDecorator>();
    decorator_->spline = rt::Ref<BezierSpline>(path_);
    dot_ = Object::Create("Dot");
    tree_ = Object::Create("Tree");
  }
  BezierSpline* path_ = nullptr;
  SplineDecorator* decorator_ = nullptr;
  Object* dot_ = nullptr;
  Object* tree_ = nullptr;
};

TEST_F(SplineDecoratorTest, CopiesAlternateByItemFromTheStartToTheEnd) {
  // Frequency counts rounds through the items: 2 rounds of 2 items make 4 copies, which on an open
  // path leave 3 steps of 1/3.
  decorator_->frequency = 2;
  decorator_->items = {rt::Ref<Object>(dot_), rt::Ref<Object>(tree_)};
  decorator_->offset = {1, 0, -1};
  decorator_->lookForward = true;
  decorator_->Build();
  Object& root = decorator_->Obj();
  ASSERT_EQ(root.ChildCount(), 4u);
  const char* names[] = {"Dot_0", "Tree_1", "Dot_2", "Tree_3"};
  for (size_t i = 0; i < 4; ++i) {
    Object* copy = root.Child(i);
    EXPECT_EQ(copy->Name(), names[i]);
    // Steps of a third of the length: the first copy on the start, the last on the end.
    const glm::vec3 want = path_->GetPointByDistance(static_cast<float>(i) / 3) + glm::vec3{1, 0, -1};
    EXPECT_NEAR(glm::length(copy->Position() - want), 0, 1e-4f) << i;
    EXPECT_NEAR(copy->Euler().z, 90, 1e-3f) << i;
  }
  EXPECT_NEAR(root.Child(3)->Position().y, 3, 1e-4f);

  decorator_->Clear();
  // Clear only marks the copies; they stay children until the next Step.
  for (size_t i = 0; i < root.ChildCount(); ++i) EXPECT_TRUE(root.Child(i)->IsDestroying());
  Step();
  EXPECT_EQ(root.ChildCount(), 0u);
}

TEST_F(SplineDecoratorTest, ALoopStopsOneStepShortAndNothingIsBuiltWithoutItems) {
  path_->loop = true;
  decorator_->frequency = 4;
  decorator_->items = {rt::Ref<Object>(dot_)};
  // A loop's end is its start, so 4 copies stand 1/4 apart and the last one sits at 0.75, not on
  // top of the first.
  decorator_->Build();
  ASSERT_EQ(decorator_->Obj().ChildCount(), 4u);
  EXPECT_NEAR(glm::length(decorator_->Obj().Child(3)->Position() - path_->GetPointByDistance(0.75f)), 0,
              1e-4f);

  // Either a zero frequency or an empty item list is enough to build nothing.
  for (auto [frequency, withItems] : {std::pair{0, true}, std::pair{3, false}}) {
    Object* other = Object::Create("Other");
    auto* d = other->Add<SplineDecorator>();
    d->spline = rt::Ref<BezierSpline>(path_);
    d->frequency = frequency;
    if (withItems) d->items = {rt::Ref<Object>(dot_)};
    d->Build();
    EXPECT_EQ(other->ChildCount(), 0u);
  }
}

}  // namespace

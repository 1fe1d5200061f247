// The marshmallow run: who is shown, where each figure hops, when the group hides, and the check
// that compares the fixed hop table with the curves it was taken from.
#include "match/effects/show_heel.h"

#include <gtest/gtest.h>

#include <set>

#include "app/tools/bezier_spline.h"
#include "pool_assets.h"
#include "runtime/core/object.h"
#include "support/engine_fixture.h"
#include "support/expect_errors.h"

using rt::Object;

namespace {

constexpr int kFps = 60;
void StepSeconds(float s) { rt::Engine::Steps(static_cast<int>(s * kFps + 0.5f)); }

class MarshmallowRun : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    test::UseGameLooks();  // the jump sound
  }
  ShowHeel* Make(int figures, int paths) {
    Object* root = Object::Create("Heels");
    root->SetActive(false);
    auto* heel = root->Add<ShowHeel>();
    for (int i = 0; i < figures; ++i) {
      heel->marshmallows.emplace_back(Object::Create("Figure", root));
      heel->marshmallowShadows.emplace_back(Object::Create("Shadow", root));
    }
    for (int i = 0; i < paths; ++i)
      heel->marshmallowPaths.emplace_back(Object::Create("Curve", root)->Add<BezierSpline>());
    return heel;
  }
  // Where a figure stands after the last hop of path p.
  static glm::vec3 End(int p) {
    const glm::vec3 last = ShowHeel::GetPathPosition(p)->back();
    return {last.x, last.y + 0.1f, 0};
  }
};

TEST_F(MarshmallowRun, ThreeOfFiveHopAlongDifferentPathsAndTheGroupHides) {
  ShowHeel* heel = Make(5, 7);
  heel->ShowAnimation();
  EXPECT_TRUE(heel->Obj().ActiveSelf());
  ASSERT_EQ(heel->tmpMarshmallows.size(), 5u);
  int shown = 0;
  for (size_t k = 0; k < 5; ++k) {
    Object* f = heel->tmpMarshmallows[k].Get();
    Object* s = heel->tmpMarshmallowShadows[k].Get();
    EXPECT_EQ(f->ActiveSelf(), k < 3) << k;
    EXPECT_EQ(s->ActiveSelf(), k < 3) << k;
    if (k < 3) {
      ++shown;
      EXPECT_LE(std::abs(f->LocalPosition().x), 1.0f);
      EXPECT_EQ(s->LocalPosition().y, -0.6f);
    }
  }
  EXPECT_EQ(shown, 3);

  StepSeconds(2.9f);  // the last hop of a late starter ends by 0.3 + 6 x 0.375 + 0.325 s
  EXPECT_TRUE(heel->Obj().ActiveSelf());
  // Every figure, hidden ones too, ends on the last point of a path of its own (paths 1 and 2 are
  // one track, so two figures may share that end).
  std::multiset<int> used;
  for (const auto& f : heel->tmpMarshmallows) {
    int found = -1;
    for (int p = 0; p < ShowHeel::kPathCount && found < 0; ++p)
      if (glm::length(f->LocalPosition() - End(p)) < 1e-3f) found = p == 2 ? 1 : p;
    EXPECT_GE(found, 0);
    used.insert(found);
    EXPECT_NEAR(f->LocalScale().x, 1, 1e-4f);
  }
  for (int p = 0; p < ShowHeel::kPathCount; ++p) EXPECT_LE(used.count(p), p == 1 ? 2u : 1u) << p;
  StepSeconds(0.1f);
  EXPECT_FALSE(heel->Obj().ActiveSelf());
}

TEST_F(MarshmallowRun, PathsRunOutAfterSevenFiguresAndOnlyAuthoredPathsAreUsed) {
  ShowHeel* heel = Make(9, 7);
  heel->ShowAnimation();
  std::vector<glm::vec3> before;
  for (const auto& f : heel->tmpMarshmallows) before.push_back(f->LocalPosition());
  StepSeconds(2.9f);
  int stayed = 0;
  for (size_t k = 0; k < before.size(); ++k)
    if (heel->tmpMarshmallows[k]->LocalPosition() == before[k]) ++stayed;
  EXPECT_EQ(stayed, 2);

  // With two curves authored, only paths 0 and 1 exist, so a third figure stays put.
  ShowHeel* two = Make(3, 2);
  two->ShowAnimation();
  ASSERT_EQ(two->localPaths->size(), 2u);
  const glm::vec3 third = two->tmpMarshmallows[2]->LocalPosition();
  StepSeconds(2.9f);
  EXPECT_EQ(two->tmpMarshmallows[2]->LocalPosition(), third);
}

TEST_F(MarshmallowRun, HidingTheGroupStopsTheHopsWhereTheyAre) {
  ShowHeel* heel = Make(1, 7);
  heel->ShowAnimation();
  StepSeconds(1.0f);
  heel->Obj().SetActive(false);
  const glm::vec3 at = heel->marshmallows[0]->LocalPosition();
  StepSeconds(1.0f);
  EXPECT_EQ(heel->marshmallows[0]->LocalPosition(), at);
  EXPECT_FALSE(heel->seq.IsActive());
}

TEST_F(MarshmallowRun, TheAuthoringCheckRebuildsThePathsAndNamesOneThatDiffers) {
  test::ExpectErrors errors;
  Object* parent = Object::Create("Board");
  parent->SetLocalPosition({1, 0, 0});
  ShowHeel* heel = Make(1, 1);
  heel->Obj().SetParent(parent);
  // A straight curve along x from the world origin; lifted by (0, 0.2, -3) and seen from the parent.
  heel->marshmallowPaths[0]->points = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
  heel->SetPathPosition();
  ASSERT_TRUE(heel->localPaths);
  ASSERT_EQ(heel->localPaths->size(), 1u);
  const auto& path = (*heel->localPaths)[0];
  ASSERT_EQ(path.size(), 7u);
  EXPECT_EQ(path[0], glm::vec3(-1, 0.2f, -3));
  EXPECT_EQ(path[6], glm::vec3(2, 0.2f, -3));
  EXPECT_TRUE(errors.Saw("0 Str : glm::vec3(-1.00f, 0.20f, -3.00f),"));
}

}  // namespace

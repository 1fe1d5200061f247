// The sparkle's spin and fade, and the row-by-row pop of the UI items under a shown object.
#include <gtest/gtest.h>

#include "match/effects/chain_pop_builder.h"
#include "match/effects/effect_star.h"
#include "runtime/core/object.h"
#include "runtime/draw/sprite_renderer.h"
#include "runtime/ui/ui_item.h"
#include "support/engine_fixture.h"
#include "support/expect_errors.h"

using rt::Object;

namespace {

constexpr int kFps = 60;
void StepSeconds(float s) { rt::Engine::Steps(static_cast<int>(s * kFps + 0.5f)); }

class StarAndPop : public test::EngineTest {};

TEST_F(StarAndPop, ASparkleSpinsItsThreeLinesForATenthOfASecondThenHidesThem) {
  Object* root = Object::Create("Star");
  std::vector<rt::SpriteRenderer*> lines;
  auto* star = root->Add<EffectStar>();
  for (int i = 0; i < 3; ++i) {
    lines.push_back(Object::Create("Line", root)->Add<rt::SpriteRenderer>());
    star->lines.emplace_back(&lines.back()->Obj());
  }
  star->Init();
  for (auto* l : lines) EXPECT_FALSE(l->Enabled());

  star->Act();
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(lines[i]->Enabled());
    EXPECT_EQ(lines[i]->Obj().LocalPosition(), glm::vec3(0, 0, -20.0f * i - 1)) << i;
  }
  EXPECT_EQ(star->angleSpeed, 100);
  // The first step runs at once: nothing seen yet, the angle already turning back.
  EXPECT_EQ(lines[0]->GetColor().a, 0);
  Step();
  // 1/60 s in, the fade-in is five sixths done, and it holds there until the last 0.02 s.
  EXPECT_NEAR(lines[0]->GetColor().a, (0.1f - (0.1f - 1.0f / 60)) / 0.02f, 1e-4f);
  EXPECT_NEAR(lines[1]->Obj().LocalEuler().z, lines[0]->Obj().LocalEuler().z - 20, 1e-3f);
  EXPECT_NEAR(lines[2]->Obj().LocalEuler().z, lines[0]->Obj().LocalEuler().z - 40, 1e-3f);
  const float angle = star->myAngle;
  Step(2);
  EXPECT_NEAR(star->myAngle, angle - 100.0f * 2 / kFps, 1e-3f);
  EXPECT_TRUE(lines[0]->Enabled());
  StepSeconds(0.1f);
  for (auto* l : lines) EXPECT_FALSE(l->Enabled());

  // A second fire mid-sparkle starts over rather than counting down twice as fast.
  star->Act();
  Step(2);
  star->Act();
  StepSeconds(0.07f);
  EXPECT_TRUE(lines[0]->Enabled());
  StepSeconds(0.1f);
  EXPECT_FALSE(lines[0]->Enabled());
}

TEST_F(StarAndPop, AMissingLineIsAssertedAndTheOthersStillSpin) {
  test::ExpectErrors errors;
  Object* root = Object::Create("Star");
  auto* star = root->Add<EffectStar>();
  auto* line = Object::Create("Line", root)->Add<rt::SpriteRenderer>();
  star->lines = {rt::Ref<Object>(&line->Obj()), rt::Ref<Object>(), rt::Ref<Object>()};
  star->Act();
  Step();
  EXPECT_TRUE(errors.Saw("EffectStar.Alpha_:_go_is_null"));
  EXPECT_GT(line->GetColor().a, 0);
}

class ChainPop : public StarAndPop {
 protected:
  // A hidden panel with two rows of buttons, the first three at y 1 and two more at y 0, in an
  // order that is not the popping order.
  void SetUp() override {
    StarAndPop::SetUp();
    panel_ = Object::Create("Panel");
    panel_->SetActive(false);
    const float at[5][2] = {{0, 0}, {-1, 1}, {0, 1}, {1, 0}, {1, 1}};
    const char* names[5] = {"Low1", "High1", "High2", "Low2", "High3"};
    for (int i = 0; i < 5; ++i) {
      Object* b = Object::Create(names[i], panel_);
      b->SetLocalPosition({at[i][0], at[i][1], 0});
      b->SetLocalScale({2, 2, 1});
      b->Add<rt::UiItem>();
      buttons_.push_back(b);
    }
    Object::Create("Deco", panel_);  // not a UI item: never collected
    pop_ = panel_->Add<ChainPopBuilder>();
  }
  Object* Button(const char* name) const {
    for (Object* b : buttons_)
      if (b->Name() == name) return b;
    return nullptr;
  }

  Object* panel_ = nullptr;
  std::vector<Object*> buttons_;
  ChainPopBuilder* pop_ = nullptr;
};

TEST_F(ChainPop, RowsPopFromTheTopOneIntervalApartAndSettleAtTheirScale) {
  panel_->SetActive(true);
  ASSERT_EQ(pop_->items.size(), 5u);
  EXPECT_EQ(pop_->items[0]->Name(), "High1");
  EXPECT_EQ(pop_->items[3]->Name(), "Low1");
  for (Object* b : buttons_) EXPECT_EQ(b->LocalScale(), glm::vec3(0, 0, 0)) << b->Name();
  Step();  // 1/60 s: the top row grows, the lower row waits for 0.03 s
  for (const char* n : {"High1", "High2", "High3"}) EXPECT_GT(Button(n)->LocalScale().x, 0) << n;
  for (const char* n : {"Low1", "Low2"}) EXPECT_EQ(Button(n)->LocalScale().x, 0) << n;
  Step();
  for (const char* n : {"Low1", "Low2"}) EXPECT_GT(Button(n)->LocalScale().x, 0) << n;
  StepSeconds(0.5f);
  for (Object* b : buttons_) EXPECT_NEAR(b->LocalScale().x, 2, 1e-4f) << b->Name();
}

TEST_F(ChainPop, UpStartsAtTheBottomAfterTheStartDelay) {
  pop_->direction = ChainPopBuilder::Y_DIRECTION::UP;
  pop_->delaySecOnStart = 0.1f;
  pop_->popIntervalSec = 0.2f;
  panel_->SetActive(true);
  EXPECT_EQ(pop_->items[0]->Name(), "Low1");
  StepSeconds(0.15f);
  EXPECT_GT(Button("Low2")->LocalScale().x, 0);
  EXPECT_EQ(Button("High2")->LocalScale().x, 0);
  StepSeconds(0.2f);
  EXPECT_GT(Button("High2")->LocalScale().x, 0);
}

TEST_F(ChainPop, IgnoredItemsNeverShrinkAndAReshowStartsThePopAgain) {
  // Matched by name: an entry stands for every item of that name, and two ignored neighbours
  // are both left out.
  Object* other = Object::Create("Elsewhere");
  Object* sameName = Object::Create("High2", other);
  pop_->ignoreList = {rt::Ref<Object>(sameName), rt::Ref<Object>(Button("High3"))};
  panel_->SetActive(true);
  EXPECT_EQ(pop_->items.size(), 3u);
  Step();
  EXPECT_EQ(Button("High2")->LocalScale(), glm::vec3(2, 2, 1));
  EXPECT_EQ(Button("High3")->LocalScale(), glm::vec3(2, 2, 1));

  panel_->SetActive(false);
  panel_->SetActive(true);  // mid-pop: the running pop is finished first, then it starts over
  EXPECT_EQ(Button("High1")->LocalScale().x, 0);
  StepSeconds(0.6f);
  EXPECT_GT(Button("Low1")->LocalScale().x, 1.8f);
  EXPECT_EQ(Button("High2")->LocalScale(), glm::vec3(2, 2, 1));
}

TEST_F(ChainPop, ShownWithNoItemsItCollectsAgainAfterAMoment) {
  Object* empty = Object::Create("Empty");
  empty->SetActive(false);
  auto* pop = empty->Add<ChainPopBuilder>();
  empty->SetActive(true);
  EXPECT_TRUE(pop->items.empty());
  Object::Create("Late", empty)->Add<rt::UiItem>();
  StepSeconds(0.05f);
  ASSERT_EQ(pop->items.size(), 1u);
  EXPECT_GT(pop->items[0]->LocalScale().x, 0);
}

}  // namespace

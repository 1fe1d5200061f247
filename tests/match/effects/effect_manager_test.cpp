// The effect manager on the real engine and pool: templates from a throw-away assets folder,
// frames stepped by the engine, timers as tasks on the manager.
#include "match/effects/effect_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/pool/kx_pool.h"
#include "match/board/board.h"
#include "match/board/qrv_utils.h"
#include "match/effects/default_effect.h"
#include "match/effects/pool_assets.h"
#include "match/engine/game_manager.h"
#include "support/engine_fixture.h"

using rt::Object;

namespace {

constexpr int kFps = 60;

class Effects : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    test::UseGameLooks();
    for (const char* name : {"crash_red", "crash_blue", "line_orange", "spinstar", "touchblock",
                             "swipeeffect", "hinteffect", "crash_multiblocker_1", "crash_multiblocker_2",
                             "crash_shade_1", "crash_shade_0", "crash_land_0", "crash_bomb", "oneline"})
      assets_.Effect(name);
    assets_.Write("templates/pool/piece.yaml",
                  "object:\n  name: Piece\n  components:\n    - type: KXRecycler\n");
    Object* engine = Object::Create("Engine");
    gm_ = engine->Add<GameManager>();
    QRVUtils::GM = gm_;
    manager_ = Object::Create("Effects")->Add<EffectManager>();
  }
  void TearDown() override {
    QRVUtils::GM = nullptr;
    Board::OnCrushChocoShade = {};
    Board::OnCrushGlassOrIce = {};
    EngineTest::TearDown();
  }

  /// The effects of that template now lent, in creation order.
  static std::vector<Object*> Lent(const std::string& lowerName) {
    std::vector<Object*> out;
    for (Object* o : KXPool::GetUsingItems(lowerName))
      if (o->Get<KXRecycler>()->State() == RecycleState::InUse) out.push_back(o);
    return out;
  }
  static void StepSeconds(float s) { Step(static_cast<int>(s * kFps + 0.5f)); }

  test::PoolAssets assets_;
  GameManager* gm_ = nullptr;
  EffectManager* manager_ = nullptr;
};

}  // namespace

TEST_F(Effects, EachBurstIsPlacedPlayedAndGivenBackOnceAfterItsTime) {
  struct Case {
    const char* what;
    std::function<void(EffectManager&)> show;
    const char* lowerName;
    float seconds;
    float z;
  };
  const glm::vec3 at{1, 2, 7};
  const std::vector<Case> cases = {
      {"crushed red piece", [&](EffectManager& m) { m.CrushNormalBlock(at, 0); }, "crash_red", 3.0f, -53},
      {"colour icing", [&](EffectManager& m) { m.CrushColorBlocker(at, 3); }, "crash_blue", 3.0f, -53},
      {"spin star", [&](EffectManager& m) { m.ShowSpinstar(at); }, "spinstar", 1.0f, -53},
      {"touch, behind the point", [&](EffectManager& m) { m.ShowTouchEffect(at); }, "touchblock", 1.5f, 12},
      {"jollyfish with one life left", [&](EffectManager& m) { m.CrushMultiBlocker(at, 1); },
       "crash_multiblocker_2", 3.0f, -53},
      {"jollyfish at 0 lives", [&](EffectManager& m) { m.CrushMultiBlocker(at, 0); }, "crash_multiblocker_1",
       3.0f, -53},
      {"under layer hit to 0", [&](EffectManager& m) { m.CrushChocoShade(at, 0); }, "crash_shade_1", 3.0f,
       -53},
      {"under layer hit to -1", [&](EffectManager& m) { m.CrushChocoShade(at, -1); }, "crash_shade_0", 3.0f,
       -53},
      {"land with a negative life", [&](EffectManager& m) { m.CrushHiddenBlockCover(at, -2); },
       "crash_land_0", 3.0f, -53},
      {"effect by name", [&](EffectManager& m) { m.ShowEffect(at, "Spinstar", 0.5f); }, "spinstar", 0.5f,
       -53},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.show(*manager_);
    std::vector<Object*> lent = Lent(c.lowerName);
    ASSERT_EQ(lent.size(), 1u);
    Object* fx = lent[0];
    EXPECT_EQ(fx->Parent(), &manager_->Obj());
    EXPECT_FLOAT_EQ(fx->Position().x, 1);
    EXPECT_FLOAT_EQ(fx->Position().y, 2);
    EXPECT_FLOAT_EQ(fx->Position().z, c.z);
    EXPECT_TRUE(fx->Get<DefaultEffect>()->_effect->IsPlaying());
    StepSeconds(c.seconds - 0.1f);
    EXPECT_EQ(Lent(c.lowerName).size(), 1u) << "given back early";
    StepSeconds(0.2f);
    EXPECT_TRUE(Lent(c.lowerName).empty()) << "not given back";
    EXPECT_FALSE(fx->ActiveSelf());
    Step();
  }
}

TEST_F(Effects, EveryLineSweepIsTheOrangeOneTurnedAndSized) {
  manager_->ShowXLineEffect({0, 0, 0}, 3, LINE_EFFECT_TYPE::SMALL);
  manager_->ShowHorizontalLineEffect({0, 0, 0}, 1, true);
  manager_->ShowVerticalLineEffect({0, 0, 0}, 5, false);
  std::vector<Object*> lines = Lent("line_orange");
  ASSERT_EQ(lines.size(), 4u);
  const float turns[] = {45, -45, 90, 0};
  const glm::vec3 scales[] = {{1, 0.2f, 1}, {1, 0.2f, 1}, {3, 1, 1}, {1, 1, 1}};
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_FLOAT_EQ(lines[i]->LocalEuler().z, turns[i]) << i;
    EXPECT_EQ(lines[i]->Get<DefaultEffect>()->_effect->Obj().LocalScale(), scales[i]) << i;
  }
  StepSeconds(3.1f);
  EXPECT_TRUE(Lent("line_orange").empty());

  // A pooled sweep lent again at NORMAL loses the stretch an earlier BIG use left on it.
  Step();
  manager_->ShowHorizontalLineEffect({0, 0, 0}, 0, false);
  ASSERT_EQ(Lent("line_orange").size(), 1u);
  EXPECT_EQ(Lent("line_orange")[0]->Get<DefaultEffect>()->_effect->Obj().LocalScale(), glm::vec3(1, 1, 1));
}

TEST_F(Effects, SwipeMarksTurnByDirectionAndDiagonalsKeepTheirTurn) {
  manager_->ShowSwipeEffect({0, 0, 0}, QRV_DIRECTION::UP);
  manager_->ShowSwipeEffect({0, 0, 0}, QRV_DIRECTION::RIGHT);
  manager_->ShowSwipeEffect({0, 0, 0}, QRV_DIRECTION::DOWN);
  manager_->ShowSwipeEffect({0, 0, 0}, QRV_DIRECTION::LEFT);
  std::vector<Object*> marks = Lent("swipeeffect");
  ASSERT_EQ(marks.size(), 4u);
  EXPECT_EQ(marks[0]->LocalEuler(), glm::vec3(-90, 0, 0));
  EXPECT_EQ(marks[1]->LocalEuler(), glm::vec3(0, 90, 0));
  EXPECT_EQ(marks[2]->LocalEuler(), glm::vec3(90, 0, 0));
  EXPECT_EQ(marks[3]->LocalEuler(), glm::vec3(0, -90, 0));
  StepSeconds(1.6f);
  ASSERT_TRUE(Lent("swipeeffect").empty());
  Step();
  // The engine's swipe hook reaches the manager; a diagonal keeps what the lent object had.
  ASSERT_TRUE(gm_->OnSwipeEffect);
  gm_->OnSwipeEffect({0, 0, 0}, QRV_DIRECTION::UPRIGHT);
  ASSERT_EQ(Lent("swipeeffect").size(), 1u);
  EXPECT_EQ(Lent("swipeeffect")[0]->LocalEuler(), glm::vec3(-90, 0, 0));
}

TEST_F(Effects, ALinkedEffectSitsAtItsParentsOriginWhateverThePosition) {
  Object* view = KXPool::GetItem("Piece");
  view->SetPosition({4, 5, 0});
  manager_->ShowLocalPosLinkEffect(*view, {100, 100, 100}, "Hinteffect", 6.0f);
  ASSERT_EQ(Lent("hinteffect").size(), 1u);
  Object* fx = Lent("hinteffect")[0];
  EXPECT_EQ(fx->Parent(), view);
  EXPECT_EQ(fx->LocalPosition(), glm::vec3(0, 0, -18.5f));
  StepSeconds(6.1f);
  EXPECT_TRUE(Lent("hinteffect").empty());
  EXPECT_EQ(fx->Parent(), &manager_->Obj()) << "given back under the manager, not the pooled view";
}

TEST_F(Effects, ATimerGivesBackOnlyItsOwnLendingWhenTheParentViewWasRecycledFirst) {
  Object* view = KXPool::GetItem("Piece");
  manager_->ShowLocalPosLinkEffect(*view, {}, "Hinteffect", 6.0f);
  Object* fx = Lent("hinteffect")[0];
  // The view goes back to the pool and gives back what hangs on it; the effect is lent again
  // elsewhere, for longer, before the first timer fires.
  KXPool::Abandon(fx);
  KXPool::Abandon(view);
  Step();
  Object* other = KXPool::GetItem("Piece");
  manager_->ShowLocalPosLinkEffect(*other, {}, "Hinteffect", 10.0f);
  ASSERT_EQ(Lent("hinteffect").size(), 1u);
  EXPECT_EQ(Lent("hinteffect")[0], fx) << "the same pooled object, a new lending";
  StepSeconds(6.5f);
  EXPECT_EQ(Lent("hinteffect").size(), 1u) << "the first timer gave back the second lending";
  StepSeconds(4.0f);
  EXPECT_TRUE(Lent("hinteffect").empty());
  EXPECT_EQ(fx->Parent(), &manager_->Obj());
  Step();
  EXPECT_EQ(fx->Get<KXRecycler>()->State(), RecycleState::Prepared);
}

TEST_F(Effects, ATimerLetsGoOfAnEffectDestroyedWithItsParentView) {
  Object* view = KXPool::GetItem("Piece");
  manager_->ShowLocalPosLinkEffect(*view, {}, "Hinteffect", 2.0f);
  ASSERT_EQ(Lent("hinteffect").size(), 1u);
  Object::Destroy(view);
  Step();
  StepSeconds(2.5f);  // the test main fails the test on any error the timer logs
  EXPECT_TRUE(Lent("hinteffect").empty());
}

TEST_F(Effects, SpinStarsStayUntilTheListIsCleaned) {
  manager_->CleanSpinstarList();  // nothing shown: nothing happens
  manager_->ShowContinueSpinstar({0, 0, 0});
  manager_->ShowContinueSpinstar({1, 0, 0});
  EXPECT_EQ(manager_->spinstarList.size(), 2u);
  StepSeconds(5.0f);
  EXPECT_EQ(Lent("spinstar").size(), 2u);
  manager_->CleanSpinstarList();
  EXPECT_TRUE(manager_->spinstarList.empty());
  EXPECT_EQ(Lent("spinstar").size(), 2u) << "given back on the next frame";
  Step();
  EXPECT_TRUE(Lent("spinstar").empty());
  manager_->ShowContinueSpinstar({0, 0, 0});
  EXPECT_EQ(manager_->spinstarList.size(), 1u);
}

TEST_F(Effects, ABoardPutAwayGivesItsEffectsBackAtOnceAndLogsNothing) {
  // A level left while the last hits of a booster still land: the board is put away, and what the
  // hits show has nowhere to be shown and no timer to run (the test main fails the test on the
  // error that starting one on the inactive board would log).
  manager_->ShowContinueSpinstar({0, 0, 0});
  manager_->Obj().SetActive(false);
  manager_->CrushNormalBlock({1, 2, 7}, 0);
  EXPECT_TRUE(Lent("crash_red").empty());
  manager_->CleanSpinstarList();
  EXPECT_TRUE(Lent("spinstar").empty());
  // Shown again, the board's effects run their timers as before.
  manager_->Obj().SetActive(true);
  manager_->CrushNormalBlock({1, 2, 7}, 0);
  EXPECT_EQ(Lent("crash_red").size(), 1u);
  StepSeconds(3.1f);
  EXPECT_TRUE(Lent("crash_red").empty());
}

TEST_F(Effects, TheHooksFollowTheLiveManagerAndLeaveWithIt) {
  EXPECT_EQ(EffectManager::ins, manager_);
  ASSERT_TRUE(Board::OnCrushChocoShade && Board::OnCrushGlassOrIce && gm_->OnChangeNormalToSpecial);
  Board::OnCrushChocoShade({0, 0, 0}, 0);
  EXPECT_EQ(Lent("crash_shade_1").size(), 1u);
  Object::Destroy(&manager_->Obj());
  Step();
  EXPECT_EQ(EffectManager::ins, nullptr);
  Board::OnCrushChocoShade({0, 0, 0}, 0);  // a hook of a destroyed manager does nothing
  gm_->OnSwipeEffect({0, 0, 0}, QRV_DIRECTION::UP);
  EXPECT_TRUE(Lent("swipeeffect").empty());
}

/*
 * Sets counters and level fields by hand, then asks GameManager whether the goals are met, whether
 * the level is lost and how many stars the score earns. No board is drawn and no piece is
 * destroyed, so the expectations rest on the numbers a test writes. The fixture hands the manager
 * the address of its own level, which is why a test can change a field between two calls and see
 * the next answer follow. A goal test compares a level's target list or target count with the
 * matching counter in the manager.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/model.h"
#include "match/board/qrv_utils.h"
#include "match/engine/game_manager.h"
#include "runtime/core/object.h"
#include "support/engine_fixture.h"

namespace {

using Ints = std::optional<std::vector<int32_t>>;

class GoalLists : public test::EngineTest {
 protected:
  // The manager is also published through the global QRVUtils::GM. TearDown clears that pointer
  // before the base fixture takes the engine down, so it does not outlive this test's manager.
  void SetUp() override {
    test::EngineTest::SetUp();
    gm_ = rt::Object::Create("engine")->Add<GameManager>();
    QRVUtils::GM = gm_;
    gm_->SetCurrentLevel(&level_);
  }
  void TearDown() override {
    QRVUtils::GM = nullptr;
    test::EngineTest::TearDown();
  }
  GameManager* gm_ = nullptr;
  Data::Level level_;
};

}  // namespace

// A target list may be absent or shorter than its kinds: a missing entry asks for nothing, and
// entries past the last kind are never read.
TEST_F(GoalLists, MissingEntriesAskForNothingAndSurplusOnesAreIgnored) {
  struct Case {
    Ints list;
    bool collected;
  };
  // All four counters hold 1 at index 1 and the same list goes to all four goal tests, so one
  // expected answer serves them all. A target of 2 at index 1 fails (1 < 2) and a target of 1
  // passes.
  const std::vector<Case> cases{{std::nullopt, true},
                                {Ints{std::vector<int32_t>{}}, true},
                                {Ints{{0, 2}}, false},  // short, one kind still wanted
                                {Ints{{0, 1}}, true},   // short, met
                                {Ints{{0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9}}, true}};
  gm_->BlockerCounts[1] = 1;
  gm_->JewelMatchCounts[1] = 1;
  gm_->TreasureCounts[1] = 1;
  gm_->SpecialMatchCounts[1] = 1;
  for (const Case& c : cases) {
    level_.blockers = c.list;
    level_.numToGet = c.list;
    level_.sinkers = c.list;
    level_.specialPieces = c.list;
    EXPECT_EQ(gm_->IsCollectedAllBlocker(), c.collected);
    EXPECT_EQ(gm_->IsCollectedAllBlock(), c.collected);
    EXPECT_EQ(gm_->IsCollectedAllIngredient(), c.collected);
    EXPECT_EQ(gm_->IsCollectedAllSpecialBlock(), c.collected);
  }
}

TEST_F(GoalLists, EveryKindOfAListCounts) {
  level_.numToGet = std::vector<int32_t>{3, 0, 0, 0, 0, 2};
  // Index 5 is one short (1 of 2), so the list is unmet although index 0 is met exactly.
  gm_->JewelMatchCounts = {3, 0, 0, 0, 0, 1};
  EXPECT_FALSE(gm_->IsCollectedAllBlock());
  gm_->JewelMatchCounts[5] = 4;  // more than asked still meets it
  EXPECT_TRUE(gm_->IsCollectedAllBlock());

  level_.sinkers = std::vector<int32_t>{0, 0, 0, 0, 0, 1};  // the sixth kind has no piece, yet counts
  EXPECT_FALSE(gm_->IsCollectedAllIngredient());
  level_.specialPieces = std::vector<int32_t>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
  gm_->SpecialMatchCounts[13] = 1;
  EXPECT_TRUE(gm_->IsCollectedAllSpecialBlock());
  level_.blockers = std::vector<int32_t>{0, 0, 0, 2};
  gm_->BlockerCounts[3] = 1;
  EXPECT_FALSE(gm_->IsCollectedAllBlocker());
}

TEST_F(GoalLists, ALevelWithoutGoalsIsClearedAtOnceAndTheTwoByTwoGoalTakesNoPart) {
  // No goal flag is set on a default level, so nothing stands in the way of clearing it.
  EXPECT_TRUE(gm_->IsClearedLevel(level_));
  level_.isTwoTwoGame = true;
  level_.twoTwoPieceCount = 4;
  level_.isMaxMovesGame = true;
  EXPECT_TRUE(gm_->IsClearedLevel(level_));
}

TEST_F(GoalLists, EachCountedGoalIsMetByItsCounter) {
  // `on` switches a single goal on with its target, and `meet` writes the counter that satisfies
  // it.
  struct Case {
    const char* goal;
    std::function<void(Data::Level&)> on;
    std::function<void(GameManager&)> meet;
  };
  const std::vector<Case> cases{
      {"colours",
       [](Data::Level& l) { l.isClearNormalBlockGame = true, l.numToGet = std::vector<int32_t>{0, 2}; },
       [](GameManager& g) { g.JewelMatchCounts[1] = 2; }},
      {"blockers", [](Data::Level& l) { l.isClearBlockerGame = true, l.blockers = std::vector<int32_t>{1}; },
       [](GameManager& g) { g.BlockerCounts[0] = 1; }},
      {"sinkers",
       [](Data::Level& l) { l.isCollectSinkerGame = true, l.sinkers = std::vector<int32_t>{0, 0, 1}; },
       [](GameManager& g) { g.TreasureCounts[2] = 1; }},
      {"specials",
       [](Data::Level& l) {
         l.isCollectBoosterGame = true, l.specialPieces = std::vector<int32_t>{0, 0, 0, 0, 1};
       },
       [](GameManager& g) { g.SpecialMatchCounts[4] = 1; }},
      {"snow", [](Data::Level& l) { l.isClearFixedMultiBlocker = true, l.fixedMultiBlockerTargetCount = 2; },
       [](GameManager& g) { g.fixedMultiBlockerCount = 2; }},
      {"chameleons", [](Data::Level& l) { l.isClearChameleonGame = true, l.chameleonTargetCount = 1; },
       [](GameManager& g) { g.ChameleonCount = 1; }},
      {"pies", [](Data::Level& l) { l.isClearMultiColorBlocker = true, l.multiColorBlockerTargetCount = 1; },
       [](GameManager& g) { g.multiColorBlockerMatchCount = 3; }},
      {"gold", [](Data::Level& l) { l.isClearHiddenPiece = true, l.hiddnePieceTargetCount = 1; },
       [](GameManager& g) { g.collectHiddenBlockCount = 1; }},
      {"moles", [](Data::Level& l) { l.isMovingMoleGame = true, l.movingMoleTargetCount = 1; },
       [](GameManager& g) { g.movingMoleCount = 1; }},
      {"climbers", [](Data::Level& l) { l.isClearClimberGame = true, l.climberTargetCount = 1; },
       [](GameManager& g) { g.ClimberMatchCount = 1; }},
      {"puzzles", [](Data::Level& l) { l.puzzleInfos = std::vector<std::string>{"{}"}; },
       [](GameManager& g) { g.PuzzleCount = 0; }},
  };
  for (const Case& c : cases) {
    // Resetting the parameters removes the goal of the previous row. The counters keep their
    // values, for example JewelMatchCounts[1] stays 2, but a goal that is no longer asked for does
    // not read them.
    level_.Params() = Data::LevelParams{};
    // Puzzles run the other way round: the goal is met when PuzzleCount is down to 0, so it has to
    // start above 0 for the first check to fail. In the other rows the 1 does no harm, since their
    // level has no puzzleInfos.
    gm_->PuzzleCount = 1;
    c.on(level_);
    EXPECT_FALSE(gm_->IsClearedLevel(level_)) << c.goal;
    c.meet(*gm_);
    EXPECT_TRUE(gm_->IsClearedLevel(level_)) << c.goal;
  }
}

TEST_F(GoalLists, OneGoalLeftKeepsTheLevelOpen) {
  level_.isClearNormalBlockGame = true;
  level_.numToGet = std::vector<int32_t>{1};
  level_.isClearChameleonGame = true;
  level_.chameleonTargetCount = 1;
  gm_->ChameleonCount = 1;
  // The chameleon goal is met with 1 of 1 while colour 0 stands at 0 of 1; the goals are joined by
  // "and".
  EXPECT_FALSE(gm_->IsClearedLevel(level_));
  gm_->JewelMatchCounts[0] = 1;
  EXPECT_TRUE(gm_->IsClearedLevel(level_));
}

TEST_F(GoalLists, TheLevelIsLostWhenTheMovesRunOutOrABombWentOff) {
  level_.allowedMoves = 10;
  gm_->ExtraMoves = 5;
  // Moves() counts moves made, not moves left. The limit is allowedMoves plus ExtraMoves, 10 + 5 =
  // 15, so 14 still leaves one move and 15 is the first losing value.
  gm_->SetMoves(14);
  EXPECT_FALSE(gm_->IsFailLevel());
  gm_->ExplodedBomb = true;
  EXPECT_TRUE(gm_->IsFailLevel());
  // The flag is taken back so that the next failure can come from the moves alone.
  gm_->ExplodedBomb = false;
  gm_->SetMoves(15);
  EXPECT_TRUE(gm_->IsFailLevel());
  EXPECT_TRUE(gm_->IsOverMove());
  // The end phase asks the goal test first: goals met by the last move win.
  level_.isClearNormalBlockGame = true;
  level_.numToGet = std::vector<int32_t>{1};
  gm_->JewelMatchCounts[0] = 1;
  // IsClearedLevel takes no account of the moves: it answers true at 15 of 15, where IsFailLevel
  // has just answered true as well. The order in which the caller asks decides the outcome.
  EXPECT_TRUE(gm_->IsClearedLevel(level_));
}

TEST_F(GoalLists, TheStarGradeComesFromTheScoreThresholds) {
  struct Case {
    Ints thresholds;
    int64_t score;
    int32_t grade;
  };
  // A threshold is reached at its exact value: 999 gives 0 stars and 1000 gives 1. A threshold
  // that is absent counts as reached, so 2500 against {1000, 2000} gives 3, and a level without a
  // list gives 3 even at score 0.
  const std::vector<Case> cases{
      {Ints{{1000, 2000, 3000}}, 999, 0},  {Ints{{1000, 2000, 3000}}, 1000, 1},
      {Ints{{1000, 2000, 3000}}, 2999, 2}, {Ints{{1000, 2000, 3000}}, 3000, 3},
      {Ints{{1000, 2000}}, 2500, 3},       {std::nullopt, 0, 3},
  };
  for (const Case& c : cases) {
    level_.scoreToReach = c.thresholds;
    gm_->SetScore(c.score);
    EXPECT_EQ(gm_->GetStarGrade(), c.grade) << c.score;
  }
}

// The blocker pieces: their spawn rules, what a hit leaves behind, and what their goal counts.
#include <gtest/gtest.h>

#include <vector>

#include "data/model.h"
#include "match/board/block.h"
#include "match/board/qrv_relay.h"
#include "match/elements/blocker_pieces.h"
#include "match/elements/panel_kinds.h"
#include "match/engine/mission_collect_manager.h"
#include "match/pieces/piece_kinds.h"
#include "match/pieces/power_fixture.h"

namespace {

using test::Level;

// Rows count upward from 0 at the bottom, so on this square board y 6 is the top row. That is why
// the spawn checks ask about cells such as (3, 6), and why a piece that enters at the top can end
// its fall on (3, 0).
constexpr int32_t kSide = 7;
constexpr auto kJelly = static_cast<size_t>(BLOCKER_TYPE::MULTI_BLOCKER_1);

class Blockers : public test::PowerTest {};

/// Spawn settings for every blocker type (all enabled alike).
std::vector<Data::ImpressionInfo> Infos(Data::ImpressionInfo info) { return std::vector(4, info); }

/// A level whose goal counts blockers (and asks for far more than a test makes).
void CountBlockers(Level& level) {
  level.data.isClearBlockerGame = true;
  constexpr int32_t kMany = 99;
  level.data.blockers = std::vector<int32_t>(4, kMany);
  // The hook already set on the level is copied into the new lambda before it is overwritten, so
  // both run, the earlier one first. Capturing by value matters: `before` is a local that is gone
  // by the time the hook is called. A level with no earlier hook is covered by the `if`.
  auto before = level.configure;
  level.configure = [before](GameManager& gm) {
    if (before) before(gm);
    MissionCollectManager::SetIns(gm.Obj().Add<MissionCollectManager>());
  };
}

}  // namespace

// The spawn rule is asked directly and the moves are fired by hand, so no blocker is ever placed
// and the live count stays 0 throughout. Only the move counter, the allowance and the `spawned`
// mark change between the checks.
TEST_F(Blockers, SpawnAfterTheIntervalAndStartCountingAgainAfterASpawn) {
  Level level{"r"};
  level.Draw(test::Plain(kSide, kSide));
  level.data.blockerInfos =
      Infos({.enable = true, .interval = 3, .minCount = 1, .maxCount = 5, .spawnCount = 1});
  level.data.blockerSpawnColumn = std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6};
  level.Settle();
  auto* snow = level.GM().GetPieceType<SpiralSnowPiece>();
  ASSERT_NE(snow, nullptr);

  for (int move = 0; move < 2; ++move) QRVRelay::FireOnPlayerMove();
  EXPECT_EQ(snow->GetSpawnableDefinition({3, 6}), nullptr) << "two moves are below the interval";
  QRVRelay::FireOnPlayerMove();
  // No snow is on the board, fewer than the minimum: the allowance does not hold it back.
  EXPECT_EQ(snow->GetSpawnableDefinition({3, 6}), snow);
  // A second ask in the same turn succeeds too, although `spawnCount` is 1: nothing was placed
  // after the first, so 0 live pieces is still below the minimum of 1.
  EXPECT_EQ(snow->GetSpawnableDefinition({4, 6}), snow);
  EXPECT_TRUE(snow->spawned);
  // A stable board ends the turn. Since a spawn was granted, the counter goes from 3 back to 0 and
  // the allowance stands at 1. The next ask fails on the interval alone, as 0 is below 3.
  QRVRelay::FireOnBoardStable();
  EXPECT_EQ(snow->interval, 0);
  EXPECT_EQ(snow->spawnableCount, 1);
  EXPECT_EQ(snow->GetSpawnableDefinition({3, 6}), nullptr);
}

// Every type gets the same settings, so where snow and jellyfish answer differently within a row,
// the difference lies in the rules of the pieces and not in the data.
TEST_F(Blockers, SpawnOnlyWithinTheirLimitsAndLanes) {
  struct Row {
    const char* name;
    Data::ImpressionInfo info;
    std::vector<int32_t> lanes;
    Point at;
    bool snow, jelly;  ///< whether each may spawn once, with the allowance spent
  };
  const std::vector<Row> rows{
      {"below the minimum the snow spawns past its allowance; the jellyfish never does",
       {.enable = true, .interval = 0, .minCount = 4, .maxCount = 9, .spawnCount = 0},
       {3},
       {3, 6},
       true,
       false},
      {"a lane off the list spawns nothing",
       {.enable = true, .interval = 0, .minCount = 4, .maxCount = 9},
       {2},
       {3, 6},
       false,
       false},
      {"a maximum of 0 counts no move, so the interval is never reached",
       {.enable = true, .interval = 1, .minCount = 0, .maxCount = 0},
       {3},
       {3, 6},
       false,
       false},
      {"a disabled type spawns nothing",
       {.enable = false, .interval = 0, .minCount = 4, .maxCount = 9},
       {3},
       {3, 6},
       false,
       false},
  };
  for (const Row& row : rows) {
    Level level{"r"};
    level.Draw(test::Plain(kSide, kSide));
    level.data.blockerInfos = Infos(row.info);
    level.data.blockerSpawnColumn = row.lanes;
    level.Settle();
    auto* snow = level.GM().GetPieceType<SpiralSnowPiece>();
    auto* jelly = level.GM().GetPieceType<Jollyfish2Piece>();
    // One counted move is enough for an interval of 1. The row with a maximum of 0 depends on it:
    // if the move were counted there, the interval would be reached and would no longer explain
    // the refusal.
    QRVRelay::FireOnPlayerMove();
    // Spend the per-turn allowance of one.
    snow->spawnableCount = 0;
    // With the allowance at 0, a yes can come only from the minimum. In the first row 0 live
    // pieces are below 4, which lets the snow in but not the jellyfish.
    jelly->spawnableCount = 0;
    EXPECT_EQ(snow->CanSpawn(row.at), row.snow) << row.name;
    EXPECT_EQ(jelly->CanSpawn(row.at), row.jelly) << row.name;
  }
}

TEST_F(Blockers, OnSidewaysGravityTheLaneListNamesRows) {
  Level level{"r"};
  level.Draw(test::Plain(kSide, kSide));
  level.data.blockerInfos =
      Infos({.enable = true, .interval = 0, .minCount = 1, .maxCount = 9, .spawnCount = 1});
  level.data.blockerSpawnColumn = std::vector<int32_t>{2};
  level.Settle();
  auto* cookie = level.GM().GetPieceType<SugarCookiePiece>();
  // For a cell that drops left the lane is its y, so (6, 2) is in lane 2 and may spawn. (2, 6) is
  // in lane 6 and may not, even though its column is 2. The directions change after the settle and
  // `CanSpawn` is asked directly, so no fall runs with them.
  level.At(6, 2).dropDirection = QRV_DIRECTION::LEFT;
  level.At(2, 6).dropDirection = QRV_DIRECTION::LEFT;
  EXPECT_FALSE(cookie->CanSpawn({2, 6})) << "row 6 is not listed";
  EXPECT_TRUE(cookie->CanSpawn({6, 2}));
}

TEST_F(Blockers, AbsentLanesAreTheLevelsSpawnLanes) {
  Level level{"r"};
  level.Draw(test::Plain(kSide, kSide));
  level.data.blockerInfos =
      Infos({.enable = true, .interval = 0, .minCount = 1, .maxCount = 9, .spawnCount = 1});
  // Only the default list is given here and `blockerSpawnColumn` is left alone. The last check
  // reads the level data itself: after the settle the blocker list equals the default one.
  level.data.defaultSpawnColumn = std::vector<int32_t>{5};
  level.Settle();
  auto* caramel = level.GM().GetPieceType<ChocolateCaramelPiece>();
  EXPECT_FALSE(caramel->CanSpawn({4, 6}));
  EXPECT_TRUE(caramel->CanSpawn({5, 6}));
  EXPECT_EQ(level.data.blockerSpawnColumn, level.data.defaultSpawnColumn);
}

TEST_F(Blockers, SnowFallsInUpToTheMinimumInOneRefill) {
  Level level{"r"};
  level.Draw(test::Plain(kSide, kSide, {{{3, 0}, "Vy"}}));
  level.data.blockerInfos =
      Infos({.enable = true, .interval = 0, .minCount = 2, .maxCount = 3, .spawnCount = 1});
  // The loop starts at 1 so that type 0, the snow, stays enabled. Any blocker that enters is then
  // a snow piece, and the total of default blockers must equal the snow count.
  for (size_t type = 1; type < 4; ++type) level.data.blockerInfos->at(type).enable = false;
  level.data.blockerSpawnColumn = std::vector<int32_t>{3};
  level.Settle();
  // The blast empties column 3, the one listed lane, so the refill has room for more than two snow
  // pieces. The count stops at 2 because of the limits and not for lack of space.
  test::Fire(level, {3, 0});
  level.Settle();
  // The allowance of one is spent by the first; the second comes because fewer than two were live.
  EXPECT_EQ(level.Count<SpiralSnowPiece>(), 2);
  EXPECT_EQ(Block::TotalCount_DefaultBlocker, 2);
  for (const auto& gp : level.GM().GetPieces<SpiralSnowPiece>()) EXPECT_EQ(gp->Owner()->X(), 3);
}

TEST_F(Blockers, ATwoLifeJellyfishBecomesAOneLifeOneAndCountsOnce) {
  Level level{"r"};
  level.Draw(test::Plain(kSide, kSide, {{{3, 3}, "J2"}}));
  CountBlockers(level);
  level.Settle();
  // Each splash is settled before the next one, so the second meets the one-life piece that the
  // first left behind. Two splashes in a row without a settle would not show that step.
  level.At(3, 3).SplashHit(1);
  level.Settle();
  ASSERT_TRUE(level.At(3, 3).IsFilled());
  EXPECT_TRUE(level.At(3, 3).PD()->Is<JollyfishPiece>()) << "a one-life jellyfish is left in the cell";
  EXPECT_EQ(level.GM().BlockerCounts[kJelly], 0) << "the first life counts nothing";
  level.At(3, 3).SplashHit(1);
  level.Settle();
  // Both classes are summed because the jellyfish changes class when it loses a life; counting one
  // of them alone could miss a piece that is still there.
  EXPECT_EQ(level.Count<JollyfishPiece>() + level.Count<Jollyfish2Piece>(), 0);
  EXPECT_EQ(level.GM().BlockerCounts[kJelly], 1);
}

TEST_F(Blockers, ASugarCookieTakesOnlySplashesAndLeavesAPieceOfTheMatchColour) {
  Level level{"r"};
  level.Draw(test::Plain(kSide, kSide, {{{3, 3}, "SC"}}));
  level.Settle();
  level.At(3, 3).Hit();
  level.Settle();
  ASSERT_EQ(level.Count<SugarCookiePiece>(), 1) << "a direct hit leaves the cookie";
  // The argument is the colour of the match beside the cookie. The piece left in the cell must
  // carry the same index, 4, which also tells it apart from a random refill in most cases.
  level.At(3, 3).SplashHit(4);
  level.Settle();
  EXPECT_EQ(level.Count<SugarCookiePiece>(), 0);
  ASSERT_TRUE(level.At(3, 3).IsFilled());
  EXPECT_TRUE(level.At(3, 3).PD()->Is<NormalPiece>());
  EXPECT_EQ(level.At(3, 3).ColorIndex(), 4);
}

TEST_F(Blockers, AChocolateCaramelLeavesCaramelUnlessALinePowerClearedItAndTellsTheGoal) {
  struct Row {
    const char* name;
    bool byLine;
  };
  for (Row row : {Row{"a plain hit", false}, Row{"a horizontal line", true}}) {
    Level level{"r"};
    // The caramel piece at (1, 3) and the line power at (3, 3) share row 3, so firing the power
    // sweeps the piece with a horizontal line. The plain row leaves the power unfired and hits the
    // piece directly.
    level.Draw(test::Plain(kSide, kSide, {{{1, 3}, "CC"}, {{3, 3}, "Hb"}}));
    level.Settle();
    std::vector<int32_t> told;
    // `told` is declared before `watch`, so it is destroyed after it and the lambda's reference
    // stays valid as long as the subscription is held. Both are fresh for each row, which keeps
    // the counts of one level out of the other.
    auto watch = QRVRelay::OnChangeRemainCaramel.Subscribe([&told](int32_t n) { told.push_back(n); });
    // The flag is raised by hand so that finding it false afterwards proves the new caramel
    // lowered it.
    CaramelPanel::IsCreatedThisTurn = true;
    if (row.byLine)
      test::Fire(level, {3, 3});
    else
      level.At(1, 3).Hit();
    level.Settle();
    const bool caramel = level.At(1, 3).PND() && level.At(1, 3).PND()->Is<CaramelPanel>();
    EXPECT_EQ(caramel, !row.byLine) << row.name;
    if (!row.byLine) {
      EXPECT_FALSE(CaramelPanel::IsCreatedThisTurn);
      // The count is told as soon as the caramel appears.
      ASSERT_FALSE(told.empty()) << row.name;
      EXPECT_EQ(told.front(), 1);
    }
  }
}

TEST_F(Blockers, ASnowPieceClearsTheSpiralCreatorFlag) {
  Level level{"SN r"};
  level.Settle();
  auto* snow = level.GM().GetPieceType<SpiralSnowPiece>();
  // The flag is raised after the settle, which leaves `ResetPiece` as the only step that can lower
  // it before the check.
  snow->HasCreatorSpiralPanel = true;
  level.At(1, 0).ResetPiece(snow, 0);
  EXPECT_FALSE(snow->HasCreatorSpiralPanel);
}

TEST_F(Blockers, AColumnTopAsksTheLaterKindsFirstAndPassesOverSnowLeftToItsCreators) {
  struct Row {
    const char* name;
    bool creatorsOnlySnow;
  };
  for (Row row : {Row{"every kind may enter", false}, Row{"snow enters only through its creators", true}}) {
    Level level{"r"};
    level.Draw(test::Plain(kSide, kSide, {{{3, 0}, "Vy"}}));
    // A minimum of 0 means no kind is ever below it, so the allowance of 1 is the only way in.
    // Seven cells open in column 3, enough for one of each of the four kinds, with plain pieces
    // filling the rest.
    level.data.blockerInfos =
        Infos({.enable = true, .interval = 0, .minCount = 0, .maxCount = 9, .spawnCount = 1});
    level.data.blockerSpawnColumn = std::vector<int32_t>{3};
    level.Settle();
    // The flag is set between the settle and the blast, so it governs the refill of column 3 and
    // nothing in the set-up changes it first.
    level.GM().GetPieceType<SpiralSnowPiece>()->HasCreatorSpiralPanel = row.creatorsOnlySnow;
    test::Fire(level, {3, 0});
    level.Settle();
    // One of each kind's allowance enters; the first asked, the cookie, falls to the bottom.
    EXPECT_EQ(level.Count<SugarCookiePiece>(), 1) << row.name;
    EXPECT_EQ(level.Count<ChocolateCaramelPiece>(), 1) << row.name;
    EXPECT_EQ(level.Count<Jollyfish2Piece>(), 1) << row.name;
    EXPECT_EQ(level.Count<SpiralSnowPiece>(), row.creatorsOnlySnow ? 0 : 1) << row.name;
    EXPECT_TRUE(level.At(3, 0).PD()->Is<SugarCookiePiece>()) << row.name;
  }
}

// The gravity-up piece: when it spawns, and what its destruction does to the divider and the goal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/board/game_piece.h"
#include "match/elements/gravity_up_piece.h"
#include "match/engine/game_manager.h"
#include "match/engine/mission_collect_manager.h"
#include "match/support/drawn_level.h"

namespace {

using test::Level;

// Calls the gravity-up kind's own methods on settled boards, without waiting for a real spawn or
// match. The spawn tests feed it turns through OnGameReady, OnPlayerMove and OnBoardStable, and
// the destruction tests call OnPieceDestroy and compare counts before and after.
// GameManager::reverseGravityY, the divider's row, is static and shared by all of this: spawning
// reads it and a destruction may raise it, so tests set or read it only after Settle.
class GravityUpTest : public test::DrawnLevelTest {};

}  // namespace

TEST_F(GravityUpTest, SpawnsOnlyOnReverseGravityLevelsBelowTheTopAfterTheInterval) {
  struct Row {
    const char* name;
    bool reverse;
    int32_t perTurn, interval, maximum;
    int32_t divider;  ///< the divider's row
    int32_t moves;
    bool expected;
  };
  // Each refusing row breaks a single condition and leaves the others open. With row 8 as the top,
  // a divider at 8 has no row above it, so nothing may spawn. The last two rows differ only in
  // moves: with an interval of 3, two moves are too few and the third is enough.
  const std::vector<Row> rows{
      {"a plain level", false, 1, 0, 3, 2, 0, false},
      {"no spawn count", true, 0, 0, 3, 2, 0, false},
      {"the divider at the top", true, 1, 0, 3, 8, 0, false},
      {"two moves of three", true, 1, 3, 3, 2, 2, false},
      {"the third move", true, 1, 3, 3, 2, 3, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Level level{"g b"};
    level.data.isReverseGravityUseLevel = row.reverse;
    level.data.gravityUpSpawnCount = row.perTurn;
    level.data.gravityUpGenerateInterval = row.interval;
    level.data.gravityUpMaxNumber = row.maximum;
    level.Settle();
    auto* kind = level.GM().GetPieceType<GravityUpPiece>();
    kind->OnGameReady();
    // Written after Settle and OnGameReady, so that the spawn test sees this value and not one
    // left by the level's setup.
    GameManager::reverseGravityY = row.divider;
    for (int i = 0; i < row.moves; ++i) kind->OnPlayerMove();
    EXPECT_EQ(kind->GetSpawnableDefinition({0, 0}) != nullptr, row.expected);
  }
}

TEST_F(GravityUpTest, NoMoreThanTheRowsAboveTheDividerAndOneSpawnATurn) {
  Level level{"^r b ^y"};
  level.data.isReverseGravityUseLevel = true;
  level.data.gravityUpSpawnCount = 1;
  // Set well above the rows in question, so that the divider and not this maximum is the limit
  // under test.
  level.data.gravityUpMaxNumber = 9;
  level.Settle();
  ASSERT_EQ(GravityUpPiece::TotalCount(), 2);
  auto* kind = level.GM().GetPieceType<GravityUpPiece>();
  kind->OnGameReady();
  GameManager::reverseGravityY = 6;  // two rows above it, two pieces on the board
  EXPECT_FALSE(kind->IsChanceOfSpawn());
  // Rows 6, 7 and 8 now lie above the divider, which allows three pieces against the two on the
  // board.
  GameManager::reverseGravityY = 5;
  // A yes uses up the turn's spawn although no piece is made here, so asking is not free of side
  // effects. The refusal before it used up nothing, or this call would fail too.
  EXPECT_TRUE(kind->IsChanceOfSpawn());
  EXPECT_FALSE(kind->IsChanceOfSpawn()) << "the turn's one spawn is used";
  // A stable board ends the turn and gives the spawn back.
  kind->OnBoardStable();
  EXPECT_TRUE(kind->IsChanceOfSpawn());
}

TEST_F(GravityUpTest, ItsDestructionCountsAndRaisesTheDividerAndTakesAnUnderLayerLife) {
  Level level{"^r+ b g"};
  level.data.isReverseGravityUseLevel = true;
  level.data.isReverseGravityTargetLevel = true;
  level.data.reverseGravityStartHeight = 2;
  level.Settle();
  GameManager& gm = level.GM();
  // The divider and the count are copied first because OnPieceDestroy changes both in place.
  const int32_t divider = GameManager::reverseGravityY;
  const int32_t collected = gm.gravityUpCollectCount;
  auto* kind = gm.GetPieceType<GravityUpPiece>();
  Board& cell = level.At(0, 0);
  const int32_t score = kind->OnPieceDestroy(*cell.Piece(), true);
  // One call pays for the piece and for the layer beneath it, hence the sum of two scores.
  EXPECT_EQ(score, kind->destroyScore + gm.backlayersScore);
  EXPECT_EQ(cell.ShadedDurability(), -1);
  EXPECT_EQ(gm.gravityUpCollectCount, collected + 1);
  EXPECT_EQ(GameManager::reverseGravityY, divider + 1);
}

TEST_F(GravityUpTest, AtTheGoalTheIconStillFliesAndInBonusTimeOnlyTheCountMoves) {
  struct Row {
    const char* name;
    bool atGoal;
    bool bonus;
    int32_t counted;  ///< added to the collected count
    int flights;
  };
  // The two cases are mirror images: at the goal the icon flies but the count stands still, and in
  // bonus time the count moves with no flight.
  for (const Row& row :
       {Row{"the goal reached", true, false, 0, 1}, Row{"in bonus time", false, true, 1, 0}}) {
    SCOPED_TRACE(row.name);
    Level level{"^r b g"};
    level.data.isReverseGravityUseLevel = true;
    level.data.isReverseGravityTargetLevel = true;
    level.data.reverseGravityStartHeight = 2;
    level.configure = [](GameManager& gm) {
      MissionCollectManager::SetIns(gm.Obj().Add<MissionCollectManager>());
    };
    std::vector<std::string> flights;
    // The hook records the mode and never runs the callback it is given. It holds a reference to
    // this pass's flights, so it must be cleared before the pass ends.
    MissionCollectManager::MissionCollecting = [&flights](rt::Object&, const std::string& mode, Callback) {
      flights.push_back(mode);
    };
    level.Settle();
    GameManager& gm = level.GM();
    // Filling the count exactly to the target is what makes the goal reached, so the destruction
    // must add nothing more.
    if (row.atGoal) gm.gravityUpCollectCount = gm.GravityUpCollectTargetCount();
    if (row.bonus) gm.SetState(QRV_GAMESTATE::BONUS);
    const int32_t divider = GameManager::reverseGravityY;
    const int32_t collected = gm.gravityUpCollectCount;
    gm.GetPieceType<GravityUpPiece>()->OnPieceDestroy(*level.At(0, 0).Piece(), true);
    EXPECT_EQ(gm.gravityUpCollectCount, collected + row.counted);
    EXPECT_EQ(GameManager::reverseGravityY, divider) << "the divider stays";
    EXPECT_EQ(std::ssize(flights), row.flights);
    if (!flights.empty()) EXPECT_EQ(flights.front(), "GravityUp");
    MissionCollectManager::MissionCollecting = nullptr;
    // The manager was added to this level's object, so the static pointer is cleared before the
    // level goes away.
    MissionCollectManager::SetIns(nullptr);
  }
}

TEST_F(GravityUpTest, TheMatchedBoardsAreTheRowRunElseAColumnRunOfTwo) {
  Level level{"g b"};
  level.Settle();
  auto* kind = level.GM().GetPieceType<GravityUpPiece>();
  Board* a = &level.At(0, 0);
  Board* b = &level.At(1, 0);
  // A row run of two or more wins, and the column is used when the row is shorter. Lists of one
  // and one give nothing, since the two are not added together. The lists alone decide: a and b
  // are neighbours in a row, yet they pass as a column.
  EXPECT_EQ(kind->GetMatchedBoards({a, b}, {}), (std::vector<Board*>{a, b}));
  EXPECT_EQ(kind->GetMatchedBoards({a}, {a, b}), (std::vector<Board*>{a, b}));
  EXPECT_TRUE(kind->GetMatchedBoards({a}, {b}).empty());
}

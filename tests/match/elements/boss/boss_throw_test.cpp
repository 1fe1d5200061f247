// The panel bosses' throw on drawn boss levels: the weighted row, its targets, the flying block and
// the conversion of the cells it lands on.
#include <gtest/gtest.h>

#include "app/pool/kx_pool.h"
#include "match/board/panel.h"
#include "match/elements/boss/boss_fixture.h"
#include "match/elements/boss/boss_throw.h"
#include "match/elements/time_bomb_piece.h"
#include "runtime/core/object.h"

namespace {

using test::BossTest;
using test::Level;

constexpr int32_t kIcingCode = 26;
constexpr int kFlightFrames = 60;

/// Boss 6 on the 7 x 7 board with one attack row table `table`.
void Thrower(Level& level, std::vector<int32_t> table) {
  level.SetBoss({2, 2}, test::kBoss6, 5, 2);
  // Regular attacks fall due every 99 moves, far more than these tests make, so the snow and bombs
  // counted come from the throws the tests ask for.
  level.data.bossAttackPerMove = 99;
  level.data.bossAngryAttackPerMove = 99;
  level.data.bossAttackCount = 3;
  level.data.maxBossAttackCountOnScreen = 10;
  // Each row of the table is five numbers: 1 for a piece or 2 for a panel, the code, the stored
  // colour, the strength and the weight.
  level.data.bossAttackProbability = std::move(table);
}

/// Runs the standard throw of the boss's kind with the level's row, and answers how often it called back.
int Throw(Level& level, std::vector<Board*> targets = {}, int32_t count = 3) {
  // With no targets given the kind picks its own cells, up to the count. The row is drawn anew on
  // each call, so most tests use a table of one row to fix the result.
  auto* kind = dynamic_cast<BossPanel*>(level.GM().bossPump->bossBds.front()->PND());
  int calls = 0;
  kind->ThrowBlock(targets, count, kind->GetBossAttackInfo(), [&calls] { ++calls; });
  level.Step(kFlightFrames);
  level.Settle();
  return calls;
}

TEST_F(BossTest, TheRowIsDrawnByWeightAndARowOfWeightZeroNever) {
  Level level(test::Board7());
  Thrower(level, {1, 14, 0, 0, 0, 2, test::kSnowCode, 0, 1, 3});
  level.Start();
  auto* kind = dynamic_cast<BossPanel*>(level.GM().bossPump->bossBds.front()->PND());
  // One draw could hit the right row by chance; twenty in a row make a wrongly weighted first row
  // very likely to show.
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(kind->GetBossAttackInfo(), (BossAttackInfo{2, test::kSnowCode, 0, 1}));
  // A table whose weights are all 0 and a table that is absent give the same answer, a row with -1
  // for code, colour and strength.
  level.data.bossAttackProbability = std::vector<int32_t>{1, 14, 0, 0, 0};
  EXPECT_EQ(kind->GetBossAttackInfo(), (BossAttackInfo{1, -1, -1, -1}));
  level.data.bossAttackProbability.reset();
  EXPECT_EQ(kind->GetBossAttackInfo(), (BossAttackInfo{1, -1, -1, -1}));
}

TEST_F(BossTest, ARowThatNamesNoKindIsAThrowWithoutTargets) {
  // The four cases are no table, an empty one, a row of weight 0, and a row that has weight but
  // whose code 77 names no piece kind.
  for (const std::optional<std::vector<int32_t>>& table :
       {std::optional<std::vector<int32_t>>{}, std::optional<std::vector<int32_t>>{std::vector<int32_t>{}},
        std::optional<std::vector<int32_t>>{std::vector<int32_t>{2, test::kSnowCode, 0, 0, 0}},
        std::optional<std::vector<int32_t>>{std::vector<int32_t>{1, 77, 0, 0, 4}}}) {
    // 99 marks the absent table in the trace, to tell it from the empty one of size 0.
    SCOPED_TRACE(table ? table->size() : 99);
    KXPool::Clear();
    Level level(test::Board7());
    Thrower(level, {});
    level.data.bossAttackProbability = table;
    level.Start();
    const std::vector<std::string> before = level.Rows();
    // Moves are set to 3 so that the recorded move differs from the 0 the boss starts with.
    level.GM().SetMoves(3);
    EXPECT_EQ(Throw(level), 1);
    EXPECT_EQ(B().PrevAttackMove, 3) << "the throw is recorded all the same";
    EXPECT_EQ(level.Rows(), before) << "no cell changed";
  }
}

TEST_F(BossTest, AThrowTurnsPlainCellsAndStacksSnowOnSnow) {
  Level level(test::Board7());
  Thrower(level, {2, test::kSnowCode, 0, 1, 1});
  level.Start();
  EXPECT_EQ(Throw(level), 1);
  EXPECT_EQ(Cells(level, test::kSnowCode), 3) << "the attack count";
  Board& snow = [&]() -> Board& {
    for (const auto& bd : level.GM().boards)
      if (bd->PND() == level.GM().PanelTypes[test::kSnowCode]) return *bd;
    // Not reached if the count above holds; the lambda has to return some cell.
    return level.At(0, 0);
  }();
  EXPECT_EQ(snow.Panel()->Durability(), 1);
  EXPECT_EQ(Throw(level, {&snow}), 1);
  EXPECT_EQ(snow.Panel()->Durability(), 3) << "strength 1 + 1 on what was there";
  // Each throw adds 2, so without a cap these three would take durability from 3 to 9.
  for (int i = 0; i < 3; ++i) Throw(level, {&snow});
  const auto last = static_cast<int32_t>(level.GM().PanelTypes[test::kSnowCode]->imageNames.size()) - 1;
  EXPECT_EQ(snow.Panel()->Durability(), last) << "capped at the kind's last picture";
}

TEST_F(BossTest, AThrowWithNoRoomLeftStillTakesOneCell) {
  Level level(test::Board7());
  Thrower(level, {2, test::kSnowCode, 0, 0, 1});
  // A limit of 0 leaves no room on the screen, which is what makes AttackCount answer 0 in spite
  // of the level's count of 3.
  level.data.maxBossAttackCountOnScreen = 0;
  level.Start();
  auto* kind = dynamic_cast<BossPanel*>(level.GM().bossPump->bossBds.front()->PND());
  EXPECT_EQ(kind->AttackCount(), 0);
  EXPECT_EQ(Throw(level, {}, kind->AttackCount()), 1);
  EXPECT_EQ(Cells(level, test::kSnowCode), 1);
}

TEST_F(BossTest, AThrownTimeBombCountsNineMovesWhenTheLevelGivesNone) {
  Level level(test::Board7());
  Thrower(level, {1, test::kTimeBombCode, 3, 0, 1});
  level.data.defaultFallBackTime = 0;
  level.Start();
  EXPECT_EQ(Throw(level, {}, 1), 1);
  const auto bombs = level.GM().GetPieces<TimeBombPiece>();
  ASSERT_EQ(bombs.size(), 1u);
  EXPECT_EQ(bombs.front()->FallBackTime(), 9);
  EXPECT_EQ(bombs.front()->ColorIndex(), 2) << "the stored colour 3 is colour 2";
}

TEST_F(BossTest, AFlyingPanelShowsTheColourTheCellWillGet) {
  Level level(test::Board7());
  Thrower(level, {2, kIcingCode, 6, 0, 1});
  level.Start();
  // An orange icing row (stored as 6) flies as orange icing.
  rt::Object* block = boss_throw::Block({2, kIcingCode, 6, 0}, boss_throw::ResolveColor(6));
  ASSERT_NE(block, nullptr);
  // The cell takes a colour index and not a stored colour, so 5 here matches the 6 that
  // ResolveColor was given above.
  level.At(0, 0).ResetPanel(level.GM().PanelTypes[kIcingCode], 0, nullptr, 5);
  auto* flying = block->Get<Panel>();
  auto* landed = level.At(0, 0).Panel()->GO()->Get<Panel>();
  ASSERT_TRUE(flying && landed && flying->panelImage && landed->panelImage);
  EXPECT_EQ(flying->panelImage->Sprite(), landed->panelImage->Sprite());
  // This block was built by hand and never lands, so the test itself has to give it back to the
  // pool.
  KXPool::Abandon(block);
}

TEST_F(BossTest, ABlockFliesToACellWithoutATileAndStillLands) {
  // Boss 1's entry cells may be holes, which have no default tile.
  Level level{"# ? ? ? ? ? ?", "? ? ? ? ? ? ?", "? ? ? ? ? ? ?", "? ? ? ? ? ? ?",
              "? ? ? ? ? ? ?", "? ? ? ? ? ? ?", "? ? ? ? ? ? ?"};
  MakeBoss(level, test::kBoss1, {2, 2});
  // 0 + 9 * 6 = 54 is cell (0, 6), the hole in the top row.
  level.data.startBlockers = std::vector<int32_t>{0 + 9 * 6};
  level.Start();
  // If the flight needed a tile to aim at, the callback would not come and the entry would stay
  // unfinished.
  EXPECT_EQ(level.GM().bossPump->startStep, BossPump::STEP::FINISH) << "the entry's throw called back";
  EXPECT_EQ(level.At(0, 6).PND(), level.GM().PanelTypes[test::kSnowCode]);
}

}  // namespace

// The piece boss on a drawn boss level: its damage chain, its jump, and its death.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "match/board/block.h"
#include "match/elements/boss/boss_fixture.h"
#include "match/elements/boss/boss_piece.h"
#include "match/elements/floor_fixture.h"
#include "match/elements/time_bomb_piece.h"
#include "runtime/core/object.h"
#include "runtime/draw/sprite_renderer.h"
#include "runtime/text/label.h"

namespace {

using test::BossTest;
using test::Level;

// The helpers are public and static because ThrowsATimeBombThatLandsWith, a free function outside
// the fixture, uses them too.
class PieceBoss : public BossTest {
 public:
  static void Setup(Level& level, int32_t health = 5, int32_t angry = 2) {
    MakePieceBoss(level, health, angry);
  }
  // Looked up afresh on each call, since a jump or a belt moves the boss to another cell. The
  // answer is null once it has left the board, and Splash uses it unchecked, so it needs a living
  // boss.
  static Board* Cell(Level& level) {
    for (const auto& bd : level.GM().boards)
      if (bd->IsFilled() && dynamic_cast<BossPiece*>(bd->PD())) return bd.get();
    return nullptr;
  }
  static void Splash(Level& level) {
    Board::HitParams hit;
    hit.isSplashHit = true;
    Cell(level)->Hit(hit);
  }
};

TEST_F(PieceBoss, TwoSplashHitsInARowCostOneHealthAndAMoveWithoutOneBreaksTheChain) {
  Level level(test::Board7());
  Setup(level);
  level.Start();
  ASSERT_NE(Cell(level), nullptr);
  EXPECT_TRUE(B().bossForm->ActiveSelf()) << "its entry shows the form";
  Splash(level);
  EXPECT_EQ(level.GM().BossHealth(), 5) << "the first splash only dazes it";
  Splash(level);
  EXPECT_EQ(level.GM().BossHealth(), 4);
  Splash(level);
  EXPECT_EQ(level.GM().BossHealth(), 4) << "disarmed until the next move";
  Move(level);
  // This splash starts a new chain, the first move after it leaves the chain standing, and the
  // second move has had no splash before it, so the chain ends. The next splash is a first one
  // again and health stays at 4.
  Splash(level);
  Move(level);
  Move(level);
  Splash(level);
  EXPECT_EQ(level.GM().BossHealth(), 4) << "a move without a splash hit broke the chain";
  // The boss has just been dazed, so this hit would cost health if it were counted as the second
  // splash.
  Board::HitParams plain;
  Cell(level)->Hit(plain);
  EXPECT_EQ(level.GM().BossHealth(), 4) << "an ordinary hit costs nothing";
}

TEST_F(PieceBoss, TheJumpKeepsTheBossAngryAndItsLastAttackMove) {
  Level level(test::Board7());
  Setup(level, 5, 4);
  level.Start();
  Splash(level);
  Splash(level);
  ASSERT_EQ(B().State(), Boss::STATE::ANGRY_IDLE);
  // A value that none of the moves here could have recorded; a jump that set the boss up anew
  // would lose it.
  B().PrevAttackMove = 7;
  const Point from = Cell(level)->PT();
  int calls = 0;
  level.GM().bossPump->ShowAttackAction([&calls] { ++calls; });
  level.Step(60);
  level.Settle();
  EXPECT_EQ(calls, 1);
  ASSERT_NE(Cell(level), nullptr);
  EXPECT_NE(Cell(level)->PT(), from);
  EXPECT_EQ(B().State(), Boss::STATE::ANGRY_IDLE) << "an angry boss throws from the angry table";
  EXPECT_EQ(B().PrevAttackMove, 7);
}

TEST_F(PieceBoss, AJumpWithNowhereToGoStays) {
  Level level{"# # #", "# ? #", "# # #"};
  Setup(level);
  // Setup puts the boss at (3, 3), a cell this 3 x 3 level does not have, so it is placed again on
  // the one playable cell and the old entry is cleared. The stored rows run from the top, nine
  // cells each: (8 - 3) * 9 + 3 = 48 is (3, 3).
  level.PieceAt({1, 1}, test::kBossPieceCode);
  (*level.data.pieces)[static_cast<size_t>((8 - 3) * 9 + 3)] = 0;
  level.Start();
  ASSERT_NE(Cell(level), nullptr);
  int calls = 0;
  level.GM().bossPump->ShowAttackAction([&calls] { ++calls; });
  level.Step(60);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Cell(level)->PT(), (Point{1, 1}));
}

TEST_F(PieceBoss, ADeadBossThatABeltCarriesLeavesTheBoardOnceTheBeltHasStopped) {
  Level level(test::Board7());
  Setup(level);
  constexpr int32_t kRow = 3, kLength = 7;
  // The belt fills the boss's own row from edge to edge, so its first move is sure to carry the
  // boss.
  for (int32_t x = 0; x < kLength; ++x)
    level.BeltAt({x, kRow}, test::BeltRecord(x == 0             ? "BEGIN"
                                             : x == kLength - 1 ? "END"
                                                                : "MIDDLE",
                                             "LEFT", "RIGHT"));
  level.Start();
  level.Settle();
  level.GM().SetBossHealth(0, -1);
  level.GM().SetPump(level.GM().conveyorPump);
  // Two frames start the belt's move without finishing it; the assertion on SWAP below guards that
  // timing, without which the test would prove nothing.
  level.Step(2);
  ASSERT_NE(Cell(level), nullptr);
  ASSERT_EQ(Cell(level)->State(), Board::STATE::SWAP) << "the belt is carrying the boss";
  // Its death animation ends now, half way along the belt.
  level.GM().bossPump->ShowDestroy();
  level.Settle();
  EXPECT_EQ(Cell(level), nullptr) << "the boss has left the board";
  // A removal in mid-carry would show here as a cell that stays unstable, or below as a move the
  // belt still counts.
  for (const auto& bd : level.GM().boards) EXPECT_TRUE(bd->IsStable()) << bd->PT().ToString();
  EXPECT_EQ(level.GM().conveyorPump->moveCount, 0);
}

/// The block in the air: a piece view that is no cell's piece.
Block* FlyingBlock(Level& level) {
  // The views that belong to cells are gathered first, and the first block under the game manager
  // outside this set is the one in flight. Null means that nothing is in the air.
  std::set<const rt::Object*> onCells;
  for (const auto& bd : level.GM().boards)
    if (bd->IsFilled() && bd->Piece()->GO()) onCells.insert(bd->Piece()->GO().Get());
  for (Block* b : level.GM().Obj().GetAllInChildren<Block>())
    if (!onCells.contains(&b->Obj())) return b;
  return nullptr;
}

/// The piece boss throws a time bomb onto a plain cell of a level whose counter is `levelCounter`:
/// in the air the block is drawn over the pieces and shows `inAir`; it lands with `landsWith`.
void ThrowsATimeBombThatLandsWith(int32_t levelCounter, int32_t inAir, int32_t landsWith) {
  Level level(test::Board7());
  PieceBoss::Setup(level);
  // Set before Start; 0 stands for a level without a counter.
  level.data.defaultFallBackTime = levelCounter;
  level.Start();
  auto* kind = dynamic_cast<BossPiece*>(PieceBoss::Cell(level)->PD());
  ASSERT_NE(kind, nullptr);
  Board* target = &level.At(0, 0);
  int calls = 0;
  // The leading 1 makes the thrown block a piece, where 2 would make it a panel, and the stored
  // colour 3 is colour 2.
  kind->ThrowBlock({target}, 1, {1, test::kTimeBombCode, 3, 0}, [&calls] { ++calls; });
  // Five frames leave the block in the air; the 60 stepped later bring it down.
  level.Step(5);
  Block* flying = FlyingBlock(level);
  ASSERT_NE(flying, nullptr);
  EXPECT_EQ(flying->Obj().Find("Root/Count")->Get<rt::Label>()->Text(), std::to_string(inAir));
  // Kept as references that can be tested, because the view leaves the air before the last check
  // and a renderer that is gone by then is skipped.
  std::vector<rt::Ref<rt::SpriteRenderer>> drawn;
  for (rt::SpriteRenderer* r : flying->Obj().GetAllInChildren<rt::SpriteRenderer>()) {
    EXPECT_EQ(r->SortingLayer(), "ThrowBlock") << "over the pieces it flies past";
    drawn.emplace_back(r);
  }
  EXPECT_FALSE(drawn.empty());
  level.Step(60);
  EXPECT_EQ(calls, 1);
  ASSERT_TRUE(target->IsFilled() && target->PD()->Is<TimeBombPiece>());
  EXPECT_EQ(target->Piece()->FallBackTime(), landsWith);
  for (const auto& r : drawn)
    if (r) EXPECT_EQ(r->SortingLayer(), "Default") << "the view goes back to the pool on the board's layer";
  level.Settle();
}

TEST_F(PieceBoss, ItsThrowFliesOverThePiecesAndAFlyingTimeBombShowsTheLevelsCounter) {
  ThrowsATimeBombThatLandsWith(6, 6, 6);
}

TEST_F(PieceBoss, AFlyingTimeBombOfALevelWithoutACounterShowsItUnchangedAndLandsWithNine) {
  // The two numbers differ on purpose: the block shows the level's 0 while it flies, and the bomb
  // takes nine moves when it lands.
  ThrowsATimeBombThatLandsWith(0, 0, 9);
}

TEST_F(PieceBoss, AMoveDuringItsDeathDoesNotKeepTheDeadBossOnTheBoard) {
  Level level(test::Board7());
  // With health 1 the second splash kills, since the first one does no more than daze.
  Setup(level, 1, 0);
  level.Start();
  Splash(level);
  Splash(level);
  EXPECT_EQ(level.GM().BossHealth(), 0);
  EXPECT_TRUE(B().Dead());
  // A move made while the death clip plays (a booster, a queued move) asks nothing of the dead boss.
  level.Step(10);
  level.GM().OnPlayerMove();
  level.Step(400);
  level.Settle();
  EXPECT_EQ(Cell(level), nullptr) << "the death ended and the boss left the board";
  EXPECT_EQ(Boss::Current(), nullptr);
}

}  // namespace

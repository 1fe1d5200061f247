// What each panel boss does on a drawn boss level: its entry, its angry and regular actions, how it
// moves and what it throws and where.
#include <gtest/gtest.h>

#include <set>

#include "match/elements/boss/boss_fixture.h"
#include "match/elements/panel_kinds.h"
#include "match/elements/penguin.h"
#include "match/elements/time_bomb_piece.h"
#include "match/pieces/line_pieces.h"
#include "match/pieces/piece_kinds.h"
#include "match/pieces/treasure_pieces.h"
#include "runtime/core/object.h"

namespace {

using test::BossTest;
using test::Level;

// Frames RegularAction steps before it settles the level; the callback has to arrive within them,
// or the tests that expect one call read 0.
constexpr int kTurnFrames = 240;
constexpr int32_t kIcingCode = 26;

/// The root cell of the boss (its lowest, leftmost cell), or (-1, -1).
Point Root(Level& level) {
  // The answer comes from the pump's list and not from a scan of the board, so it can lag behind
  // the panels: between boss 4's jump and its strike it still names the cell the boss left.
  const auto& cells = level.GM().bossPump->bossBds;
  return cells.empty() ? Point{-1, -1} : cells.front()->PT();
}

/// Runs the boss's regular action and waits for it.
int RegularAction(Level& level) {
  // The calls are counted, not just noted, so a callback that comes twice fails a test as surely
  // as one that is missing. The lambda holds this local by reference, so the action has to finish
  // within the frames stepped below.
  int calls = 0;
  level.GM().bossPump->ShowAttackAction([&calls] { ++calls; });
  level.Step(kTurnFrames);
  level.Settle();
  return calls;
}

TEST_F(BossTest, BossOneSnowsOnceOntoEachListedCellOnTheBoard) {
  Level level(test::Board7());
  MakeBoss(level, test::kBoss1, {2, 2});
  // Off the board, repeated, and the boss's own cell are passed over.
  level.data.startBlockers = std::vector<int32_t>{-1, 81, 0, 0, 2 + 9 * 2, 6 + 9 * 6};
  // An entry is x + 9 * y on a 9 x 9 grid. Here -1 and 81 lie outside 0 to 80, 0 is (0, 0) listed
  // twice, 20 is the boss's root (2, 2) and 60 is (6, 6), which leaves two cells to snow on. The
  // list has to be set before Start, because the entry throws during it.
  level.Start();
  EXPECT_EQ(Cells(level, test::kSnowCode), 2);
  // Snow landing on snow adds its strength plus one, so a second landing here would leave
  // durability 1.
  EXPECT_EQ(level.At(0, 0).Panel()->Durability(), 0) << "once, not twice";
  EXPECT_EQ(level.At(6, 6).PND(), level.GM().PanelTypes[test::kSnowCode]);
  EXPECT_EQ(Cells(level, test::kBoss1), 4);
  EXPECT_EQ(B().PrevAttackMove, 0) << "the entry's throw records move 0";
}

TEST_F(BossTest, BossTwoSucksInThePiecesAndPanelsAndKeepsHolesAndItself) {
  // The first string is the top row, so the hole is cell (0, 6).
  Level level{"# ? ? ? ? ? ?", "? ? ? ? ? ? ?", "? ? ? ? ? ? ?", "? ? ? ? ? ? ?",
              "? ? ? ? ? ? ?", "? ? ? ? ? ? ?", "? ? ? ? ? ? ?"};
  MakeBoss(level, test::kBoss2, {2, 2});
  // Placed before Start so that the entry finds it; after Start the same cell is given snow again
  // to test the attack by itself.
  level.SetPanel({5, 0}, test::kSnowCode, 1);
  level.Start();
  level.At(6, 6).ResetPiece(level.GM().PieceTypes[1], 0);
  EXPECT_NE(level.At(5, 0).PND(), level.GM().PanelTypes[test::kSnowCode]) << "the entry sucked the snow in";
  level.At(5, 0).ResetPanel(level.GM().PanelTypes[test::kSnowCode], 1, nullptr, -1);
  auto* kind = dynamic_cast<Boss2Panel*>(level.GM().bossPump->bossBds.front()->PND());
  int calls = 0;
  kind->AnimationAttack([&calls] { ++calls; });
  // By frame 40 the callback and the panels are checked; the special piece is looked for ten
  // frames later.
  level.Step(40);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(level.At(5, 0).PND()->Is<BasicPanel>());
  EXPECT_TRUE(level.At(0, 6).PND()->Is<EmptyPanel>()) << "a hole stays";
  EXPECT_EQ(Cells(level, test::kBoss2), 4);
  level.Step(10);
  EXPECT_EQ(level.Count<HorizontalPiece>(), 0) << "specials are taken too";
  level.Settle();
}

TEST_F(BossTest, BossThreeSlidesAlongItsRowAndThrowsASquareInColoursOfTheLevel) {
  Level level(std::vector<std::string>(7, "? ? ? ? ? ? ? ? ?"));
  MakeBoss(level, test::kBoss3, {0, 2});
  level.data.hardProbability = std::vector<int32_t>{10, 0, 10, 0, 10, 0};
  level.Start();
  const Point after = Root(level);
  EXPECT_EQ(after.Y, 2) << "it keeps its row";
  EXPECT_GT(after.X, 0) << "near the left edge it always moves right";
  EXPECT_EQ(Cells(level, test::kBoss3), 4);
  auto* kind = dynamic_cast<Boss3Panel*>(level.GM().bossPump->bossBds.front()->PND());
  struct Case {
    int32_t stored;
    // A stored colour is one above the colour index, so 3 gives 2 and 6 gives 5, while 0 asks for
    // a random draw.
    std::set<int32_t> colours;
  };
  // The random case on a level of two colours: the three colours are drawn from the two again.
  for (const Case& c : {Case{3, {2}}, Case{6, {5}}, Case{0, {0, 2}}}) {
    SCOPED_TRACE(c.stored);
    // Narrowing the level to colours 0 and 2 limits the random draw alone: the stored 6 still has
    // to land as 5, which is not in this list.
    level.GM().colorIndices = {0, 2};
    int calls = 0;
    // Naming the square takes the choice of target out of the test. The boss slides but keeps rows
    // 2 and 3, so rows 4 and 5 are free of it wherever it stopped.
    std::vector<Board*> square{&level.At(6, 4), &level.At(6, 5), &level.At(7, 4), &level.At(7, 5)};
    kind->ThrowBlock(square, 0, {2, kIcingCode, c.stored, 0}, [&calls] { ++calls; });
    level.Step(60);
    EXPECT_EQ(calls, 1);
    std::set<int32_t> seen;
    for (Board* bd : square) seen.insert(bd->Panel()->ColorIndex());
    // Each colour seen must be an allowed one, but both need not appear, since a random draw may
    // repeat itself.
    for (int32_t colour : seen) EXPECT_TRUE(c.colours.contains(colour)) << colour;
    level.Settle();
  }
}

TEST_F(BossTest, BossThreeNeverThrowsOntoATimeBombOrTheTopRow) {
  Level level(std::vector<std::string>(9, "? ? ? ? ? ? ? ? ?"));
  MakeBoss(level, test::kBoss3, {3, 3});
  level.Start();
  auto* kind = dynamic_cast<Boss3Panel*>(level.GM().bossPump->bossBds.front()->PND());
  auto* bomb = level.GM().PieceTypes[test::kTimeBombCode];
  for (int x = 0; x < 9; ++x) level.At(x, 0).ResetPiece(bomb, 0);
  // This overload gets no square and has the kind choose one, so a single throw could miss the
  // forbidden rows by luck; ten give a wrong choice more chances to show.
  for (int i = 0; i < 10; ++i) {
    int calls = 0;
    kind->ThrowBlock({2, test::kSnowCode, 0, 0}, [&calls] { ++calls; });
    level.Step(60);
    EXPECT_EQ(calls, 1);
    for (int x = 0; x < 9; ++x) {
      EXPECT_NE(level.At(x, 8).PND(), level.GM().PanelTypes[test::kSnowCode]);
      EXPECT_NE(level.At(x, 0).PND(), level.GM().PanelTypes[test::kSnowCode]);
    }
    // The snow goes back to plain panels so that each throw starts with the same cells open to it.
    for (const auto& bd : level.GM().boards)
      if (bd->PND() == level.GM().PanelTypes[test::kSnowCode])
        bd->ResetPanel(level.GM().PanelTypes[0], 0, nullptr, -1);
    level.Settle();
  }
}

TEST_F(BossTest, BossThreesSquareNeverLandsOnWhatItWouldBreak) {
  // Every 2 x 2 square below the top row takes a cell of an odd row, and the odd rows hold sinkers,
  // heroes and cake cells (or the boss): no square may take the throw.
  Level level(std::vector<std::string>(9, "? ? ? ? ? ? ? ? ?"));
  MakeBoss(level, test::kBoss3, {3, 3});
  level.Start();
  GameManager& gm = level.GM();
  constexpr int32_t kSinker = 8, kHero = 19, kCakeA = 18;
  for (int y : {1, 3, 5, 7})
    for (int x = 0; x < 9; ++x) {
      Board& bd = level.At(x, y);
      // The boss is told by its panel and not by its position, because its entry may have slid it
      // along row 3. Wherever it stands, it keeps two cells of that row.
      if (bd.PND()->Is<BossPanel>()) continue;
      if (y == 5 && x < 3)
        bd.ResetPanel(gm.PanelTypes[kCakeA], 0, nullptr, -1);
      else
        bd.ResetPiece(gm.PieceTypes[static_cast<size_t>(y == 7 ? kHero : kSinker)], 0);
    }
  auto* kind = dynamic_cast<Boss3Panel*>(gm.bossPump->bossBds.front()->PND());
  for (int i = 0; i < 10; ++i) {
    int calls = 0;
    kind->ThrowBlock({2, test::kSnowCode, 0, 0}, [&calls] { ++calls; });
    level.Step(60);
    EXPECT_EQ(calls, 1) << "a throw without a square still calls back";
  }
  EXPECT_EQ(Cells(level, test::kSnowCode), 0);
  // Row 5 holds six sinkers beside its three cake cells, row 1 holds nine, and row 3 holds nine
  // less the boss's two: 22 in all.
  EXPECT_EQ(level.Count<TreasurePiece>(), 6 + 9 + 9 - 2);
  EXPECT_EQ(level.Count<PenguinPiece>(), 9);
  EXPECT_EQ(Cells(level, kCakeA), 3);
}

TEST_F(BossTest, BossFourShowsItselfJumpsAndStrikesTheDiagonalsOfTheCellItLeft) {
  Level level(test::Board7());
  MakeBoss(level, test::kBoss4, {3, 3});
  level.Start();
  EXPECT_TRUE(B().bossForm->ActiveSelf()) << "its entry shows the form";
  // It stands on one cell: drawn over that cell at a cell's size, not over a 2 x 2 square.
  auto standsOn = [&level](Point cell, const char* when) {
    EXPECT_NEAR(B().Obj().Position().x, level.At(cell).Position().x, 1e-4f) << when;
    EXPECT_FLOAT_EQ(B().Obj().LocalScale().x, 1.0f) << when;
  };
  standsOn({3, 3}, "at the start");
  EXPECT_EQ(RegularAction(level), 1);
  EXPECT_EQ(Cells(level, test::kBoss4), 2) << "between the jump and the strike it stands on two cells";
  EXPECT_EQ(Root(level), (Point{3, 3})) << "the pump still names the cell it left";
  int calls = 0;
  auto* kind = dynamic_cast<Boss4Panel*>(level.GM().bossPump->bossBds.front()->PND());
  // The regular action made the jump alone; this call is the second half of the attack. It frees
  // the old cell and moves the pump's list to the new one, and it calls back at once, with no
  // frames stepped. The row may be empty because the strike throws no block.
  kind->ThrowBlock({}, [&calls] { ++calls; });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Cells(level, test::kBoss4), 1);
  EXPECT_NE(Root(level), (Point{3, 3}));
  EXPECT_TRUE(level.At(3, 3).PND()->Is<BasicPanel>());
  standsOn(Root(level), "after the jump");
  level.Settle();
}

TEST_F(BossTest, AJumpWithNowhereToGoStaysAndTheStrikeKeepsTheBoss) {
  // The playable cells are (0, 2), (1, 1) and (2, 0), one diagonal, with the boss in the middle
  // and holes everywhere else.
  Level level{"? # #", "# ? #", "# # ?"};
  MakeBoss(level, test::kBoss4, {1, 1});
  level.Start();
  // The two other cells become creators, which no boss lands on.
  for (Point p : {Point{0, 2}, Point{2, 0}}) level.At(p).ResetPanel(level.GM().PanelTypes[3], 0, nullptr, -1);
  EXPECT_EQ(RegularAction(level), 1) << "the jump calls back instead of drawing for ever";
  EXPECT_EQ(Cells(level, test::kBoss4), 1);
  auto* kind = dynamic_cast<Boss4Panel*>(level.GM().bossPump->bossBds.front()->PND());
  int calls = 0;
  // With no jump made, the cell to be freed is the one the boss still stands on, so a strike that
  // cleared it regardless would wipe out the boss.
  kind->ThrowBlock({}, [&calls] { ++calls; });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Cells(level, test::kBoss4), 1) << "the boss keeps its cell";
  level.Settle();
}

TEST_F(BossTest, BossFiveSnowsAtItsEntryAndJumpsOnlyWhenAngry) {
  Level level(std::vector<std::string>(9, "? ? ? ? ? ? ? ? ?"));
  // Health 5 with anger at 4 means that a single strike brings on the angry state.
  MakeBoss(level, test::kBoss5, {3, 3}, 5, 4);
  level.Start();
  EXPECT_EQ(Cells(level, test::kSnowCode), 4) << "four snow blocks";
  for (const auto& bd : level.GM().boards)
    if (bd->PND() == level.GM().PanelTypes[test::kSnowCode]) EXPECT_EQ(bd->Panel()->Durability(), 2);
  EXPECT_EQ(RegularAction(level), 1);
  EXPECT_EQ(Root(level), (Point{3, 3})) << "calm, it stays";
  Strike(level, {3, 3}, {8, 8});
  EXPECT_TRUE(Boss::IsAngryIdleMode());
  EXPECT_NE(Root(level), (Point{3, 3})) << "its angry action jumps";
  EXPECT_EQ(Cells(level, test::kBoss5), 4);
  // Read again after the angry jump, so that the next check measures the regular action's own
  // move.
  const Point before = Root(level);
  EXPECT_EQ(RegularAction(level), 1);
  EXPECT_NE(Root(level), before) << "angry, every regular action jumps";
}

TEST_F(BossTest, AnAngryBossFiveWithNoFreeSquareStaysAndCallsBack) {
  // Pieces beside it, but no 2 x 2 square the boss could take.
  Level level{"? # ?", "? ? #", "? ? ?"};
  // The boss fills (0, 0) to (1, 1). Each other 2 x 2 square has a hole in it: the lower right one
  // has (2, 1), the upper left one (1, 2), and the upper right one both. The free cells (2, 0),
  // (0, 2) and (2, 2) remain as bait.
  MakeBoss(level, test::kBoss5, {0, 0}, 5, 4);
  level.Start();
  Strike(level, {0, 0}, {8, 8});
  ASSERT_TRUE(Boss::IsAngryIdleMode()) << "its angry action found no square and ended";
  EXPECT_EQ(RegularAction(level), 1) << "the jump calls back instead of drawing for ever";
  EXPECT_EQ(Root(level), (Point{0, 0}));
  EXPECT_EQ(Cells(level, test::kBoss5), 4);
}

TEST_F(BossTest, BossSixWalksOverTheBoardButNeverOntoHolesOrCreators) {
  Level level{"? ? ? ? ? ? ?", "? ? ? ? ? ? ?", "? ? ? ? ? ? ?", "? ? ? ? ? ? ?",
              "? ? ? ? ? ? ?", "? ? ? ? ? ? ?", "# # # # # # #"};
  MakeBoss(level, test::kBoss6, {2, 3});
  level.Start();
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(RegularAction(level), 1);
    EXPECT_EQ(Cells(level, test::kBoss6), 4);
    // The root is the boss's lowest cell, so a root at row 1 or above keeps the whole square off
    // row 0.
    EXPECT_GE(Root(level).Y, 1) << "never onto the holes of the bottom row";
  }
}

TEST_F(BossTest, TheCaveEntersItsChestAndStaysAfterItsDeath) {
  Level level(test::Board7());
  MakeBoss(level, test::kCave, {2, 2}, 1, 0);
  level.Start();
  EXPECT_EQ(B().type, static_cast<int32_t>(BOSS_TYPE::TREASURE));
  EXPECT_EQ(level.GM().bossPump->bossBds.size(), 6u);
  // The cave has six cells rooted at (2, 2), and this one is the corner farthest from the root;
  // with health 1 the strike there is deadly.
  Strike(level, {4, 3}, {6, 6});
  EXPECT_EQ(level.GM().BossHealth(), 0);
  // The other panel bosses are gone after the same 300 frames, so the cave's cells are not simply
  // being counted too early.
  level.Step(300);
  EXPECT_EQ(Cells(level, test::kCave), 6) << "the cave is not removed";
}

}  // namespace

/*
 * Checks how a match makes a rainbow, and what the rainbow, the rainbow bomb and the rainbow X
 * hit, score and count. Boards are drawn from tokens, top row first, while a Point counts y from
 * the bottom. Some tests play a swap or a hit through the engine and step it; the others call a
 * kind's methods directly, without Start. The firing tests set up the goal counter before Start
 * and make the DestroyLog before the hit, so that both see the whole wave.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/records.h"
#include "economy/game_record.h"
#include "match/board/board.h"
#include "match/engine/game_manager.h"
#include "match/engine/mission_collect_manager.h"
#include "match/engine/pumps.h"
#include "match/pieces/destroy_log.h"
#include "match/pieces/piece_kinds.h"
#include "match/pieces/special_goals.h"
#include "match/support/drawn_level.h"

namespace {

using Points = std::vector<Point>;
using test::DestroyLog;
using test::Level;

class Rainbow : public test::DrawnLevelTest {};

/// From a sweep's start to its hits.
constexpr double kSweepHits = 0.77;

// Reads 0 while there is no game record, so two readings can be subtracted without a null check.
int32_t LifetimeRainbows() { return Economy::GameRecord() ? Economy::GameRecord()->RainbowLollipopCount : 0; }

}  // namespace

// The swap brings the missing red into a line: in the first case the red of (2, 1) trades places
// with the green of (2, 0), which makes five reds in row 0.
TEST_F(Rainbow, FiveInALineLeaveARainbowAndFourDoNot) {
  struct Case {
    const char* name;
    std::vector<std::string> board;
    Point from, to;
    int rainbows;
    Point at;
  };
  const std::vector<Case> cases{
      {"five in a row", {"b y r y b", "r r g r r"}, {2, 1}, {2, 0}, 1, {2, 0}},
      // The rainbow made at (0, 2) falls to the bottom.
      {"five in a column", {"r b", "r y", "g r", "r y", "r b"}, {1, 2}, {0, 2}, 1, {0, 0}},
      {"four in a row", {"b y r y", "r r g r"}, {2, 1}, {2, 0}, 0, {2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Level level{""};
    level.Draw(c.board);
    level.Swap(c.from, c.to).Settle();
    EXPECT_EQ(level.Count<SpecialFive>(), c.rainbows);
    // A case without a rainbow never reads its `at`. For the others the assert ends the test
    // before PD() is asked of an empty cell.
    if (c.rainbows > 0) {
      ASSERT_TRUE(level.At(c.at).IsFilled());
      EXPECT_TRUE(level.At(c.at).PD()->Is<SpecialFive>());
    }
  }
}

TEST_F(Rainbow, ABaseLeftOnAMysteryPieceMakesNoRainbow) {
  struct Case {
    const char* name;
    std::string row;
    int rainbows;
    Point at;
    int32_t baseScore;  // a plain piece scores nothing by a match; a mystery piece its 10
  };
  const std::vector<Case> cases{
      {"the base moves to the first plain piece of the run", "Mr r g r g", 1, {1, 0}, 0},
      {"no plain piece in the run", "Mr Mg Mr Mg Mr", 0, {0, 0}, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The runs are handed to the kind as a match step would; the drawing itself holds no line.
    Level level{c.row};
    ASSERT_TRUE(level.At(0, 0).PD()->Is<MysteryPiece>());
    SpecialFive* rainbow = level.GM().GetPieceType<SpecialFive>();
    Board* base = &level.At(0, 0);
    // The run leaves out its base: these four cells and (0, 0) make the five.
    std::vector<Board*> linkX{&level.At(1, 0), &level.At(2, 0), &level.At(3, 0), &level.At(4, 0)};
    std::vector<Board*> linkY;
    std::vector<Board*> square;
    int32_t score = 0;
    EXPECT_TRUE(rainbow->Match(base, linkX, linkY, square, score));
    // Match moves the caller's pointer: in the first case from (0, 0) to (1, 0). With mystery
    // pieces throughout it stays, and Match still returns true and adds createScore + 10, though
    // no rainbow appears.
    EXPECT_EQ(base->PT(), c.at);
    EXPECT_EQ(score, rainbow->createScore + c.baseScore);
    level.Settle();
    EXPECT_EQ(level.Count<SpecialFive>(), c.rainbows);
    if (c.rainbows > 0) EXPECT_TRUE(level.At(c.at).PD()->Is<SpecialFive>());
  }
}

TEST_F(Rainbow, FiredItHitsEveryMatchablePieceOfOneColourAtOnce) {
  struct Case {
    const char* name;
    QRV_GAMESTATE state;
    int lifetime;
  };
  for (const Case& c :
       {Case{"in play", QRV_GAMESTATE::PLAY, 1}, Case{"in bonus time", QRV_GAMESTATE::BONUS, 0}}) {
    SCOPED_TRACE(c.name);
    // Only the red corners are matchable; the other rainbows are not.
    Level level{"r R r", "R R R", "r R r"};
    test::CountSpecialGoals(level);
    level.Start();
    level.GM().SetState(c.state);
    const int lifetimeBefore = LifetimeRainbows();
    DestroyLog log;
    level.At(1, 1).Hit();
    // The hit itself switches the pump, as no step has run yet.
    EXPECT_EQ(level.GM().Pump(), static_cast<GamePump*>(level.GM().waitStablePump));
    level.Step(60);
    EXPECT_EQ(log.CellsBy("SpecialFive"), (Points{{0, 0}, {2, 0}, {0, 2}, {2, 2}}));
    for (const DestroyLog::Entry& e : log.By("SpecialFive"))
      EXPECT_NEAR(e.seconds, kSweepHits, DestroyLog::kLate);
    EXPECT_EQ(test::SpecialGoal(level, SJ_COMBINE_TYPE::RAINBOW), 1);
    // Firing in bonus time counts for the goal above but leaves the lifetime record as it was.
    // Comparing a difference keeps earlier uses out of the result.
    EXPECT_EQ(LifetimeRainbows() - lifetimeBefore, c.lifetime);
  }
}

TEST_F(Rainbow, ItsDestroyScoresTenAndPeelsAnUnderLayer) {
  Level level{"R R+"};
  SpecialFive* rainbow = level.GM().GetPieceType<SpecialFive>();
  EXPECT_EQ(rainbow->OnPieceDestroy(*level.At(0, 0).Piece(), false), 10);
  // The call itself peels the layer, so the durability below must be read after it.
  EXPECT_EQ(rainbow->OnPieceDestroy(*level.At(1, 0).Piece(), true), 10 + level.GM().backlayersScore);
  EXPECT_EQ(level.At(1, 0).ShadedDurability(), -1);
  EXPECT_EQ(rainbow->GetColorIndex(), 0);
  EXPECT_FLOAT_EQ(rainbow->ShowDestroyEffect(*level.At(0, 0).Piece(), nullptr), 2.0f);
}

TEST_F(Rainbow, ABombHitsItsNeighboursOneByOneSixTenthsApart) {
  struct Case {
    const char* name;
    std::vector<std::string> board;
    Point bomb;
    Points hit;
  };
  const std::vector<Case> cases{
      {"in the middle: below, left, right, above",
       {"r g r", "b RB b", "r g r"},
       {1, 1},
       {{1, 0}, {0, 1}, {2, 1}, {1, 2}}},
      {"in a corner: only its two neighbours", {"g r", "RB b"}, {0, 0}, {{1, 0}, {0, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Level level{""};
    level.Draw(c.board);
    test::CountSpecialGoals(level);
    level.Start();
    DestroyLog log;
    level.At(c.bomb).Hit();
    level.Step(180);
    EXPECT_EQ(log.CellsBy("RainbowBombPiece"), c.hit);
    const std::vector<DestroyLog::Entry> hits = log.By("RainbowBombPiece");
    // The delay grows with the hits made, not with the four directions. In the middle they come at
    // 0.75, 1.35, 1.95 and 2.55 s; in the corner the right cell is hit at 0.75 s and the upper one
    // at 1.35 s, with no wait for the missing sides.
    for (size_t k = 0; k < hits.size(); ++k)
      EXPECT_NEAR(hits[k].seconds, 0.15 + 0.6 * static_cast<double>(k + 1), DestroyLog::kLate) << k;
    EXPECT_EQ(test::SpecialGoal(level, SJ_COMBINE_TYPE::BOMB), 1);
  }
}

TEST_F(Rainbow, AnXHitsTwoCellsOfEachDiagonalAtOnce) {
  Level level{"r g b r g",   //
              "b r g b r",   //
              "g b RX g b",  //
              "r g b r g",   //
              "b r g b r"};
  test::CountSpecialGoals(level);
  level.Start();
  DestroyLog log;
  level.At(2, 2).Hit();
  level.Step(30);
  // Each diagonal runs from the centre outwards: up-right, up-left, down-left, down-right. The
  // order is part of the check, although all eight hits share one moment.
  EXPECT_EQ(log.CellsBy("RainbowXPiece"),
            (Points{{3, 3}, {4, 4}, {1, 3}, {0, 4}, {1, 1}, {0, 0}, {3, 1}, {4, 0}}));
  for (const DestroyLog::Entry& e : log.By("RainbowXPiece")) EXPECT_NEAR(e.seconds, 0.15, DestroyLog::kLate);
  EXPECT_EQ(test::SpecialGoal(level, SJ_COMBINE_TYPE::X), 1);
}

TEST_F(Rainbow, BombAndXScoreTwentyAndPeelAnUnderLayer) {
  Level level{"RB RB+ RX RX+"};
  PieceDefinition* bomb = level.GM().GetPieceType<RainbowBombPiece>();
  PieceDefinition* x = level.GM().GetPieceType<RainbowXPiece>();
  const int32_t layer = level.GM().backlayersScore;
  EXPECT_EQ(bomb->OnPieceDestroy(*level.At(0, 0).Piece(), false), 20);
  // The under layer pays and is peeled here even with the flag false.
  EXPECT_EQ(bomb->OnPieceDestroy(*level.At(1, 0).Piece(), false), 20 + layer);
  EXPECT_EQ(x->OnPieceDestroy(*level.At(2, 0).Piece(), false), 20);
  EXPECT_EQ(x->OnPieceDestroy(*level.At(3, 0).Piece(), false), 20 + layer);
  EXPECT_EQ(level.At(1, 0).ShadedDurability(), -1);
  EXPECT_EQ(level.At(3, 0).ShadedDurability(), -1);
}

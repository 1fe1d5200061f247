/*
 * Draws small boards from strings and checks how GameManager turns them into matches: first the
 * search for runs and squares around a cell, then the shapes those lists make, then the test of a
 * swap, and last the whole match step with its score, flags and next pump. Points are {x, y} with
 * y growing upwards, so the last string of a drawing is row 0. The search functions return the
 * other cells of a run in a fixed order, and the shape tests work on those lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/board/board.h"
#include "match/engine/drawn_board.h"
#include "match/engine/game_manager.h"
#include "match/engine/pumps.h"
#include "match/pieces/normal_piece.h"

namespace {

using Points = std::vector<Point>;

class Matching : public test::DrawnBoard {
 protected:
  /// Runs the match step once and lets the hits play out.
  GamePump* MatchOnce() {
    // Next() is called directly and the pump it returns is handed back without being entered.
    // Pieces above a cleared line therefore still hang in place when a test reads the rows. The
    // 120 frames let the destruction finish before that.
    GamePump* next = gm->matchPump->Next();
    Step(120);
    return next;
  }
};

// `row` and `col` leave out the base cell, so a run of three shows as two points. A shorter run
// gives an empty list, not a partial one.
struct RunCase {
  const char* name;
  std::vector<std::string> board;
  Point base;
  Points row;
  Points col;
};

}  // namespace

TEST_F(Matching, RunsThroughACellListTheOtherCellsNearestFirst) {
  // The order is left before right and down before up, going outwards on each side: from x = 2 in
  // a row of five it is 1, 0, 3, 4.
  const std::vector<RunCase> cases{
      {"three in a row", {"r r r"}, {1, 0}, {{0, 0}, {2, 0}}, {}},
      {"a pair is no run", {"r r g"}, {0, 0}, {}, {}},
      {"five in a row", {"r r r r r"}, {2, 0}, {{1, 0}, {0, 0}, {3, 0}, {4, 0}}, {}},
      {"three in a column, down first", {"g", "r", "r", "r"}, {0, 1}, {}, {{0, 0}, {0, 2}}},
      {"an L", {"r g g", "r g g", "r r r"}, {0, 0}, {{1, 0}, {2, 0}}, {{0, 1}, {0, 2}}},
      {"a T", {"g r g", "g r g", "r r r"}, {1, 0}, {{0, 0}, {2, 0}}, {{1, 1}, {1, 2}}},
      {"a penguin ends the run", {"r Pr r r"}, {0, 0}, {}, {}},
      {"a hole ends the run", {"r # r r"}, {2, 0}, {}, {}},
      {"another colour ends it", {"r r b r r"}, {1, 0}, {}, {}},
  };
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.name);
    Draw(c.board);
    Board& base = At(c.base);
    EXPECT_EQ(PointsOf(gm->GetRowMatchableBoards(base, base.ColorIndex(), QRV_DIRECTION::NONE)), c.row);
    EXPECT_EQ(PointsOf(gm->GetColMatchableBoards(base, base.ColorIndex(), QRV_DIRECTION::NONE)), c.col);
  }
}

TEST_F(Matching, TheSideAPieceArrivesFromIsNotWalked) {
  Draw({"r r g r r"});
  // The gap holds a green piece, yet the search is for colour 0: the colour passed in counts, as
  // if that piece already stood in the cell.
  Board& gap = At(2, 0);
  EXPECT_EQ(PointsOf(gm->GetRowMatchableBoards(gap, 0, QRV_DIRECTION::RIGHT)), (Points{{1, 0}, {0, 0}}));
  EXPECT_EQ(PointsOf(gm->GetRowMatchableBoards(gap, 0, QRV_DIRECTION::NONE)),
            (Points{{1, 0}, {0, 0}, {3, 0}, {4, 0}}));
  // With the left side left out, the reds at x = 3 and 4 still make three together with the gap.
  EXPECT_TRUE(gm->IsMatchableBoardByColor(gap, 0, QRV_DIRECTION::LEFT));
  EXPECT_FALSE(gm->IsMatchableBoardByColor(gap, 2, QRV_DIRECTION::NONE));
}

TEST_F(Matching, ASquareIsTheFirstFullQuadrantAndEndsWithTheGivenCell) {
  Draw({"g r r", "g r r"});
  // The walk goes up, up-right, right and then adds the cell itself, which is why (1, 0) comes
  // last.
  EXPECT_EQ(PointsOf(gm->GetSquareMatchableBoards(At(1, 0), At(1, 0))),
            (Points{{1, 1}, {2, 1}, {2, 0}, {1, 0}}));
  // Up and right lead off the drawing; the third quadrant (down, down-left, left) is the square.
  EXPECT_EQ(PointsOf(gm->GetSquareMatchableBoards(At(2, 1), At(2, 1))),
            (Points{{2, 0}, {1, 0}, {1, 1}, {2, 1}}));
  EXPECT_TRUE(gm->GetSquareMatchableBoards(At(0, 0), At(0, 0)).empty());
}

TEST_F(Matching, TheRunsMakeTheShapeOfEachKind) {
  struct ShapeCase {
    const char* name;
    std::vector<std::string> board;
    Point base;
    const char* shapes;  // L line, 4 row, | column, 5 five, C corner, X cross, S square
  };
  // The shapes do not exclude each other: five in a row is also a line and a four, hence "L45". At
  // the corner of an L both runs lead away from the base and it is a corner alone, while the base
  // of the T has row cells on both sides and is a cross too. A 2 x 2 square is no line, because
  // its pairs are too short for a run.
  const std::vector<ShapeCase> cases{
      {"three", {"r r r"}, {0, 0}, "L"},
      {"four in a row", {"r r r r"}, {1, 0}, "L4"},
      {"four in a column", {"r", "r", "r", "r"}, {0, 0}, "L|"},
      {"five", {"r r r r r"}, {4, 0}, "L45"},
      {"L of three and three", {"r g g", "r g g", "r r r"}, {0, 0}, "LC"},
      {"T of three and three", {"g r g", "g r g", "r r r"}, {1, 0}, "LCX"},
      {"plus", {"g r g", "r r r", "g r g"}, {1, 1}, "LCX"},
      {"L of four and three", {"r g g g", "r g g g", "r r r r"}, {0, 0}, "L4C"},
      {"square", {"r r", "r r"}, {0, 0}, "S"},
  };
  gm->isTwoTwoAvailiable = true;
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Draw(c.board);
    Board& base = At(c.base);
    std::vector<Board*> row = gm->GetRowMatchableBoards(base, base.ColorIndex(), QRV_DIRECTION::NONE);
    std::vector<Board*> col = gm->GetColMatchableBoards(base, base.ColorIndex(), QRV_DIRECTION::NONE);
    std::vector<Board*> square = gm->GetSquareMatchableBoards(base, base);
    // The letters are added in a fixed order, so an expected string has to list them in the order
    // of these checks.
    std::string shapes;
    if (MatchShape::IsLineShape(row, col)) shapes += 'L';
    if (MatchShape::IsFourInRowShape(row)) shapes += '4';
    if (MatchShape::IsFourInColumnShape(col)) shapes += '|';
    if (MatchShape::IsFiveShape(row, col)) shapes += '5';
    if (MatchShape::IsCornerShape(row, col)) shapes += 'C';
    if (MatchShape::IsCrossShape(base, row, col)) shapes += 'X';
    if (MatchShape::IsSquareShape(row, col, square)) shapes += 'S';
    EXPECT_EQ(shapes, c.shapes);
  }
}

TEST_F(Matching, ASwapMatchesOnlyByALineOrASquareThatTheMoverDoesNotLeave) {
  // The piece standing on `from` is tried on `to`. `except` is the side of `to` on which `from`
  // lies, so the place the piece leaves is not walked.
  struct SwapCase {
    const char* name;
    std::vector<std::string> board;
    Point to;
    Point from;
    QRV_DIRECTION except;
    bool twoTwo;
    bool matches;
  };
  // In the first row the red at (1, 1) drops between the reds at x = 0, 2 and 3 of the bottom row.
  // In "not counting its own old side" the reds at x = 0 and 1 would seem to make three with x =
  // 2, but the one at x = 1 is the mover itself. The last two rows share a board and differ in the
  // flag alone: the mover makes just a pair in the row, so without squares there is no match.
  const std::vector<SwapCase> cases{
      {"into a row", {"y r y y", "r g r r"}, {1, 0}, {1, 1}, QRV_DIRECTION::UP, false, true},
      {"into nothing", {"y r y y", "r g b r"}, {1, 0}, {1, 1}, QRV_DIRECTION::UP, false, false},
      {"not counting its own old side", {"r r g"}, {2, 0}, {1, 0}, QRV_DIRECTION::LEFT, false, false},
      // One piece of an L of three moved into the free corner leaves the square it seems to close.
      {"L corner into the free corner", {"r r", "r g"}, {1, 0}, {0, 0}, QRV_DIRECTION::LEFT, true, false},
      {"a real square", {"r r b", "r g r"}, {1, 0}, {2, 0}, QRV_DIRECTION::RIGHT, true, true},
      {"a square without 2 x 2 pieces",
       {"r r b", "r g r"},
       {1, 0},
       {2, 0},
       QRV_DIRECTION::RIGHT,
       false,
       false},
  };
  for (const SwapCase& c : cases) {
    SCOPED_TRACE(c.name);
    Draw(c.board);
    gm->isTwoTwoAvailiable = c.twoTwo;
    EXPECT_EQ(gm->CanBeMatched(At(c.to), At(c.from), c.except), c.matches);
  }
}

TEST_F(Matching, ThreeInARowAreClearedScoredAndCounted) {
  Draw({"g b g",  //
        "r r r"});
  gm->ComboCount = 2;
  GamePump* next = MatchOnce();
  EXPECT_EQ(next, gm->dropPump);
  EXPECT_EQ(Row(0, 3), "...");
  EXPECT_EQ(Row(1, 3), "gbg");
  // The line is worth 30 points, multiplied by the combo count before the step raises it from 2 to
  // 3.
  EXPECT_EQ(gm->Score(), 30 * 2);
  EXPECT_EQ(gm->ComboCount, 3);
  for (int32_t xx = 0; xx < 3; ++xx) EXPECT_FALSE(At(xx, 1).IsNeedMatchCheck);
}

TEST_F(Matching, EveryLineOfTheBoardIsMatchedInOneStep) {
  Draw({"b b b",  //
        "g y g",  //
        "r r r"});
  MatchOnce();
  EXPECT_EQ(Row(0, 3), "...");
  EXPECT_EQ(Row(1, 3), "gyg");
  EXPECT_EQ(Row(2, 3), "...");
}

TEST_F(Matching, ABoardWithoutLinesGoesOnToTheElementsAndForgetsItsFlags) {
  Draw({"r g r", "g r g"});
  EXPECT_EQ(MatchOnce(), gm->jamJarPump);
  EXPECT_EQ(Row(0, 3), "grg");
  EXPECT_EQ(gm->ComboCount, 1);
  for (const auto& bd : gm->boards) EXPECT_FALSE(bd->IsNeedMatchCheck);
}

TEST_F(Matching, OnlyFlaggedCellsAreExamined) {
  Draw({"r r r"});
  // Draw leaves its cells flagged for the match check, as the tests above rely on. With the flags
  // cleared, a complete line of three stays on the board.
  for (int32_t xx = 0; xx < 3; ++xx) At(xx, 0).IsNeedMatchCheck = false;
  EXPECT_EQ(MatchOnce(), gm->jamJarPump);
  EXPECT_EQ(Row(0, 3), "rrr");
}

TEST_F(Matching, ASwapThatMatchesNothingSlidesBackAndCostsNoMove) {
  struct RefusedCase {
    const char* name;
    std::vector<std::string> board;
    Point a;
    Point b;
  };
  const std::vector<RefusedCase> cases{
      {"no line either way", {"y r y y", "r g b r"}, {1, 0}, {1, 1}},
      {"one piece of an L of three into the free corner", {"r r", "r g"}, {1, 0}, {0, 0}},
  };
  // Squares are switched on so that the L case is refused because the mover vacates the fourth
  // cell, not because squares are off.
  gm->isTwoTwoAvailiable = true;
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.name);
    Draw(c.board);
    const std::string top = Row(1, 4);
    const std::string bottom = Row(0, 4);
    const Board& a = At(c.a);
    const Board& b = At(c.b);
    // The cells could hold their old pieces again while the objects stood elsewhere, so the
    // position is compared as well as the rows.
    const glm::vec3 homeA = a.Piece()->GO()->Position();
    gm->SwitchBlocks(At(c.a), At(c.b));
    Step(60);
    EXPECT_EQ(Row(1, 4), top);
    EXPECT_EQ(Row(0, 4), bottom);
    EXPECT_TRUE(a.IsStable() && b.IsStable());
    EXPECT_EQ(a.Piece()->GO()->Position(), homeA);
    EXPECT_EQ(gm->Moves(), 0);
  }
}

TEST_F(Matching, AMatchSplashesEachNeighbourOnceAndAnIcingOnlyInItsOwnColour) {
  // The red icing touches two cells of the L; the blue one touches the match too.
  Draw({"r I2b",  //
        "r I3r",  //
        "r r r"});
  MatchOnce();
  // Both icings end at 1 for different reasons. The red one borders (0, 1) and (1, 0) of the match
  // but loses one layer, not two. The blue one loses none, although the red piece beside it at (0,
  // 2) is matched.
  EXPECT_EQ(At(1, 1).Panel()->Durability(), 1);
  EXPECT_EQ(At(1, 2).Panel()->Durability(), 1);
  // The L leaves its bomb on the corner.
  EXPECT_EQ(Row(0, 3), "r..");
  // The row string shows just the colour, so the kind of piece left behind is checked on the cell.
  ASSERT_TRUE(At(0, 0).IsFilled());
  EXPECT_TRUE(At(0, 0).PD()->Is<BombPiece>());
}

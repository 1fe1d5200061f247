// Which match shape makes which special, where, and with which creation mark.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/pieces/piece_kinds.h"
#include "match/pieces/power_fixture.h"

namespace {

using test::Level;

class SpecialShapes : public test::PowerTest {};

struct ShapeCase {
  const char* name;
  std::vector<std::string> board;
  Point from, to;
  const char* kind;  ///< the special made
  Point at;          ///< where (it falls from there when the match emptied the cells below)
  const char* mark;  ///< the creation mark's template, lower case
};

std::vector<Board*> CellsOf(Level& level, const std::string& kind) {
  std::vector<Board*> cells;
  for (const auto& bd : level.GM().boards)
    if (bd->IsFilled() && bd->PD()->ClassName() == kind) cells.push_back(bd.get());
  return cells;
}

}  // namespace

TEST_F(SpecialShapes, EachShapeMakesItsSpecialWithItsMark) {
  const std::vector<ShapeCase> cases{
      {"four in a row makes a vertical piece",
       {"r r b r",  //
        "g y r g"},
       {2, 0},
       {2, 1},
       "VerticalPiece",
       {2, 1},
       "makelinebreakerv"},
      {"four in a column makes a horizontal piece",
       {"r g",  //
        "r y",  //
        "b r",  //
        "r g"},
       {1, 1},
       {0, 1},
       "HorizontalPiece",
       {0, 1},
       "makelinebreakerh"},
      {"a T crossing in the middle of its row makes an X piece",
       {"g r g",  //
        "r b r",  //
        "g r b",  //
        "b r g"},
       {1, 3},
       {1, 2},
       "XPiece",
       {1, 2},
       "makelinebreakercross"},
      {"an L makes a bomb",
       {"r g b",  //
        "b r r",  //
        "r g b",  //
        "r b g"},
       {0, 3},
       {0, 2},
       "BombPiece",
       {0, 2},
       "makebomb"},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    KXPool::Clear();
    Level level{"r"};
    level.Draw(c.board);
    ShowEffects(level);
    level.Swap(c.from, c.to);
    ASSERT_TRUE(StepUntil(level, [&] { return CellsOf(level, c.kind).size() == 1; }));
    Board& made = *CellsOf(level, c.kind).front();
    EXPECT_EQ(made.X(), c.at.X);
    EXPECT_LE(made.Y(), c.at.Y);
    EXPECT_EQ(made.ColorIndex(), 0);  // red
    const std::vector<rt::Object*> marks = Lent(c.mark);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0]->Parent(), made.Piece()->GO().Get());
    level.Settle();
  }
}

TEST_F(SpecialShapes, OnAMysteryBaseOnlyTheHorizontalPieceMovesToAPlainPiece) {
  // Four in a column: the horizontal piece is born on the nearest plain piece of the run.
  {
    Level level{"r g",   //
                "r y",   //
                "b Mr",  //
                "r g"};
    level.Swap({1, 1}, {0, 1});
    ASSERT_TRUE(StepUntil(level, [&] { return level.Count<HorizontalPiece>() == 1; }));
    ASSERT_TRUE(level.At(0, 0).IsFilled());
    EXPECT_TRUE(level.At(0, 0).PD()->Is<HorizontalPiece>());
    level.Settle();
  }
  // Four in a row: no vertical piece, and with no piece left on the cell, no creation mark.
  {
    Level level{"r r b r",  //
                "g y Mr g"};
    ShowEffects(level);
    level.Swap({2, 0}, {2, 1});
    level.Settle();
    EXPECT_EQ(level.Count<VerticalPiece>(), 0);
    EXPECT_FALSE(KXPool::Contains("makelinebreakerv"));
  }
}

TEST_F(SpecialShapes, AnXPieceIsMadeOnAMysteryBaseWithNoPlainPieceInItsRuns) {
  Level level{"g Mr g",   //
              "Mr b Mr",  //
              "g Mr b",   //
              "b Mr g"};
  level.Swap({1, 3}, {1, 2});
  ASSERT_TRUE(StepUntil(level, [&] { return level.Count<XPiece>() == 1; }));
  // Made on the base (1, 2), it falls to the bottom of the emptied column.
  EXPECT_EQ(level.GM().GetPieces<XPiece>().front()->Owner()->X(), 1);
  level.Settle();
}

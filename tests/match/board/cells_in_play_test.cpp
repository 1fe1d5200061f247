#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/pieces/piece_kinds.h"
#include "match/support/drawn_level.h"

namespace {

class CellsInPlay : public test::DrawnLevelTest {
 protected:
  /// Plays the drawing with every cell falling the level's way; answers whether the line piece
  /// drawn at `from` has come to rest at `to`.
  static bool LandsAt(std::initializer_list<std::string> rows, int32_t code, Point to) {
    test::Level level(rows);
    level.data.dropDirections = std::vector<int32_t>(81, code);
    level.Start().Settle();
    const Board& bd = level.At(to);
    return bd.IsFilled() && bd.PD()->Is<HorizontalPiece>();
  }
};

// Level codes of the fall: 0 down, 1 right, 2 up, 3 left. The rest of each board gives a move, so
// no shuffle moves the line piece.
TEST_F(CellsInPlay, PiecesFallDown) { EXPECT_TRUE(LandsAt({"Hr g y b", ".  y g b", ".  g b g"}, 0, {0, 0})); }
TEST_F(CellsInPlay, PiecesFallUp) { EXPECT_TRUE(LandsAt({".  g b g", ".  y g b", "Hr g y b"}, 2, {0, 2})); }
TEST_F(CellsInPlay, PiecesFallRight) { EXPECT_TRUE(LandsAt({"g y g b", "y g y g", "Hr . . ."}, 1, {3, 0})); }
TEST_F(CellsInPlay, PiecesFallLeft) { EXPECT_TRUE(LandsAt({"g y g b", "y g y g", ". . . Hr"}, 3, {0, 0})); }

}  // namespace

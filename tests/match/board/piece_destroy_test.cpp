// What a destroyed piece leaves on its cell in a running game, once its start delay is over.
#include <gtest/gtest.h>

#include "match/elements/element_pieces.h"
#include "match/engine/game_manager.h"
#include "match/pieces/piece_kinds.h"
#include "match/support/drawn_level.h"

namespace {

class PieceDestroy : public test::DrawnLevelTest {};

TEST_F(PieceDestroy, AGlazedPieceLeavesAPlainPieceOfItsOwnColourToBeMatched) {
  test::Level level({"r g y b", "g y b r", "y b r g"});
  level.Start().Settle();
  Board& bd = level.At(0, 2);
  auto* glazed = level.GM().GetPieceType<GlazedPiece>();
  ASSERT_NE(glazed, nullptr);
  bd.ResetPiece(glazed, 4);
  ASSERT_TRUE(bd.PD()->Is<GlazedPiece>());

  int done = 0;
  // The hit's colour (green) is not the one the plain piece takes.
  bd.Piece()->Destroy(false, false, false, 2, [&] { ++done; });
  EXPECT_FALSE(bd.IsFilled());
  // The destroy was not made through the cell, so the board rests before the glazed piece's
  // 0.2 s destroy effect ends; give it that time.
  level.Step(30).Settle();
  EXPECT_EQ(done, 1);
  ASSERT_TRUE(bd.IsFilled());
  EXPECT_TRUE(bd.PD()->Is<NormalPiece>());
  EXPECT_FALSE(bd.PD()->Is<GlazedPiece>());
  EXPECT_EQ(bd.Piece()->ColorIndex(), 4);
  EXPECT_EQ(bd.Piece()->GetPieceType(), PIECETYPE::NORMAL);
}

}  // namespace

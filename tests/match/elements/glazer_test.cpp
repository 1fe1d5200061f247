// The glazer and the glazed piece: plain pieces on a glazer are coated after a move; a coat takes
// one hit.
#include <gtest/gtest.h>

#include "match/elements/belt_pumps.h"
#include "match/elements/element_pieces.h"
#include "match/elements/floor_fixture.h"
#include "match/pieces/line_pieces.h"
#include "match/pieces/piece_kinds.h"

using test::FloorTest;
using test::Level;

// Puts glazer panels under drawn pieces and runs the once-per-move steps from glazerPump on, then
// checks which pieces became GlazedPiece. RunFrom settles the board before it sets the pump, so
// the coating starts from a resting board. The piece at x = 3 has no glazer under it and serves as
// the control. Coating changes the piece's kind but keeps its colour.
TEST_F(FloorTest, AGlazerCoatsThePlainPieceOnItOnly) {
  Level level{test::kMoveRow, "r Hg S1 b"};
  for (int32_t x = 0; x < 3; ++x) level.PanelAt({x, 0}, test::kGlazerCode);
  test::RunFrom(level, level.GM().glazerPump);
  EXPECT_TRUE(level.At(0, 0).PD()->Is<GlazedPiece>());
  EXPECT_EQ(level.At(0, 0).ColorIndex(), 0);
  EXPECT_TRUE(level.At(1, 0).PD()->Is<HorizontalPiece>()) << "a special keeps its kind";
  EXPECT_FALSE(level.At(2, 0).PD()->Is<GlazedPiece>());
  EXPECT_TRUE(level.At(3, 0).PD()->Is<NormalPiece>()) << "off the glazers nothing changes";
}

TEST_F(FloorTest, AGlazedPieceLosesItsCoatAtTheFirstHit) {
  Level level{test::kMoveRow, "r g b"};
  level.PanelAt({0, 0}, test::kGlazerCode);
  test::RunFrom(level, level.GM().glazerPump);
  ASSERT_TRUE(level.At(0, 0).PD()->Is<GlazedPiece>());
  auto* kind = level.GM().GetPieceType<GlazedPiece>();
  // The kind is asked directly, before the real hit: the flag alone decides between a score of 0
  // and one of 10.
  EXPECT_EQ(kind->OnPieceDestroy(*level.At(0, 0).Piece(), true), 0);
  EXPECT_EQ(kind->OnPieceDestroy(*level.At(0, 0).Piece(), false), 10);
  level.At(0, 0).Hit();
  level.Settle();
  EXPECT_TRUE(level.At(0, 0).PD()->Is<NormalPiece>());
  // Being a NormalPiece is not taken as proof that the coat is gone, so the glazed kind is ruled
  // out separately.
  EXPECT_FALSE(level.At(0, 0).PD()->Is<GlazedPiece>());
  EXPECT_EQ(level.At(0, 0).ColorIndex(), 0);
}

TEST_F(FloorTest, AGlazerReplacedDuringPlayCoatsNothing) {
  Level level{test::kMoveRow, "r g b"};
  level.PanelAt({0, 0}, test::kGlazerCode);
  level.PanelAt({2, 0}, test::kGlazerCode);
  level.Settle();
  // The kind is changed only after the level has settled with two glazers in place. The pump must
  // therefore go by the panel's present kind, and the untouched glazer at x = 0 shows that the
  // step did run.
  level.At(2, 0).Panel()->SetPND(level.GM().PanelTypes[0]);
  test::RunFrom(level, level.GM().glazerPump);
  EXPECT_TRUE(level.At(0, 0).PD()->Is<GlazedPiece>());
  EXPECT_FALSE(level.At(2, 0).PD()->Is<GlazedPiece>());
}

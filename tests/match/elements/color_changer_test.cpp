// The colour changer: after a move every matchable piece on a changer takes the level's next colour.
#include <gtest/gtest.h>

#include "match/elements/element_pieces.h"
#include "match/elements/floor_fixture.h"
#include "match/elements/panel_kinds.h"
#include "match/pieces/line_pieces.h"
#include "match/pieces/treasure_pieces.h"

using test::FloorTest;
using test::Level;

TEST_F(FloorTest, ChangersRecolourOnlyMatchablePieces) {
  // Yellow is the only colour the level deals, so every changed piece turns yellow.
  Level level{test::kMoveRow, "r Hr g", "S1 R b"};
  test::OnlyColour(level, 1);
  for (Point pt : {Point{0, 1}, Point{1, 1}, Point{0, 0}, Point{1, 0}})
    level.PanelAt(pt, test::kColorChangerCode);
  const int32_t sinkerColour = level.At(0, 0).ColorIndex();
  const int32_t rainbowColour = level.At(1, 0).ColorIndex();
  test::RunFrom(level, level.GM().colorChangerPump);

  EXPECT_EQ(level.At(0, 1).ColorIndex(), 1);
  EXPECT_TRUE(level.At(1, 1).PD()->Is<HorizontalPiece>());
  EXPECT_EQ(level.At(1, 1).ColorIndex(), 1) << "a special keeps its kind and takes the colour";
  EXPECT_EQ(level.At(2, 1).ColorIndex(), 2) << "off the changers nothing changes";
  // A sinker and a rainbow carry a colour too, but take part in no run: rebuilding them in
  // another colour would wreck them.
  EXPECT_TRUE(level.At(0, 0).PD()->Is<TreasurePiece>());
  EXPECT_EQ(level.At(0, 0).ColorIndex(), sinkerColour);
  EXPECT_EQ(level.At(1, 0).ColorIndex(), rainbowColour);
}

TEST_F(FloorTest, ANewColourThatMakesALineIsMatched) {
  // Two colours keep the refills from matching for ever.
  Level level{test::kMoveRow, "g b g", "y y r", "b g b"};
  level.data.hardProbability = std::vector<int32_t>{0, 1, 1, 0, 0, 0};
  level.PanelAt({2, 1}, test::kColorChangerCode);
  level.Settle();
  const GamePiece* first = level.At(0, 1).Piece().get();
  // The level's sequence decides the colour; run passes until it deals yellow.
  for (int pass = 0; pass < 8 && level.At(0, 1).Piece().get() == first; ++pass)
    test::RunFrom(level, level.GM().colorChangerPump);
  EXPECT_NE(level.At(0, 1).Piece().get(), first) << "the yellow line was matched and refilled";
}

TEST_F(FloorTest, AChangedPieceShrinksAwayAndComesBackInItsNewColour) {
  Level level{test::kMoveRow, "r g b"};
  test::OnlyColour(level, 1);
  level.PanelAt({1, 0}, test::kColorChangerCode);
  level.Settle();
  const rt::Ref<rt::Object> before = level.At(1, 0).Piece()->GO();
  const float full = before->LocalScale().x;
  level.GM().SetPump(level.GM().colorChangerPump);
  level.Step(10);
  EXPECT_LT(before->LocalScale().x, 0.8f * full) << "the piece shrinks while it changes";
  level.Settle();
  EXPECT_EQ(level.At(1, 0).ColorIndex(), 1);
  EXPECT_EQ(level.At(1, 0).State(), Board::STATE::STABLE);
  EXPECT_NEAR(level.At(1, 0).Piece()->GO()->LocalScale().x, full, 1e-4f);
}

/*
 * Follows pieces as they move between cells, which works by pulling: an empty cell takes a piece
 * from its source, and the drop direction decides which neighbour that is. Pass() starts the pull
 * at the chain ends that Draw() collected, and Settle() alternates passes and frames until nothing
 * changes. Tests that need one exact step call Pass() or a cell's own steal method instead.
 * Directions, portals and holes are changed after Draw(), because it resets every cell.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_fixture.h"
#include "support/expect_errors.h"

namespace {

using board_test::DrawnBoard;

class Gravity : public DrawnBoard {};

TEST_F(Gravity, SourceAndTargetFollowTheDropDirection) {
  struct Case {
    QRV_DIRECTION drop;
    Point top, bottom, topLeft, topRight;
  };
  // UP is DOWN turned by half a circle, so its top left is (5, 3). RIGHT and LEFT are not quarter
  // turns of DOWN: a quarter turn would put RIGHT's top left at (3, 3), but it is (3, 5).
  const std::vector<Case> cases{
      {QRV_DIRECTION::DOWN, {4, 5}, {4, 3}, {3, 5}, {5, 5}},
      {QRV_DIRECTION::UP, {4, 3}, {4, 5}, {5, 3}, {3, 3}},
      {QRV_DIRECTION::RIGHT, {3, 4}, {5, 4}, {3, 5}, {3, 3}},
      {QRV_DIRECTION::LEFT, {5, 4}, {3, 4}, {5, 3}, {5, 5}},
  };
  Board& bd = *At(4, 4);
  for (const Case& c : cases) {
    bd.dropDirection = c.drop;
    EXPECT_EQ(bd.GetTopBoard()->PT(), c.top) << Name(c.drop);
    EXPECT_EQ(bd.GetBottomBoard()->PT(), c.bottom) << Name(c.drop);
    EXPECT_EQ(bd.GetTopLeftBoard()->PT(), c.topLeft) << Name(c.drop);
    EXPECT_EQ(bd.GetTopRightBoard()->PT(), c.topRight) << Name(c.drop);
  }
}

TEST_F(Gravity, PiecesFallInEachOfTheFourDirections) {
  // A three-cell lane with one piece at its source end; the piece ends at the far end.
  struct Case {
    QRV_DIRECTION drop;
    std::vector<std::string> rows;
    Point from, to;
  };
  // Rows are drawn top first, so the "r" that opens the DOWN case is at y = 2, while in the UP
  // case it is the last row, y = 0.
  const std::vector<Case> cases{
      {QRV_DIRECTION::DOWN, {"r", ".", "."}, {0, 2}, {0, 0}},
      {QRV_DIRECTION::UP, {".", ".", "r"}, {0, 0}, {0, 2}},
      {QRV_DIRECTION::RIGHT, {"r . ."}, {0, 0}, {2, 0}},
      {QRV_DIRECTION::LEFT, {". . r"}, {2, 0}, {0, 0}},
  };
  // New pieces are green, so the red one is told apart where it lands.
  gm->regenColors = {1};
  // Kept equal to the number of colours in the list, as in the fixture's own set-up.
  gm->regenTotalCount = 1;
  for (const Case& c : cases) {
    Draw(c.rows, c.drop);
    Settle();
    const Board& landed = *At(c.to.X, c.to.Y);
    ASSERT_TRUE(landed.IsFilled()) << Name(c.drop);
    EXPECT_EQ(landed.ColorIndex(), 0) << Name(c.drop);
    // The source end has been refilled with a green piece, so the lane is full and the red piece
    // really left it.
    EXPECT_EQ(At(c.from.X, c.from.Y)->ColorIndex(), 1) << Name(c.drop);
    EXPECT_TRUE(AllStable()) << Name(c.drop);
  }
}

TEST_F(Gravity, AFallOfFourRowsMovesEachPieceOneCellAPass) {
  Draw({"r", "g", "b", "y", "p", ".", ".", ".", "."});
  Pass();
  // Rows 0 to 2 wait for their sources; row 3 takes the piece of row 4 and falls on.
  EXPECT_TRUE(At(0, 3)->IsFilled());
  EXPECT_EQ(At(0, 3)->ColorIndex(), 4);
  // The piece belongs to its new cell as soon as it is taken: the cell is filled at once but not
  // STABLE while the piece is still falling.
  EXPECT_EQ(At(0, 3)->State(), Board::STATE::WAIT_DESTROY);
  EXPECT_FALSE(At(0, 2)->IsFilled());
  Settle();
  EXPECT_EQ(At(0, 0)->ColorIndex(), 4);
  // All five pieces drop four rows: purple from 4 to 0, red from 8 to 4. Rows 5 to 8 are filled
  // with new pieces.
  EXPECT_EQ(At(0, 4)->ColorIndex(), 0);
  for (int32_t y = 0; y < 9; ++y) EXPECT_TRUE(At(0, y)->IsFilled()) << y;
}

TEST_F(Gravity, ACellUnderAFixedLayerFillsDiagonally) {
  // Frost holds its piece: the empty cell under it takes a piece from the top left or right.
  Draw({"g F2r b", ". . ."});
  Settle();
  EXPECT_TRUE(At(1, 0)->IsFilled());
  // Frost and red piece are both still in place, so the piece below cannot have come from straight
  // above.
  EXPECT_TRUE(At(1, 1)->PND() == frost);
  EXPECT_EQ(At(1, 1)->ColorIndex(), 0);
}

TEST_F(Gravity, ChainTopsSpawnOnlyInTheLevelsLanes) {
  Data::Level level;
  // Each cell of this one-row drawing is the top of its own chain, but only column 1 is listed as
  // a lane, so only that cell spawns.
  level.defaultSpawnColumn = std::vector<int32_t>{1};
  gm->SetCurrentLevel(&level);
  Draw({". . ."});
  Pass();
  EXPECT_FALSE(At(0, 0)->IsFilled());
  EXPECT_TRUE(At(1, 0)->IsFilled());
  EXPECT_EQ(At(1, 0)->PD(), normal);
  EXPECT_FALSE(At(2, 0)->IsFilled());
  // The level is a local that is gone before TearDown() runs, so the manager must let go of it
  // here.
  gm->SetCurrentLevel(nullptr);
}

TEST_F(Gravity, ACreatorMakesANormalPieceWhenNoKindWantsToSpawn) {
  Draw({"* *", ". ."});
  Settle();
  EXPECT_EQ(At(0, 0)->PD(), normal);
  EXPECT_EQ(At(1, 0)->PD(), normal);
  // The creator feeds the cell below and holds no piece itself.
  EXPECT_FALSE(At(0, 1)->IsFilled());
}

TEST_F(Gravity, ReversedGravityRaisesTheLowerRows) {
  // This static outlives the test; the fixture's TearDown() sets it back to -1.
  GameManager::reverseGravityY = 1;
  Draw({".", ".", "r", "."});
  // Rows 0 and 1 rise, fed from below by the chain end at row 0.
  for (int i = 0; i < 300; ++i) {
    // Driven by hand because Pass() only calls StealPiece(), while the lower cell has to pull from
    // its bottom. The IsStealed flags are cleared after each round, as Pass() does.
    At(0, 2)->StealPiece(false);
    At(0, 1)->StealPieceFromBottom();
    for (const auto& bd : gm->boards) bd->IsStealed = false;
    Step();
  }
  EXPECT_TRUE(At(0, 1)->IsFilled());
  EXPECT_TRUE(At(0, 0)->IsFilled());
  EXPECT_EQ(At(0, 0)->UpUnfilledCount(), 0);
}

TEST_F(Gravity, WalksThroughHolesStopOnALoopingLevel) {
  // Two holes that are each other's source.
  Draw({".", "#", "#", "."});
  At(0, 2)->dropDirection = QRV_DIRECTION::UP;
  test::ExpectErrors errors;
  // The walk goes from (0, 1) up to (0, 2), whose source is (0, 1) again. It must give up with
  // null and a logged error instead of running forever.
  EXPECT_EQ(At(0, 0)->GetStealTopBoard(), nullptr);
  EXPECT_TRUE(errors.Saw("loops"));
}

TEST_F(Gravity, ColumnCreatorCodesAndColours) {
  // The codes follow no fixed offset, and several share a kind: 1 and 3 both give 1, while 0, 13
  // and 15 give 0.
  const std::vector<std::pair<int32_t, int32_t>> codes{{0, 0},  {1, 1},   {3, 1}, {8, 38},
                                                       {13, 0}, {14, 37}, {15, 0}};
  for (auto [code, kind] : codes) EXPECT_EQ(Board::ChgPieceIndex(code), kind) << code;

  Data::Level level;
  std::vector<int32_t> colours(81, 0);
  colours[31] = 7;
  colours[32] = 2;
  level.CreateSpcColorIndexCell = colours;
  gm->SetCurrentLevel(&level);
  // The arguments are row, then column: (3, 4) reads entry 3 * 9 + 4 = 31, where 7 comes back as
  // 5. Entry 32 holds 2, which comes back unchanged.
  EXPECT_EQ(At(0, 0)->FindColorListIndex(3, 4), 5);
  EXPECT_EQ(At(0, 0)->FindColorListIndex(3, 5), 2);

  // A short list answers no colour, and the column creator then spawns nothing.
  level.CreateSpcColorIndexCell = std::vector<int32_t>{1, 2};
  level.SpcColorspecificBlock = std::vector<int32_t>{1};
  test::ExpectErrors errors;
  // Entry 31 lies past the end of the two-entry list, which gives -1 instead of a read out of
  // range.
  EXPECT_EQ(At(0, 0)->FindColorListIndex(3, 4), -1);
  EXPECT_FALSE(At(0, 0)->SpawnNewSinkerCustomPiece(At(4, 0)));
  EXPECT_FALSE(errors.Errors().empty());
  gm->SetCurrentLevel(nullptr);
}

TEST_F(Gravity, APortalCopyKeepsKindColourAndFacing) {
  Draw({". . .", ". . .", ". . ."});
  Board& entrance = *At(0, 1);
  Board& exit = *At(2, 1);
  entrance.PortalType = PORTAL_TYPE::IN;
  exit.PortalType = PORTAL_TYPE::OUT;
  // The dictionary is keyed by the exit and gives its entrance, since it is the exit that pulls.
  gm->portalDict[&exit] = &entrance;
  entrance.ResetPiece(lineCake, 2);
  entrance.Piece()->SetPieceDirection(static_cast<int32_t>(PIECE_DIRECTION::LEFT));
  exit.StealPiece(false);
  ASSERT_TRUE(exit.IsFilled());
  EXPECT_EQ(exit.PD(), lineCake);
  EXPECT_EQ(exit.Piece()->GetPieceDirection(), PIECE_DIRECTION::LEFT);
  // The exit gets a copy, but the entrance must be emptied, or the piece would exist twice.
  EXPECT_FALSE(entrance.IsFilled());
}

}  // namespace

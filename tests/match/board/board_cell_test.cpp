/*
 * Checks single cells of the 81-cell board: their state while work is pending, the areas they can
 * list, what they answer when empty or filled, their under layer, and what a snapshot or a new
 * set-up does to them. Tests that need pieces or layers call Draw() first, which resets every cell
 * and turns those outside the drawing into holes. The others use the cells as the fixture made
 * them. Where a reported error is part of the behaviour, an ExpectErrors object is created before
 * the call that logs it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "board_fixture.h"
#include "match/board/board_state_info.h"
#include "match/board/qrv_relay.h"
#include "match/engine/game_state_info.h"
#include "support/expect_errors.h"

namespace {

using board_test::DrawnBoard;

// Keeps the order of the cells, so the comparisons below pin the order of each list as well as its
// contents.
std::vector<Point> Points(const std::vector<Board*>& cells) {
  std::vector<Point> out;
  for (const Board* bd : cells) out.push_back(bd->PT());
  return out;
}

class BoardCell : public DrawnBoard {};

TEST_F(BoardCell, PendingWorkKeepsTheCellWaitingUntilTheLastUnitEnds) {
  Board& bd = *At(4, 4);
  bd.SetUnstableCount(2);
  EXPECT_EQ(bd.State(), Board::STATE::WAIT_DESTROY);
  bd.SetUnstableCount(1);
  EXPECT_EQ(bd.State(), Board::STATE::WAIT_DESTROY);
  // The argument is the new count, not a change to it: going from 2 to 1 still leaves work. A
  // negative count ends the wait too.
  bd.SetUnstableCount(-1);
  EXPECT_EQ(bd.State(), Board::STATE::STABLE);
}

TEST_F(BoardCell, AHitDuringASwapIsReportedAndStillApplied) {
  Board& bd = *At(2, 5);
  bd.SetState(Board::STATE::SWAP);
  test::ExpectErrors errors;
  // The change from SWAP is logged with the cell and both states, but it is not refused.
  bd.SetState(Board::STATE::WAIT_DESTROY);
  EXPECT_EQ(bd.State(), Board::STATE::WAIT_DESTROY);
  EXPECT_TRUE(errors.Saw("Board.State_:_[2,5]_SWAP->WAIT_DESTROY_]"));
}

TEST_F(BoardCell, NeighboursAndAreas) {
  const Board& corner = *At(0, 0);
  // Places off the board are left out of the list, while the single-neighbour getters answer null
  // for them.
  EXPECT_EQ(Points(corner.Neighbours()), (std::vector<Point>{{0, 1}, {1, 0}}));
  EXPECT_EQ(corner.Bottom(), nullptr);
  EXPECT_EQ(corner.BottomLeft(), nullptr);
  EXPECT_EQ(corner.GetNeighborDirection(At(1, 1)), QRV_DIRECTION::UPRIGHT);

  const Board& centre = *At(4, 4);
  // Only the ring at that distance is listed, row by row from the bottom and without the centre.
  // Distance 2 therefore gives 25 - 9 = 16 cells, not 24.
  EXPECT_EQ(Points(centre.GetBoardsFromDistance(1)),
            (std::vector<Point>{{3, 3}, {4, 3}, {5, 3}, {3, 4}, {5, 4}, {3, 5}, {4, 5}, {5, 5}}));
  EXPECT_EQ(centre.GetBoardsFromDistance(2).size(), 16u);
  EXPECT_EQ(Points(corner.GetRhombusBoardsFromDistance(1)), (std::vector<Point>{{1, 0}, {0, 1}}));
  // A count of 0 means no limit: from x = 6 the walk runs to the board's edge at x = 8. A count of
  // 1 stops after one cell.
  EXPECT_EQ(Points(At(6, 2)->GetBoardsInDirection(QRV_DIRECTION::RIGHT, 0)),
            (std::vector<Point>{{7, 2}, {8, 2}}));
  EXPECT_EQ(Points(At(6, 2)->GetBoardsInDirection(QRV_DIRECTION::RIGHT, 1)), (std::vector<Point>{{7, 2}}));
  // Within one pitch: the four orthogonal neighbours only.
  const float pitch = glm::distance(centre.Position(), At(4, 5)->Position());
  // The extra hundredth absorbs float rounding; a diagonal neighbour lies about 1.41 pitches away
  // and stays outside.
  EXPECT_EQ(Points(centre.GetBoardsFromRadius(pitch * 1.01f)),
            (std::vector<Point>{{4, 3}, {3, 4}, {5, 4}, {4, 5}}));
}

TEST_F(BoardCell, AnAreaWithABadRangeIsReportedAndSearchedAnyway) {
  test::ExpectErrors errors;
  EXPECT_EQ(At(4, 4)->GetBoardsFromArea(2, 1).size(), 0u);
  EXPECT_TRUE(errors.Saw("Board.GetBoardsFromDistance_:_Max_must_bigger_than_min."));
}

TEST_F(BoardCell, QuestionsAboutAnEmptyAndAFilledCell) {
  Draw({"r ."});
  const Board& filled = *At(0, 0);
  const Board& empty = *At(1, 0);
  EXPECT_TRUE(filled.IsMatchable());
  EXPECT_EQ(filled.PD(), normal);
  // An empty cell answers 0, the same as a red piece, so the colour means something only once the
  // cell is known to be filled.
  EXPECT_EQ(empty.ColorIndex(), 0);
  EXPECT_EQ(empty.PD(), nullptr);
  EXPECT_FALSE(empty.IsMatchable());
  EXPECT_TRUE(empty.IsFillable());
  EXPECT_FALSE(empty.IsStealable());
  EXPECT_EQ(empty.ToString(), "BD[Point:[1,0], PND:BasicPanel, PD:EMPTY]");
}

TEST_F(BoardCell, UnderLayerLivesAreClampedAndShownOnlyFromTwoDown) {
  Board& bd = *At(3, 3);
  bd.SetShadedDurability(-5);
  EXPECT_EQ(bd.ShadedDurability(), -1);
  bd.SetShadedDurability(3);
  EXPECT_EQ(bd.ShadedDurability(), 3);
  // Three lives are stored as given, yet the cell does not count as shaded; the next test finds
  // that it does with one life.
  EXPECT_FALSE(bd.IsShaded());
}

TEST_F(BoardCell, ALostUnderLayerLifeDuringPlayCrushesAndWaitsForTheGoalIcon) {
  Draw({". ."});
  Board& bd = *At(0, 0);
  bd.SetShadedDurability(1);
  EXPECT_TRUE(bd.IsShaded());
  int changes = 0;
  int displays = 0;
  std::vector<int32_t> crushed;
  auto changeSub = QRVRelay::OnChangeRemainShade.Subscribe([&] { ++changes; });
  auto displaySub = QRVRelay::OnChangeRemainShadeForDisplay.Subscribe([&] { ++displays; });
  Board::OnCrushChocoShade = [&](glm::vec3, int32_t life) { crushed.push_back(life); };
  // The first life was set before the subscriptions and before PLAY, so the counters start at zero
  // and see only the two changes below.
  gm->SetState(QRV_GAMESTATE::PLAY);

  bd.SetShadedDurability(0);
  EXPECT_EQ(crushed, (std::vector<int32_t>{0}));
  EXPECT_EQ(changes, 1);
  // Going from 1 to 0 reports the crush and the change but not the display event. Going from 0 to
  // 2 raises both events and crushes nothing.
  EXPECT_EQ(displays, 0);
  bd.SetShadedDurability(2);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(displays, 1);
  EXPECT_EQ(crushed.size(), 1u);
  // The callback is static and refers to this test's local list, so it must be cleared before the
  // test returns.
  Board::OnCrushChocoShade = nullptr;
}

TEST_F(BoardCell, SnapshotsCopyTheCell) {
  Draw({"F2r ."});
  const BoardStateInfo info = At(0, 0)->GetStateInfo();
  EXPECT_EQ(info.PND, frost);
  // "F2r" draws two lives and the durability is stored as lives - 1, hence 1.
  EXPECT_EQ(info.PanelDurability, 1);
  EXPECT_EQ(info.PD, normal);
  EXPECT_EQ(info.PieceColor, 0);
  At(0, 0)->ResetPanel(basic, 0, nullptr, -1);
  EXPECT_EQ(info.PND, frost);  // a copy

  const GameStateInfo game(gm);
  ASSERT_EQ(game.BoardStateInfos.size(), 81u);
  EXPECT_EQ(game.Item(1, 0).PND, basic);
  // Cells are stored row by row, so (2, 3) is at 3 * 9 + 2 = 29.
  EXPECT_EQ(&game.Item(2, 3), &game.BoardStateInfos[29]);
}

TEST_F(BoardCell, ASetUpCancelsWhatTheLastLevelLeftPending) {
  Draw({"r g b"});
  Board& bd = *At(1, 0);
  bool lateCompletion = false;
  Board::HitParams params;
  params.delay = 0.5f;
  params.onComplete = [&] { lateCompletion = true; };
  bd.Hit(params);
  // Set by hand, to prove that the reset clears this flag along with the pending hit.
  bd.IsNeedDropCheck = true;
  ASSERT_EQ(bd.State(), Board::STATE::WAIT_DESTROY);

  // A restart in the middle of the cascade: the cell starts afresh.
  Draw({"r g b"});
  EXPECT_EQ(bd.UnstableCount(), 0);
  EXPECT_EQ(bd.State(), Board::STATE::STABLE);
  EXPECT_FALSE(bd.IsNeedDropCheck);
  // Gives the delayed hit time to fire if it were still queued; the green piece of the new drawing
  // must survive.
  Step(120);
  EXPECT_FALSE(lateCompletion);
  EXPECT_TRUE(bd.IsFilled());
  EXPECT_EQ(bd.ColorIndex(), 1);
  EXPECT_EQ(bd.State(), Board::STATE::STABLE);
}

}  // namespace

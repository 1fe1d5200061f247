/*
 * Drives the painter with pointer, wheel and erase calls and checks the cells it changes. Painting
 * takes two steps: an item is made current, then the pointer enters a cell with the button down.
 * The current item stays set, and erasing uses it to choose the layer it clears. The painter works
 * directly on the fixture's grid, so results are read from there, or from a level after the cells
 * are stored. Cells are numbered row by row on a board nine wide.
 */
#include "editor/grid_painter.h"

#include <gtest/gtest.h>

namespace {

using Editor::ItemType;
using Editor::PaletteItem;

class GridPainterTest : public ::testing::Test {
 protected:
  // Declared before painter_, which is built from it; members are initialised in the order of
  // their declaration.
  Editor::EditorCells grid_ = Editor::LoadCells(Data::LevelParams{});
  Editor::GridPainter painter_{grid_};

  void Paint(int cell, PaletteItem item) {
    painter_.SetCurrentItem(item);
    painter_.PointerEnter(cell, true);
  }
};

TEST_F(GridPainterTest, NothingIsPaintedWithoutAnItemOrWithoutTheButton) {
  // No item is current yet, so neither call does anything even with the button down. The result
  // tells whether the cell changed.
  EXPECT_FALSE(painter_.PointerEnter(4, true));
  EXPECT_FALSE(painter_.Erase(4, false));
  painter_.SetCurrentItem(PaletteItem{ItemType::Piece, 3, 2});
  EXPECT_FALSE(painter_.PointerEnter(4, false));
  EXPECT_TRUE(painter_.PointerEnter(4, true));
  EXPECT_EQ(grid_.cells[4].piece, 3);
  EXPECT_EQ(grid_.cells[4].color, 2);
}

TEST_F(GridPainterTest, PiecesGoOnlyOnPanelsThatHoldThem) {
  Paint(0, {ItemType::Panel, 1});
  Paint(0, {ItemType::Piece, 3, 2});
  // Panel 1 holds no pieces, so the piece is refused and the cell keeps 0.
  EXPECT_EQ(grid_.cells[0].piece, 0);
  // Panel 5 keeps its strength; another holder takes the piece's.
  Paint(1, {ItemType::Panel, 5, 0, 4});
  Paint(1, {ItemType::Piece, 3, 2, 9});
  EXPECT_EQ(grid_.cells[1].strength, 4);
  Paint(2, {ItemType::Panel, 8, 0, 4});
  Paint(2, {ItemType::Piece, 3, 2, 9});
  EXPECT_EQ(grid_.cells[2].strength, 9);
  // A panel that holds none takes the piece away.
  Paint(2, {ItemType::Panel, 6, 0, 1});
  EXPECT_EQ(grid_.cells[2].piece, 0);
}

TEST_F(GridPainterTest, TimeBombKeepsItsCountdownUnderTheGamesCode) {
  Paint(10, {ItemType::Piece, Editor::kTimeBombPiece, 1});
  // A bomb's countdown moves only when the last argument is true. The two turns of 3 and -1 then
  // leave 2.
  EXPECT_FALSE(painter_.Wheel(10, 3, false));
  EXPECT_TRUE(painter_.Wheel(10, 3, true));
  EXPECT_TRUE(painter_.Wheel(10, -1, true));
  Paint(10, {ItemType::Panel, 8, 0, 1});  // a new panel keeps the bomb's countdown
  EXPECT_EQ(grid_.cells[10].fallbackTime, 2);
  Data::LevelParams level;
  Editor::StoreCells(grid_, level);
  // The level starts without tables; storing the cells creates them, and the bomb is written as
  // 14.
  EXPECT_EQ((*level.pieces)[10], 14);
  EXPECT_EQ((*level.fallBackTime)[10], 2);
}

TEST_F(GridPainterTest, CookieCutterCarriesItsColourUnderTheGamesCode) {
  Paint(20, {ItemType::Panel, Editor::kCookieCutterPanel, 4, 1});
  EXPECT_EQ(grid_.cells[20].panel, 55);
  EXPECT_EQ(grid_.cells[20].color, 4);
}

TEST_F(GridPainterTest, CakesFillFourCellsOrNoneNearTheEdge) {
  Paint(8, {ItemType::Panel, 6, 0, 1});
  Paint(8, {ItemType::Panel, 18, 0, 2});  // x 8: the panel goes, nothing is placed
  EXPECT_EQ(grid_.cells[8].panel, 0);
  // Cell 9 is (0, 1), where a cake placed at cell 8 would wrap round to if the edge were not
  // checked.
  EXPECT_EQ(grid_.cells[9].panel, 0);
  Paint(70, {ItemType::Panel, 18, 0, 2});  // (7, 7)
  // The painted cell is the top left of the four. From 70 the others are one to the right (71),
  // one row on (79) and both (80), with codes counting up from 18.
  for (auto [cell, code] : {std::pair{70, 18}, {71, 19}, {79, 20}, {80, 21}}) {
    EXPECT_EQ(grid_.cells[cell].panel, code) << cell;
    EXPECT_EQ(grid_.cells[cell].strength, 2) << cell;
  }
}

TEST_F(GridPainterTest, ASwitchKeepsItsGroupAsSoonAsItIsPainted) {
  PaletteItem item{ItemType::Panel, 31, 0, 1};
  item.switchPanelGroupIndex = 3;
  Paint(5, item);
  EXPECT_EQ(grid_.cells[5].panelInfo, R"({"GroupIndex":3,"Index":0})");
}

TEST_F(GridPainterTest, DropDirectionsAreTheGamesAndEraseBackToDown) {
  PaletteItem right{ItemType::DropDirection};
  right.dropDirection = 1;
  Paint(6, right);
  EXPECT_EQ(grid_.cells[6].dropDirection, 1);
  EXPECT_TRUE(painter_.Erase(6, false));
  EXPECT_EQ(grid_.cells[6].dropDirection, 0);
}

TEST_F(GridPainterTest, ErasingFollowsTheItemsLayer) {
  Paint(3, {ItemType::Panel, 3, 0, 1});
  // The current item is panel 6 while the cell holds panel 3: the layer decides what is erased,
  // not the number. The cell falls back to panel 1, not 0.
  painter_.SetCurrentItem(PaletteItem{ItemType::Panel, 6});
  painter_.Erase(3, false);
  EXPECT_EQ(grid_.cells[3].panel, 1);
  EXPECT_FALSE(painter_.Erase(3, false));  // panel 1 stays
  Paint(4, {ItemType::Piece, 2, 3});
  // With true, the erase clears the startPiece mark; the following one with false removes the
  // piece and sets the mark again.
  painter_.Erase(4, true);
  EXPECT_FALSE(grid_.cells[4].startPiece);
  painter_.Erase(4, false);
  EXPECT_TRUE(grid_.cells[4].startPiece);
  EXPECT_EQ(grid_.cells[4].piece, 0);
}

TEST_F(GridPainterTest, RemoveAllClearsThePuzzleAndTheDropDirectionToo) {
  auto& cell = grid_.cells[30];
  cell.puzzleInfo = R"({"ImageType":0,"Rotate":0,"CellIndex":30})";
  cell.dropDirection = 2;
  cell.portalType = 1;
  cell.portalIndex = 4;
  cell.backlayers = 2;
  cell.treasureGoal = true;
  painter_.RemoveAll(30);
  EXPECT_TRUE(cell.puzzleInfo.empty());
  EXPECT_EQ(cell.dropDirection, 0);
  EXPECT_EQ(cell.portalType, 0);
  // An empty back layer is -1, not 0.
  EXPECT_EQ(cell.backlayers, -1);
  EXPECT_FALSE(cell.treasureGoal);
  EXPECT_EQ(cell.panel, 1);
}

TEST_F(GridPainterTest, TheWheelCountsPortalsFromZeroUp) {
  Paint(40, {ItemType::Portal, 0, 0, -1, -1, 1});
  // The index starts at 0 and cannot go below it, so this turn changes nothing and reports false.
  EXPECT_FALSE(painter_.Wheel(40, -1, false));
  EXPECT_TRUE(painter_.Wheel(40, 2, false));
  EXPECT_EQ(grid_.cells[40].portalIndex, 2);
}

}  // namespace

/*
 * Drives the editor's grid with simulated pointer moves, wheel turns and held keys, then checks
 * what the cells hold. An item made with Item is painted, erased or turned through grid_, whose
 * helper and cells the tests also reach directly. Results are read back from the cells, or from a
 * Data::LevelParams that Editor::StoreCells has filled, which numbers some cells differently from
 * the grid. The last test uses an LEItem and a helper without the fixture.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <tuple>

#include "editor/pointer_grid.h"
#include "editor/probability_preset.h"
#include "support/expect_errors.h"

namespace {

using Editor::LEItem;
using T = LEItem::TYPE;
using test::Item;

class LEPaintTest : public ::testing::Test {
 protected:
  test::PointerGrid grid_;
  // Turns board coordinates, with y counted upward from the bottom row, into an index into the
  // cells, which run row by row from the top: on the 9 by 9 board (1, 7) is cell (8 - 7) * 9 + 1 =
  // 10.
  static int At(int x, int y) { return test::PointerGrid::At(x, y); }
};

TEST_F(LEPaintTest, NothingIsPaintedWithoutAnItemOrWithoutTheButton) {
  const Editor::LECells before = grid_.cells;
  grid_.MoveTo(4, true);  // no item chosen yet
  grid_.Frame({.rightHeld = true});
  EXPECT_EQ(grid_.cells.cells, before.cells);
  LEItem piece = Item(T::PIECE, 3, 2);
  grid_.helper.CurrentItem = &piece;
  grid_.MoveTo(5, false);
  EXPECT_EQ(grid_.cells.cells, before.cells);
  grid_.MoveTo(4, true);
  EXPECT_EQ(grid_[4].pieceIndex, 3);
  EXPECT_EQ(grid_[4].colorIndex, 2);
}

TEST_F(LEPaintTest, PiecesGoOnlyOnPanelsThatHoldThem) {
  LEItem empty = Item(T::PANEL, 1), frost = Item(T::PANEL, 5, 0, 4), locked = Item(T::PANEL, 8, 0, 4),
         snow = Item(T::PANEL, 6, 0, 1), piece = Item(T::PIECE, 3, 2, 9);
  grid_.Paint(empty, {0});
  grid_.Paint(piece, {0});
  EXPECT_EQ(grid_[0].pieceIndex, 0);
  grid_.Paint(frost, {1});
  grid_.Paint(locked, {2});
  // The piece brings strength 9 to two panels painted with 4. Panel 5 still reads 4 afterwards,
  // while panel 8 takes over the piece's 9.
  grid_.Paint(piece, {1, 2});
  EXPECT_EQ(grid_[1].pStrength, 4);  // panel 5 keeps its own
  EXPECT_EQ(grid_[2].pStrength, 9);
  // A panel can also push a piece out: panel 6 removes piece 3 from the cell, and the strength
  // becomes the panel's own 1 instead of the piece's 9.
  grid_.Paint(snow, {2});
  EXPECT_EQ(grid_[2].pieceIndex, 0);
  EXPECT_EQ(grid_[2].pStrength, 1);
}

TEST_F(LEPaintTest, TimeBombAndCookieCutterUseTheGamesCodes) {
  LEItem bomb = Item(T::PIECE, Data::piece_code::kTimeBomb, 1), locked = Item(T::PANEL, 8, 0, 1),
         cutter = Item(T::PANEL, Data::panel_code::kCutter, 4, 1);
  grid_.Paint(bomb, {10});
  grid_.Wheel(10, -1);  // without Alt the wheel leaves the countdown
  EXPECT_EQ(grid_[10].FallbackTime, 0);
  // Turning by -1 counts up and by 1 counts down: 0, 1, 2, 3 and back to 2.
  for (float turn : {-1.f, -1.f, -1.f, 1.f}) grid_.Wheel(10, turn, {.leftAlt = true});
  grid_.Paint(locked, {10});  // a new panel keeps the bomb's countdown
  EXPECT_EQ(grid_[10].FallbackTime, 2);
  grid_.Paint(cutter, {20});
  Data::LevelParams level;
  Editor::StoreCells(grid_.cells, level);
  EXPECT_EQ((*level.pieces)[10], 14);
  EXPECT_EQ((*level.fallBackTime)[10], 2);
  EXPECT_EQ((*level.panels)[20], 55);
  EXPECT_EQ((*level.colors)[20], 4);
}

TEST_F(LEPaintTest, LargeElementsFillTheirCellsUpwardOrNoneNearTheEdge) {
  LEItem snow = Item(T::PANEL, 6, 0, 1), cake = Item(T::PANEL, 18, 0, 2), cave = Item(T::PANEL, 11, 0, 1),
         lava = Item(T::PANEL, 30, 0, 1);
  // Snow goes down first so that the refused cake leaves a trace: the panel drops from 6 to 0,
  // which a cake that did nothing at all would not cause.
  grid_.Paint(snow, {At(8, 0)});
  grid_.Paint(cake, {At(8, 0)});  // too near the edge: the panel goes, nothing is placed
  EXPECT_EQ(grid_[At(8, 0)].panelIndex, 0);
  grid_.Paint(cake, {At(7, 7)});
  // Each cake cell gets its own code, the base code plus dx + 2 * dy from the painted cell: (8, 8)
  // is one right and one up of (7, 7), so 18 + 1 + 2 = 21.
  for (auto [x, y, code] : {std::tuple{7, 7, 18}, {8, 7, 19}, {7, 8, 20}, {8, 8, 21}}) {
    EXPECT_EQ(grid_[At(x, y)].panelIndex, code) << x << "," << y;
    EXPECT_EQ(grid_[At(x, y)].pStrength, 2);
  }
  // The cave is three cells wide. From x = 7 it would need x = 9, one past the last column, while
  // from x = 6 it ends exactly at 8.
  grid_.Paint(cave, {At(7, 0)});
  EXPECT_EQ(grid_[At(8, 0)].panelIndex, 0);
  grid_.Paint(cave, {At(6, 0)});
  // The third column is numbered after the 2 by 2 block, so (8, 0) is part 4 and not part 2.
  // Doubled braces in the format string print as single ones.
  for (auto [x, y, part] : {std::tuple{6, 0, 0}, {7, 0, 1}, {6, 1, 2}, {7, 1, 3}, {8, 0, 4}, {8, 1, 5}})
    EXPECT_EQ(grid_[At(x, y)].panelInfo, fmt::format(R"({{"Index":{}}})", part));
  grid_.Paint(lava, {At(0, 3)});
  EXPECT_EQ(grid_[At(1, 4)].panelIndex, 30);
  EXPECT_EQ(grid_[At(1, 4)].panelInfo, R"({"Index":3})");
}

TEST_F(LEPaintTest, SwitchesAndGlassWriteTheirRecordWhenPainted) {
  LEItem sw = Item(T::PANEL, 31, 0, 1);
  sw.switchPanelGroupIndex = 3;
  grid_.Paint(sw, {5});
  EXPECT_EQ(grid_[5].panelInfo, R"({"GroupIndex":3,"Index":0})");
  grid_.Wheel(5, -1, {.leftAlt = true, .keyS = true});
  EXPECT_EQ(grid_[5].panelInfo, R"({"GroupIndex":3,"Index":1})");

  Editor::ProbabilityPreset preset;
  preset.regenPieceConvertProbability = {{"a", {1, 2}}, {"b", {3, 4}}};
  grid_.helper.preset = &preset;
  int repaints = 0;
  grid_.helper.Repaint = [&] { ++repaints; };
  LEItem glass = Item(T::PANEL, 32, 0, 1);
  grid_.Paint(glass, {6});
  EXPECT_EQ(grid_[6].panelInfo, R"({"PieceInfo":[1,2]})");
  for (int i = 0; i < 3; ++i) grid_.Wheel(6, -1, {.leftAlt = true, .keyG = true});  // limited to the last
  EXPECT_EQ(grid_[6].panelInfo, R"({"PieceInfo":[3,4]})");
  EXPECT_EQ(preset.regenPieceConvertProbabilityIdx, 1);
  EXPECT_EQ(repaints, 4);

  // A loaded glass whose record no preset holds keeps it until a preset is picked; one that a
  // preset holds is that preset, chosen and shown, its record kept as written.
  grid_[6].panelInfo = R"({"PieceInfo": [1, 2]})";
  // Cell 6 now holds the first preset's values, cell 7 values of no preset and cell 8 the second
  // preset's. The added spaces in cells 6 and 8 mean that a match has to go by value, not by text.
  grid_[7].panelIndex = 32;
  grid_[7].panelInfo = R"({"PieceInfo":[9,9,9]})";
  grid_[8].panelIndex = 32;
  grid_[8].panelInfo = R"({"PieceInfo": [3, 4]})";
  preset.regenPieceConvertProbabilityIdx = 0;
  repaints = 0;
  grid_.helper.UpdateForLoadedLevelData();
  EXPECT_EQ(grid_[7].panelInfo, R"({"PieceInfo":[9,9,9]})");
  // An unmatched record reads as index 0, the same as the match with the first preset in cell 6;
  // only the panelInfo tells the two apart.
  EXPECT_EQ(grid_[7].GlassPanelConditionIndex, 0);
  EXPECT_EQ(grid_[6].GlassPanelConditionIndex, 0);
  EXPECT_EQ(grid_[8].GlassPanelConditionIndex, 1);
  EXPECT_EQ(grid_[8].panelInfo, R"({"PieceInfo": [3, 4]})");
  EXPECT_EQ(preset.regenPieceConvertProbabilityIdx, 1);
  EXPECT_EQ(repaints, 2);
  EXPECT_EQ(grid_[5].SwitchPanelIndex, 1);
}

TEST_F(LEPaintTest, ALoadedPanelKeepsARecordOnlyWhenItTakesOne) {
  // The cave, the plates, the glazer and the bosses keep theirs, the one-cell boss 4 (43) too: the
  // game reads it. Any other panel's record is dropped, and said to be.
  const std::vector<std::pair<int, bool>> kept{{11, true},
                                               {30, true},
                                               {33, true},
                                               {34, true},
                                               {40, true},
                                               {43, true},
                                               {45, true},
                                               {0, false},
                                               {5, false},
                                               {18, false},
                                               {39, false},
                                               {55, false},
                                               {57, false},
                                               // codes no palette item shows keep all they have
                                               {58, true},
                                               {99, true}};
  for (size_t i = 0; i < kept.size(); ++i) {
    grid_[static_cast<int>(i)].panelIndex = kept[i].first;
    grid_[static_cast<int>(i)].panelInfo = R"({"Index": 0})";
  }
  test::ExpectErrors log;
  // The six false rows are 0, 5, 18, 39, 55 and 57. Codes 58 and 99 are warned about but keep
  // their record, so they do not count here.
  EXPECT_EQ(grid_.helper.UpdateForLoadedLevelData(), 6);
  for (size_t i = 0; i < kept.size(); ++i)
    EXPECT_EQ(grid_[static_cast<int>(i)].panelInfo.empty(), !kept[i].second) << "panel " << kept[i].first;
  EXPECT_EQ(log.Warnings().size(), 8u);  // six dropped, two unknown codes
}

TEST_F(LEPaintTest, TheSelectedCellIsTheOneInHandAndDeleteMakesItAPlainCell) {
  // Entering 21 is reported before leaving 20, so the late leave for 20 must not clear the
  // selection that already moved on.
  grid_.helper.ActiveSelection(20, true);
  grid_.helper.ActiveSelection(21, true);
  grid_.helper.ActiveSelection(20, false);  // no longer the selected one: nothing changes
  EXPECT_EQ(grid_.helper.SelectedCell, 21);
  grid_.helper.ActiveSelection(21, false);
  EXPECT_FALSE(grid_.helper.SelectedCell);

  LEItem bomb = Item(T::PIECE, Data::piece_code::kTimeBomb, 2, 1), frost = Item(T::PANEL, 5, 0, 2);
  LEItem shade = Item(T::SHADE), portal = Item(T::PORTAL);
  shade.backlayers = LEItem::TWO;
  portal.portal = LEItem::IN;
  // The panel is painted before the bomb because a panel painted later can remove the piece, as
  // panel 6 does in an earlier test.
  for (LEItem* item : {&frost, &bomb, &shade, &portal}) grid_.Paint(*item, {30});
  grid_.Wheel(30, -1, {.leftAlt = true});
  grid_.Wheel(30, -1);
  ASSERT_EQ(std::tuple(grid_[30].panelIndex, grid_[30].FallbackTime, grid_[30].PortalIndex),
            std::tuple(5, 1, 1));
  // Set to false on both sides, which shows that ResetAll does not turn startPiece back on, unlike
  // a plain Erase with a piece.
  grid_[30].startPiece = false;
  grid_.helper.ResetAll(30);
  Editor::LECell plain;
  plain.startPiece = false;
  EXPECT_EQ(grid_[30], plain);
}

TEST_F(LEPaintTest, CodesNoPaletteShowsAreLoggedAndKept) {
  grid_[0].pieceIndex = 77;
  grid_[1].colorIndex = 7;  // the level's one colour is a colour
  grid_[2].colorIndex = 12;
  grid_[3].panelIndex = 31;
  grid_[3].panelInfo = R"({"GroupIndex":9,"Index":0})";
  grid_[4].panelIndex = 31;  // members of the wrong type read as group 0, which no palette item shows
  grid_[4].panelInfo = R"({"GroupIndex":"a","Index":null})";
  test::ExpectErrors log;
  grid_.helper.UpdateForLoadedLevelData();
  EXPECT_EQ(log.Warnings().size(), 4u);
  EXPECT_EQ(grid_[0].pieceIndex, 77);
  EXPECT_EQ(grid_[2].colorIndex, 12);
  EXPECT_EQ(grid_[3].panelInfo, R"({"GroupIndex":9,"Index":0})");
  EXPECT_EQ(grid_[4].panelInfo, R"({"GroupIndex":"a","Index":null})");
  EXPECT_EQ(grid_[4].SwitchPanelIndex, 0);
}

TEST_F(LEPaintTest, DropDirectionsAreTheGamesAndEraseBackToDown) {
  LEItem arrow = Item(T::DROP_DIRECTION);
  arrow.dropDirection = LEItem::RIGHT;
  grid_.Paint(arrow, {6});
  Data::LevelParams level;
  Editor::StoreCells(grid_.cells, level);
  EXPECT_EQ((*level.dropDirections)[6], 1);  // the game drops a 1 to the right
  grid_.Erase(arrow, 6);
  EXPECT_EQ(grid_[6].dropDirection, 0);
}

TEST_F(LEPaintTest, ErasingFollowsTheItemsLayer) {
  LEItem creator = Item(T::PANEL, 3, 0, 1), panel = Item(T::PANEL, 6), piece = Item(T::PIECE, 2, 3);
  grid_.Paint(creator, {3});
  // The tool in hand is panel 6 while the cell holds panel 3: erasing goes by the item's type, not
  // its code, and leaves panel 1 behind.
  grid_.Erase(panel, 3);
  EXPECT_EQ(grid_[3].panelIndex, 1);
  grid_.Erase(panel, 3);  // panel 1 stays
  EXPECT_EQ(grid_[3].panelIndex, 1);
  grid_.Paint(piece, {4});
  grid_.Erase(piece, 4, true);
  EXPECT_FALSE(grid_[4].startPiece);
  grid_.Erase(piece, 4);
  EXPECT_TRUE(grid_[4].startPiece);
  EXPECT_EQ(grid_[4].pieceIndex, 0);
}

TEST_F(LEPaintTest, ControlAndTheRightButtonClearEveryLayerPictureAndDropDirectionToo) {
  auto& cell = grid_[30];
  cell.puzzleInfo = R"({"ImageType":"PUZZLE2x1","Rotate":0,"CellIndex":30})";
  cell.dropDirection = 2;
  cell.portalType = 1;
  cell.PortalIndex = 4;
  cell.backlayers = 2;
  cell.hasTreaserGoal = true;
  cell.isBossAngryBlocker = true;
  cell.pieceIndex = 3;
  // Copies the filled cell, since cell is a reference to grid_[30]. One is cleared with no item in
  // hand and the other with a shade item, so the case without an item has to come first.
  grid_[31] = cell;
  // With Control the right button clears the whole cell whatever the tool, or with none.
  grid_.MoveTo(30, false);
  grid_.Frame({.rightHeld = true, .leftControl = true});
  LEItem shade = Item(T::SHADE);
  grid_.helper.CurrentItem = &shade;
  grid_.MoveTo(31, false);
  grid_.Frame({.rightHeld = true, .leftControl = true});
  for (int i : {30, 31}) {
    const auto& c = grid_[i];
    EXPECT_TRUE(c.puzzleInfo.empty()) << i;
    EXPECT_EQ(c.dropDirection, 0) << i;
    EXPECT_EQ(c.portalType, 0) << i;
    EXPECT_EQ(c.backlayers, -1) << i;
    EXPECT_FALSE(c.hasTreaserGoal || c.isBossAngryBlocker) << i;
    EXPECT_EQ(c.pieceIndex, 0) << i;
    EXPECT_EQ(c.panelIndex, 1) << i;
  }
}

TEST_F(LEPaintTest, BossBlockersArePaintedAndErasedOneMarkAtATime) {
  LEItem start = Item(T::BOSS_BLOCKER), angry = Item(T::BOSS_BLOCKER);
  start.bossBlocker = LEItem::START;
  angry.bossBlocker = LEItem::ANGRY;
  grid_.Drag(start, {At(2, 6), At(3, 6)});
  grid_.Paint(angry, {At(3, 6)});
  EXPECT_TRUE(grid_[At(2, 6)].isBossStartBlocker && grid_[At(3, 6)].isBossStartBlocker);
  EXPECT_TRUE(grid_[At(3, 6)].isBossAngryBlocker);
  Data::LevelParams level;
  Editor::StoreCells(grid_.cells, level);
  // The level numbers these cells x + 9 * y from the bottom row, not in grid order: At(2, 6) is
  // grid cell 20 but is stored as 56.
  EXPECT_EQ(level.startBlockers, (std::vector<std::int32_t>{2 + 9 * 6, 3 + 9 * 6}));
  EXPECT_EQ(level.angryBlockers, (std::vector<std::int32_t>{3 + 9 * 6}));
  grid_.Erase(angry, At(3, 6));
  EXPECT_TRUE(grid_[At(3, 6)].isBossStartBlocker);
  EXPECT_FALSE(grid_[At(3, 6)].isBossAngryBlocker);
}

TEST_F(LEPaintTest, TheWheelCountsPortalsAndLineCakesFromZeroUp) {
  LEItem in = Item(T::PORTAL);
  in.portal = LEItem::IN;
  grid_.Paint(in, {40});
  grid_.Wheel(40, 1);
  EXPECT_EQ(grid_[40].PortalIndex, 0);
  grid_.Wheel(40, -1);
  grid_.Wheel(40, -1);
  EXPECT_EQ(grid_[40].PortalIndex, 2);
  LEItem lineCake = Item(T::PIECE, 39, 1);
  grid_.Paint(lineCake, {41});
  grid_.Wheel(41, -1);
  EXPECT_EQ(grid_[41].LineCakeDir, 1);
}

TEST_F(LEPaintTest, PicturesTakeTheirShapeDownFromTheAnchor) {
  struct Case {
    const char* name;
    int rotate, x, y;
    std::vector<std::pair<int, int>> covered;  // empty: nothing placed
  };
  // The shape extends down and to the right of the anchor, listed row by row from the top.
  // Puzzle2x3 at 90 degrees is three wide, so from x = 6 it reaches 8 and fits, while from x = 7
  // it would need 9 and nothing is placed. Puzzle2x2 at (0, 0) lacks a row below.
  const std::vector<Case> cases{
      {"Puzzle2x1", 0, 3, 3, {{3, 3}, {4, 3}}},
      {"Puzzle2x1", 90, 3, 3, {{3, 3}, {3, 2}}},
      {"Puzzle2x1", 180, 3, 3, {}},
      {"Puzzle2x1", 0, 8, 3, {}},
      {"Puzzle_Bomb2x1", 180, 3, 3, {{3, 3}, {4, 3}}},
      {"Puzzle2x2", 270, 0, 1, {{0, 1}, {1, 1}, {0, 0}, {1, 0}}},
      {"Puzzle2x2", 0, 0, 0, {}},
      {"Puzzle2x3", 0, 2, 5, {{2, 5}, {3, 5}, {2, 4}, {3, 4}, {2, 3}, {3, 3}}},
      {"Puzzle2x3", 90, 6, 5, {{6, 5}, {7, 5}, {8, 5}, {6, 4}, {7, 4}, {8, 4}}},
      {"Puzzle2x3", 90, 7, 5, {}},
  };
  for (const Case& c : cases) {
    // Each case needs its own grid: several share the anchor (3, 3), and an earlier picture would
    // be found where none is expected.
    test::PointerGrid grid;
    LEItem picture = Item(T::PUZZLE);
    picture.name = c.name;
    picture.puzzleRotate = c.rotate;
    grid.Paint(picture, {At(c.x, c.y)});
    std::vector<std::pair<int, int>> covered;
    for (int cell : grid.helper.PictureCells(At(c.x, c.y)))
      covered.emplace_back(Editor::LEHelper::PT(cell).X, Editor::LEHelper::PT(cell).Y);
    EXPECT_EQ(covered, c.covered) << c.name << " " << c.rotate << " at " << c.x << "," << c.y;
    // The record names its anchor in board numbering, so (3, 3) is written as 3 + 9 * 3 = 30.
    if (!c.covered.empty())
      EXPECT_NE(grid[At(c.x, c.y)].puzzleInfo.find(fmt::format(R"("CellIndex":{})", c.x + 9 * c.y)),
                std::string::npos);
  }
}

TEST(LEItemTest, ChoicesAreWrittenApartAndALongPressOpensTheVariants) {
  Editor::LECells cells;
  Editor::LEHelper helper{cells};
  LEItem item = Item(T::PIECE);
  item.variantCount = 6;
  item.OnSelectedColor(helper, 3);
  item.OnSelectedStrength(helper, 2);
  EXPECT_EQ(item.color, 3);
  EXPECT_EQ(item.strength, 2);
  EXPECT_EQ(helper.CurrentItem, &item);
  item.OnSelectedCreator(helper, 12);
  EXPECT_EQ(item.strength, -1);
  item.isMouseOver = true;
  // The first argument is the time and the second whether the button is down. After 0.4 the
  // variants are still closed and after 0.6 they are open, so the limit lies between them.
  item.TrackingLongPress(1.0, true);
  item.TrackingLongPress(1.4, true);
  EXPECT_FALSE(item.variantsShown);
  item.TrackingLongPress(1.6, true);
  EXPECT_TRUE(item.variantsShown);
  item.TrackingLongPress(1.7, false);
  EXPECT_TRUE(item.variantsShown);  // stays open until a choice
  LEItem belt = Item(T::CONVEYOR);
  belt.variantCount = 2;
  belt.SetVariantsActive(true);
  belt.OnSelectedConveyor(helper);
  EXPECT_TRUE(belt.variantsShown);
  item.OnSelectedColor(helper, 1);
  EXPECT_FALSE(item.variantsShown);
}

}  // namespace

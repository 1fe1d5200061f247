#include "editor/editor_cells.h"

#include <gtest/gtest.h>

#include "editor/shipped_levels.h"

#include "editor/le_helper.h"
#include "editor/level_file.h"
#include "support/expect_errors.h"

namespace {

namespace fs = std::filesystem;

const fs::path kShippedLevels = test::ShippedLevels();

TEST(EditorCellsTest, ShippedLevelsPassThroughTheGridUnchanged) {
  int levels = 0;
  for (const auto& entry : fs::directory_iterator(kShippedLevels)) {
    auto loaded = Editor::LoadLevelFile(entry.path());
    ASSERT_EQ(loaded.index(), 0u) << entry.path();
    const auto& file = std::get<0>(loaded);
    Data::LevelParams copy = *file.level;
    // As the editor shows a level: its cells, and what each cell says of the editor's numbers.
    Editor::LECells grid = Editor::LoadCells(copy);
    Editor::LEHelper(grid).UpdateForLoadedLevelData();
    Editor::StoreCells(grid, copy);
    EXPECT_EQ(Editor::LevelFileText(copy, file.members), Editor::LevelFileText(*file.level, file.members))
        << entry.path().filename();
    ++levels;
  }
  EXPECT_GT(levels, 30);
}

TEST(EditorCellsTest, CellsLandOnTheirEntriesWithTheGamesCodes) {
  Data::LevelParams level;
  level.allowedMoves = 20;
  Editor::LECells grid = Editor::LoadCells(level);
  EXPECT_EQ(grid.cells[0], Editor::LECell{});
  // Cell 10 is column 1 of the second row from the top.
  auto& bomb = grid.cells[10];
  bomb.pieceIndex = Data::piece_code::kTimeBomb;
  bomb.FallbackTime = 5;
  bomb.dropDirection = 1;  // right, as the game reads it
  bomb.hasTreaserGoal = true;
  grid.cells[80].panelIndex = Data::panel_code::kCutter;
  grid.cells[80].colorIndex = 7;
  // A picture's anchor is x + 9 * y counted from the bottom: (3, 8) is the grid's cell 3.
  grid.cells[3].puzzleInfo = R"({"ImageType":"PUZZLE2x2","Rotate":0,"CellIndex":75})";
  grid.cells[4].startPiece = false;
  Editor::StoreCells(grid, level);

  ASSERT_TRUE(level.pieces && level.fallBackTime && level.dropDirections && level.panels && level.colors);
  EXPECT_EQ((*level.pieces)[10], 14);
  EXPECT_EQ((*level.fallBackTime)[10], 5);
  EXPECT_EQ((*level.dropDirections)[10], 1);
  EXPECT_EQ((*level.panels)[80], 55);
  EXPECT_EQ((*level.colors)[80], 7);
  EXPECT_EQ(level.sinkerGoal, (std::vector<std::int32_t>{1, 7}));
  EXPECT_EQ(level.puzzleInfos, (std::vector<std::string>{grid.cells[3].puzzleInfo}));
  ASSERT_TRUE(level.startPieces);
  EXPECT_FALSE((*level.startPieces)[4]);
  // Untouched lists stay absent.
  EXPECT_FALSE(level.portalTypes.has_value());
  EXPECT_FALSE(level.climberSpawn.has_value());
  EXPECT_FALSE(level.conveyorInfos.has_value());

  // And the level reads back into the same cells.
  auto again = Editor::LoadCells(level);
  for (int i = 0; i < Editor::kCellCount; ++i) EXPECT_EQ(again.cells[i], grid.cells[i]) << i;
}

TEST(EditorCellsTest, AForeignPuzzleRecordIsKept) {
  Data::LevelParams level;
  level.puzzleInfos =
      std::vector<std::string>{R"({"ImageType":0})", R"({"ImageType":0,"Rotate":0,"CellIndex":9})"};
  auto grid = Editor::LoadCells(level);
  // Anchor 9 is (0, 1), the first cell of the grid's second row from the bottom.
  EXPECT_EQ(grid.cells[63].puzzleInfo, (*level.puzzleInfos)[1]);
  grid.cells[63].puzzleInfo.clear();
  Editor::StoreCells(grid, level);
  EXPECT_EQ(level.puzzleInfos, (std::vector<std::string>{R"({"ImageType":0})"}));
}

TEST(EditorCellsTest, BossBlockerListsAreTheCellsMarksAndKeepTheirOrder) {
  Data::LevelParams level;
  // x + 9 * y from the bottom: 40 is (4, 4), grid cell 40; 3 is (3, 0), grid cell 75. 200 is off the
  // board and 40 comes twice: neither is the editor's to mend.
  level.startBlockers = std::vector<std::int32_t>{40, 3, 40, 200};
  test::ExpectErrors log;
  auto grid = Editor::LoadCells(level);
  ASSERT_EQ(log.Warnings().size(), 1u);
  EXPECT_NE(log.Warnings()[0].find("200"), std::string::npos);
  for (int i = 0; i < Editor::kCellCount; ++i) {
    EXPECT_EQ(grid.cells[i].isBossStartBlocker, i == 40 || i == 75) << i;
    EXPECT_FALSE(grid.cells[i].isBossAngryBlocker) << i;
  }
  Data::LevelParams stored = level;
  Editor::StoreCells(grid, stored);
  EXPECT_EQ(stored.startBlockers, level.startBlockers);
  EXPECT_FALSE(stored.angryBlockers.has_value());

  // The marks that stay keep their order; new ones follow, top row first.
  grid.cells[75].isBossStartBlocker = false;
  grid.cells[80].isBossStartBlocker = true;  // (8, 0): 8
  grid.cells[0].isBossStartBlocker = true;   // (0, 8): 72
  grid.cells[80].isBossAngryBlocker = true;
  Editor::StoreCells(grid, stored);
  EXPECT_EQ(stored.startBlockers, (std::vector<std::int32_t>{40, 200, 72, 8}));
  EXPECT_EQ(stored.angryBlockers, (std::vector<std::int32_t>{8}));
  auto again = Editor::LoadCells(stored);
  for (int i = 0; i < Editor::kCellCount; ++i) EXPECT_EQ(again.cells[i], grid.cells[i]) << i;

  // A list with no mark left is empty, not dropped: the level had it.
  grid.cells[80].isBossAngryBlocker = false;
  Editor::StoreCells(grid, stored);
  EXPECT_EQ(stored.angryBlockers, std::vector<std::int32_t>{});
}

TEST(EditorCellsTest, APictureAnchoredOnAnotherPicturesCellIsKeptAsItWas) {
  Data::LevelParams level;
  const std::string first = R"({"ImageType":0,"Rotate":0,"CellIndex":9})";
  const std::string second = R"({"ImageType":1,"Rotate":0,"CellIndex":9})";
  level.puzzleInfos = std::vector<std::string>{first, second};
  test::ExpectErrors log;
  auto grid = Editor::LoadCells(level);
  EXPECT_EQ(log.Warnings().size(), 1u);
  EXPECT_EQ(grid.cells[63].puzzleInfo, first);
  Data::LevelParams stored = level;
  Editor::StoreCells(grid, stored);
  EXPECT_EQ(stored.puzzleInfos, level.puzzleInfos);
  // Erasing the picture on the grid takes the first one only.
  grid.cells[63].puzzleInfo.clear();
  Editor::StoreCells(grid, stored);
  EXPECT_EQ(stored.puzzleInfos, (std::vector<std::string>{second}));
}

TEST(EditorCellsTest, TheCellsQueriesNameTheKindsOfTheirCodes) {
  using C = Editor::LECell;
  struct Row {
    int code, treasure, blocker, creator;
  };
  for (const Row& r : std::initializer_list<Row>{{0, -1, -1, -1},
                                                 {3, -1, -1, 6},
                                                 {4, -1, -1, 7},
                                                 {7, -1, -1, -1},
                                                 {8, 0, -1, -1},
                                                 {9, 1, -1, -1},
                                                 {12, 4, -1, 0},
                                                 {13, -1, -1, 1},
                                                 {15, -1, 0, 3},
                                                 {17, -1, -1, 5},
                                                 {25, -1, -1, -1},
                                                 {26, -1, 1, -1},
                                                 {29, -1, 4, -1},
                                                 {30, -1, -1, -1},
                                                 {32, -1, -1, 8}}) {
    EXPECT_EQ(C::GetTreasureIndex(r.code), r.treasure) << r.code;
    EXPECT_EQ(C::GetBlockerIndex(r.code), r.blocker) << r.code;
    EXPECT_EQ(C::GetCreatorPanelIndex(r.code), r.creator) << r.code;
  }
  for (int code = 0; code < 60; ++code) {
    EXPECT_EQ(C::IsCakePanel(code), code >= 18 && code <= 21) << code;
    EXPECT_EQ(C::IsBurstCakePanel(code), code >= 22 && code <= 25) << code;
    EXPECT_EQ(C::IsColorPie(code), code == 28 || code == 29) << code;
  }
  // The two codes that the level data moved: the time bomb and the cookie cutter.
  EXPECT_TRUE(C::IsTimeBomb(14) && !C::IsTimeBomb(7));
  EXPECT_TRUE(C::IsCookieCutter(55) && !C::IsCookieCutter(37));
  EXPECT_TRUE(C::IsColorIcing(26) && C::IsJamJar(35) && C::IsSwitchPanel(31) && C::IsGlassPanel(32));
  EXPECT_TRUE(C::IsGoldPiece(34) && C::IsLineCake(39));
  C cell;
  EXPECT_FALSE(cell.IsPortal());
  cell.portalType = 2;
  EXPECT_TRUE(cell.IsPortal());
}

}  // namespace

#include "editor/editor_cells.h"

#include <gtest/gtest.h>

#include "editor/shipped_levels.h"

#include "editor/level_file.h"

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
    Editor::StoreCells(Editor::LoadCells(copy), copy);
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
  bomb.pieceIndex = Editor::kTimeBombPiece;
  bomb.FallbackTime = 5;
  bomb.dropDirection = 1;  // right, as the game reads it
  bomb.hasTreaserGoal = true;
  grid.cells[80].panelIndex = Editor::kCookieCutterPanel;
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

}  // namespace

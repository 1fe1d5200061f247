// A level made the way a designer makes one: painted by pointer events on the grid, its goals set
// in the inspector, saved as a new level, and then passed by the validator.
#include <gtest/gtest.h>

#include <fstream>

#include "data/level_check.h"
#include "editor/edit_winning_conditions.h"
#include "editor/level_document.h"
#include "editor/pointer_grid.h"
#include "editor/shipped_levels.h"

namespace {

namespace fs = std::filesystem;
using Editor::LEItem;
using T = LEItem::TYPE;
using test::Item;

constexpr int kHeroPiece = 19;

int At(int x, int y) { return test::PointerGrid::At(x, y); }

class LEMakeLevelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Kept after the run, so that the level can be played by the bot from there.
    folder_ = fs::temp_directory_path() / "pebblo_editor_made_level";
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    fs::copy_file(test::ShippedLevels() / "1.txt", folder_ / "1.txt");
  }
  fs::path folder_;
};

struct Designer {
  Editor::LevelDocument& doc;
  Editor::LEHelper helper{doc.Cells()};
  int over = -1;

  void MoveTo(int cell, bool leftHeld) {
    if (over >= 0) helper.OnPointerExit(over);
    over = cell;
    helper.OnPointerEnter(cell, leftHeld);
    helper.Update({.leftHeld = leftHeld});
  }
  void Drag(LEItem& item, std::initializer_list<std::pair<int, int>> path) {
    helper.CurrentItem = &item;
    for (auto [x, y] : path) MoveTo(At(x, y), true);
    helper.Update({.leftReleased = true});
    doc.MarkModified();
  }
  void WheelDown(int x, int y) {
    MoveTo(At(x, y), false);
    helper.Update({.wheel = -1});
  }
};

TEST_F(LEMakeLevelTest, APaintedLevelWithItsGoalsSetIsSavedAndPassesTheValidator) {
  Editor::EditWinningConditions inspector(folder_ / "no_settings.txt", folder_ / "no_presets.txt");
  Editor::LevelDocument doc(folder_);
  doc.SetInspector(&inspector);
  ASSERT_EQ(doc.Open(1), Editor::LevelDocument::Outcome::Done);
  Designer d{doc};

  LEItem cake = Item(T::PANEL, 18, 0, 2);
  d.Drag(cake, {{0, 0}});
  LEItem in = Item(T::PORTAL), out = Item(T::PORTAL);
  in.portal = LEItem::IN;
  out.portal = LEItem::OUT;
  d.Drag(in, {{7, 6}});
  d.Drag(out, {{7, 3}});
  d.WheelDown(7, 6);
  d.WheelDown(7, 3);
  LEItem belt = Item(T::CONVEYOR);
  d.Drag(belt, {{2, 5}, {3, 5}, {4, 5}, {5, 5}});
  LEItem paws = Item(T::PAWS), hero = Item(T::PIECE, kHeroPiece, 4);
  d.Drag(paws, {{0, 7}, {1, 7}, {2, 7}, {3, 7}});
  d.Drag(hero, {{0, 7}});
  LEItem shade = Item(T::SHADE), picture = Item(T::PUZZLE);
  shade.backlayers = LEItem::ONE;
  picture.name = "Puzzle2x2";
  d.Drag(shade, {{5, 2}, {6, 2}, {6, 1}, {5, 1}});
  d.Drag(picture, {{5, 2}});

  auto& goals = inspector.values;
  goals.isClearNormalBlockGame = false;
  goals.isClearUnderLayerGame = false;
  goals.isClearBigBlokcerGame = true;
  goals.isPawsuseLevel = true;
  goals.allowedMoves = 30;
  doc.MarkModified();
  EXPECT_EQ(doc.Title(), "1.txt *");

  const int number = doc.NextFreeNumber();
  ASSERT_EQ(doc.SaveAsNew(number), Editor::LevelDocument::Outcome::Done) << doc.Error();
  EXPECT_FALSE(doc.Modified());
  auto loaded = Editor::LoadLevelFile(Editor::LevelFilePath(folder_, number));
  ASSERT_EQ(loaded.index(), 0u);
  const Data::LevelParams& level = *std::get<0>(loaded).level;
  for (const auto& problem : Data::CheckLevel(level)) ADD_FAILURE() << problem.field << ": " << problem.what;

  ASSERT_TRUE(level.panels && level.portalIndices && level.conveyorInfos && level.pawsInfos &&
              level.puzzleInfos);
  EXPECT_EQ((*level.panels)[At(1, 1)], 21);
  EXPECT_EQ((*level.portalIndices)[At(7, 3)], 1);
  EXPECT_EQ((*level.conveyorInfos)[At(5, 5)],
            R"({"Type":"END","In":"LEFT","Out":"RIGHT","ImageType":"DEFAULT","PortalIndex":0})");
  EXPECT_EQ((*level.pieces)[At(0, 7)], kHeroPiece);
  EXPECT_EQ(*level.puzzleInfos,
            std::vector<std::string>{R"({"ImageType":"PUZZLE2x2","Rotate":0,"CellIndex":23})"});
  EXPECT_TRUE(level.isClearBigBlokcerGame && level.isPawsuseLevel);
  EXPECT_FALSE(level.isClearNormalBlockGame);
  EXPECT_EQ(level.allowedMoves, 30);
  // The level it started from is untouched.
  std::ifstream original(folder_ / "1.txt"), shipped(test::ShippedLevels() / "1.txt");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(original), {}),
            std::string(std::istreambuf_iterator<char>(shipped), {}));
}

}  // namespace

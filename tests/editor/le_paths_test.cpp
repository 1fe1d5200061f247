/*
 * Paints conveyor belts and paw paths by dragging over the grid and checks the JSON record each
 * cell receives. Cells passed with the button down are collected in a list of the helper, and the
 * release turns that list into records with a type and two sides, then empties it. Items whose
 * name marks them as a plate take another way: they write four quarters per painted cell and leave
 * the lists empty.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "editor/pointer_grid.h"

namespace {

using Editor::LEItem;
using Editor::PathInfo;
using T = LEItem::TYPE;

class LEPathsTest : public ::testing::Test {
 protected:
  test::PointerGrid grid_;
  LEItem belt_ = test::Item(T::CONVEYOR), paws_ = test::Item(T::PAWS);
  static int At(int x, int y) { return test::PointerGrid::At(x, y); }
  // Needs a cell that holds a readable record, since the parse result is dereferenced directly. It
  // reads grid_ only, so tests with a second grid parse for themselves.
  PathInfo Belt(int x, int y) { return *PathInfo::Parse(grid_[At(x, y)].conveyorInfo); }
  static std::tuple<int, int, int> Sides(const PathInfo& i) { return {i.Type, i.In, i.Out}; }
};

TEST_F(LEPathsTest, ADragBecomesAPathWhenTheButtonIsReleased) {
  grid_.Drag(belt_, {At(0, 0), At(1, 0), At(1, 1)});
  // An open end has no neighbour to take a side from, so it gets the one opposite its known side:
  // (0, 0) leaves RIGHT and so enters LEFT.
  EXPECT_EQ(Sides(Belt(0, 0)), std::tuple(PathInfo::BEGIN, PathInfo::LEFT, PathInfo::RIGHT));
  EXPECT_EQ(Sides(Belt(1, 0)), std::tuple(PathInfo::MIDDLE, PathInfo::LEFT, PathInfo::UP));
  EXPECT_EQ(Sides(Belt(1, 1)), std::tuple(PathInfo::END, PathInfo::DOWN, PathInfo::UP));
  // The marker sits on the open side: In for a BEGIN, Out for an END.
  EXPECT_EQ(Editor::LEHelper::PortalMarker(Belt(0, 0)), PathInfo::LEFT);
  EXPECT_EQ(Editor::LEHelper::PortalMarker(Belt(1, 1)), PathInfo::UP);
  EXPECT_EQ(grid_[At(0, 0)].conveyorInfo,
            R"({"Type":"BEGIN","In":"LEFT","Out":"RIGHT","ImageType":"DEFAULT","PortalIndex":0})");
  EXPECT_TRUE(grid_.helper.conveyorList.empty());
  // One cell makes no path, and the list is emptied all the same.
  grid_.Drag(belt_, {At(5, 5)});
  EXPECT_TRUE(grid_[At(5, 5)].conveyorInfo.empty());
  EXPECT_TRUE(grid_.helper.conveyorList.empty());
}

TEST_F(LEPathsTest, APathClosesOnlyWhenItsLastCellLiesBehindItsFirst) {
  grid_.Drag(belt_, {At(1, 0), At(2, 0), At(2, 1), At(1, 1), At(0, 1), At(0, 0)});
  // The first step goes right, so behind (1, 0) lies (0, 0), where the drag ends: both ends become
  // MIDDLE. In the ring below, (3, 4) lies behind (4, 4), but the drag ends at (4, 5), which is
  // next to the first cell without being behind it.
  EXPECT_EQ(Belt(1, 0).Type, PathInfo::MIDDLE);
  EXPECT_EQ(Belt(0, 0).Type, PathInfo::MIDDLE);
  test::PointerGrid ring;
  ring.Drag(belt_, {At(4, 4), At(5, 4), At(5, 5), At(4, 5)});
  EXPECT_EQ(PathInfo::Parse(ring[At(4, 4)].conveyorInfo)->Type, PathInfo::BEGIN);
  EXPECT_EQ(PathInfo::Parse(ring[At(4, 5)].conveyorInfo)->Type, PathInfo::END);
}

TEST_F(LEPathsTest, ASkippedCellSplitsThePathAndNoSideIsEverUnknown) {
  grid_.Drag(belt_, {At(0, 4), At(1, 4), At(3, 4), At(4, 4), At(5, 4)});
  EXPECT_EQ(Sides(Belt(0, 4)), std::tuple(PathInfo::BEGIN, PathInfo::LEFT, PathInfo::RIGHT));
  EXPECT_EQ(Sides(Belt(1, 4)), std::tuple(PathInfo::END, PathInfo::LEFT, PathInfo::RIGHT));
  EXPECT_EQ(Sides(Belt(3, 4)), std::tuple(PathInfo::BEGIN, PathInfo::LEFT, PathInfo::RIGHT));
  EXPECT_EQ(Sides(Belt(5, 4)), std::tuple(PathInfo::END, PathInfo::LEFT, PathInfo::RIGHT));
  EXPECT_EQ(Sides(Belt(4, 4)), std::tuple(PathInfo::MIDDLE, PathInfo::LEFT, PathInfo::RIGHT));
  // Every cell of the drag has a record, and each names both its sides.
  int records = 0;
  for (const auto& cell : grid_.cells.cells) {
    if (cell.conveyorInfo.empty()) continue;
    ++records;
    const auto json = nlohmann::json::parse(cell.conveyorInfo);
    for (const char* side : {"In", "Out"})
      EXPECT_TRUE(json.at(side).is_string() && PathInfo::Parse(cell.conveyorInfo)) << cell.conveyorInfo;
  }
  // The skipped (2, 4) gets no record, so five remain.
  EXPECT_EQ(records, 5);
}

TEST_F(LEPathsTest, TheWheelTurnsOpenEndsNumbersTheirPortalsAndJoinsThem) {
  grid_.Drag(belt_, {At(0, 6), At(1, 6)});
  grid_[At(0, 6)].conveyorInfo = PathInfo{PathInfo::BEGIN, PathInfo::UP, PathInfo::RIGHT}.ToJson();
  grid_.Wheel(At(0, 6), -1);
  EXPECT_EQ(Belt(0, 6).In, PathInfo::LEFT);
  grid_.Wheel(At(0, 6), -1, {.leftControl = true});
  grid_.Wheel(At(0, 6), -1, {.leftControl = true});
  EXPECT_EQ(Belt(0, 6).PortalIndex, 2);
  EXPECT_EQ(grid_[At(0, 6)].ConveyorPortalIndex, 2);
  grid_.Wheel(At(1, 6), 1, {.leftControl = true});
  EXPECT_EQ(Belt(1, 6).PortalIndex, 0);

  // A second belt ends above the first one's start, facing down onto it.
  grid_.Drag(belt_, {At(0, 8), At(0, 7)});
  EXPECT_EQ(Sides(Belt(0, 7)), std::tuple(PathInfo::END, PathInfo::UP, PathInfo::DOWN));
  // In starts one step short of UP, and portal number 2 is set so that the 0 expected after the
  // join shows it being cleared.
  grid_[At(0, 6)].conveyorInfo = PathInfo{PathInfo::BEGIN, PathInfo::RIGHT, PathInfo::DOWN, 0, 2}.ToJson();
  grid_.Wheel(At(0, 6), -1);  // In: RIGHT -> UP, facing the other end: the two are joined
  EXPECT_EQ(Sides(Belt(0, 6)), std::tuple(PathInfo::MIDDLE, PathInfo::UP, PathInfo::DOWN));
  EXPECT_EQ(Belt(0, 6).PortalIndex, 0);
  EXPECT_EQ(Belt(0, 7).Type, PathInfo::MIDDLE);
}

TEST_F(LEPathsTest, PlatesFillFourQuartersAndNeedRoomBelowLeft) {
  LEItem plate = test::Item(T::CONVEYOR);
  plate.name = "Panel_Plate_Clockwise";
  grid_.Drag(plate, {At(3, 3)});
  // The painted cell is the top right quarter. Out is In plus 1, modulo 4, in each quarter, as in
  // (3, 2) with 3 and 0.
  for (auto [x, y, in, out] : {std::tuple{3, 3, 0, 1}, {2, 3, 1, 2}, {2, 2, 2, 3}, {3, 2, 3, 0}}) {
    const PathInfo info = Belt(x, y);
    EXPECT_EQ(std::tuple(info.In, info.Out), std::tuple(in, out)) << x << "," << y;
    EXPECT_EQ(info.ImageType, PathInfo::PLATE_CLOCKWISE);
  }
  grid_.Drag(plate, {At(0, 5)});  // x = 0: a plain belt cell
  EXPECT_TRUE(grid_.helper.IsConveyor(At(0, 5)));
  EXPECT_TRUE(grid_[At(0, 5)].conveyorInfo.empty());
  grid_.helper.conveyorList.clear();

  // Dragged on into the next cell, with the belt or the paw tool, the plates stay plates: no path
  // record is written over their quarters.
  for (T tool : {T::CONVEYOR, T::PAWS}) {
    test::PointerGrid grid;
    LEItem item = test::Item(tool);
    item.name = "Panel_Plate_Counterclockwise";
    // The two plates overlap in column 3: (3, 6) covers x 2 and 3, (4, 6) covers x 3 and 4, both
    // over rows 5 and 6.
    grid.Drag(item, {At(3, 6), At(4, 6)});
    EXPECT_TRUE(grid.helper.conveyorList.empty() && grid.helper.pawsList.empty());
    for (int x : {2, 3, 4})
      for (int y : {5, 6}) {
        const auto info = PathInfo::Parse(grid[At(x, y)].conveyorInfo);
        ASSERT_TRUE(info) << x << "," << y;
        EXPECT_EQ(info->ImageType, PathInfo::PLATE_COUNTERCLOCKWISE) << x << "," << y;
        EXPECT_TRUE(grid[At(x, y)].pawsInfo.empty()) << x << "," << y;
      }
  }
}

TEST_F(LEPathsTest, PawPathsAreTheirOwnLayer) {
  grid_.Drag(paws_, {At(0, 4), At(1, 4), At(2, 4)});
  EXPECT_EQ(PathInfo::Parse(grid_[At(1, 4)].pawsInfo)->Type, PathInfo::MIDDLE);
  EXPECT_TRUE(grid_[At(1, 4)].conveyorInfo.empty());
  grid_.Erase(paws_, At(1, 4));
  EXPECT_TRUE(grid_[At(1, 4)].pawsInfo.empty());
}

}  // namespace

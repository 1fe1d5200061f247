// The switch: after a move each group passes its pieces one place along its order.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "match/elements/belt_pumps.h"
#include "match/elements/floor_fixture.h"
#include "match/elements/panel_kinds.h"
#include "support/expect_errors.h"

using test::FloorTest;
using test::Level;

namespace {

/// A row of switch cells of group 1 at y = 0, with the given places.
void Switches(Level& level, const std::vector<int32_t>& places, int32_t group = 1, int32_t y = 0) {
  // The column is the index into the places, so places {2, 1, 0} give the leftmost cell the last
  // place of its group.
  for (size_t x = 0; x < places.size(); ++x)
    level.PanelAt({static_cast<int32_t>(x), y}, test::kSwitchCode, test::SwitchRecord(group, places[x]));
}

}  // namespace

// Group 1: r moves from place 0 to 1, g from 1 to 2, and b wraps from 2 to 0, giving "brg". Group
// 2 has its places from right to left, so p wraps to the right end and the row reads "oyp".
TEST_F(FloorTest, AGroupPassesEachPieceToTheNextPlace) {
  Level level{test::kMoveRow, "p o y", "r g b"};
  Switches(level, {0, 1, 2});
  Switches(level, {2, 1, 0}, 2, 1);
  test::RunFrom(level, level.GM().switchPump);
  EXPECT_EQ(level.Row(0, 3), "brg");
  EXPECT_EQ(level.Row(1, 3), "oyp") << "the second group runs the other way, in the same pass";
  EXPECT_EQ(level.GM().switchPump->moveCount, 0);
}

TEST_F(FloorTest, EqualPlacesKeepTheOrderOfTheExchangeSort) {
  Level level{test::kMoveRow, "r g b"};
  Switches(level, {1, 1, 0});
  level.Settle();
  // Places 1, 1, 0: the first cell is exchanged with the third, and the equal pair is then left
  // alone, giving x = 2, 1, 0. A stable sort would give 2, 0, 1 and send the pieces along another
  // route.
  const std::vector<Board*> want{&level.At(2, 0), &level.At(1, 0), &level.At(0, 0)};
  EXPECT_EQ(level.GM().switchPump->switchGroups.at(1), want);
}

TEST_F(FloorTest, ASwitchReplacedDuringPlayLeavesItsGroup) {
  Level level{test::kMoveRow, "r g b y"};
  Switches(level, {0, 1, 2, 3});
  level.Settle();
  // As a boss or a chocolate caramel would, a plain cell takes the last switch's place.
  Board& replaced = level.At(3, 0);
  replaced.Panel()->SetPND(level.GM().PanelTypes[0]);
  test::RunFrom(level, level.GM().switchPump);
  // Three members remain, so b wraps to the first cell and y stays. Were the replaced cell still
  // in the group, the row would read "yrgb".
  EXPECT_EQ(level.Row(0), "brgy");
}

TEST_F(FloorTest, ASwitchMoveReportsOnceEvenWhenTheViewGoesFirst) {
  Level level{test::kMoveRow, "r g b"};
  Switches(level, {0, 1, 2});
  level.Settle();
  level.GM().SetPump(level.GM().switchPump);
  // Two steps start the moves without finishing them; the count of 3 below confirms that all are
  // still under way.
  level.Step(2);
  ASSERT_EQ(level.GM().switchPump->moveCount, 3);
  GamePiece::Abandon(level.At(1, 0).Piece()->GO());
  level.Settle();
  // The abandoned piece must be counted off exactly once: never would leave 1 and hold the pump
  // up, twice would leave -1.
  EXPECT_EQ(level.GM().switchPump->moveCount, 0);
}

TEST_F(FloorTest, ASwitchRecordMustNameAGroupOfTheSix) {
  Level level{test::kMoveRow, "r"};
  level.Settle();
  auto* kind = level.GM().GetPanelType<SwitchPanel>();
  auto info =
      std::dynamic_pointer_cast<SwitchPanel::Info>(kind->ConvertToPanelInfo(test::SwitchRecord(6, 4)));
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->GroupIndex, 6);
  EXPECT_EQ(info->Index, 4);
  test::ExpectErrors errors;
  // Groups run from 1 to 6, so 0 and 7 are the nearest refused values on either side. An object
  // without its fields and a JSON array are refused too.
  for (const char* bad :
       {"", "{}", "{\"GroupIndex\":7,\"Index\":0}", "{\"GroupIndex\":0,\"Index\":0}", "[1,2]"})
    EXPECT_EQ(kind->ConvertToPanelInfo(bad), nullptr) << bad;
}

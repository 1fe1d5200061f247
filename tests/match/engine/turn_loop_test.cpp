// The turn loop on drawn boards: a move's chain of steps from the drag to the rested board.
#include <gtest/gtest.h>

#include "match/board/qrv_relay.h"
#include "match/engine/pumps.h"
#include "match/pieces/piece_kinds.h"
#include "match/support/drawn_level.h"

namespace test {
namespace {

using TurnLoop = DrawnLevelTest;

TEST_F(TurnLoop, APlainMatchCascadesToARestedBoard) {
  Level level{"b g y p",
              "r r b p",
              "g y r g"};
  level.Start();
  ASSERT_EQ(level.Rows(), (std::vector<std::string>{"bgyp", "rrbp", "gyrg"}));
  int moves = 0;
  auto sub = QRVRelay::OnPlayerMove.Subscribe([&] { ++moves; });
  level.Swap({2, 1}, {2, 0}).Settle();
  EXPECT_EQ(moves, 1);
  EXPECT_EQ(level.GM().Moves(), 1);
  EXPECT_GT(level.GM().Score(), 0);
  // The three reds are gone and the board has refilled: full, rested, without a line of three.
  for (const std::string& row : level.Rows()) {
    EXPECT_EQ(row.find('.'), std::string::npos) << row;
    for (size_t x = 0; x + 2 < row.size(); ++x) EXPECT_FALSE(row[x] == row[x + 1] && row[x] == row[x + 2]) << row;
  }
  EXPECT_TRUE(level.Rested());
}

}  // namespace
}  // namespace test

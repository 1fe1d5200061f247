// The line cake on drawn boards: the cells its line reaches, and what stops or is passed over.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/pool/kx_pool.h"
#include "match/board/qrv_relay.h"
#include "match/pieces/piece_kinds.h"
#include "match/support/drawn_level.h"

namespace {

// Fires a line cake by hitting its cell and checks which cells the line reaches, when it reaches
// them, and what the cake scores. The reach is read straight after the hit from the cells that
// have become unstable, the timing from the destroy events as frames are stepped. The two need
// separate tests because the first one ignores the order of the hits.
class LineCake : public test::DrawnLevelTest {};

}  // namespace

TEST_F(LineCake, TheLineRunsTheWayTheCakePointsToTheEdge) {
  struct Case {
    const char* name;
    std::vector<std::string> board;
    Point cake;
    std::vector<Point> hit;  // in the order of their delays
  };
  const std::vector<Case> cases{
      {"right, to the edge", {"Lr3 y g b p"}, {0, 0}, {{1, 0}, {2, 0}, {3, 0}, {4, 0}}},
      {"left", {"y g b p Lr7"}, {4, 0}, {{3, 0}, {2, 0}, {1, 0}, {0, 0}}},
      {"up and to the right", {"g y b", "b p y", "Lr2 g p"}, {0, 0}, {{1, 1}, {2, 2}}},
      {"no way given reads as up", {"g", "b", "Lr0"}, {0, 0}, {{0, 1}, {0, 2}}},
      {"an absorber is hit and ends the line", {"Lr3 y A b p"}, {0, 0}, {{1, 0}, {2, 0}}},
      {"a penguin is passed over and the line goes on", {"Lr3 Pg b p"}, {0, 0}, {{2, 0}, {3, 0}}},
      {"pointing off the board hits nothing", {"y g Lr3"}, {2, 0}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::Level level{"r"};
    level.Draw(c.board);
    level.Start();
    ASSERT_NE(level.At(c.cake).PD(), nullptr);
    ASSERT_TRUE(level.At(c.cake).PD()->Is<LineCakePiece>());
    level.At(c.cake).Hit();
    // The hits are under way: each cell they will reach waits for its own.
    std::vector<Point> waiting;
    for (int32_t y = 0; y < level.height; ++y)
      for (int32_t x = 0; x < level.width; ++x)
        if (Point{x, y} != c.cake && level.At(x, y).UnstableCount() > 0) waiting.push_back({x, y});
    std::vector<Point> expected = c.hit;
    // The scan above goes row by row from the bottom, so the expected cells are put in that order
    // too.
    std::sort(expected.begin(), expected.end(),
              [](Point a, Point b) { return a.Y != b.Y ? a.Y < b.Y : a.X < b.X; });
    EXPECT_EQ(waiting, expected);
    level.Settle();
    KXPool::Clear();
  }
}

TEST_F(LineCake, EachCellAlongTheLineIsHitAStepLaterThanTheLast) {
  test::Level level{"Lr3 y g b"};
  level.Start();
  std::vector<Point> order;
  auto sub = QRVRelay::OnPieceDestroy.Subscribe([&](GamePiece* gp, PieceDefinition* by) {
    if (by != nullptr && by->Is<LineCakePiece>() && gp->Owner() != nullptr)
      order.push_back(gp->Owner()->PT());
  });
  level.At(0, 0).Hit();
  // 0.1 s to the first cell, 0.1 s more for each next one.
  level.Step(7);
  EXPECT_EQ(order, (std::vector<Point>{{1, 0}}));
  level.Step(6);
  EXPECT_EQ(order, (std::vector<Point>{{1, 0}, {2, 0}}));
  level.Settle();
  EXPECT_EQ(order, (std::vector<Point>{{1, 0}, {2, 0}, {3, 0}}));
}

TEST_F(LineCake, ItCombinesWithNothingAndEarnsTheUnderLayerPoints) {
  test::Level level{"Lr3+ Hg Tb"};
  level.Start();
  auto* cake = level.GM().GetPieceType<LineCakePiece>();
  EXPECT_FALSE(cake->IsCombinable(*level.At(0, 0).Piece(), *level.At(1, 0).Piece()));
  EXPECT_FALSE(cake->IsCombinable(*level.At(0, 0).Piece(), *level.At(2, 0).Piece()));
  // The first call also takes the under layer off, leaving the durability at -1, so the same call
  // made again earns the plain score.
  EXPECT_EQ(cake->OnPieceDestroy(*level.At(0, 0).Piece(), false),
            cake->destroyScore + level.GM().backlayersScore);
  EXPECT_EQ(level.At(0, 0).ShadedDurability(), -1);
  EXPECT_EQ(cake->OnPieceDestroy(*level.At(0, 0).Piece(), false), cake->destroyScore);
}

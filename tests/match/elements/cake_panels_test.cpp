// Cakes and burst cakes on drawn boards: the order in which hits wear the quarters, the goal's
// remaining count, the explosion, half cakes, and the burst cake's rainbow wave.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/board/board_panel.h"
#include "match/board/qrv_relay.h"
#include "match/elements/multi_cell_panels.h"
#include "match/elements/panel_kinds.h"
#include "match/support/drawn_level.h"
#include "support/expect_errors.h"

namespace {

constexpr int32_t kCakeA = 18;
constexpr int32_t kBurstCakeA = 22;
constexpr int32_t kBasic = 0;
constexpr int kIconFrames = 120;

class Cakes : public test::DrawnLevelTest {
 protected:
  void TearDown() override {
    QRVRelay::Reset();
    test::DrawnLevelTest::TearDown();
  }
  /// A 4 x 4 board whose bottom-left 2 x 2 block is a cake of kind `codeA`, three lives a quarter.
  static test::Level& WithCake(test::Level& level, int32_t codeA) {
    level.SetCake({0, 0}, codeA, 3);
    return level;
  }
  static std::string Lives(test::Level& level) {
    std::string out;
    for (Point pt : {Point{0, 1}, Point{1, 1}, Point{1, 0}, Point{0, 0}}) {
      const BoardPanel* panel = level.At(pt).Panel();
      out += panel->PND()->Is<BasicPanel>() ? "-" : std::to_string(panel->Durability());
    }
    return out;  // C D B A
  }
};

TEST_F(Cakes, HitsWearTheQuartersCThenDThenBThenAAndTheEighthExplodesTheCake) {
  test::Level level{"? ? ? ?", "? ? ? ?", "? ? ? ?", "? ? ? ?"};
  WithCake(level, kCakeA).Start();
  std::vector<int32_t> remaining;
  auto sub = QRVRelay::OnChangeRemainCake.Subscribe([&](int32_t n) { remaining.push_back(n); });
  EXPECT_EQ(level.GM().CakeCount(), 8);

  // Every hit lands on quarter A, and still wears the first quarter with lives left.
  std::vector<std::string> seen;
  int64_t before = 0;
  for (int hit = 0; hit < 8; ++hit) {
    before = level.GM().Score();
    level.At(0, 0).Hit();
    if (hit < 7) {
      seen.push_back(Lives(level));
      level.Step(kIconFrames);
    }
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"1222", "0222", "0122", "0022", "0012", "0002", "0001"}));
  // The exploding hit scores the hit and the forced destroy of the same cell.
  EXPECT_EQ(level.GM().Score() - before, 100);
  EXPECT_EQ(Lives(level), "----");
  level.Step(kIconFrames);
  EXPECT_EQ(remaining, (std::vector<int32_t>{7, 6, 5, 4, 3, 2, 1, 0}));
  EXPECT_EQ(level.GM().CakeCount(), 0);
  level.Settle();
  EXPECT_TRUE(level.At(0, 0).IsFilled()) << "the cake's cells are plain cells again";
}

TEST_F(Cakes, AHalfCakeTakesTheHitWithoutEffect) {
  test::Level level{"? ? ? ?", "? ? ? ?", "? ? ? ?", "? ? ? ?"};
  WithCake(level, kCakeA).SetPanel({1, 1}, kBasic);
  level.Start();
  int done = 0;
  level.At(0, 1).Hit({.onComplete = [&done] { ++done; }});
  EXPECT_EQ(done, 1);
  EXPECT_EQ(Lives(level), "2-22");
}

TEST_F(Cakes, AQuarterWhoseCakeLiesOffTheBoardAssertsAndTakesTheHitWithoutEffect) {
  // A top-right quarter on the left edge: its root would lie off the board.
  test::Level level{"? ? ?", "? ? ?", "? ? ?"};
  level.SetPanel({0, 1}, kCakeA + 3, 3);
  test::ExpectErrors errors;
  level.Start();
  int done = 0;
  level.At(0, 1).Hit({.onComplete = [&done] { ++done; }});
  EXPECT_EQ(done, 1);
  EXPECT_EQ(level.At(0, 1).Panel()->Durability(), 2);
  ASSERT_FALSE(errors.Errors().empty());
  EXPECT_NE(errors.Errors().front().find("BL_board_is_null"), std::string::npos) << errors.Errors().front();
}

TEST_F(Cakes, OneMatchSplashesABurstCakeOnceAndAPlainCakeOncePerQuarter) {
  for (int32_t codeA : {kCakeA, kBurstCakeA}) {
    test::Level level{"? ? ? ?", "? ? ? ?", "? ? ? ?", "? ? ? ?"};
    WithCake(level, codeA).Start();
    // A match along the cake's right side touches quarters B and D.
    level.GM().SplashHit({&level.At(2, 0), &level.At(2, 1), &level.At(2, 2)}, 0);
    EXPECT_EQ(Lives(level), codeA == kCakeA ? "0222" : "1222") << codeA;
  }
}

TEST_F(Cakes, AnExplodingBurstCakeHitsTheBoardRingByRing) {
  // A burst cake whose root alone has a life left, in the middle of a 5 x 5 board.
  test::Level level{"? ? ? ? ?", "? ? ? ? ?", "? ? ? ? ?", "? ? ? ? ?", "? ? ? ? ?"};
  level.SetCake({1, 1}, kBurstCakeA, 1).SetPanel({1, 1}, kBurstCakeA, 2).Start();
  std::vector<int32_t> remaining;
  auto sub = QRVRelay::OnChangeRemainBurstCake.Subscribe([&](int32_t n) { remaining.push_back(n); });
  // Ring 1 holds (0, 0); the whole right column is ring 3.
  const std::shared_ptr<GamePiece> ring1 = level.At(0, 0).Piece();
  const std::shared_ptr<GamePiece> ring3 = level.At(4, 4).Piece();
  auto untouched = [&level](Point pt, const std::shared_ptr<GamePiece>& piece) {
    // A hit waiting for its delay already holds the cell; the piece's view goes when the hit comes.
    return level.At(pt).Piece() == piece && piece->GO();
  };
  level.At(2, 2).Hit();
  EXPECT_TRUE(level.At(2, 2).PND()->Is<BasicPanel>());
  EXPECT_TRUE(level.At(1, 1).PND()->Is<BasicPanel>());
  level.Step(18);  // 0.3 s
  EXPECT_TRUE(untouched({0, 0}, ring1));
  level.Step(6);  // 0.4 s
  EXPECT_FALSE(untouched({0, 0}, ring1)) << "ring 1 is hit at 0.35 s";
  EXPECT_TRUE(untouched({4, 4}, ring3));
  level.Step(6);  // 0.5 s
  EXPECT_TRUE(untouched({4, 4}, ring3));
  level.Step(6);  // 0.6 s
  EXPECT_FALSE(untouched({4, 4}, ring3)) << "ring 3 is hit at 0.55 s";
  level.Step(kIconFrames);
  EXPECT_EQ(remaining, (std::vector<int32_t>{0}));
  EXPECT_EQ(level.GM().BurstCakeCount(), 0);
}

TEST_F(Cakes, AStandingBurstCakeWithoutLivesTakesNoHit) {
  test::Level level{"? ? ? ?", "? ? ? ?", "? ? ? ?", "? ? ? ?"};
  level.SetCake({0, 0}, kBurstCakeA, 1).Start();
  level.At(0, 0).Hit();
  EXPECT_TRUE(level.At(0, 0).PND()->Is<BurstCakePanelA>());
  EXPECT_TRUE(level.At(1, 1).PND()->Is<BurstCakePanelD>());
}

}  // namespace

// Colour pies: hits fill the slices of their colours, a full pie explodes in the pie step (twice
// its points, a plain cell left), one pie a pass, and a pie replaced in play is passed over.
#include <gtest/gtest.h>

#include "app/pool/kx_pool.h"
#include "match/board/board_panel.h"
#include "match/elements/kind_views.h"
#include "match/elements/multi_cell_panels.h"
#include "match/elements/panel_kinds.h"
#include "match/engine/pumps.h"
#include "match/support/drawn_level.h"

namespace {

constexpr int32_t kPie5 = 28;
constexpr int32_t kPie6 = 29;

class ColorPies : public test::DrawnLevelTest {
 protected:
  static ColorPie* View(test::Level& level, Point pt) { return level.At(pt).Panel()->GO()->Get<ColorPie>(); }
  /// Splashes the pie at `pt` from its left neighbour with each colour of `colours`.
  static void Splash(test::Level& level, Point pt, std::initializer_list<int32_t> colours) {
    for (int32_t c : colours) level.GM().SplashHit({&level.At(pt.X - 1, pt.Y)}, c);
  }
};

TEST_F(ColorPies, AFiveSlicePieHasNoPurpleAndIgnoresRainbowHits) {
  for (const char* name : {"ColorPie5", "ColorPie6"}) {
    test::Level level{"?"};
    level.Start();
    auto* pie = KXPool::GetItem(name)->Get<ColorPie>();
    ASSERT_TRUE(pie) << name;
    const bool five = std::string(name) == "ColorPie5";
    EXPECT_EQ(pie->colorObjs.size(), five ? 5u : 6u);
    for (int32_t c : {0, 1, 2, 3, 5, -1, 6}) pie->SetColor(c);
    EXPECT_EQ(pie->IsCollectColor(), five) << name;
    pie->SetColor(4);
    EXPECT_TRUE(pie->IsCollectColor()) << name;
    pie->ResetSlices();
    EXPECT_FALSE(pie->IsCollectColor());
  }
}

TEST_F(ColorPies, AFullPieExplodesInThePieStepScoringTwiceAndLeavesAPlainCell) {
  test::Level level{"? ? ? ?", "? ? ? ?", "? ? ? ?"};
  level.SetPanel({1, 1}, kPie5, 5).Start();
  Splash(level, {1, 1}, {0, 1, 2, 3, 4});
  EXPECT_TRUE(level.At(1, 1).PND()->Is<ColorPie5>()) << "purple fills nothing";
  EXPECT_FALSE(View(level, {1, 1})->IsCollectColor());
  PiePump& step = *level.GM().piePump;
  EXPECT_EQ(step.Next(), level.GM().bossPump) << "no full pie: on to the boss step";

  Splash(level, {1, 1}, {5});
  const int64_t before = level.GM().Score();
  EXPECT_EQ(step.Next(), &step);
  EXPECT_EQ(level.GM().Score() - before, 10000) << "5000 from the step and 5000 from the forced destroy";
  EXPECT_TRUE(level.At(1, 1).PND()->Is<BasicPanel>());
  EXPECT_EQ(step.explodeCount, 0) << "the forced destroy completed exactly once";
  EXPECT_EQ(step.Next(), level.GM().dropPump);
  EXPECT_TRUE(step.pies.empty());
  level.Settle();
  EXPECT_TRUE(level.At(1, 1).IsFilled());
}

TEST_F(ColorPies, TwoFullPiesExplodeInTwoPasses) {
  test::Level level{"? ? ? ?", "? ? ? ?", "? ? ? ?"};
  level.SetPanel({1, 0}, kPie6, 6).SetPanel({1, 2}, kPie6, 6).Start();
  for (Point pt : {Point{1, 0}, Point{1, 2}}) Splash(level, pt, {0, 1, 2, 3, 4, 5});
  PiePump& step = *level.GM().piePump;
  step.Next();
  EXPECT_TRUE(level.At(1, 0).PND()->Is<BasicPanel>());
  EXPECT_TRUE(level.At(1, 2).PND()->Is<ColorPie6>());
  EXPECT_EQ(step.Next(), level.GM().dropPump);
  step.Next();
  EXPECT_TRUE(level.At(1, 2).PND()->Is<BasicPanel>());
}

TEST_F(ColorPies, APieReplacedInPlayIsPassedOver) {
  test::Level level{"? ? ?"};
  level.SetPanel({1, 0}, kPie5, 5).Start();
  PiePump& step = *level.GM().piePump;
  ASSERT_EQ(step.pies.size(), 1u);
  // A boss or a marshmallow puts another panel on the cell; the pie's view is gone with it.
  level.At(1, 0).Panel()->ConvertBasicPanel();
  EXPECT_EQ(step.Next(), level.GM().bossPump);
  EXPECT_TRUE(step.pies.empty());
}

}  // namespace

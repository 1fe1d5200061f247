// Land on drawn boards: lives and their markers, gold dug out for the hidden-block goal, and how
// neighbouring land joins its edges and corners.
#include <gtest/gtest.h>

#include "match/board/board_panel.h"
#include "match/elements/element_views.h"
#include "match/elements/panel_kinds.h"
#include "match/engine/game_manager.h"
#include "match/engine/mission_collect_manager.h"
#include "match/pieces/piece_kinds.h"
#include "match/support/drawn_level.h"

namespace {

// Draws small boards, lays land on chosen cells and checks it through the score, the panel kinds
// and the parts its view shows. Panels and level data are set before Start; hits or replacements
// follow. Views are fetched again after a change, because a hit can put another panel in the cell.
// View reaches a cell's Land, Markers counts its visible life markers and Shown tests a single
// part.
constexpr int32_t kLand = 38;
constexpr int32_t kGoldPiece = 34;

class Lands : public test::DrawnLevelTest {
 protected:
  static Land* View(test::Level& level, Point pt) { return level.At(pt).Panel()->GO()->Get<Land>(); }
  // An empty slot or a hidden marker adds nothing, so the result is what the player would see.
  static int Markers(const Land& land) {
    int shown = 0;
    for (const auto& life : land.lifes) shown += life && life->ActiveSelf() ? 1 : 0;
    return shown;
  }
  static bool Shown(const rt::Ref<rt::Object>& obj) { return obj && obj->ActiveSelf(); }
};

TEST_F(Lands, ThreeLivesShowTwoMarkersThenOneThenNoneAndTheThirdHitBreaksIt) {
  test::Level level{"? ? ?", "? ? ?"};
  level.SetPanel({1, 0}, kLand, 3).Start();
  EXPECT_TRUE(level.At(1, 0).IsFilled()) << "land without gold covers a piece";
  // The markers show the lives left beyond the last one: 3 lives give 2, then 1, then 0, and the
  // hit taken at 0 markers breaks the land. Each of the three hits scores 50.
  for (int markers : {2, 1, 0}) {
    ASSERT_TRUE(level.At(1, 0).PND()->Is<LandPanel>());
    EXPECT_EQ(Markers(*View(level, {1, 0})), markers);
    const int64_t before = level.GM().Score();
    level.At(1, 0).Hit();
    EXPECT_EQ(level.GM().Score() - before, 50);
  }
  EXPECT_TRUE(level.At(1, 0).PND()->Is<BasicPanel>());
}

TEST_F(Lands, BreakingLandOverGoldDigsItOutOnceAndAddsTheGoldsPoints) {
  test::Level level{"? ? ?", "? ? ?"};
  // The pieces list holds nine entries a row with row 8 first, so cell (1, 0) is entry (8 - 0) * 9
  // + 1 = 73.
  level.SetPanel({1, 0}, kLand, 2);
  (*level.data.pieces)[8 * 9 + 1] = kGoldPiece;
  level.data.isClearHiddenPiece = true;
  level.data.hiddnePieceTargetCount = 1;
  level.configure = [](GameManager& gm) {
    MissionCollectManager::SetIns(gm.Obj().Add<MissionCollectManager>());
  };
  level.Start();
  ASSERT_TRUE(level.At(1, 0).IsGold());
  EXPECT_FALSE(level.At(1, 0).Panel()->IsFillable());
  EXPECT_TRUE(Shown(View(level, {1, 0})->goldDeco));
  EXPECT_FALSE(Shown(View(level, {1, 0})->deco));
  level.At(1, 0).Hit();
  EXPECT_TRUE(level.At(1, 0).IsGold());
  // Read after the first hit, so the difference below covers the breaking hit alone: 50 for the
  // land plus the gold's own points.
  const int64_t before = level.GM().Score();
  level.At(1, 0).Hit();
  const GoldPiece* gold = level.GM().GetPieceType<GoldPiece>();
  EXPECT_EQ(level.GM().Score() - before, 50 + gold->destroyScore);
  EXPECT_FALSE(level.At(1, 0).IsGold());
  EXPECT_EQ(level.GM().collectHiddenBlockCount, 1);
  level.Settle();
  EXPECT_TRUE(level.At(1, 0).IsFilled()) << "the dug-out cell is plain again";
  // The instance is static and would outlast this level, so it is cleared by hand for the tests
  // that follow.
  MissionCollectManager::SetIns(nullptr);
}

TEST_F(Lands, NeighbouringLandJoinsItsEdgesAndClosesTheCornersItSurrounds) {
  // Land on (0, 0), (1, 0), (0, 1); (1, 1) is land only in the second board.
  for (bool full : {false, true}) {
    test::Level level{"? ? ?", "? ? ?", "? ? ?"};
    level.SetPanel({0, 0}, kLand, 2)
        .SetPanel({1, 0}, kLand, 2)
        .SetPanel({0, 1}, kLand, 2)
        .SetPanel({2, 2}, kLand, 2);
    if (full) level.SetPanel({1, 1}, kLand, 2);
    level.Start();
    const Land& corner = *View(level, {0, 0});
    EXPECT_TRUE(Shown(corner.right));
    EXPECT_TRUE(Shown(corner.top));
    EXPECT_FALSE(Shown(corner.left));
    EXPECT_FALSE(Shown(corner.bottom));
    // With (1, 1) missing, the corner between right and top shows its deco; once (1, 1) is land
    // too, the joined corner replaces it.
    EXPECT_EQ(Shown(corner.rightTop), full) << full;
    EXPECT_EQ(Shown(corner.rightTopDeco), !full) << full;
    EXPECT_FALSE(Shown(corner.leftTop));
    EXPECT_FALSE(Shown(corner.leftTopDeco));
    // In the full board (1, 1) touches this cell diagonally, but (1, 2) and (2, 1) are not land,
    // so no corner closes.
    const Land& alone = *View(level, {2, 2});
    for (const auto* part : {&alone.left, &alone.right, &alone.top, &alone.bottom, &alone.leftTop,
                             &alone.rightTop, &alone.leftBottom, &alone.rightBottom})
      EXPECT_FALSE(Shown(*part));
    EXPECT_EQ(Shown(alone.leftBottom), false);
  }
}

TEST_F(Lands, BrokenLandOpensItsNeighboursEdges) {
  test::Level level{"? ? ?"};
  level.SetPanel({0, 0}, kLand, 1).SetPanel({1, 0}, kLand, 2).Start();
  EXPECT_TRUE(Shown(View(level, {1, 0})->left));
  level.At(0, 0).Hit();
  EXPECT_TRUE(level.At(0, 0).PND()->Is<BasicPanel>());
  EXPECT_FALSE(Shown(View(level, {1, 0})->left));

  // Land replaced in play by another kind, as a thrown block or left-behind caramel does.
  test::Level replaced{"? ? ?"};
  replaced.SetPanel({0, 0}, kLand, 2).SetPanel({1, 0}, kLand, 2).Start();
  ASSERT_TRUE(Shown(View(replaced, {0, 0})->right));
  // No hit is involved here, so the neighbour's edge has to follow the panel change itself.
  replaced.At(1, 0).ResetPanel(replaced.GM().GetPanelType<BasicPanel>(), -1, nullptr, -1);
  EXPECT_FALSE(Shown(View(replaced, {0, 0})->right));
}

}  // namespace

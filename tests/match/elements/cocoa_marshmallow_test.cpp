// The cocoa marshmallow: it ducks from a match beside it and comes up on another field cell; only a
// special catches it, or a duck with no field left.
#include <gtest/gtest.h>

#include <vector>

#include "app/pool/kx_pool.h"
#include "match/board/qrv_relay.h"
#include "match/elements/element_pieces.h"
#include "match/elements/multi_cell_panels.h"
#include "match/engine/game_manager.h"
#include "match/engine/mission_collect_manager.h"
#include "match/pieces/line_pieces.h"
#include "match/pieces/power_fixture.h"
#include "match/pieces/rainbow_kinds.h"
#include "match/pieces/treasure_pieces.h"

namespace {

using test::Level;

constexpr int32_t kSide = 7;

class Marshmallow : public test::PowerTest {};

/// A 7 x 7 board with `tokens`, whose goal counts caught marshmallows.
void MarshmallowLevel(Level& level, const std::vector<std::pair<Point, std::string>>& tokens) {
  level.Draw(test::Plain(kSide, kSide, tokens));
  level.data.isClearNormalBlockGame = false;
  level.data.isMovingMoleGame = true;
  level.data.movingMoleTargetCount = 9;
  auto before = level.configure;
  level.configure = [before](GameManager& gm) {
    if (before) before(gm);
    MissionCollectManager::SetIns(gm.Obj().Add<MissionCollectManager>());
  };
}

/// Lets the board settle, the idle step bring ducked marshmallows up, and settle again.
void SettleAndShow(Level& level) {
  level.Settle();
  level.Step(10);
  level.Settle();
}

std::vector<Point> Marshmallows(Level& level) {
  std::vector<Point> out;
  for (const auto& gp : level.GM().GetPieces<CocoaMarshmallowPiece>()) out.push_back(gp->Owner()->PT());
  return out;
}

Board::HitParams Splash(int* completions) {
  Board::HitParams hit;
  hit.isSplashHit = true;
  hit.matchColor = 0;
  hit.onComplete = [completions] { ++*completions; };
  return hit;
}

}  // namespace

TEST_F(Marshmallow, ASplashMakesItDuckAndComeUpOnAFieldCell) {
  Level level{"r"};
  MarshmallowLevel(level, {{{3, 3}, "CM+"}, {{5, 5}, "r+"}, {{1, 5}, "g+"}});
  SettleAndShow(level);
  int completions = 0;
  level.At(3, 3).Hit(Splash(&completions));
  level.Settle();
  EXPECT_EQ(completions, 1);
  SettleAndShow(level);
  const std::vector<Point> now = Marshmallows(level);
  ASSERT_EQ(now.size(), 1u);
  EXPECT_GE(level.At(now[0]).ShadedDurability(), 0) << "it came up on a field cell";
  EXPECT_EQ(level.GM().movingMoleCount, 0) << "a duck catches nothing";
}

TEST_F(Marshmallow, TwoSplashesInOneCascadeDuckItOnce) {
  Level level{"r"};
  MarshmallowLevel(level, {{{3, 3}, "CM+"}, {{5, 5}, "r+"}});
  SettleAndShow(level);
  int completions = 0;
  level.At(3, 3).Hit(Splash(&completions));
  level.At(3, 3).Hit(Splash(&completions));
  EXPECT_EQ(CocoaMarshmallowPiece::hideBds.size(), 1u);
  level.Settle();
  EXPECT_EQ(completions, 2);
  SettleAndShow(level);
  EXPECT_EQ(Marshmallows(level).size(), 1u);
}

TEST_F(Marshmallow, WithNoFieldLeftASplashCatchesIt) {
  Level level{"r"};
  MarshmallowLevel(level, {{{3, 3}, "CM+"}});
  SettleAndShow(level);
  GameManager& gm = level.GM();
  // The field under it is cleared; no field cell is left on the board.
  level.At(3, 3).SetShadedDurability(-1);
  const int64_t before = gm.Score();
  int completions = 0;
  level.At(3, 3).Hit(Splash(&completions));
  EXPECT_TRUE(CocoaMarshmallowPiece::hideBds.empty()) << "caught, not ducked";
  SettleAndShow(level);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(Marshmallows(level).empty());
  EXPECT_EQ(gm.movingMoleCount, 1);
  EXPECT_GE(gm.Score() - before, gm.GetPieceType<CocoaMarshmallowPiece>()->destroyScore);
}

TEST_F(Marshmallow, OnlyASpecialCatchesIt) {
  struct Row {
    const char* name;
    bool special;
  };
  for (Row row : {Row{"a plain hit", false}, Row{"a vertical line's hit", true}}) {
    KXPool::Clear();
    Level level{"r"};
    MarshmallowLevel(level, {{{3, 3}, "CM+"}, {{5, 5}, "r+"}});
    SettleAndShow(level);
    Board::HitParams hit;
    if (row.special) hit.hitPD = level.GM().GetPieceType<VerticalPiece>();
    level.At(3, 3).Hit(hit);
    SettleAndShow(level);
    EXPECT_EQ(level.GM().movingMoleCount, row.special ? 1 : 0) << row.name;
    EXPECT_EQ(Marshmallows(level).size(), row.special ? 0u : 1u) << row.name;
  }
}

TEST_F(Marshmallow, NeverComesUpOnASinkerOrTheHero) {
  // Five field cells hold sinkers or heroes; the only free one is the marshmallow's own.
  Level level{"r"};
  MarshmallowLevel(
      level,
      {{{3, 3}, "CM+"}, {{1, 5}, "S1+"}, {{2, 5}, "S2+"}, {{4, 5}, "S3+"}, {{5, 5}, "Pb+"}, {{6, 5}, "Pr+"}});
  SettleAndShow(level);
  int completions = 0;
  level.At(3, 3).Hit(Splash(&completions));
  SettleAndShow(level);
  EXPECT_EQ(level.Count<TreasurePiece>(), 3);
  EXPECT_EQ(level.Count<PenguinPiece>(), 2);
  const std::vector<Point> now = Marshmallows(level);
  ASSERT_EQ(now.size(), 1u);
  EXPECT_EQ(now[0], (Point{3, 3}));
}

namespace {

/// Ducks the marshmallow on (3, 3) and steps to the first frame the board rests with it ducked.
void DuckUntilTheBoardRests(Level& level) {
  SettleAndShow(level);
  int completions = 0;
  level.At(3, 3).Hit(Splash(&completions));
  constexpr int kMaxFrames = 600;
  for (int i = 0; i < kMaxFrames && !(Marshmallows(level).empty() && level.GM().IsStable()); ++i)
    level.Step();
}

/// Ducks the marshmallow on (3, 3) and answers where it came up again.
std::vector<Point> DuckAndShow(Level& level) {
  SettleAndShow(level);
  int completions = 0;
  level.At(3, 3).Hit(Splash(&completions));
  SettleAndShow(level);
  return Marshmallows(level);
}

}  // namespace

TEST_F(Marshmallow, NeverComesUpOnACakeQuarter) {
  constexpr int32_t kCakeA = 18;
  // Besides its own cell the field is a cake's four quarters.
  Level level{"r"};
  MarshmallowLevel(level, {{{3, 3}, "CM+"}, {{0, 0}, "r+"}, {{1, 0}, "g+"}, {{0, 1}, "b+"}, {{1, 1}, "r+"}});
  level.SetCake({0, 0}, kCakeA, 3);
  const std::vector<Point> now = DuckAndShow(level);
  ASSERT_EQ(now.size(), 1u);
  EXPECT_EQ(now[0], (Point{3, 3}));
  EXPECT_TRUE(level.At(0, 0).PND()->Is<CakePanel>()) << "the cake stands whole";
}

TEST_F(Marshmallow, MayComeUpOnAPie) {
  constexpr int32_t kPie5 = 28;
  // Besides its own cell the field is one pie, a one-cell blocker that the marshmallow may take.
  Level level{"r"};
  MarshmallowLevel(level, {{{3, 3}, "CM+"}, {{5, 5}, "r+"}});
  level.SetPanel({5, 5}, kPie5, 5);
  const std::vector<Point> now = DuckAndShow(level);
  ASSERT_EQ(now.size(), 1u);
  EXPECT_EQ(now[0], (Point{5, 5}));
}

TEST_F(Marshmallow, ASpecialDuringTheDuckCompletesTheSplashOnce) {
  Level level{"r"};
  MarshmallowLevel(level, {{{3, 3}, "CM+"}, {{5, 5}, "r+"}});
  SettleAndShow(level);
  int splashes = 0;
  int specials = 0;
  level.At(3, 3).Hit(Splash(&splashes));
  level.Step(5);  // the hide animation is under way
  Board::HitParams hit;
  hit.hitPD = level.GM().GetPieceType<VerticalPiece>();
  hit.onComplete = [&specials] { ++specials; };
  level.At(3, 3).Hit(hit);
  SettleAndShow(level);
  EXPECT_EQ(splashes, 1);
  EXPECT_EQ(specials, 1);
  EXPECT_EQ(level.GM().movingMoleCount + static_cast<int32_t>(Marshmallows(level).size()), 1)
      << "caught or back on the field, never both";
}

TEST_F(Marshmallow, OneStandingOffTheFieldMovesOntoIt) {
  Level level{"r"};
  MarshmallowLevel(level, {{{3, 3}, "CM"}, {{5, 5}, "r+"}});
  SettleAndShow(level);
  const std::vector<Point> now = Marshmallows(level);
  ASSERT_EQ(now.size(), 1u);
  EXPECT_EQ(now[0], (Point{5, 5}));
}

TEST_F(Marshmallow, AMoveOnTheFrameTheBoardRestsLosesNoMarshmallow) {
  Level level{"r"};
  MarshmallowLevel(level, {{{3, 3}, "CM+"}, {{5, 5}, "r+"}});
  // The finger lands on the first frame the turn loop is idle with the marshmallow ducked, before
  // the idle step has had a frame to bring it up.
  DuckUntilTheBoardRests(level);
  ASSERT_TRUE(Marshmallows(level).empty());
  ASSERT_FALSE(CocoaMarshmallowPiece::hideBds.empty());
  QRVRelay::FireOnPlayerMove();
  SettleAndShow(level);
  EXPECT_EQ(Marshmallows(level).size(), 1u) << "it came up again";
  EXPECT_EQ(level.GM().movingMoleCount, 0);
}

// The rainbow on (0, 0) merges with the orange on (1, 0) on the first frame the board rests with
// the marshmallow ducked, so it comes up as the move completes, before the merge has fired. The
// merge's cells and its own cell are the field: whatever the draw, it takes its own cell. One seed
// a game; on some the draw lands on the merge's cells.
class MarshmallowBesideAMove : public Marshmallow, public ::testing::WithParamInterface<int> {};

TEST_P(MarshmallowBesideAMove, ComesUpBesideAMoveNeverOnItsCells) {
  Level level{"r"};
  level.seed = GetParam();
  MarshmallowLevel(level, {{{3, 3}, "CM+"}, {{0, 0}, "R+"}, {{1, 0}, "o+"}});
  DuckUntilTheBoardRests(level);
  ASSERT_FALSE(CocoaMarshmallowPiece::hideBds.empty());
  level.GM().DragFromHere({0, 0}, {1, 0});
  SettleAndShow(level);
  EXPECT_EQ(level.GM().Moves(), 1);
  EXPECT_EQ(level.Count<SpecialFive>(), 0) << "the rainbow fired";
  EXPECT_EQ(Marshmallows(level), (std::vector<Point>{{3, 3}}));
  EXPECT_EQ(level.GM().movingMoleCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, MarshmallowBesideAMove, ::testing::Range(1, 9));

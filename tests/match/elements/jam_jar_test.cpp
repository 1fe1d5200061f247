// The jam jar: it swallows normal pieces of its colour from the cell above, bursts when full and
// leaves a plain cell that takes pieces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/pool/kx_pool.h"
#include "match/board/board_panel.h"
#include "match/board/game_piece.h"
#include "match/elements/jar_panels.h"
#include "match/elements/panel_kinds.h"
#include "match/engine/pumps.h"
#include "match/pieces/piece_kinds.h"
#include "match/support/drawn_level.h"

namespace {

using test::Level;

class JamJarTest : public test::DrawnLevelTest {};

constexpr int32_t kRed = 0;

/// New pieces are never red, so the only reds are the ones a test puts down.
void NoNewReds(Level& level) { level.data.hardProbability = std::vector<int32_t>{0, 10, 10, 10, 10, 0}; }

int Reds(Level& level) {
  int n = 0;
  for (const auto& bd : level.GM().boards)
    if (bd->IsFilled() && bd->ColorIndex() == kRed && bd->PD()->Is<NormalPiece>()) ++n;
  return n;
}

void PutRed(Level& level, Point at) {
  level.At(at).ResetPiece(level.GM().GetPieceType<NormalPiece>(), kRed);
  level.Settle();
}

int32_t SetPanelCode(Level& level, Point at, int32_t code) {
  const auto k = static_cast<size_t>((8 - at.Y) * 9 + at.X);
  (*level.data.panels)[k] = code;
  return code;
}

}  // namespace

TEST_F(JamJarTest, ThreeSwallowsFillItAndTheBurstLeavesAPlainCellThatIsFilled) {
  Level level{"y g b y", "g b y g", "b p g b", "y Jr b g"};
  NoNewReds(level);
  level.Settle();
  JamJarPump& pump = *level.GM().jamJarPump;
  Board& jar = level.At(1, 0);
  EXPECT_EQ(pump.Durability(jar), 3);
  PutRed(level, {1, 1});
  EXPECT_EQ(pump.Durability(jar), 2);
  EXPECT_EQ(Reds(level), 0) << "the swallowed piece is gone";
  PutRed(level, {1, 1});
  EXPECT_EQ(pump.Durability(jar), 1);
  ASSERT_TRUE(jar.PND()->Is<JamJarPanel>());
  PutRed(level, {1, 1});
  // The third swallow fills the jar; the next pass bursts it. No red is left for it to hit, and
  // the cell fills all the same.
  EXPECT_TRUE(jar.PND()->Is<BasicPanel>());
  EXPECT_TRUE(jar.IsFilled());
  EXPECT_TRUE(pump.jamjars.empty());
}

TEST_F(JamJarTest, TheBurstHitsEveryMatchablePieceOfItsColour) {
  Level level{"r g b r", "g b y g", "b p g b", "y Jr b g"};
  NoNewReds(level);
  level.Settle();
  ASSERT_EQ(Reds(level), 2);
  level.GM().jamJarPump->jamjars.front().second = 0;
  level.At(1, 0).IsNeedDropCheck = true;
  level.Settle();
  EXPECT_EQ(Reds(level), 0);
  EXPECT_TRUE(level.At(1, 0).PND()->Is<BasicPanel>());
}

TEST_F(JamJarTest, SwallowsOnlyANormalPieceThatAHitCanReach) {
  struct Row {
    const char* name;
    std::string above;
    int32_t panelAbove;  ///< the panel code of the cell above the jar
    int32_t left;        ///< what the jar has left to swallow after the settle
  };
  constexpr int32_t kBasic = 0, kLock = 8, kCage = 9;
  const std::vector<Row> rows{
      {"a red normal piece", "r", kBasic, 2},        {"a red line piece", "Hr", kBasic, 3},
      {"a piece of another colour", "p", kBasic, 3}, {"a red piece under a lock", "r", kLock, 3},
      {"a red piece in a cage", "r", kCage, 3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KXPool::Clear();
    Level level{"y g b", "g " + row.above + " g", "y Jr b"};
    NoNewReds(level);
    SetPanelCode(level, {1, 1}, row.panelAbove);
    level.Settle();
    EXPECT_EQ(level.GM().jamJarPump->Durability(level.At(1, 0)), row.left);
    if (row.left == 3) EXPECT_TRUE(level.At(1, 1).IsFilled());
  }
}

TEST_F(JamJarTest, TwoJarsSwallowInTheSamePass) {
  Level level{"y g b y", "g r y r", "b Jr g Jr"};
  NoNewReds(level);
  level.Settle();
  EXPECT_EQ(level.GM().jamJarPump->Durability(level.At(1, 0)), 2);
  EXPECT_EQ(level.GM().jamJarPump->Durability(level.At(3, 0)), 2);
}

TEST_F(JamJarTest, AJarWhoseCellWasTakenInPlayIsPassedOver) {
  Level level{"y g b", "g p g", "y Jr b"};
  NoNewReds(level);
  level.Settle();
  // Something else (a boss, a marshmallow) took the jar's cell.
  level.At(1, 0).ResetPanel(level.GM().GetPanelType<BasicPanel>(), 0, nullptr, -1);
  PutRed(level, {1, 1});
  EXPECT_TRUE(level.GM().jamJarPump->jamjars.empty());
  EXPECT_EQ(Reds(level), 1) << "nothing swallowed the red";
}

TEST_F(JamJarTest, TheBurstCompletesOnceEvenWhenTheJarsViewIsGone) {
  Level level{"y g b", "g p g", "y Jr b"};
  NoNewReds(level);
  level.Settle();
  Board& jar = level.At(1, 0);
  int completions = 0;
  level.GM().GetPanelType<JamJarPanel>()->DestroyPanel(*jar.Panel(), [&] { ++completions; });
  level.Step(5);
  // The jar's view is given back while the burst runs.
  jar.ResetPanel(level.GM().GetPanelType<BasicPanel>(), 0, nullptr, -1);
  level.Step(120);
  EXPECT_EQ(completions, 1);
}

TEST_F(JamJarTest, TheFragmentsAngleIsMeasuredFromPointingRightPlusAQuarterTurn) {
  EXPECT_FLOAT_EQ(JamJarPanel::GetAngle({0, 0, 0}, {0, -1, 0}), 180.0f);
  EXPECT_FLOAT_EQ(JamJarPanel::GetAngle({0, 0, 0}, {1, 0, 0}), 270.0f);
}

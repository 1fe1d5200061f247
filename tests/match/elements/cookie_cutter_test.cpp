// The cookie cutter: a normal piece of its colour resting on it breaks it into a line piece.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/pool/kx_pool.h"
#include "app/tools/kx_random.h"
#include "match/board/board_panel.h"
#include "match/elements/jar_panels.h"
#include "match/elements/panel_kinds.h"
#include "match/engine/pumps.h"
#include "match/pieces/line_pieces.h"
#include "match/pieces/piece_kinds.h"
#include "match/support/drawn_level.h"

namespace {

using test::Level;

// Draws small boards with a cutter in the bottom row, lets them settle, then reads the cutter's
// cell and the pump's cookieCutters list. A broken cutter leaves a basic panel holding a line
// piece and drops out of the list, while a whole one stays in both. Most tests call NoNewReds
// before the first Settle, so that the drawn pieces alone decide the outcome. The last test skips
// the pump and calls the panel kind directly.
class CookieCutterTest : public test::DrawnLevelTest {};

// The weights run by colour index, so the zero at index 0 keeps red out of the draw. Otherwise a
// falling red could break a cutter that a test expects to stay whole.
void NoNewReds(Level& level) { level.data.hardProbability = std::vector<int32_t>{0, 10, 10, 10, 10, 0}; }

// IsFilled comes first because an empty cell has no piece kind to ask.
bool IsLine(const Board& bd) {
  return bd.IsFilled() && (bd.PD()->Is<HorizontalPiece>() || bd.PD()->Is<VerticalPiece>());
}

}  // namespace

TEST_F(CookieCutterTest, ARedNormalPieceBreaksItIntoARedLinePiece) {
  Level level{"y g b", "g r g", "y Cr b"};
  NoNewReds(level);
  level.Settle();
  Board& cutter = level.At(1, 0);
  EXPECT_TRUE(cutter.PND()->Is<BasicPanel>());
  ASSERT_TRUE(IsLine(cutter));
  EXPECT_EQ(cutter.ColorIndex(), 0);
  EXPECT_TRUE(level.GM().cookieCutterPump->cookieCutters.empty());
}

TEST_F(CookieCutterTest, OtherPiecesLeaveItWhole) {
  struct Row {
    const char* name;
    std::vector<std::string> board;
  };
  const std::vector<Row> rows{
      {"a red line piece", {"y g b", "g Hr g", "y Cr b"}},
      {"a piece of another colour", {"y g b", "g p g", "y Cr b"}},
      {"nothing above: the top row", {"y Cr b"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KXPool::Clear();
    Level level{"."};
    level.Draw(row.board);
    NoNewReds(level);
    level.Settle();
    const Board& cutter = level.At(1, 0);
    EXPECT_TRUE(cutter.PND()->Is<CookieCutterPanel>());
    EXPECT_EQ(level.GM().cookieCutterPump->cookieCutters.size(), 1u);
  }
}

TEST_F(CookieCutterTest, TwoCuttersBreakInTheSamePass) {
  Level level{"y g b y", "g r y r", "b Cr g Cr"};
  NoNewReds(level);
  level.Settle();
  EXPECT_TRUE(IsLine(level.At(1, 0)));
  EXPECT_TRUE(IsLine(level.At(3, 0)));
}

TEST_F(CookieCutterTest, ACutterWhoseCellWasTakenInPlayIsPassedOver) {
  Level level{"y g b", "g p g", "y Cr b"};
  NoNewReds(level);
  level.Settle();
  // The panel is swapped before the red is put above it, so the pump meets the red with an
  // outdated entry in its list. It must drop that entry.
  level.At(1, 0).ResetPanel(level.GM().GetPanelType<BasicPanel>(), 0, nullptr, -1);
  level.At(1, 1).ResetPiece(level.GM().GetPieceType<NormalPiece>(), 0);
  level.Settle();
  EXPECT_TRUE(level.GM().cookieCutterPump->cookieCutters.empty());
}

TEST_F(CookieCutterTest, ThreeLinePiecesInTenAreHorizontalAndTheDrawRepeatsWithTheSeed) {
  Level level{"y Cr b"};
  level.Settle();
  auto* kind = level.GM().GetPanelType<CookieCutterPanel>();
  Board& cell = level.At(1, 0);
  auto draw = [&](int seed) {
    // Seeding inside the lambda starts both runs from the same random state, so the two strings
    // must agree letter by letter, not just in their totals.
    KXCommon::KXTool::SetSeed(seed);
    std::string out;
    for (int i = 0; i < 400; ++i) {
      kind->PerformPower(*cell.Panel(), 2);
      out += cell.PD()->Is<HorizontalPiece>() ? 'h' : 'v';
    }
    return out;
  };
  const std::string first = draw(7);
  EXPECT_EQ(first, draw(7));
  // Three in ten of 400 draws is 120. The bounds leave 40 on either side, more than four standard
  // deviations (about 9 each), yet an even split near 200 would fail.
  const auto horizontals = std::count(first.begin(), first.end(), 'h');
  EXPECT_GT(horizontals, 80);
  EXPECT_LT(horizontals, 160);
}

// The X and bomb pieces' powers on a drawn level: their cells and delays, the line X and
// three-wide timings, the lollipop record, and the colour their combinations hit in.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/records.h"
#include "economy/game_record.h"
#include "match/elements/panel_kinds.h"
#include "match/pieces/piece_kinds.h"
#include "match/pieces/power_fixture.h"
#include "runtime/core/describe.h"

namespace {

using test::Level;

// Boards here are 7 x 7, with cells 0 to 6 and the middle at (3, 3).
constexpr int32_t kSide = 7;
// Times are compared within one and a half frames, 0.025 s, which is half of the shortest step
// tested, 0.05 s.
constexpr double kFrame = 1.0 / 60.0;

class XAndBomb : public test::PowerTest {};

/// The earliest destroy of a wave.
double First(const test::Wave& wave) {
  // An empty wave leaves 1e9 here, so differences taken from it miss every expected delay and the
  // test fails visibly.
  double first = 1e9;
  for (const test::Destroyed& d : wave.destroyed) first = std::min(first, d.seconds);
  return first;
}

}  // namespace

/// A plain cell's panel that takes every hit itself, instead of its piece, and remembers each
/// hit's match colour.
class ColourProbePanel : public BasicPanel {
  RT_COMPONENT(ColourProbePanel)
 public:
  ColourProbePanel() { hasNoSkin = true; }
  // This answer and the next work as a pair: the panel can be hit and the piece on it cannot, so
  // the hit's colour arrives here.
  bool IsDestroyable(BoardPanel&) override { return true; }
  bool IsDestroyablePiece(BoardPanel&) override { return false; }
  float ShowHitEffect(BoardPanel&, int32_t matchColor) override {
    colours.push_back(matchColor);
    return 0.0f;
  }
  // One entry for each hit in order of arrival, so the length also shows how often the cell was
  // hit.
  std::vector<int32_t> colours;
};
RT_DESCRIBE(ColourProbePanel, BasicPanel) {}

// Masks are drawn with the top row first, so the corner (0, 0) is the first sign of the last
// string. The fired piece's own cell is part of the mask but is left out of the delay check.
TEST_F(XAndBomb, APowerClearsItsShapeAllAtOnce) {
  struct Case {
    const char* name;
    Point at;
    const char* token;
    std::vector<std::string> destroyed;
    double delay;
  };
  const std::vector<Case> cases{
      {"an X piece in a corner clears the one diagonal into the board",
       {0, 0},
       "Xy",
       {"......x", ".....x.", "....x..", "...x...", "..x....", ".x.....", "x......"},
       0.15},
      {"an X piece in the middle clears both diagonals",
       {3, 3},
       "Xy",
       {"x.....x", ".x...x.", "..x.x..", "...x...", "..x.x..", ".x...x.", "x.....x"},
       0.15},
      {"a bomb in a corner hits the five cells of its diamond on the board",
       {0, 0},
       "By",
       {".......", ".......", ".......", ".......", "x......", "xx.....", "xxx...."},
       0.1},
      {"a bomb in the middle hits twelve cells",
       {3, 3},
       "By",
       {".......", "...x...", "..xxx..", ".xxxxx.", "..xxx..", "...x...", "......."},
       0.1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KXPool::Clear();
    Level level{"r"};
    level.Draw(test::Plain(kSide, kSide, {{c.at, c.token}}));
    const test::Wave wave = test::Fire(level, c.at);
    EXPECT_EQ(wave.Mask(kSide, kSide), c.destroyed);
    for (const test::Destroyed& d : wave.destroyed)
      if (!(d.pt == c.at)) EXPECT_NEAR(d.seconds, c.delay, 1.5 * kFrame) << d.pt.ToString();
    // The special's 10 and 10 for each plain piece.
    EXPECT_EQ(wave.points, 10 * static_cast<int64_t>(wave.destroyed.size()));
    level.Settle();
  }
}

TEST_F(XAndBomb, CombinationsHitTheirFarCellsOneStepAtATime) {
  // The line X power: diagonals all at once, row and column one cell every 0.05 s.
  {
    Level level{"r"};
    level.Draw(test::Plain(kSide, kSide, {{{2, 3}, "Hy"}, {{3, 3}, "Xp"}}));
    const test::Wave wave = test::Drag(level, {2, 3}, {3, 3});
    // Times are taken from the earliest destroy, so the delay between the drag and the first hit
    // does not matter.
    const double first = First(wave);
    EXPECT_NEAR(wave.At({6, 6}) - first, 0.0, 1.5 * kFrame);
    EXPECT_NEAR(wave.At({4, 3}) - first, 0.0, 1.5 * kFrame);
    // Three cells out from (3, 3). The first cell out goes with the start of the wave, which
    // leaves two steps of 0.05 s.
    EXPECT_NEAR(wave.At({6, 3}) - first, 0.1, 1.5 * kFrame);
    EXPECT_NEAR(wave.At({3, 0}) - first, 0.1, 1.5 * kFrame);
    level.Settle();
  }
  // The three-wide cross: the ring at once, then the cell k places out after 0.1 x (k - 1) s more.
  {
    Level level{"r"};
    level.Draw(test::Plain(kSide, kSide, {{{2, 3}, "Hy"}, {{3, 3}, "Bp"}}));
    const test::Wave wave = test::Drag(level, {2, 3}, {3, 3});
    const double first = First(wave);
    EXPECT_NEAR(wave.At({4, 4}) - first, 0.0, 1.5 * kFrame);
    EXPECT_NEAR(wave.At({5, 3}) - first, 0.1, 1.5 * kFrame);
    // The lane beside the centre row keeps the same time as the row itself: three cells out gives
    // 0.1 x (3 - 1) = 0.2 s.
    EXPECT_NEAR(wave.At({6, 2}) - first, 0.2, 1.5 * kFrame);
    EXPECT_NEAR(wave.At({4, 0}) - first, 0.2, 1.5 * kFrame);
    level.Settle();
  }
}

// Equal from and to cells mean that the bomb is fired where it stands; otherwise the first piece
// is dragged onto the second.
TEST_F(XAndBomb, ABombCountsALollipopOutsideBonusTimeOnly) {
  struct Case {
    const char* name;
    bool bonus;
    std::vector<std::pair<Point, std::string>> tokens;
    Point from, to;
    int32_t lollipops;
  };
  const std::vector<Case> cases{
      {"a bomb fired in play", false, {{{3, 3}, "By"}}, {3, 3}, {3, 3}, 1},
      {"a bomb fired in bonus time", true, {{{3, 3}, "By"}}, {3, 3}, {3, 3}, 0},
      {"a line and a bomb", false, {{{2, 3}, "Hy"}, {{3, 3}, "Bp"}}, {2, 3}, {3, 3}, 1},
      {"two bombs", false, {{{2, 3}, "By"}, {{3, 3}, "Bp"}}, {2, 3}, {3, 3}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KXPool::Clear();
    Level level{"r"};
    level.Draw(test::Plain(kSide, kSide, c.tokens));
    level.Settle();
    Data::GameDataRecord* record = Economy::GameRecord();
    ASSERT_NE(record, nullptr);
    // Read after the settle and compared as a difference, because the record may already hold a
    // count from earlier rounds.
    const int32_t before = record->BombLollipopCount;
    if (c.bonus) level.GM().SetState(QRV_GAMESTATE::BONUS);
    if (c.from == c.to) {
      test::Fire(level, c.from);
    } else {
      test::Drag(level, c.from, c.to);
    }
    EXPECT_EQ(record->BombLollipopCount - before, c.lollipops);
    // Back to normal play before settling, so that the bonus state covers the shot alone.
    if (c.bonus) level.GM().SetState(QRV_GAMESTATE::PLAY);
    level.Settle();
  }
}

// The dragged piece is yellow and the target purple, so a hit in the wrong piece's colour cannot
// go unnoticed.
TEST_F(XAndBomb, LineXAndLineBombHitInTheTargetsColour) {
  struct Case {
    const char* name;
    const char* target;
  };
  for (const Case& c : {Case{"line X", "Xp"}, Case{"line bomb", "Bp"}, Case{"two bombs", "Bp"}}) {
    SCOPED_TRACE(c.name);
    KXPool::Clear();
    Level level{"r"};
    const char* dragged = std::string(c.name) == "two bombs" ? "By" : "Hy";
    level.Draw(test::Plain(kSide, kSide, {{{2, 3}, dragged}, {{3, 3}, c.target}}));
    level.Settle();
    // Added to the engine's own object, which the level destroys at its end, so the probe has to
    // be read while the level exists.
    auto* probe = level.GM().Obj().Add<ColourProbePanel>();
    // In the target's row, within every one of these shapes.
    level.At(5, 3).ResetPanel(probe, 0, nullptr, -1);
    test::Drag(level, {2, 3}, {3, 3});
    constexpr int32_t kPurple = 4;
    // Compares the whole list: exactly one hit, in the target's colour.
    EXPECT_EQ(probe->colours, std::vector<int32_t>{kPurple});
    level.Settle();
  }
}

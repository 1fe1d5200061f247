// Every ordered pair of specials swapped into each other on one drawn board: the cells the
// combination destroys, its own points and the special-piece uses it counts. The dragged special
// stands left of the target, at the middle of a 7 x 7 board of plain pieces; the target cell is
// (3, 3).
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "match/engine/goal_enums.h"
#include "match/engine/mission.h"
#include "match/pieces/piece_kinds.h"
#include "match/pieces/power_fixture.h"

namespace {

using test::Level;
using Goals = std::map<SJ_COMBINE_TYPE, int32_t>;

constexpr int32_t kSide = 7;
constexpr Point kFrom{2, 3};
constexpr Point kTo{3, 3};
constexpr int32_t kPlainPoints = 10;

struct PairRow {
  const char* dragged;                 ///< token of the dragged special, at (2, 3)
  const char* target;                  ///< token of the target, at (3, 3)
  std::vector<std::string> destroyed;  ///< "x" where a piece is destroyed, top row first
  int32_t points;  ///< the combination's own points, beside 10 for each plain piece destroyed
  Goals goals;
  /// Cells given an under layer and made the level's goal, so that a 2 x 2 flight's target is known.
  std::vector<Point> goalCells = {};
  /// The wave is watched this long at least: a sweep's first hits come after the swapped cells rest.
  float watchFor = 0.0f;
};

// The shapes of what the combinations clear, on the 7 x 7 board with the target at (3, 3); the
// two swapped cells are emptied without a destroy.
const std::vector<std::string> kRowAndColumn{"...x...",  //
                                             "...x...",  //
                                             "...x...",  //
                                             "xx..xxx",  //
                                             "...x...",  //
                                             "...x...",  //
                                             "...x..."};
const std::vector<std::string> kLineX{"x..x..x",  //
                                      ".x.x.x.",  //
                                      "..xxx..",  //
                                      "xx..xxx",  //
                                      "..xxx..",  //
                                      ".x.x.x.",  //
                                      "x..x..x"};
const std::vector<std::string> kThreeWide{"..xxx..",  //
                                          "..xxx..",  //
                                          "xxxxxxx",  //
                                          "xx..xxx",  //
                                          "xxxxxxx",  //
                                          "..xxx..",  //
                                          "..xxx.."};
const std::vector<std::string> kDiamond3{"...x...",  //
                                         "..xxx..",  //
                                         ".xxxxx.",  //
                                         "xx..xxx",  //
                                         ".xxxxx.",  //
                                         "..xxx..",  //
                                         "...x..."};

const std::vector<std::string> kNothing(kSide, std::string(kSide, '.'));
const std::vector<std::string> kAllButTheTwo{"xxxxxxx",  //
                                             "xxxxxxx",  //
                                             "xxxxxxx",  //
                                             "xx..xxx",  //
                                             "xxxxxxx",  //
                                             "xxxxxxx",  //
                                             "xxxxxxx"};

constexpr int32_t kTwoSpecials = 20;

using T = SJ_COMBINE_TYPE;

// The 2 x 2 pairs: the two swapped cells, and what the flight hits around its target.
std::vector<std::string> TwotwoMask(const std::vector<Point>& hit) {
  std::vector<std::string> rows(kSide, std::string(kSide, '.'));
  for (Point pt : std::vector<Point>{kFrom, kTo})
    rows[static_cast<size_t>(kSide - 1 - pt.Y)][static_cast<size_t>(pt.X)] = 'x';
  for (Point pt : hit) rows[static_cast<size_t>(kSide - 1 - pt.Y)][static_cast<size_t>(pt.X)] = 'x';
  return rows;
}
std::vector<Point> RowOf(Point c) {
  std::vector<Point> cells;
  for (int32_t x = 0; x < kSide; ++x) cells.push_back({x, c.Y});
  return cells;
}
std::vector<Point> ColumnOf(Point c) {
  std::vector<Point> cells;
  for (int32_t y = 0; y < kSide; ++y) cells.push_back({c.X, y});
  return cells;
}
std::vector<Point> DiagonalsOf(Point c) {
  std::vector<Point> cells{c};
  for (int32_t d = 1; d < kSide; ++d)
    for (auto [dx, dy] : {std::pair{1, 1}, {-1, 1}, {-1, -1}, {1, -1}}) {
      const Point p{c.X + dx * d, c.Y + dy * d};
      if (p.X >= 0 && p.X < kSide && p.Y >= 0 && p.Y < kSide) cells.push_back(p);
    }
  return cells;
}
/// Within two steps of `c`, without `c`: the carried bomb spares its target.
std::vector<Point> RhombusAround(Point c) {
  std::vector<Point> cells;
  for (int32_t y = 0; y < kSide; ++y)
    for (int32_t x = 0; x < kSide; ++x)
      if (std::abs(x - c.X) + std::abs(y - c.Y) <= 2 && (x != c.X || y != c.Y)) cells.push_back({x, y});
  return cells;
}
/// The 2 x 2 piece's and its partner's own points.
constexpr int32_t kTwotwoPair = 20;
constexpr int32_t kTwoTwotwos = 20;
/// An under layer's points (the engine's `backlayersScore`).
constexpr int32_t kUnderLayer = 1060;
/// Past the 0.77 s from a rainbow's colour sweep to its hits.
constexpr float kPastTheSweep = 1.0f;
/// A line cake's own points.
constexpr int32_t kLineCakePoints = 100;

std::vector<PairRow> Rows() {
  std::vector<PairRow> rows{
      {"Hy", "Hp", kRowAndColumn, kTwoSpecials, {{T::LINE, 2}, {T::LINES, 1}}},
      {"Hy", "Vp", kRowAndColumn, kTwoSpecials, {{T::LINE, 2}, {T::LINES, 1}}},
      {"Vy", "Hp", kRowAndColumn, kTwoSpecials, {{T::LINE, 2}, {T::LINES, 1}}},
      {"Vy", "Vp", kRowAndColumn, kTwoSpecials, {{T::LINE, 2}, {T::LINES, 1}}},
      {"Hy", "Xp", kLineX, kTwoSpecials, {{T::X, 1}, {T::LINE, 1}, {T::LINE_X, 1}}},
      {"Xy", "Hp", kLineX, kTwoSpecials, {{T::X, 1}, {T::LINE, 1}, {T::LINE_X, 1}}},
      {"Vy", "Xp", kLineX, kTwoSpecials, {{T::X, 1}, {T::LINE, 1}, {T::LINE_X, 1}}},
      {"Xy", "Vp", kLineX, kTwoSpecials, {{T::X, 1}, {T::LINE, 1}, {T::LINE_X, 1}}},
      {"Xy", "Xp", kLineX, kTwoSpecials, {{T::X, 2}, {T::XX, 1}}},
      {"By", "Xp", kLineX, kTwoSpecials, {{T::X, 1}, {T::BOMB, 1}, {T::BOMB_X, 1}}},
      {"Xy", "Bp", kLineX, kTwoSpecials, {{T::X, 1}, {T::BOMB, 1}, {T::BOMB_X, 1}}},
      {"Hy", "Bp", kThreeWide, kTwoSpecials, {{T::BOMB, 1}, {T::LINE, 1}, {T::LINE_BOMB, 1}}},
      {"By", "Hp", kThreeWide, kTwoSpecials, {{T::BOMB, 1}, {T::LINE, 1}, {T::LINE_BOMB, 1}}},
      {"Vy", "Bp", kThreeWide, kTwoSpecials, {{T::BOMB, 1}, {T::LINE, 1}, {T::LINE_BOMB, 1}}},
      {"By", "Vp", kThreeWide, kTwoSpecials, {{T::BOMB, 1}, {T::LINE, 1}, {T::LINE_BOMB, 1}}},
      {"By", "Bp", kDiamond3, kTwoSpecials, {{T::BOMB, 2}, {T::BOMBS, 1}}},
  };
  // A 2 x 2 piece and its partner are both hit, and the flight carries the partner's power to the
  // goal cell (5, 5); two 2 x 2 pieces make three plain flights, one to each goal cell.
  const Point goal{5, 5};
  const std::vector<Point> goals{{5, 5}, {1, 5}, {5, 1}};
  struct Carried {
    const char* special;  ///< dragged onto the 2 x 2 piece
    const char* partner;  ///< the same kind, as the target of the dragged 2 x 2 piece
    std::vector<std::string> mask;
    int32_t points;
  };
  // The goal cell's under layer earns its points when the power hits it; the bomb spares it.
  const std::vector<Carried> carried{
      {"Hy", "Hp", TwotwoMask(RowOf(goal)), kTwotwoPair + kUnderLayer},
      {"Vy", "Vp", TwotwoMask(ColumnOf(goal)), kTwotwoPair + kUnderLayer},
      {"Xy", "Xp", TwotwoMask(DiagonalsOf(goal)), kTwotwoPair + kUnderLayer},
      {"By", "Bp", TwotwoMask(RhombusAround(goal)), kTwotwoPair},
  };
  for (const Carried& c : carried) {
    rows.push_back({c.special, "Tp", c.mask, c.points, {}, {goal}});
    rows.push_back({"Ty", c.partner, c.mask, c.points, {}, {goal}});
  }
  rows.push_back({"Ty", "Tp", TwotwoMask(goals), kTwoTwotwos + 3 * kUnderLayer, {}, goals});
  // The rainbow with a line, X, bomb or 2 x 2 partner, whichever is dragged: the board holds no
  // plain yellow piece, so the partner alone is left to set off, and the chain does so once the turn
  // is back at rest, after the wave (the rainbow's own tests watch the chain). The wave sees the
  // uses counted and nothing destroyed.
  const std::vector<std::pair<const char*, Goals>> rainbowPartners{
      {"Hy", {{T::LINE, 1}, {T::RAINBOW, 1}, {T::LINE_RAINBOW, 1}}},
      {"Vy", {{T::LINE, 1}, {T::RAINBOW, 1}, {T::LINE_RAINBOW, 1}}},
      {"Xy", {{T::X, 1}, {T::RAINBOW, 1}, {T::RAINBOW_X, 1}}},
      {"By", {{T::BOMB, 1}, {T::RAINBOW, 1}, {T::BOMB_RAINBOW, 1}}},
      {"Ty", {}},
  };
  for (const auto& [special, counted] : rainbowPartners) {
    rows.push_back({"R", special, kNothing, 0, counted});
    rows.push_back({special, "R", kNothing, 0, counted});
  }
  // Two rainbows clear every cell of the board, ring by ring; the partner rainbow earns its 10.
  rows.push_back({"R", "R", kAllButTheTwo, 10, {{T::RAINBOW, 2}, {T::RAINBOWS, 1}}});
  // Neither the rainbow bomb nor the rainbow X is matchable: the swap makes nothing and slides back.
  rows.push_back({"R", "RB", kNothing, 0, {}});
  rows.push_back({"R", "RX", kNothing, 0, {}});
  rows.push_back({"RB", "R", kNothing, 0, {}});
  rows.push_back({"RX", "R", kNothing, 0, {}});
  // A line cake is a plain coloured piece to the rainbow, which clears its colour (yellow: the cake
  // alone) and so sets it off: it fires right, from its own cell, which the dragged cake never
  // left. The rainbow's 10 and the cake's 100 beside the plain pieces.
  rows.push_back({"R",
                  "Ly3",
                  {".......", ".......", ".......", "...xxxx", ".......", ".......", "......."},
                  10 + kLineCakePoints,
                  {{T::RAINBOW, 1}},
                  {},
                  kPastTheSweep});
  rows.push_back({"Ly3",
                  "R",
                  {".......", ".......", ".......", "..x.xxx", ".......", ".......", "......."},
                  10 + kLineCakePoints,
                  {{T::RAINBOW, 1}},
                  {},
                  kPastTheSweep});
  return rows;
}

/// Names the row in test output by its two tokens.
void PrintTo(const PairRow& row, std::ostream* out) { *out << row.dragged << " onto " << row.target; }

class SpecialPairs : public test::PowerTest, public ::testing::WithParamInterface<PairRow> {};

}  // namespace

TEST_P(SpecialPairs, ClearTheirCellsScoreAndCountTheirGoals) {
  const PairRow& row = GetParam();
  Level level{"r"};
  std::vector<std::pair<Point, std::string>> tokens{{kFrom, row.dragged}, {kTo, row.target}};
  for (Point pt : row.goalCells) tokens.push_back({pt, std::string(1, "rgb"[(pt.X + 2 * pt.Y) % 3]) + "+"});
  level.Draw(test::Plain(kSide, kSide, tokens));
  test::CountSpecialGoals(level);
  level.Start();
  if (!row.goalCells.empty()) Mission::missionInfoList = {MissionInfo(MISSION_TYPE::UNDER_LAYER, false)};
  const test::Wave wave = test::Drag(level, kFrom, kTo, row.watchFor);
  Mission::missionInfoList.clear();
  EXPECT_EQ(wave.Mask(kSide, kSide), row.destroyed);
  int32_t plain = 0;
  for (const test::Destroyed& d : wave.destroyed) plain += d.kind == "NormalPiece" ? 1 : 0;
  EXPECT_EQ(wave.points, row.points + kPlainPoints * plain);
  for (size_t i = 0; i < wave.goals.size(); ++i) {
    const auto type = static_cast<SJ_COMBINE_TYPE>(i);
    const auto expected = row.goals.find(type);
    EXPECT_EQ(wave.goals[i], expected == row.goals.end() ? 0 : expected->second) << Name(type);
  }
  level.Settle();
}

INSTANTIATE_TEST_SUITE_P(EveryOrderedPair, SpecialPairs, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<PairRow>& info) {
                           std::string name = std::to_string(info.index) + "_" + info.param.dragged +
                                              "_onto_" + info.param.target;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

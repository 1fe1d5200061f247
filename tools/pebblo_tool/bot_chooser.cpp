#include "bot_chooser.h"

#include <algorithm>
#include <set>
#include <string_view>

#include "bot_specials.h"

namespace tool::bot {
namespace {

constexpr int32_t kMinLine = 3;
// What each part of a move is worth to the goals bot. A wanted colour or a goal cell outweighs
// anything else, a special pair outweighs a plain line, and a longer line makes a special.
constexpr int32_t kMatchedPiece = 1;
constexpr int32_t kWantedColor = 6;
constexpr int32_t kUnderLayer = 5;
constexpr int32_t kGoalTarget = 5;
constexpr int32_t kGoalBeside = 3;
constexpr int32_t kLineOfFour = 8;
constexpr int32_t kLineOfFive = 16;
constexpr int32_t kSpecialPair = 25;
constexpr int32_t kSpecialWithPlain = 10;
// While the goal counts specials: each one the move sets off, and one it makes.
constexpr int32_t kWantedSpecial = 12;
// The special-swap share is drawn in thousandths.
constexpr uint64_t kShareSteps = 1000;

Point Step(Point p, Point d) { return {p.X + d.X, p.Y + d.Y}; }

// A 64-bit round of SplitMix.
uint64_t Mix(uint64_t& state) {
  uint64_t z = (state += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

/// The colour a cell shows for matching after the swap, or -1 when it takes no part in lines.
int32_t ColorAfter(const Position& p, const Move& m, Point at) {
  Point source = at == m.from ? m.to : at == m.to ? m.from : at;
  const Cell& c = p.At(source);
  return c.matchable && !c.piece.empty() ? c.color : -1;
}

int32_t Run(const Position& p, const Move& m, Point at, Point step, int32_t color) {
  int32_t n = 0;
  for (Point q = Step(at, step); Position::Inside(q) && ColorAfter(p, m, q) == color; q = Step(q, step)) ++n;
  return n;
}

/// The cells of lines of three or more and of squares through `at`, after the swap.
void AddMatchesThrough(const Position& p, const Move& m, Point at, std::set<std::pair<int32_t, int32_t>>& out,
                       int32_t& longest, bool* crossed = nullptr) {
  const int32_t color = ColorAfter(p, m, at);
  if (color < 0) return;
  const Point axes[2][2] = {{{1, 0}, {-1, 0}}, {{0, 1}, {0, -1}}};
  bool any = false;
  int32_t lines = 0;
  for (const auto& axis : axes) {
    int32_t a = Run(p, m, at, axis[0], color), b = Run(p, m, at, axis[1], color);
    if (a + b + 1 < kMinLine) continue;
    any = true;
    ++lines;
    longest = std::max(longest, a + b + 1);
    for (int32_t i = -b; i <= a; ++i) out.insert({at.X + axis[0].X * i, at.Y + axis[0].Y * i});
  }
  for (int dx : {-1, 1})
    for (int dy : {-1, 1}) {
      Point corner[3] = {{at.X + dx, at.Y}, {at.X, at.Y + dy}, {at.X + dx, at.Y + dy}};
      bool square = std::all_of(std::begin(corner), std::end(corner),
                                [&](Point q) { return Position::Inside(q) && ColorAfter(p, m, q) == color; });
      if (!square) continue;
      any = true;
      for (Point q : corner) out.insert({q.X, q.Y});
    }
  if (any) out.insert({at.X, at.Y});
  // A line across each axis through one cell, an L or a T, makes a bomb.
  if (crossed && lines == 2) *crossed = true;
}

/// The cells a line, bomb or X piece standing at `at` clears when it fires, by the kind's class
/// name; none for the other kinds, whose reach the bot does not guess.
void AddReach(std::string_view kind, Point at, std::set<std::pair<int32_t, int32_t>>& out) {
  auto add = [&](Point q) {
    if (Position::Inside(q)) out.insert({q.X, q.Y});
  };
  if (kind == "HorizontalPiece") {
    for (int32_t x = 0; x < Position::kSize; ++x) add({x, at.Y});
  } else if (kind == "VerticalPiece") {
    for (int32_t y = 0; y < Position::kSize; ++y) add({at.X, y});
  } else if (kind == "BombPiece") {
    for (int32_t dx = -1; dx <= 1; ++dx)
      for (int32_t dy = -1; dy <= 1; ++dy) add({at.X + dx, at.Y + dy});
  } else if (kind == "XPiece") {
    for (int32_t d = -Position::kSize; d <= Position::kSize; ++d) {
      add({at.X + d, at.Y + d});
      add({at.X + d, at.Y - d});
    }
  }
}

}  // namespace

uint64_t BotRandom::Next() { return Mix(state_); }

std::vector<Point> CellsMatchedBy(const Position& position, const Move& move) {
  std::set<std::pair<int32_t, int32_t>> cells;
  int32_t longest = 0;
  AddMatchesThrough(position, move, move.from, cells, longest);
  AddMatchesThrough(position, move, move.to, cells, longest);
  std::vector<Point> out;
  for (auto [x, y] : cells) out.push_back({x, y});
  return out;
}

int32_t ScoreMove(const Position& position, const Move& move, const Goals& goals) {
  const Cell& a = position.At(move.from);
  const Cell& b = position.At(move.to);
  int32_t score = 0;
  if (a.special > 0 && b.special > 0) score += kSpecialPair + a.special + b.special;

  std::set<std::pair<int32_t, int32_t>> cells;
  int32_t longest = 0;
  bool crossed = false;
  AddMatchesThrough(position, move, move.from, cells, longest, &crossed);
  AddMatchesThrough(position, move, move.to, cells, longest, &crossed);
  if (longest >= 5)
    score += kLineOfFive;
  else if (longest == 4)
    score += kLineOfFour;

  if (goals.specials) {
    if (longest >= 4 || crossed) score += kWantedSpecial;
    if (a.special > 0 && b.special > 0) score += 2 * kWantedSpecial;
    if (cells.empty() && (a.special > 0) != (b.special > 0)) score += kWantedSpecial;
    for (auto [x, y] : cells) {
      const Point at{x, y};
      if (position.At(at == move.from ? move.to : at == move.to ? move.from : at).special > 0)
        score += kWantedSpecial;
    }
  }

  std::set<std::pair<int32_t, int32_t>> beside;
  for (auto [x, y] : cells) {
    const Cell& c = position.At({x, y});
    const int32_t color = ColorAfter(position, move, {x, y});
    score += kMatchedPiece;
    if (color >= 0 && color < static_cast<int32_t>(goals.colorsLeft.size()) && goals.colorsLeft[color] > 0)
      score += kWantedColor;
    if (goals.underLayers && c.shaded >= 0) score += kUnderLayer;
    if (goals.targets && c.goalTarget) score += kGoalTarget;
    for (Point step : {Point{1, 0}, Point{-1, 0}, Point{0, 1}, Point{0, -1}}) {
      Point q = Step({x, y}, step);
      if (Position::Inside(q) && !cells.count({q.X, q.Y})) beside.insert({q.X, q.Y});
    }
  }
  if (goals.targets)
    for (auto [x, y] : beside)
      if (position.At({x, y}).goalTarget) score += kGoalBeside;
  // The specials the move sets off (matched, or swapped onto each other) clear more than their line:
  // under layers and goal cells in their reach count as well.
  if (goals.underLayers || goals.targets) {
    std::set<std::pair<int32_t, int32_t>> reach;
    for (auto [x, y] : cells) {
      Point at{x, y};
      const Cell& source = position.At(at == move.from ? move.to : at == move.to ? move.from : at);
      AddReach(source.piece, at, reach);
    }
    if (a.special > 0 && b.special > 0) {
      AddReach(a.piece, move.to, reach);
      AddReach(b.piece, move.to, reach);
    }
    for (auto [x, y] : reach) {
      if (cells.count({x, y})) continue;
      const Cell& c = position.At({x, y});
      if (goals.underLayers && c.shaded >= 0) score += kUnderLayer;
      if (goals.targets && c.goalTarget) score += kGoalTarget;
    }
  }
  // A special that matches nothing in our copy sets off its combination with the plain piece (a
  // rainbow takes every piece of that colour): worth more than a plain line.
  if (cells.empty() && (a.special > 0) != (b.special > 0)) score += kSpecialWithPlain + a.special + b.special;
  return score;
}

std::optional<Move> ChooseMove(const Position& position, const std::vector<Move>& legal, const Goals& goals,
                               playtest::Bot bot, BotRandom& random, double specialSwapShare) {
  if (legal.empty()) return std::nullopt;
  if (bot == playtest::Bot::Random) return legal[random.Below(legal.size())];
  std::vector<size_t> among;
  if (specialSwapShare > 0 &&
      static_cast<double>(random.Below(kShareSteps)) < specialSwapShare * kShareSteps) {
    auto special = [&](Point p) { return !SpecialName(position.At(p).piece).empty(); };
    auto swapped = [&](Point p) { return IsSwappedSpecial(position.At(p).piece); };
    for (size_t i = 0; i < legal.size(); ++i)
      if (swapped(legal[i].from) && swapped(legal[i].to)) among.push_back(i);
    if (among.empty())
      for (size_t i = 0; i < legal.size(); ++i)
        if (special(legal[i].from) || special(legal[i].to)) among.push_back(i);
  }
  if (among.empty())
    for (size_t i = 0; i < legal.size(); ++i) among.push_back(i);
  std::vector<size_t> best;
  int32_t bestScore = -1;
  for (size_t i : among) {
    int32_t s = ScoreMove(position, legal[i], goals);
    if (s > bestScore) {
      bestScore = s;
      best.clear();
    }
    if (s == bestScore) best.push_back(i);
  }
  return legal[best[random.Below(best.size())]];
}

}  // namespace tool::bot

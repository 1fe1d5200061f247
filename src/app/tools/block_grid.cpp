/*
 * Turns cell positions into a byte grid, groups the set cells into labelled regions and walks the
 * border of one region. Labelling and tracing are separate steps that share only the label grid:
 * ConnectedComponentLabeling fills it, and CreateEdgePointsForLabel reads it back for one label at
 * a time. The trace computes a window case at each corner with MarchingSquareVal and lets NextStep
 * choose the direction, until it is back at its starting corner.
 */
#include "app/tools/block_grid.h"

#include <map>

#include "runtime/core/log.h"

namespace KXCommon {

namespace KXTool {

namespace {

// Window corners and their case bits.
constexpr int kBitLowerLeft = 1;
constexpr int kBitLowerRight = 2;
constexpr int kBitUpperRight = 4;
constexpr int kBitUpperLeft = 8;
constexpr int kCaseEmpty = 0;
constexpr int kCaseFull = 15;

enum class Step : uint8_t { None, Left, Down, Right, Up };

void AddLabel(std::set<uint8_t>& out, const ByteGrid& labels, int x, int y) {
  if (uint8_t v = labels.At(x, y); v != 0) out.insert(v);
}

// Each step keeps the labelled cells on the left of the direction of travel. Cases 5 and 10 are
// the two diagonals, where the case alone is ambiguous and the previous step decides. Arriving Up
// in case 5 has the lower-left cell on the left; turning Right then puts the upper-right cell
// there, so cells touching at a corner share one outline.
Step NextStep(int value, Step previous) {
  switch (value) {
    case 1:
    case 3:
    case 7:
      return Step::Left;
    case 2:
    case 6:
    case 14:
      return Step::Down;
    case 4:
    case 12:
    case 13:
      return Step::Right;
    case 8:
    case 9:
    case 11:
      return Step::Up;
    case 5:
      return previous == Step::Up ? Step::Right : Step::Left;
    case 10:
      return previous == Step::Left ? Step::Up : Step::Down;
    default:
      return Step::None;
  }
}

}  // namespace

uint8_t Grid(const ByteGrid& grid, Point p) { return grid.At(p.X, p.Y); }
uint8_t Grid(const ByteGrid& grid, int x, int y) { return grid.At(x, y); }

ByteGrid CreateBitMapFromBlocks(const std::vector<Point>& blks, uint8_t posVal, uint8_t negVal, int xmax,
                                int ymax) {
  ByteGrid grid(xmax, ymax);
  // The constructor zeroes the cells, so this fill matters when negVal is not 0, as in an inverted
  // map.
  for (auto& c : grid.cells) c = negVal;
  for (const Point& b : blks) grid.Set(b.X, b.Y, posVal);
  return grid;
}

std::set<uint8_t> Get5Neighbors(const ByteGrid& labels, Point cur) {
  std::set<uint8_t> out;
  AddLabel(out, labels, cur.X - 1, cur.Y);
  AddLabel(out, labels, cur.X - 1, cur.Y + 1);
  AddLabel(out, labels, cur.X, cur.Y + 1);
  AddLabel(out, labels, cur.X + 1, cur.Y + 1);
  return out;
}

std::set<uint8_t> Get3Neighbors(const ByteGrid& labels, Point cur) {
  std::set<uint8_t> out;
  AddLabel(out, labels, cur.X - 1, cur.Y);
  AddLabel(out, labels, cur.X, cur.Y + 1);
  return out;
}

int ConnectedComponentLabeling(const ByteGrid& data, ByteGrid& labels, int xmax, int ymax, bool use8Way) {
  std::map<uint8_t, std::set<uint8_t>> sets;
  std::vector<uint8_t> created;
  uint8_t next = 1;
  // Rows must run from the top and x from the left, because the neighbour functions look only at
  // the left cell and the row above.
  for (int y = ymax - 1; y >= 0; --y) {
    for (int x = 0; x < xmax; ++x) {
      if (data.At(x, y) == 0) continue;
      std::set<uint8_t> near = use8Way ? Get5Neighbors(labels, {x, y}) : Get3Neighbors(labels, {x, y});
      if (near.empty()) {
        labels.Set(x, y, next);
        sets[next] = {next};
        created.push_back(next);
        next = static_cast<uint8_t>(next + 1);
      } else {
        // The set is ordered, so the cell takes the smallest neighbouring label. If labels 1 and 2
        // meet here, the cell gets 1 and both sets become {1, 2}; the last pass then rewrites each
        // 2 as 1, the smallest member of its set.
        labels.Set(x, y, *near.begin());
        for (uint8_t l : near) sets[l].insert(near.begin(), near.end());
      }
    }
  }
  // One pass of propagation only: equivalences that need two hops can stay apart.
  for (uint8_t v : created) {
    const std::set<uint8_t> members = sets[v];
    for (uint8_t w : members)
      if (w != v) sets[w].insert(members.begin(), members.end());
  }
  int highest = 0;
  for (int y = 0; y < ymax; ++y) {
    for (int x = 0; x < xmax; ++x) {
      uint8_t l = labels.At(x, y);
      if (l == 0) continue;
      auto it = sets.find(l);
      uint8_t merged = it != sets.end() && !it->second.empty() ? *it->second.begin() : l;
      labels.Set(x, y, merged);
      if (merged > highest) highest = merged;
    }
  }
  return highest;
}

Point FindFirstOccurance(const ByteGrid& grid, uint8_t val) {
  for (int y = 0; y < grid.ymax; ++y)
    for (int x = 0; x < grid.xmax; ++x)
      if (grid.At(x, y) == val) return {x, y};
  return {-1, -1};
}

int MarchingSquareVal(const ByteGrid& data, int x, int y, uint8_t v) {
  int value = 0;
  // Inside is tested as well because At answers 0 outside the grid, which would count as a match
  // when v is 0.
  if (data.Inside(x, y) && data.At(x, y) == v) value += kBitLowerLeft;
  if (data.Inside(x + 1, y) && data.At(x + 1, y) == v) value += kBitLowerRight;
  if (data.Inside(x + 1, y + 1) && data.At(x + 1, y + 1) == v) value += kBitUpperRight;
  if (data.Inside(x, y + 1) && data.At(x, y + 1) == v) value += kBitUpperLeft;
  return value;
}

std::optional<std::vector<Point>> CreateEdgePointsForLabel(const ByteGrid& labels, int labelIndex) {
  auto label = static_cast<uint8_t>(labelIndex);
  Point s = FindFirstOccurance(labels, label);
  if (s.X < 0) return std::nullopt;
  // The scan found the lowest row and its leftmost labelled cell, so in the window down and left
  // of it only the upper-right cell matches. That is case 4, which sends the first step Right.
  const Point p0{s.X - 1, s.Y - 1};
  int initial = MarchingSquareVal(labels, p0.X, p0.Y, label);
  if (initial == kCaseEmpty || initial == kCaseFull) {
    rt::log::Error("CreateBoundMeshFromBlocks initialVal({}) is out of range {}", initial, p0.ToString());
    return std::nullopt;
  }
  std::vector<Point> path{p0};
  Point p = p0;
  Step previous = Step::None;
  // A single labelled cell at (0, 0) starts at (-1, -1) and meets cases 4, 8, 1 and 2: Right to
  // (0, -1), Up to (0, 0), Left to (-1, 0), Down to (-1, -1). The path then holds five points, the
  // first repeated.
  do {
    int value = MarchingSquareVal(labels, p.X, p.Y, label);
    Step step = NextStep(value, previous);
    if (step == Step::None) {
      rt::log::Error("CreateBoundMeshFromBlocks MarchingSquareVal for {} is {}", p.ToString(), value);
      return std::nullopt;
    }
    switch (step) {
      case Step::Left:
        --p.X;
        break;
      case Step::Down:
        --p.Y;
        break;
      case Step::Right:
        ++p.X;
        break;
      case Step::Up:
        ++p.Y;
        break;
      case Step::None:
        break;
    }
    path.push_back(p);
    previous = step;
  } while (!(p == p0));
  return path;
}

void Print(const ByteGrid& grid) {
  std::string text;
  for (int y = grid.ymax - 1; y >= 0; --y) {
    // to_string receives the byte as an integer, so the label's digits are written and not a
    // character.
    for (int x = 0; x < grid.xmax; ++x) text += std::to_string(grid.At(x, y));
    if (y > 0) text += '\n';
  }
  rt::log::Info("{}", text);
}

}  // namespace KXTool
}  // namespace KXCommon

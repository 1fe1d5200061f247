/*
 * Builds each level in a fixed chain: `WriteBoards` calls `MakeBoard`, which draws a plain level,
 * picks two placers with `PairOf` and runs them one after the other on a single `Sketch`. The
 * sketch methods let the placers find cells, mark them taken and claim goals, so the second placer
 * works around the first. The finished level is then checked, and only a board without problems is
 * written. The order and number of random draws are part of the result: one draw more or less
 * changes what follows on that board.
 */
#include "mixed_boards.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>

#include "data/kinds.h"
#include "data/level_check.h"
#include "data/level_json.h"
#include "mixed_sketch.h"

namespace tool::mixed {

// The state moves on by a fixed step, wrapping modulo 2^64, and the mixing works on a copy, so the
// nth number depends only on the starting state and n.
uint64_t Rng::Next() {
  // splitmix64
  uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

// An `n` below 1 answers 0 without drawing, so the sequence does not move on.
int Rng::Below(int n) { return n < 1 ? 0 : static_cast<int>(Next() % static_cast<uint64_t>(n)); }

// Only picks a cell: the caller must `Take` it, or a later call may answer the same one. Both row
// bounds are included, and -1 means that no cell fits.
int Sketch::FreeCell(int lo, int hi, const std::function<bool(int)>& fits) {
  std::vector<int> cells;
  for (int row = lo; row <= hi; ++row)
    for (int x = 0; x < Data::kBoardSize; ++x)
      if (Anchor(Entry(x, row)) && (!fits || fits(Entry(x, row)))) cells.push_back(Entry(x, row));
  return cells.empty() ? -1 : cells[static_cast<size_t>(rng.Below(static_cast<int>(cells.size())))];
}

// Takes each cell before `put` runs, so no cell comes twice. The answer is less than `n` when the
// rows fill up: asked for 5 with 3 cells left, it places 3.
int Sketch::Scatter(int n, int lo, int hi, const std::function<void(int)>& put) {
  int placed = 0;
  for (; placed < n; ++placed) {
    const int i = FreeCell(lo, hi);
    if (i < 0) break;
    Take(i);
    put(i);
  }
  return placed;
}

// `lo` and `hi` bound the top row of the block, which may reach below `hi` but not off the board.
// The caller takes the cells.
int Sketch::FreeBlock(int w, int h, int lo, int hi) {
  std::vector<int> corners;
  for (int row = lo; row <= hi && row + h <= kRows; ++row)
    for (int x = 0; x + w <= Data::kBoardSize; ++x) {
      bool free = true;
      for (int dy = 0; dy < h && free; ++dy)
        for (int dx = 0; dx < w && free; ++dx) free = Anchor(Entry(x + dx, row + dy));
      if (free) corners.push_back(Entry(x, row));
    }
  return corners.empty() ? -1 : corners[static_cast<size_t>(rng.Below(static_cast<int>(corners.size())))];
}

// Once the room is used up it answers before drawing. True has already counted the goal, so a
// caller that then sets none must give it back.
bool Sketch::TakeGoal(int percent) {
  if (goals >= kGoalRoom || !rng.Chance(percent)) return false;
  ++goals;
  return true;
}

// A list is made at full size on first use, so the untouched cells read 0.
void Sketch::Set(Data::field::Ints& list, int i, int v) {
  if (!list) list = std::vector<std::int32_t>(Data::kCellCount, 0);
  (*list)[static_cast<size_t>(i)] = v;
}

void Sketch::SetText(Data::field::Strings& list, int i, std::string text) {
  if (!list) list = std::vector<std::string>(Data::kCellCount);
  (*list)[static_cast<size_t>(i)] = std::move(text);
}

namespace {

constexpr int kMoves = 30;
constexpr int kPlayedColours = 5;

/// A plain 9 x 9 level: every cell a basic cell with a random piece, five colours, a colour goal.
Data::LevelParams PlainLevel(Rng& rng) {
  Data::LevelParams l;
  l.panels = std::vector<std::int32_t>(Data::kCellCount, 0);
  l.pieces = std::vector<std::int32_t>(Data::kCellCount, 0);
  l.colors = std::vector<std::int32_t>(Data::kCellCount, 0);
  l.strengths = std::vector<std::int32_t>(Data::kCellCount, -1);
  // -1 marks a cell without shade; placers write 0 to shade it.
  l.backlayers = std::vector<std::int32_t>(Data::kCellCount, -1);
  l.panelInfos = std::vector<std::string>(Data::kCellCount);
  l.isMaxMovesGame = true;
  l.allowedMoves = kMoves;
  l.scoreToReach = std::vector<std::int32_t>{1000, 2500, 4000};
  std::vector<std::int32_t> weights(kColorCount, 0);
  // Colours past the played ones keep weight 0, and the goal colour below is drawn from the played
  // ones, so it can come up.
  for (int c = 0; c < kPlayedColours; ++c) weights[static_cast<size_t>(c)] = 20;
  l.easyProbability = l.normalProbability = l.hardProbability = weights;
  l.isClearNormalBlockGame = true;
  l.numToGet = std::vector<std::int32_t>(kColorCount, 0);
  (*l.numToGet)[static_cast<size_t>(rng.Below(kPlayedColours))] = rng.Between(8, 20);
  return l;
}

// Walks the pairs row by row: element `a` leads n - 1 - a of them. With n = 4 and k = 4, p = 4
// skips the 3 pairs of element 0, leaving p = 1, which gives {1, 3}.
std::pair<int, int> PairOf(int k) {
  const int n = static_cast<int>(Placers().size());
  if (n < 2) return {0, 0};
  int p = k % PairCount();
  for (int a = 0; a < n; ++a) {
    if (p < n - 1 - a) return {a, a + 1 + p};
    p -= n - 1 - a;
  }
  return {0, 1};
}

}  // namespace

const std::vector<std::string>& ElementNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const Element& e : Placers()) out.emplace_back(e.name);
    return out;
  }();
  return names;
}

int PairCount() {
  const int n = static_cast<int>(Placers().size());
  // 28 elements make 28 * 27 / 2 = 378 pairs, so board 378 mixes the same pair as board 0 with
  // other draws.
  return std::max(1, n * (n - 1) / 2);
}

Board MakeBoard(uint64_t seed, int k) {
  // Each board has its own generator, so board k comes out the same whether or not the boards
  // before it were made.
  Rng rng(seed * 0x100000001b3ULL + static_cast<uint64_t>(k) * 0x9e3779b97f4a7c15ULL + 1);
  Board board;
  board.level = PlainLevel(rng);
  Sketch sketch{board.level, rng};
  auto [a, b] = PairOf(k);
  const auto& placers = Placers();
  // Either element may come first, so each gets the free board now and then.
  if (rng.Chance(50)) std::swap(a, b);
  placers[static_cast<size_t>(a)].place(sketch);
  if (b != a) placers[static_cast<size_t>(b)].place(sketch);
  // The name lists the pair in placer order, whichever was placed first, and k keeps names apart
  // when pairs repeat.
  board.name = a == b ? fmt::format("mixed-{}-{}", k, placers[static_cast<size_t>(a)].name)
                      : fmt::format("mixed-{}-{}-{}", k, placers[static_cast<size_t>(std::min(a, b))].name,
                                    placers[static_cast<size_t>(std::max(a, b))].name);
  board.level.author = "mixed";
  board.problems = Data::CheckLevel(board.level);
  return board;
}

std::optional<std::vector<std::string>> WriteBoards(uint64_t seed, int count, const std::string& folder,
                                                    std::string& error) {
  namespace fs = std::filesystem;
  // The code is not read: if the folder cannot be made, opening the first file fails and is
  // reported there.
  std::error_code ec;
  fs::create_directories(folder, ec);
  std::vector<std::string> paths;
  for (int k = 0; k < count; ++k) {
    Board board = MakeBoard(seed, k);
    // Stops at the first bad board; files written before it stay in the folder.
    if (!board.problems.empty()) {
      error = fmt::format("board {} is ill formed: {}: {}", board.name, board.problems.front().field,
                          board.problems.front().what);
      return std::nullopt;
    }
    const std::string path = (fs::path(folder) / (board.name + ".txt")).string();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << Data::WriteLevelText(board.level);
    // A failed open also leaves the stream in a failed state, so this one test covers opening,
    // writing and flushing.
    if (!out.flush()) {
      error = "cannot write " + path;
      return std::nullopt;
    }
    paths.push_back(path);
  }
  return paths;
}

}  // namespace tool::mixed

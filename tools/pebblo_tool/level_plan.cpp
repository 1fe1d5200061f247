/*
 * Turns the text of hand-drawn plans into boards with their portals, belts and hero path worked
 * out, or into a list of problems with file and line. Reading goes in two passes over a shared
 * Reader: the text is split into marks first, and the rules that look at several cells run only if
 * that pass found nothing. The rule pass also fills in the derived paths, so a plan with problems
 * may be half filled. The folder reader therefore keeps a plan only when its problem list is
 * empty.
 */
#include "level_plan.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace tool::design {
namespace {

constexpr int kSize = Data::kBoardSize;
constexpr std::string_view kIdea = "idea:";
// Must hold exactly the characters that Mark uses as values: ReadPlan casts a character found here
// straight to Mark. A new mark needs an entry in both.
constexpr std::string_view kMarks = ".xublcjsgpq><^vh~";
/// A board needs room to move: fewer playable cells than this is no level.
constexpr int kLeastPlayable = 36;

// The order matters twice: opposite sides stand two apart, so kDown (1) gives (1 + 2) % 4 = 3,
// kUp, and kSideNames is indexed by the same values.
enum Side { kLeft, kDown, kRight, kUp };
constexpr std::array<const char*, 4> kSideNames{"LEFT", "DOWN", "RIGHT", "UP"};

int Row(int i) { return i / kSize; }
int Column(int i) { return i % kSize; }
Side Opposite(Side s) { return static_cast<Side>((s + 2) % 4); }

/// The entry beside `i` on side `s`, or -1 off the board.
int Beside(int i, Side s) {
  // Column and row are moved apart and tested apart, because a flat index would wrap: right of
  // entry 8 is column 9 and answers -1, not entry 9, the start of the next row.
  const int x = Column(i) + (s == kRight) - (s == kLeft), row = Row(i) + (s == kDown) - (s == kUp);
  return x < 0 || x >= kSize || row < 0 || row >= kSize ? -1 : x + kSize * row;
}

std::optional<Side> BeltSide(Mark m) {
  switch (m) {
    case Mark::kBeltRight:
      return kRight;
    case Mark::kBeltLeft:
      return kLeft;
    case Mark::kBeltUp:
      return kUp;
    case Mark::kBeltDown:
      return kDown;
    default:
      return std::nullopt;
  }
}

// Holds references to the caller's file name and plan, so it must not outlive them. Problems pile
// up in the order found; nothing stops at the first one.
struct Reader {
  const std::string& file;
  Plan& plan;
  std::vector<PlanProblem> problems;
  std::array<int, Data::kCellCount> lineOf{};  // the file line of each cell, for problems

  void Add(int line, std::string what) { problems.push_back({file, line, std::move(what)}); }
  void AddCell(int i, std::string what) {
    Add(lineOf[static_cast<size_t>(i)], fmt::format("column {}: {}", Column(i) + 1, what));
  }
  Mark At(int i) const { return plan.marks[static_cast<size_t>(i)]; }

  // Expects a complete board of known marks. The checks of single cells come first, then the
  // shapes made of several cells, each of which adds its own problems independently of the others.
  void Rules() {
    int playable = 0;
    for (int i = 0; i < Data::kCellCount; ++i) {
      const Mark m = At(i);
      playable += m != Mark::kHole;
      if (m == Mark::kSpawner && Row(i) != 0) AddCell(i, "a spawner stands in the top row");
      // With nine rows, this lets ground stand in rows 7 and 8 only.
      if (m == Mark::kGround && Row(i) < kSize - 2) AddCell(i, "ground lies in the bottom two rows");
      if (m == Mark::kJar)
        for (int up = i - kSize; up >= 0; up -= kSize)
          if (At(up) != Mark::kPlain) {
            // One report is enough for a jar, however many cells above it are not plain. A second
            // jar in the same column counts as not plain, so the lower one is reported.
            AddCell(i, "every cell above a jar spot is plain, so pieces refill it");
            break;
          }
    }
    if (playable < kLeastPlayable)
      Add(0, fmt::format("{} playable cells; a board needs at least {}", playable, kLeastPlayable));
    Cakes();
    Portals();
    Belts();
    Paws();
  }

  // In reading order, the first cake cell not yet tiled must be the top left corner of its block,
  // so looking right and down is enough. Four cake cells in a row thus fail at the first one
  // unless the row below has cakes too.
  void Cakes() {
    std::array<bool, Data::kCellCount> tiled{};
    for (int i = 0; i < Data::kCellCount; ++i) {
      if (At(i) != Mark::kCake || tiled[static_cast<size_t>(i)]) continue;
      const std::array<int, 4> block{i, Beside(i, kRight), Beside(i, kDown),
                                     Beside(Beside(i, kDown), kRight)};
      // On the bottom row the cell below is -1, which fails the block before At could be called
      // with it, whatever the fourth entry came out as.
      const bool whole = std::ranges::all_of(
          block, [&](int c) { return c >= 0 && At(c) == Mark::kCake && !tiled[static_cast<size_t>(c)]; });
      if (!whole) {
        AddCell(i, "cake spots come in whole 2 x 2 blocks");
        continue;
      }
      for (int c : block) tiled[static_cast<size_t>(c)] = true;
    }
  }

  // Pairs the k-th entrance with the k-th exit in reading order, so moving one portal on the board
  // can change the partners of others.
  void Portals() {
    std::vector<int> ins, outs;
    for (int i = 0; i < Data::kCellCount; ++i) {
      if (At(i) == Mark::kPortalIn) ins.push_back(i);
      if (At(i) == Mark::kPortalOut) outs.push_back(i);
    }
    if (ins.size() != outs.size()) {
      Add(0, fmt::format("{} portal entrances but {} exits; they come in pairs", ins.size(), outs.size()));
      return;
    }
    for (size_t k = 0; k < ins.size(); ++k) {
      // Pieces fall through a portal, so its exit lies lower than its entrance.
      if (Row(outs[k]) <= Row(ins[k]))
        AddCell(outs[k], fmt::format("portal exit {} lies no lower than its entrance", k + 1));
      plan.portals.emplace_back(ins[k], outs[k]);
    }
  }

  // Links each belt cell to the one it carries into, then walks the links into ordered belts. A
  // cell has at most one successor and one predecessor, which is what lets the walk treat each
  // belt as a plain chain.
  void Belts() {
    std::array<int, Data::kCellCount> next{}, before{};
    next.fill(-1), before.fill(-1);
    bool any = false;
    for (int i = 0; i < Data::kCellCount; ++i) {
      auto side = BeltSide(At(i));
      if (!side) continue;
      any = true;
      const int n = Beside(i, *side);
      if (n < 0 || !BeltSide(At(n))) continue;
      // In "> <" each cell points at the other, so both are reported and neither link is made.
      if (*BeltSide(At(n)) == Opposite(*side)) {
        AddCell(i, "two belt cells carry into each other");
        continue;
      }
      if (before[static_cast<size_t>(n)] >= 0) {
        AddCell(n, "two belts run into one cell");
        continue;
      }
      next[static_cast<size_t>(i)] = n;
      before[static_cast<size_t>(n)] = i;
    }
    if (!any) return;
    std::array<bool, Data::kCellCount> seen{};
    auto walk = [&](int first, bool loop) {
      std::vector<PathCell> belt;
      // Ends at a cell without a successor, or, for a loop, on coming back to a cell already seen.
      for (int i = first; i >= 0 && !seen[static_cast<size_t>(i)]; i = next[static_cast<size_t>(i)]) {
        seen[static_cast<size_t>(i)] = true;
        const Side out = *BeltSide(At(i));
        const int from = before[static_cast<size_t>(i)];
        // The first cell of an open belt has no predecessor, so it takes pieces in straight, from
        // the side opposite its way out. A cell after a bend takes them from its predecessor: in
        // "> v" the second cell has LEFT in and DOWN out.
        Side in = Opposite(out);
        for (int s = 0; s < 4; ++s)
          if (from >= 0 && Beside(i, static_cast<Side>(s)) == from) in = static_cast<Side>(s);
        auto type = PathCell::Type::kMiddle;
        if (!loop && from < 0) type = PathCell::Type::kBegin;
        if (!loop && next[static_cast<size_t>(i)] < 0) type = PathCell::Type::kEnd;
        belt.push_back({i, kSideNames[in], kSideNames[out], type});
      }
      if (belt.size() < 2) AddCell(first, "a belt needs at least two cells");
      plan.belts.push_back(std::move(belt));
    };
    // Open belts go first, from their cells without a predecessor. What is still unseen afterwards
    // can only be loops, where each cell has a predecessor and any cell may serve as the start.
    for (int i = 0; i < Data::kCellCount; ++i)
      if (BeltSide(At(i)) && before[static_cast<size_t>(i)] < 0) walk(i, false);
    for (int i = 0; i < Data::kCellCount; ++i)
      if (BeltSide(At(i)) && !seen[static_cast<size_t>(i)]) walk(i, true);
  }

  // Grows the path from the hero one cell at a time; there must be exactly one unvisited path cell
  // to go to. A path that runs back alongside its own later part thus counts as a fork too.
  void Paws() {
    std::vector<int> heroes;
    int path = 0;
    for (int i = 0; i < Data::kCellCount; ++i) {
      if (At(i) == Mark::kHero) heroes.push_back(i);
      path += At(i) == Mark::kPaws;
    }
    if (heroes.empty()) {
      if (path) Add(0, "a paws path needs its hero's start, 'h'");
      return;
    }
    if (heroes.size() > 1) return Add(0, fmt::format("{} hero starts; a board has one", heroes.size()));
    std::vector<int> cells{heroes.front()};
    for (;;) {
      const int here = cells.back();
      std::vector<int> ahead;
      for (int s = 0; s < 4; ++s) {
        const int n = Beside(here, static_cast<Side>(s));
        if (n >= 0 && At(n) == Mark::kPaws && std::ranges::find(cells, n) == cells.end()) ahead.push_back(n);
      }
      if (ahead.size() > 1) return AddCell(here, "the paws path forks; it is one line of cells");
      if (ahead.empty()) break;
      cells.push_back(ahead.front());
    }
    // The count includes the hero's cell, so at least two '~' cells are needed.
    if (cells.size() < 3) return AddCell(heroes.front(), "the paws path needs at least three cells");
    // The walk has visited the hero and the cells joined to it; a difference from the number of
    // '~' marks means stray ones elsewhere.
    if (static_cast<int>(cells.size()) - 1 != path)
      return Add(0, "some paws path cells are not on the hero's path");
    auto sideTo = [](int from, int to) {
      for (int s = 0; s < 4; ++s)
        if (Beside(from, static_cast<Side>(s)) == to) return static_cast<Side>(s);
      return kRight;
    };
    for (size_t k = 0; k < cells.size(); ++k) {
      // The last cell has no next one, so it hands on straight ahead, away from the cell before.
      // The first cell's way in is likewise derived from its way out, so out must be worked out
      // first.
      const Side out =
          k + 1 < cells.size() ? sideTo(cells[k], cells[k + 1]) : Opposite(sideTo(cells[k], cells[k - 1]));
      const Side in = k > 0 ? sideTo(cells[k], cells[k - 1]) : Opposite(out);
      const auto type = k == 0                  ? PathCell::Type::kBegin
                        : k + 1 == cells.size() ? PathCell::Type::kEnd
                                                : PathCell::Type::kMiddle;
      plan.paws.push_back({cells[k], kSideNames[in], kSideNames[out], type});
    }
  }
};

std::string Trim(std::string_view s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string_view::npos) return {};
  const auto e = s.find_last_not_of(" \t\r");
  return std::string(s.substr(b, e - b + 1));
}

}  // namespace

int Plan::Count(Mark m) const { return static_cast<int>(std::ranges::count(marks, m)); }

std::array<bool, Data::kCellCount> Plan::Cells(Mark m) const {
  std::array<bool, Data::kCellCount> cells{};
  for (int i = 0; i < Data::kCellCount; ++i)
    cells[static_cast<size_t>(i)] = marks[static_cast<size_t>(i)] == m;
  return cells;
}

std::string PlanProblem::Text() const {
  return line > 0 ? fmt::format("{}:{}: {}", file, line, what) : fmt::format("{}: {}", file, what);
}

// Resets the plan before reading, so nothing is left from an earlier use of the same object.
std::vector<PlanProblem> ReadPlan(std::string_view text, const std::string& file, Plan& plan) {
  plan = Plan{};
  plan.name = std::filesystem::path(file).stem().string();
  Reader r{file, plan, {}, {}};
  std::istringstream in{std::string(text)};
  std::string raw;
  int line = 0, rows = 0;
  while (std::getline(in, raw)) {
    ++line;
    // Trimming also drops the '\r' of Windows line ends, which would otherwise count as a tenth
    // mark.
    const std::string t = Trim(raw);
    if (t.empty() || t.front() == '#') continue;
    if (t.starts_with(kIdea)) {
      if (!plan.idea.empty()) r.Add(line, "a second idea line; a plan has one idea");
      plan.idea = Trim(std::string_view(t).substr(kIdea.size()));
      if (plan.idea.empty()) r.Add(line, "the idea line says no idea");
      continue;
    }
    std::vector<char> marks;
    for (char c : t)
      if (c != ' ' && c != '\t') marks.push_back(c);
    // Leaving here keeps the index below from running past the marks array.
    if (rows == kSize) {
      r.Add(line, "a tenth row; a plan has nine");
      continue;
    }
    if (marks.size() != static_cast<size_t>(kSize)) {
      r.Add(line, fmt::format("{} marks; a row has {}", marks.size(), kSize));
      // A row of the wrong length still takes its place, so the rows after it keep their numbers
      // and the row count at the end adds no second problem.
      ++rows;
      continue;
    }
    for (int x = 0; x < kSize; ++x) {
      const char c = marks[static_cast<size_t>(x)];
      const int i = x + kSize * rows;
      r.lineOf[static_cast<size_t>(i)] = line;
      if (c == ' ' || kMarks.find(c) == std::string_view::npos) {
        r.Add(line, fmt::format("column {}: '{}' is no plan mark", x + 1, c));
        plan.marks[static_cast<size_t>(i)] = Mark::kPlain;
        continue;
      }
      plan.marks[static_cast<size_t>(i)] = static_cast<Mark>(c);
    }
    ++rows;
  }
  // Reported only when nothing else is wrong, so an empty idea line is not reported twice.
  if (plan.idea.empty() && r.problems.empty()) r.Add(0, "no \"idea:\" line; a plan says its one idea");
  if (rows < kSize) r.Add(0, fmt::format("{} rows; a plan has {}", rows, kSize));
  // Skipped rows leave zero marks, which match no Mark value and would count as playable, so the
  // rules run on a cleanly read board only.
  if (r.problems.empty()) r.Rules();
  // The list is a member of r, not a local variable, so without the move it would be copied.
  return std::move(r.problems);
}

std::vector<PlanProblem> ReadPlans(const std::string& folder, std::vector<Plan>& plans) {
  namespace fs = std::filesystem;
  std::vector<PlanProblem> problems;
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.path().extension() == ".plan") files.push_back(entry.path());
  if (ec) return {{folder, 0, "cannot be read: " + ec.message()}};
  // Directory order is unspecified; sorting makes the order of plans and problems the same on each
  // run.
  std::ranges::sort(files);
  for (const fs::path& path : files) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    Plan plan;
    // An empty file needs no case of its own: it comes back with two problems, no idea line and 0
    // rows.
    auto found = ReadPlan(text.str(), path.string(), plan);
    if (found.empty()) plans.push_back(std::move(plan));
    problems.insert(problems.end(), found.begin(), found.end());
  }
  if (files.empty()) problems.push_back({folder, 0, "holds no plan file (*.plan)"});
  return problems;
}

}  // namespace tool::design

// The level rules of creators, land, cakes, plates, colour pies and caramel.
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "data/kinds.h"
#include "data/level_check_rules.h"
#include "data/level_codes.h"

namespace Data {
namespace {

// Lives a kind can show: one skin per life.
constexpr int kCaramelLives = 3;
constexpr int kCakeLives = 3;
// The dropDirections entry of a cell whose pieces fall upward; Feeds compares against it.
constexpr int kDropUp = 2;
// A glass creator's colour that lets the piece kind pick its own.
constexpr int kOwnColour = 6;

/// The quarters of a 2 x 2 element from its bottom-left cell: A, B, C, D as (dx, dy).
constexpr std::array<std::array<int, 2>, 4> kQuarters{{{0, 0}, {1, 0}, {0, 1}, {1, 1}}};

/// A cell a creator can drop its piece into.
bool TakesPieces(int code) {
  // The first cell past any holes must be one of these, or Feeds reports the creator. Holes are
  // left out because Feeds steps over them before it asks.
  for (int c : {panel_code::kBasic, panel_code::kFrost, panel_code::kLock, panel_code::kCage,
                panel_code::kChanger, panel_code::kSwitch, panel_code::kGlazer, panel_code::kLockedChest,
                panel_code::kLand, panel_code::kPortalA, panel_code::kPortalB})
    if (code == c) return true;
  return false;
}

// Both members are references, so an instance must not outlive the level and the problem list it
// was built from. The checks only append to the list, and those that read panels rely on the size
// test at the start of Run.
struct CakeRules {
  const LevelParams& l;
  std::vector<LevelProblem>& problems;

  void Add(const std::string& field, std::string what) { problems.push_back({field, std::move(what)}); }

  // Lists hold the top row first while y counts upward, so the row is flipped: y = kBoardSize - 1
  // begins at entry 0, and y = 0 begins the last row.
  static int Index(int x, int y) { return (kBoardSize - 1 - y) * kBoardSize + x; }
  static bool OnBoard(int x, int y) { return x >= 0 && y >= 0 && x < kBoardSize && y < kBoardSize; }
  // Off the board gives -1 instead of an out-of-range read, so Whole can probe the neighbours of
  // an edge cell directly.
  int Panel(int x, int y) const { return OnBoard(x, y) ? (*l.panels)[Index(x, y)] : -1; }
  // The -1 for an absent or short list lies below the lower bound of 1 used in Strengths, so a
  // missing strength is reported like a wrong one.
  int Strength(int i) const {
    return l.strengths && i < static_cast<int>(l.strengths->size()) ? (*l.strengths)[i] : -1;
  }
  std::string Info(int i) const {
    return l.panelInfos && i < static_cast<int>(l.panelInfos->size()) ? (*l.panelInfos)[i] : std::string();
  }

  void Strengths(int i, int code) {
    const auto lives = [&](int lo, int hi, const char* kind) {
      const int s = Strength(i);
      if (s < lo || s > hi)
        Add(fmt::format("strengths {}", CellName(i)),
            hi == INT32_MAX ? fmt::format("{} needs a strength of at least {}, has {}", kind, lo, s)
                            : fmt::format("{} needs a strength of {} to {}, has {}", kind, lo, hi, s));
    };
    if (code == panel_code::kCaramel) lives(1, kCaramelLives, "caramel");
    // One range covers the plain and the burst cakes, so no other kind may take a code between
    // kCakeA and the fourth burst quarter. Whole uses the same range.
    if (code >= panel_code::kCakeA && code < panel_code::kBurstCakeA + 4)
      lives(1, kCakeLives, "a cake quarter");
    // INT32_MAX means no upper limit and selects the message that names only a minimum.
    if (code == panel_code::kLand) lives(1, INT32_MAX, "land");
  }

  /// Each quarter of a cake or plate has its other three where they belong.
  void Whole(int x, int y, int code) {
    const bool cake = code >= panel_code::kCakeA && code < panel_code::kBurstCakeA + 4;
    const bool plate = code == panel_code::kLavaPlate || code == panel_code::kFountain;
    if (!cake && !plate) return;
    const int i = Index(x, y);
    int quarter = 0;
    if (cake) {
      // Cake codes run A, B, C, D in fours, so the remainder is the quarter: kCakeA + 6 gives 2,
      // which is C. The burst codes must start a multiple of four after kCakeA for this to hold.
      quarter = (code - panel_code::kCakeA) % 4;
    } else {
      // All four cells of a plate share one panel code, so only the cell's record tells which
      // quarter it is.
      std::optional<int> index = PlateIndex(Info(i));
      if (!index) {
        Add(fmt::format("panelInfos {}", CellName(i)), "a plate cell needs its record {\"Index\": 0 to 3}");
        return;
      }
      quarter = *index;
    }
    // Steps back from this quarter to the bottom-left cell: quarter 3 at (5, 4) has offset (1, 1),
    // so the root is (4, 3).
    const int rootX = x - kQuarters[quarter][0];
    const int rootY = y - kQuarters[quarter][1];
    const int codeA = cake ? code - quarter : code;
    for (int q = 0; q < 4; ++q) {
      const int qx = rootX + kQuarters[q][0];
      const int qy = rootY + kQuarters[q][1];
      // For a plate the panel test must come first: it fails for a cell off the board, and Info is
      // then not asked for an entry outside its list.
      const bool fits =
          cake ? Panel(qx, qy) == codeA + q
               : Panel(qx, qy) == code && PlateIndex(Info(Index(qx, qy))) == std::optional<int>(q);
      // Each cell stops at its first missing partner, but Run visits every cell, so a cake with
      // one quarter gone is reported once for each of the three that remain.
      if (!fits) {
        Add(fmt::format("panels {}", CellName(i)),
            fmt::format("{} is not whole: its cell ({}, {}) is missing", cake ? "a cake" : "a plate", qx,
                        qy));
        return;
      }
    }
  }

  static std::optional<int> PlateIndex(const std::string& text) {
    if (text.empty()) return std::nullopt;
    // The false argument turns parse exceptions off; malformed text comes back as a discarded
    // value, which the next test rejects.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("Index") || !j["Index"].is_number_integer())
      return std::nullopt;
    const int index = j["Index"].get<int>();
    if (index < 0 || index > 3) return std::nullopt;
    return index;
  }

  /// Every slice colour of a pie can come: each colour list the level gives weighs it.
  void PieColours(int i, int code) {
    if (code != panel_code::kPie5 && code != panel_code::kPie6) return;
    // A five-slice pie has no slice of colour 4, so a zero weight for that colour is accepted
    // there and reported only for a six-slice pie.
    static constexpr std::array<int, 5> kFive{0, 1, 2, 3, 5};
    static constexpr std::array<int, 6> kSix{0, 1, 2, 3, 4, 5};
    const auto check = [&](const char* name, const field::Ints& weights) {
      // Absent lists and lists of another length are passed over, which also keeps the colour
      // index below within bounds.
      if (!weights || weights->size() != static_cast<size_t>(kColorCount)) return;
      const auto missing = [&](int c) {
        if ((*weights)[c] <= 0)
          Add(fmt::format("panels {}", CellName(i)),
              fmt::format("the pie's {} slice never fills: {}[{}] has no weight",
                          Name(static_cast<COLOR_TYPE>(c)), name, c));
      };
      if (code == panel_code::kPie5)
        for (int c : kFive) missing(c);
      else
        for (int c : kSix) missing(c);
    };
    check("easyProbability", l.easyProbability);
    check("normalProbability", l.normalProbability);
    check("hardProbability", l.hardProbability);
  }

  /// A creator drops into a cell that takes pieces, past holes, downward or upward: in a cell whose
  /// pieces fall up, or in the rising part of a reverse-gravity board (its rows up to the start height).
  void Feeds(int x, int y, int code) {
    if (!panel_code::IsCreator(code)) return;
    const auto reaches = [&](int step) {
      for (int yy = y + step; OnBoard(x, yy); yy += step) {
        const int below = Panel(x, yy);
        // Only holes are passed over; the first other cell decides. Hole, hole, basic cell is a
        // feed, while a hole followed by another creator is not.
        if (below == panel_code::kHole) continue;
        return TakesPieces(below);
      }
      return false;
    };
    // The clamp keeps the start height within -1 and the top row: 2 makes rows 0 to 2 rise, and
    // any negative height makes none rise.
    const bool rising =
        l.isReverseGravityUseLevel && y <= std::clamp(l.reverseGravityStartHeight, -1, kBoardSize - 1);
    const bool up = rising || (l.dropDirections && (*l.dropDirections)[Index(x, y)] == kDropUp);
    if (!reaches(up ? 1 : -1))
      Add(fmt::format("panels {}", CellName(Index(x, y))), "the creator feeds no cell that takes pieces");
  }

  /// A creator that makes time bombs starts them at the level's default counter, spawning enabled or not.
  void BombCounters(int i, int code) {
    if (code != panel_code::kBombCreator && code != panel_code::kSpiralBombCreator &&
        code != panel_code::kIcecreamBombCreator)
      return;
    if (l.defaultFallBackTime <= 0)
      Add(fmt::format("panels {}", CellName(i)),
          fmt::format("the creator's time bombs would start at {}; give defaultFallBackTime moves",
                      l.defaultFallBackTime));
  }

  void GlassWeights(int i, int code) {
    if (code != panel_code::kGlass) return;
    const std::string text = Info(i);
    // Empty text is parsed as null and malformed text is discarded; neither is an object, so both
    // end in the first message below.
    nlohmann::json j = nlohmann::json::parse(text.empty() ? "null" : text, nullptr, false);
    bool weighted = false;
    bool whole = false;
    bool coloured = true;
    if (j.is_object() && j.contains("PieceInfo") && j["PieceInfo"].is_array()) {
      const auto& list = j["PieceInfo"];
      // Entries come in threes. An empty list passes this test but leaves weighted false, so it is
      // still reported.
      whole = list.size() % 3 == 0;
      for (size_t t = 0; whole && t + 2 < list.size(); t += 3) {
        // One positive weight in the whole list is enough, while the colour is checked in every
        // triple, even one whose weight is 0.
        if (list[t + 1].is_number_integer() && list[t + 1].get<int>() > 0) weighted = true;
        const bool colour = list[t + 2].is_number_integer() && list[t + 2].get<int>() >= 0 &&
                            list[t + 2].get<int>() <= kOwnColour;
        if (!colour) coloured = false;
      }
    }
    if (!whole || !weighted)
      Add(fmt::format("panelInfos {}", CellName(i)),
          "a glass creator needs {\"PieceInfo\": [kind, weight, colour, ...]} with a weight above 0");
    else if (!coloured)
      Add(fmt::format("panelInfos {}", CellName(i)),
          "a glass creator's colours are 0 to 5, or 6 for the kind's own");
  }

  void Run() {
    // Every check below indexes panels without testing it again, so a board that is absent or of
    // the wrong size must stop here.
    if (!l.panels || l.panels->size() != static_cast<size_t>(kCellCount)) return;
    bool customCreator = false;
    for (int y = 0; y < kBoardSize; ++y)
      for (int x = 0; x < kBoardSize; ++x) {
        const int i = Index(x, y);
        const int code = (*l.panels)[i];
        Strengths(i, code);
        Whole(x, y, code);
        PieColours(i, code);
        Feeds(x, y, code);
        GlassWeights(i, code);
        BombCounters(i, code);
        if (code == panel_code::kCreatorPiece) customCreator = true;
        if (l.pieces && l.pieces->size() == static_cast<size_t>(kCellCount) &&
            (*l.pieces)[i] == piece_code::kGold && code != panel_code::kLand)
          Add(fmt::format("pieces {}", CellName(i)), "gold lies only under land");
      }
    if (customCreator && l.specificBlockGenerate) {
      bool weighted = false;
      // The list alternates kind and weight, so the weights sit at odd entries: in [a, 0, b, 4]
      // the 4 at entry 3 satisfies the rule. An empty list fails it, and an absent one is not
      // examined.
      for (size_t p = 1; p < l.specificBlockGenerate->size(); p += 2)
        weighted |= (*l.specificBlockGenerate)[p] > 0;
      if (!weighted) Add("specificBlockGenerate", "the custom creators' list gives no kind a weight above 0");
    }
  }
};

}  // namespace

// Adds to whatever the list already holds; the temporary checker lives only for this call.
void CheckCakesElements(const LevelParams& level, std::vector<LevelProblem>& problems) {
  CakeRules{level, problems}.Run();
}

}  // namespace Data

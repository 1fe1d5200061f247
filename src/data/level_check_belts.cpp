// The rules of the floor elements that move or change pieces: colour changers, switches, glazers
// and conveyor belts.
#include <fmt/format.h>

#include <array>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "data/kinds.h"
#include "data/level_check_rules.h"
#include "data/level_codes.h"

namespace Data {
namespace {

// The number of skins of each kind.
constexpr int kSwitchGroups = 6;

// Ties a panel code to its name in messages and the highest strength `Strengths` accepts for it.
struct Skinned {
  int code;
  const char* kind;
  int skins;
};
constexpr std::array<Skinned, 3> kSkinned{{{panel_code::kChanger, "colour changer", 1},
                                           {panel_code::kSwitch, "switch", kSwitchGroups},
                                           {panel_code::kGlazer, "glazer", 1}}};

// Opposite sides are two apart, which `Opposite` relies on, and `kSides` keeps the same order
// because `NameIn` returns a position that is then used as a `Side`.
enum Side { kLeft, kDown, kRight, kUp };
constexpr std::array<const char*, 4> kSides{"LEFT", "DOWN", "RIGHT", "UP"};
constexpr std::array<const char*, 3> kTypes{"BEGIN", "MIDDLE", "END"};
constexpr std::array<const char*, 3> kImages{"DEFAULT", "PLATE_CLOCKWISE", "PLATE_COUNTERCLOCKWISE"};
enum Type { kBegin, kMiddle, kEnd };

struct Belt {
  int type;
  int in;
  int out;
};

// Gives the position of the member's text in `names`, or nothing when the member is missing, is no
// string or matches no name exactly.
template <size_t N>
std::optional<int> NameIn(const nlohmann::json& j, const char* member,
                          const std::array<const char*, N>& names) {
  auto it = j.find(member);
  if (it == j.end() || !it->is_string()) return std::nullopt;
  for (size_t i = 0; i < N; ++i)
    if (it->get<std::string>() == names[i]) return static_cast<int>(i);
  return std::nullopt;
}

/// The cell on that side of cell entry `i` (top row first), or -1 off the board.
int Beside(int i, int side) {
  // The column tests stop a step from wrapping into another row: on 9 columns, entry 9 is at the
  // left edge, and 9 - 1 would be the last cell of the row above. Rows run downward, so up
  // subtracts a row.
  const int x = i % kBoardSize, row = i / kBoardSize;
  switch (side) {
    case kLeft:
      return x > 0 ? i - 1 : -1;
    case kRight:
      return x < kBoardSize - 1 ? i + 1 : -1;
    case kUp:
      return row > 0 ? i - kBoardSize : -1;
    default:
      return row < kBoardSize - 1 ? i + kBoardSize : -1;
  }
}

// kLeft (0) gives 2, kRight; kUp (3) gives 5 % 4 = 1, kDown.
int Opposite(int side) { return (side + 2) % 4; }

struct BeltsChecker {
  const LevelParams& l;
  std::vector<LevelProblem>& problems;

  void Add(const char* field, int cell, std::string what) {
    problems.push_back({fmt::format("{} {}", field, CellName(cell)), std::move(what)});
  }

  // Reads 0 for each cell when `panels` is absent or has the wrong length, so callers need no test
  // of their own.
  int PanelAt(int i) const { return l.panels && l.panels->size() == kCellCount ? (*l.panels)[i] : 0; }

  void Strengths() {
    if (!l.strengths || l.strengths->size() != kCellCount) return;
    for (int i = 0; i < kCellCount; ++i)
      for (const Skinned& s : kSkinned)
        if (PanelAt(i) == s.code && ((*l.strengths)[i] < 0 || (*l.strengths)[i] > s.skins))
          Add("strengths", i,
              fmt::format("{} for a {}, which has lives 1 to {}", (*l.strengths)[i], s.kind, s.skins));
  }

  void Switches() {
    std::map<int, std::vector<int>> groups;
    for (int i = 0; i < kCellCount; ++i) {
      if (PanelAt(i) != panel_code::kSwitch) continue;
      const std::string text = l.panelInfos && l.panelInfos->size() == kCellCount ? (*l.panelInfos)[i] : "";
      // With exceptions off, text that does not parse, the empty string included, gives a
      // discarded value that is no object, so it ends in the report below.
      const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
      auto group = j.is_object() ? j.find("GroupIndex") : j.end();
      auto index = j.is_object() ? j.find("Index") : j.end();
      if (!j.is_object() || group == j.end() || index == j.end() || !group->is_number_integer() ||
          !index->is_number_integer()) {
        Add("panelInfos", i, "a switch needs a record {\"GroupIndex\":g,\"Index\":i}");
        continue;
      }
      const int g = group->get<int>();
      if (g < 1 || g > kSwitchGroups) {
        Add("panelInfos", i, fmt::format("switch group {} is outside 1 to {}", g, kSwitchGroups));
        continue;
      }
      groups[g].push_back(i);
    }
    // A group enters the map with its first cell, so `front()` exists. Cells refused above are not
    // counted, so the partner of a bad record may be reported as alone.
    for (const auto& [g, cells] : groups)
      if (cells.size() < 2)
        Add("panelInfos", cells.front(),
            fmt::format("switch group {} has one cell; a group needs two or more", g));
  }

  // Parses all cells first and checks the joints in a second loop, since a neighbour may come
  // later in the list. A cell refused in the first loop stays empty, so belts that lead to it get
  // a report too.
  void Belts() {
    if (!l.conveyorInfos || l.conveyorInfos->size() != kCellCount) return;
    std::array<std::optional<Belt>, kCellCount> belts;
    for (int i = 0; i < kCellCount; ++i) {
      const std::string& text = (*l.conveyorInfos)[i];
      if (text.empty()) continue;
      const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
      const auto type = j.is_object() ? NameIn(j, "Type", kTypes) : std::nullopt;
      const auto in = j.is_object() ? NameIn(j, "In", kSides) : std::nullopt;
      const auto out = j.is_object() ? NameIn(j, "Out", kSides) : std::nullopt;
      const auto image = j.is_object() ? NameIn(j, "ImageType", kImages) : std::nullopt;
      auto portal = j.is_object() ? j.find("PortalIndex") : j.end();
      // PortalIndex may be absent. Text that is no object passes this test, because the four empty
      // names already refuse it.
      const bool portalOk =
          !j.is_object() || portal == j.end() || (portal->is_number_integer() && portal->get<int64_t>() >= 0);
      if (!type || !in || !out || !image || !portalOk) {
        Add("conveyorInfos", i, "is no belt record of Type, In, Out, ImageType and PortalIndex by name");
        continue;
      }
      if (*in == *out) {
        Add("conveyorInfos", i, "a belt cell's In and Out are the same side");
        continue;
      }
      belts[i] = Belt{*type, *in, *out};
    }
    for (int i = 0; i < kCellCount; ++i) {
      if (!belts[i]) continue;
      const Belt& b = *belts[i];
      // Each belt cell but the last hands its piece on to a cell that takes it from this side.
      if (b.type != kEnd) {
        // Entry 12 with Out RIGHT needs a belt at entry 13 whose In is LEFT and whose type is not
        // BEGIN.
        const int next = Beside(i, b.out);
        if (next < 0 || !belts[next] || belts[next]->type == kBegin || belts[next]->in != Opposite(b.out))
          Add("conveyorInfos", i,
              fmt::format("the belt leaves {} into no belt cell that takes it in", kSides[b.out]));
      }
      // The mirror test finds a cell that nothing feeds even when its own exit is fine. A closed
      // ring of MIDDLE cells passes both tests.
      if (b.type != kBegin) {
        const int prev = Beside(i, b.in);
        if (prev < 0 || !belts[prev] || belts[prev]->type == kEnd || belts[prev]->out != Opposite(b.in))
          Add("conveyorInfos", i,
              fmt::format("the belt comes in from {} out of no belt cell that sends it", kSides[b.in]));
      }
    }
  }
};

}  // namespace

void CheckBeltsElements(const LevelParams& level, std::vector<LevelProblem>& problems) {
  BeltsChecker c{level, problems};
  c.Strengths();
  c.Switches();
  c.Belts();
}

}  // namespace Data

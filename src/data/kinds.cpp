/*
 * Builds one value-to-name table per enumeration from the macro lists in the header and looks
 * names up in them, so a member added to a list gets its name without an edit here.
 */
#include "data/kinds.h"

#include <array>
#include <utility>

namespace {

#define PEBBLO_ENUM_ENTRY(name, value) std::pair<std::int32_t, std::string_view>{value, #name},

constexpr std::array kPieceNames{PEBBLO_PIECE_TYPES(PEBBLO_ENUM_ENTRY)};
constexpr std::array kPanelNames{PEBBLO_PANEL_TYPES(PEBBLO_ENUM_ENTRY)};
constexpr std::array kColorNames{PEBBLO_COLOR_TYPES(PEBBLO_ENUM_ENTRY)};
constexpr std::array kMissionNames{PEBBLO_MISSION_TYPES(PEBBLO_ENUM_ENTRY)};

#undef PEBBLO_ENUM_ENTRY

// Compares the stored values, not positions, so a list may have gaps; an unmatched value falls
// through to the empty view.
template <class Table>
std::string_view NameOf(const Table& table, std::int32_t value) {
  for (const auto& [v, name] : table)
    if (v == value) return name;
  return {};
}

}  // namespace

std::string_view Name(PIECETYPE t) { return NameOf(kPieceNames, static_cast<std::int32_t>(t)); }
std::string_view Name(PANELTYPE t) { return NameOf(kPanelNames, static_cast<std::int32_t>(t)); }
std::string_view Name(COLOR_TYPE t) { return NameOf(kColorNames, static_cast<std::int32_t>(t)); }
std::string_view Name(MISSION_TYPE t) { return NameOf(kMissionNames, static_cast<std::int32_t>(t)); }

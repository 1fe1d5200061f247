/*
 * Turns a piece kind and a colour index into a sprite name by searching two constant tables, one
 * with a name per colour and one with a single name per kind. Kinds that look like normal pieces
 * are first redirected to the normal row, and the coloured table is searched before the single
 * one. Lookups that find nothing give an empty string instead of failing, so callers have to
 * expect one. The tables are fixed at compile time and nothing here keeps state.
 */
#include "match/board/piece_images.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace piece_images {
namespace {

using Row = std::array<std::string_view, kColorCount>;

// `names` is indexed directly by colour, so its order must stay red, yellow, green, blue, purple,
// orange. A row with fewer names would still compile and give empty ones for the rest.
struct ColoredRow {
  PIECETYPE type;
  Row names;
};

// The spellings of the paw and line-cake rows are those of the art.
constexpr std::array kColoredRows{
    ColoredRow{PIECETYPE::NORMAL,
               {"block_red", "block_yellow", "block_green", "block_blue", "block_purple", "block_orange"}},
    ColoredRow{PIECETYPE::HORIZONTAL, {"h_red", "h_yellow", "h_green", "h_blue", "h_purple", "h_orange"}},
    ColoredRow{PIECETYPE::VERTICAL, {"v_red", "v_yellow", "v_green", "v_blue", "v_purple", "v_orange"}},
    ColoredRow{PIECETYPE::BOMB,
               {"bomb_red", "bomb_yellow", "bomb_green", "bomb_blue", "bomb_purple", "bomb_orange"}},
    ColoredRow{PIECETYPE::MOVEBOMB,
               {"movebomb_red", "movebomb_yellow", "movebomb_green", "movebomb_blue", "movebomb_purple",
                "movebomb_orange"}},
    ColoredRow{
        PIECETYPE::RANDOM_CHANGER,
        {"random_red", "random_yellow", "random_green", "random_blue", "random_purple", "random_orange"}},
    ColoredRow{kXPiece, {"x_red", "x_yellow", "x_green", "x_blue", "x_purple", "x_orange"}},
    ColoredRow{
        PIECETYPE::TWOTWO,
        {"twotwo_red", "twotwo_yellow", "twotwo_green", "twotwo_blue", "twotwo_purple", "twotwo_orange"}},
    ColoredRow{PIECETYPE::GRAVITYUP,
               {"gravityUp_red", "gravityUp_yellow", "gravityUp_green", "gravityUp_blue", "gravityUp_purple",
                "gravityUp_orange"}},
    ColoredRow{PIECETYPE::PAW,
               {"mover_red", "mover_yellow", "mover_green", "mover_blue", "mover_purlpe", "mover_orange"}},
    ColoredRow{PIECETYPE::LINE_CAKE,
               {"squid_Red", "squid_Yellow", "squid_Green", "squid_Blue", "squid_Purlpe", "squid_Orang"}},
};

struct SingleName {
  PIECETYPE type;
  std::string_view name;
};

// Searched after the coloured rows, so a kind entered in both tables would not reach its entry
// here.
constexpr std::array kSingleNames{
    SingleName{PIECETYPE::CLIMBER, "mover_murlo01"},
    SingleName{PIECETYPE::DESTORY_ALL, "block_rainbow"},
    SingleName{PIECETYPE::SINKER_1, "sinker_1"},
    SingleName{PIECETYPE::SINKER_2, "sinker_2"},
    SingleName{PIECETYPE::DEFAULT_BLOCKER, "default_blocker"},
    SingleName{PIECETYPE::SINKER_3, "sinker_3"},
    SingleName{PIECETYPE::MULTI_BLOCKER_1, "multi_blocker_1"},
    SingleName{PIECETYPE::BONUS_BOMB, "bomb_rainbow"},
    SingleName{PIECETYPE::BONUS_X, "x_rainbow"},
    SingleName{PIECETYPE::SINKER_4, "sinker_4"},
    SingleName{PIECETYPE::SINKER_5, "sinker_5"},
    SingleName{PIECETYPE::MULTI_BLOCKER_2, "multi_blocker_2"},
    SingleName{PIECETYPE::INCREASER_HOLDER, "increaser_holder"},
    SingleName{PIECETYPE::CHANGER_TO_NORMALBLOCK, "changer_to_normalblock"},
    SingleName{PIECETYPE::HIDDEN_BLOCK, "hidden_block"},
    SingleName{PIECETYPE::BOSS, "BOSS"},
    SingleName{PIECETYPE::MOVING_MOLE, "movingmole_closemouth"},
    SingleName{PIECETYPE::BOOSTER_EFFECT_ABSORBER, "booster_effect_absorber"},
};

// Same order as the coloured rows, so one index means the same colour in both.
constexpr std::array<std::string_view, kColorCount> kLowerColors{"red",  "yellow", "green",
                                                                 "blue", "purple", "orange"};

/// The kind whose coloured row a kind draws from: chameleon and glazed pieces look like normal ones.
PIECETYPE RowOf(PIECETYPE type) {
  switch (type) {
    case PIECETYPE::CHAMELEON:
    case PIECETYPE::DOUBLE_LIFE:
      return PIECETYPE::NORMAL;
    default:
      return type;
  }
}

// Null means that the kind has no coloured row. `DOUBLE_LIFE` finds the `NORMAL` row, `BOSS` finds
// none. The pointer leads into a constant table and stays valid for the whole run.
const ColoredRow* FindRow(PIECETYPE type) {
  PIECETYPE row = RowOf(type);
  auto it = std::ranges::find(kColoredRows, row, &ColoredRow::type);
  return it == kColoredRows.end() ? nullptr : &*it;
}

}  // namespace

// `BONUS_BOMB` is named separately because it has no row of its own: it counts as coloured here,
// yet `Name` gives its single sprite, "bomb_rainbow".
bool IsColored(PIECETYPE type) { return type == PIECETYPE::BONUS_BOMB || FindRow(type) != nullptr; }

// -3 becomes 0 and 9 becomes 5. `Name` does not clamp, so an index that may be out of range has to
// pass through here first to get a sprite.
int32_t ClampColor(int32_t colorIndex) { return std::clamp(colorIndex, 0, kColorCount - 1); }

// `BOMB` with colour 2 gives "bomb_green" and with colour 6 an empty string. For a kind without a
// row the colour is ignored: `SINKER_1` gives "sinker_1" even with -1.
std::string Name(PIECETYPE type, int32_t colorIndex) {
  if (const ColoredRow* row = FindRow(type)) {
    if (colorIndex < 0 || colorIndex >= kColorCount) return {};
    return std::string(row->names[static_cast<size_t>(colorIndex)]);
  }
  auto it = std::ranges::find(kSingleNames, type, &SingleName::type);
  return it == kSingleNames.end() ? std::string() : std::string(it->name);
}

std::string TypeName(PIECETYPE type) {
  // The leading `::` is needed: inside this namespace a plain `Name` would find the sprite lookup
  // above, which takes two arguments.
  return type == kXPiece ? std::string("X") : std::string(::Name(type));
}

std::string LowerColorName(int32_t colorIndex) {
  if (colorIndex < 0 || colorIndex >= kColorCount) return {};
  return std::string(kLowerColors[static_cast<size_t>(colorIndex)]);
}

}  // namespace piece_images

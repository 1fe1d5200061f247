#include "editor/editor_sprites.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "data/level_codes.h"
#include "match/board/piece_images.h"
#include "match/engine/kind_tables.h"

namespace Editor {
namespace {

constexpr std::array<std::string_view, 6> kColors{"red", "yellow", "green", "blue", "purple", "orange"};

bool IsOneOfTheSix(int color) { return color >= 1 && color <= 6; }

struct Kind {
  std::string_view name;
  std::string_view sprite;  ///< "{}" takes the colour word, "{s}" the skin; empty: no picture of its own
  int skins = 1;            ///< the layer kinds show one skin a life, as the board does
};

// The names of the game's default piece kinds, in code order. Their pictures are the game's own
// piece image table's.
constexpr std::array<std::string_view, Data::piece_code::kCount> kPieceNames{
    "Normal",
    "Horizontal",
    "Vertical",
    "Bomb",
    "Rainbow",
    "X",
    "Two by two",
    "Marshmallow",
    "Ice pop",
    "Ice cream cone",
    "Penguin chick",
    "Collectible 4",
    "Collectible 5",
    "Toy car",
    "Time bomb",
    "Spiral snow",
    "Effect absorber",
    "Blueberry pudding",
    "Raspberry macaroon",
    "Hero penguin",
    "Mystery",
    "Chameleon",
    "Yeti ball",
    "Ghost",
    "Frog",
    "Fairy",
    "Jollyfish",
    "Jollyfish 2",
    "Chocolate caramel",
    "Sugar cookie",
    "Glazed",
    "Boss 4",
    "Stone X",
    "Chest key",
    "Gold",
    "Rainbow X",
    "Rainbow bomb",
    "Gravity up",
    "Paw",
    "Line cake",
};
// The fourth boss's board view is its own animation; the palette shows its first picture.
constexpr std::string_view kBoss4Sprite = "boss_red_idle";

constexpr std::array<Kind, Data::panel_code::kCount> kPanels{{
    {"Basic", ""},
    {"Empty", ""},
    {"Invisible obstruction", "null_stroke"},
    {"Creator", "blocker_creator"},
    {"Creator piece", "fixed_block_creator"},
    {"Frost", "covered_blocker_{s}", 2},
    {"Snow", "fixed_multi_blocker_{s}", 6},
    {"Caramel", "increaser_{s}", 3},
    {"Lock", "lock"},
    {"Cage", "cage_{s}", 3},
    {"Factory", "increaser_creator"},
    {"Cave", "boss_bg_1"},
    {"Bomb creator", "movebomb_creator"},
    {"Spiral creator", "blocker_creator"},
    {"Ice cream creator", "sinker_creator"},
    {"Spiral bomb creator", "blocker_n_movebomb_creator"},
    {"Ice cream bomb creator", "sinker_n_movebomb_creator"},
    {"Ice cream spiral creator", "sinker_n_blocker_creator"},
    {"Cake A", "big_blocker_a"},
    {"Cake B", "big_blocker_b"},
    {"Cake C", "big_blocker_c"},
    {"Cake D", "big_blocker_d"},
    {"Burst cake A", "big_burst_blocker_a"},
    {"Burst cake B", "big_burst_blocker_b"},
    {"Burst cake C", "big_burst_blocker_c"},
    {"Burst cake D", "big_burst_blocker_d"},
    {"Colour icing", "color_match_blocker_{}"},
    {"Colour changer", "color_changer"},
    {"Colour pie 5", "colorpie5_base"},
    {"Colour pie 6", "colorpie6_base"},
    {"Lava cake plate", "pancake"},
    {"Switch", "position_switcher_{}"},
    {"Glass creator", "fixed_block_creator_bottom"},
    {"Pancake fountain", "pancake_fountain"},
    {"Glazer", "double_life_panel"},
    {"Jam jar", "jamjar_front"},
    {"Locked chest", "lock"},
    {"Star fruit tree", "candytree_step0"},
    {"Land", "land"},
    {"Witch boss", "boss_bg_2"},
    {"Boss 1", "boss_bg_1"},
    {"Boss 2", "boss_bg_2"},
    {"Boss 3", "boss_bg_3"},
    {"Boss 4", "boss_bg_4"},
    {"Boss 5", "boss_bg_1"},
    {"Boss 6", "boss_bg_2"},
    {"Key creator", "blocker_creator"},
    {"Ice cream key creator", "sinker_creator"},
    {"Spiral key creator", "blocker_creator"},
    {"Bomb key creator", "movebomb_creator"},
    {"Macaroon creator", "sinker_creator"},
    {"Macaroon ice cream creator", "sinker_creator"},
    {"Macaroon bomb creator", "movebomb_creator"},
    {"Macaroon key creator", "sinker_creator"},
    {"Well", "movingmole_field"},
    {"Cookie cutter", "color_match_blocker_{}_2"},
    {"Portal A", "portal_up"},
    {"Portal B", "portal_down"},
}};

std::string Fill(const Kind& kind, int strength, int color) {
  std::string out(kind.sprite);
  if (auto at = out.find("{s}"); at != std::string::npos)
    out.replace(at, 3, std::to_string(std::clamp(strength, 1, kind.skins)));
  if (auto at = out.find("{}"); at != std::string::npos) {
    if (!IsOneOfTheSix(color)) {
      // A plain piece is all colour, so it is the mark alone; other kinds keep their shape under it.
      if (out == "block_{}") return kRandomColourMark;
      out.replace(at, 2, kColors[0]);
      return std::string(kRandomColourMark) + kRandomColourShape + out;
    }
    out.replace(at, 2, kColors[static_cast<size_t>(color - 1)]);
  }
  return out;
}

}  // namespace

std::string PieceSprite(int code, int color) {
  if (code < 0 || code >= Data::piece_code::kCount) return {};
  if (code == Data::piece_code::kBoss) return std::string(kBoss4Sprite);
  const PIECETYPE type =
      kind_tables::PieceTypeOf(*kind_tables::DefaultPieceKinds().at(static_cast<size_t>(code)));
  // The game's colours are 0..5. A kind that is drawn the same in every colour needs no mark.
  if (IsOneOfTheSix(color)) return piece_images::Name(type, color - 1);
  const std::string shape = piece_images::Name(type, 0);
  if (shape.empty() || shape == piece_images::Name(type, 1)) return shape;
  // A plain piece is all colour, so it is the mark alone; other kinds keep their shape under it.
  if (type == PIECETYPE::NORMAL) return kRandomColourMark;
  return std::string(kRandomColourMark) + kRandomColourShape + shape;
}

std::string PanelSprite(int code, int strength, int color) {
  if (code < 0 || code >= Data::panel_code::kCount) return {};
  return Fill(kPanels[static_cast<size_t>(code)], strength, color);
}

std::string BossBlockerSprite() { return PanelSprite(Data::panel_code::kSnow, 1, 0); }

std::string PieceName(int code) {
  return code >= 0 && code < Data::piece_code::kCount ? std::string(kPieceNames[static_cast<size_t>(code)])
                                                      : fmt::format("piece {}", code);
}

std::string PanelName(int code) {
  return code >= 0 && code < Data::panel_code::kCount ? std::string(kPanels[static_cast<size_t>(code)].name)
                                                      : fmt::format("panel {}", code);
}

}  // namespace Editor

/*
 * Builds the editor's tool palette and picks the picture for a tool. BuildPalette walks the piece
 * and panel codes, then adds the layer, belt and picture tools by hand; each tool carries an item
 * template plus the values its choice offers. ToolSprite reads that same item back, so the
 * defaults set while building decide the picture first shown. For belts and pictures the item's
 * name, which starts as the label, selects the sprite, so those labels are data as well as text.
 */
#include "editor/editor_palette.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>

#include "data/level_codes.h"
#include "editor/editor_cells.h"
#include "editor/editor_sprites.h"

namespace Editor {
namespace {

using T = LEItem::TYPE;

const std::vector<int> kColorChoices{0, 1, 2, 3, 4, 5, 6, 7};
const std::vector<int> kStrengthChoices{1, 2, 3, 4, 5, 6};

namespace piece = Data::piece_code;
namespace panel = Data::panel_code;

// Pieces that take a colour; the others are placed as they are.
constexpr std::array kColoredPieces{piece::kNormal,  piece::kHorizontal, piece::kVertical, piece::kBomb,
                                    piece::kX,       piece::kTwotwo,     piece::kToyCar,   piece::kTimeBomb,
                                    piece::kMystery, piece::kChameleon,  piece::kGlazed,   piece::kGravityUp,
                                    piece::kPaw,     piece::kLineCake};
// Panels whose strength is their number of lives.
constexpr std::array kStrongPanels{panel::kFrost, panel::kSnow,       panel::kCaramel, panel::kCage,
                                   panel::kCakeA, panel::kBurstCakeA, panel::kLand};

template <size_t N>
bool In(const std::array<int, N>& list, int code) {
  return std::find(list.begin(), list.end(), code) != list.end();
}

// Fills the item from the tool rather than from the parameters, because label and values have
// already been moved into it. variantCount is the number of values offered: 8 for a coloured
// piece, 0 for a tool without a choice.
PaletteTool Tool(std::string label, T type, int index, Choice choice = Choice::None,
                 std::vector<int> values = {}) {
  PaletteTool tool{std::move(label), LEItem{}, choice, std::move(values)};
  tool.item.type = type;
  tool.item.index = index;
  tool.item.name = tool.label;
  tool.item.variantCount = static_cast<int>(tool.values.size());
  return tool;
}

}  // namespace

std::vector<PaletteGroup> BuildPalette() {
  std::vector<PaletteGroup> groups;
  // This reference holds until the next emplace_back on groups, which may reallocate the vector,
  // so each group is filled completely before the next one is added.
  PaletteGroup& pieces = groups.emplace_back(PaletteGroup{"Pieces", {}});
  for (int code = 0; code < Data::piece_code::kCount; ++code) {
    PaletteTool tool = In(kColoredPieces, code)
                           ? Tool(PieceName(code), T::PIECE, code, Choice::Color, kColorChoices)
                           : Tool(PieceName(code), T::PIECE, code);
    // Colour 0 is the first entry of kColorChoices; pieces outside kColoredPieces get it too.
    tool.item.color = 0;
    tool.item.strength = 1;
    pieces.tools.push_back(tool);
  }
  PaletteGroup& panels = groups.emplace_back(PaletteGroup{"Panels", {}});
  for (int code = 0; code < Data::panel_code::kCount; ++code) {
    // The other quarters of the cakes come with their first one.
    if ((LECell::IsCakePanel(code) && code != Data::panel_code::kCakeA) ||
        (LECell::IsBurstCakePanel(code) && code != Data::panel_code::kBurstCakeA))
      continue;
    const bool colored = LECell::IsColorIcing(code) || LECell::IsJamJar(code) || LECell::IsCookieCutter(code);
    // The first match wins, so a panel offers one choice at most: a coloured one gets no strength
    // choice even if it is also in kStrongPanels.
    PaletteTool tool = colored ? Tool(PanelName(code), T::PANEL, code, Choice::Color, {1, 2, 3, 4, 5, 6})
                       : In(kStrongPanels, code)
                           ? Tool(PanelName(code), T::PANEL, code, Choice::Strength, kStrengthChoices)
                       : LECell::IsSwitchPanel(code)
                           ? Tool(PanelName(code), T::PANEL, code, Choice::SwitchGroup, {1, 2, 3, 4, 5, 6})
                           : Tool(PanelName(code), T::PANEL, code);
    // Panel strengths, colours and switch groups are offered from 1 to 6, so the defaults are 1,
    // while piece colours start at 0.
    tool.item.strength = 1;
    tool.item.color = 1;
    tool.item.switchPanelGroupIndex = 1;
    if (code == 8 || code == 34 || code == 35) tool.item.location = LEItem::FRONT;
    panels.tools.push_back(tool);
  }
  PaletteGroup& layers = groups.emplace_back(PaletteGroup{"Layers and marks", {}});
  PaletteTool shade = Tool("Shade", T::SHADE, 0, Choice::Shade, {LEItem::ONE, LEItem::TWO});
  shade.item.backlayers = LEItem::ONE;
  layers.tools.push_back(shade);
  // ToolSprite tells the two apart by the item's index: 0 shows sinker_shine, another value
  // climber.
  layers.tools.push_back(Tool("Treasure goal / climber spawn", T::ETC, 0, Choice::Etc, {0, 1}));
  PaletteTool portal = Tool("Portal", T::PORTAL, 0, Choice::Portal, {LEItem::IN, LEItem::OUT});
  portal.item.portal = LEItem::IN;
  layers.tools.push_back(portal);
  layers.tools.push_back(Tool("Drop direction", T::DROP_DIRECTION, 0, Choice::DropDirection,
                              {LEItem::DOWN, LEItem::RIGHT, LEItem::UP, LEItem::LEFT}));
  PaletteTool boss =
      Tool("Boss blocker", T::BOSS_BLOCKER, 0, Choice::BossBlocker, {LEItem::START, LEItem::ANGRY});
  boss.item.bossBlocker = LEItem::START;
  layers.tools.push_back(boss);
  PaletteGroup& paths = groups.emplace_back(PaletteGroup{"Belts and paws", {}});
  // The three conveyor tools share type and index 0, so the name alone separates them: ToolSprite
  // looks for exactly "Belt", then for "Counter", and takes the rest as clockwise.
  paths.tools.push_back(Tool("Belt", T::CONVEYOR, 0));
  paths.tools.push_back(Tool("Panel_Plate_Clockwise", T::CONVEYOR, 0));
  paths.tools.push_back(Tool("Panel_Plate_Counterclockwise", T::CONVEYOR, 0));
  paths.tools.push_back(Tool("Paws", T::PAWS, 0));
  PaletteGroup& pictures = groups.emplace_back(PaletteGroup{"Pictures", {}});
  for (const char* name :
       {"Puzzle2x1", "Puzzle2x2", "Puzzle2x3", "Puzzle_Bomb2x1", "Puzzle_Bomb2x2", "Puzzle_Rainbow2x1"})
    pictures.tools.push_back(Tool(name, T::PUZZLE, 0, Choice::Rotation, {0, 90, 180, 270}));
  return groups;
}

std::string ToolSprite(const PaletteTool& tool) {
  const LEItem& item = tool.item;
  switch (item.type) {
    case T::PIECE:
      return PieceSprite(item.index, item.color);
    case T::PANEL:
      return PanelSprite(item.index, item.strength, item.color);
    case T::SHADE:
      return item.backlayers == LEItem::TWO ? "shaded_cocoa_2" : "shaded_cocoa_1";
    case T::ETC:
      return item.index == 0 ? "sinker_shine" : "climber";
    case T::PORTAL:
      return item.portal == LEItem::OUT ? "portal_down" : "portal_up";
    case T::DROP_DIRECTION:
      return "direction_arrow";
    case T::CONVEYOR:
      return item.name == "Belt"                              ? "conveyor_belt"
             : item.name.find("Counter") != std::string::npos ? "conveyor_plate_ccw_up"
                                                              : "conveyor_plate_cw_up";
    case T::PAWS:
      return "paws_path";
    case T::PUZZLE: {
      std::string name = item.name;
      for (auto& c : name) c = static_cast<char>(std::tolower(c));
      // Splits the size from the word: Puzzle_Rainbow2x1 is lowered to puzzle_rainbow2x1, then
      // becomes puzzle_rainbow_2x1. A name without 2x stays as it is.
      if (auto at = name.find("2x"); at != std::string::npos) name.insert(at, "_");
      return name;  // puzzle_2x1, puzzle_bomb_2x1, ...
    }
    case T::BOSS_BLOCKER:
      return BossBlockerSprite();
  }
  // Reached for a type without a case above; the caller then gets an empty sprite name.
  return {};
}

}  // namespace Editor

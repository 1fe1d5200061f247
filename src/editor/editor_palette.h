#pragma once
/// The editor's palette: every tool of the grid, in groups, each an `LEItem` with the choices it
/// offers (colours, strengths, rotations, ...), shown with the game's own pictures.
#include <string>
#include <vector>

#include "editor/le_item.h"

namespace Editor {

/// What a choice of a tool writes into it, through its selection handler.
enum class Choice {
  None,
  Color,
  Strength,
  Shade,
  DropDirection,
  SwitchGroup,
  Rotation,
  Etc,
  Portal,
  BossBlocker
};

struct PaletteTool {
  std::string label;
  LEItem item;
  Choice choice = Choice::None;
  std::vector<int> values;  ///< the values the choice offers
};

struct PaletteGroup {
  std::string title;
  std::vector<PaletteTool> tools;
};

/// The whole palette, groups in the order the editor shows them.
std::vector<PaletteGroup> BuildPalette();

/// The sprite a tool shows: its kind's picture with its current choice.
std::string ToolSprite(const PaletteTool& tool);

}  // namespace Editor

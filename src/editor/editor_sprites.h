#pragma once
/// The game's sprites that the editor shows for a cell's values and its palette's tools: the
/// pictures the board draws for each piece and panel kind, by the level data's codes.
#include <string>

namespace Editor {

/// The sprite of piece `code` in colour `color` (0 random, 1..6, 7 the level's colour), as the
/// game's piece image table names it; empty for a code the game draws no picture for.
std::string PieceSprite(int code, int color);
/// The sprite of panel `code` at `strength` in colour `color`; empty when none.
std::string PanelSprite(int code, int strength, int color);
/// The snow that the boss throws onto its blocker cells, as the board shows it.
std::string BossBlockerSprite();
/// What a tool is called in the palette: the kind's name for pieces and panels.
std::string PieceName(int code);
std::string PanelName(int code);

inline constexpr int kPieceCodeCount = 40;
inline constexpr int kPanelCodeCount = 58;

}  // namespace Editor

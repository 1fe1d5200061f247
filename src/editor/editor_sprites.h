#pragma once
/// The game's sprites that the editor shows for a cell's values and its palette's tools: the
/// pictures the board draws for each piece and panel kind, by the level data's codes.
#include <string>

namespace Editor {

/// What a coloured kind shows for a colour that is none of the six (0 random, 7 the level's colour):
/// the random-colour mark, which the editor draws for itself, so that no piece reads as red. For a
/// kind with a shape of its own (a line, a bomb, a car) the mark is followed by `kRandomColourShape`
/// and the sprite whose outline it is drawn over, dimmed.
inline constexpr const char* kRandomColourMark = "editor:random_colour";
inline constexpr const char* kRandomColourShape = ":over:";

/// The sprite of piece `code` in colour `color` (0 random, 1..6, 7 the level's colour), as the
/// game's piece image table names it; empty for a code the game draws no picture for,
/// `kRandomColourMark` for a coloured kind in no colour of the six.
std::string PieceSprite(int code, int color);
/// The sprite of panel `code` at `strength` in colour `color`; empty when none, `kRandomColourMark`
/// as for pieces.
std::string PanelSprite(int code, int strength, int color);
/// The snow that the boss throws onto its blocker cells, as the board shows it.
std::string BossBlockerSprite();
/// What a tool is called in the palette: the kind's name for pieces and panels.
std::string PieceName(int code);
std::string PanelName(int code);

}  // namespace Editor

#pragma once
/// The sprite names of the piece kinds, shared by the piece layer (`GamePiece::GetImageName`) and
/// the piece view (`Block::Init`), so that what the goal counters fly and what the board shows
/// never differ.
#include <cstdint>
#include <string>

#include "data/kinds.h"

namespace piece_images {

/// Colours a piece can be drawn in: red, yellow, green, blue, purple, orange.
inline constexpr int32_t kColorCount = 6;
/// The X piece's code: the data floor's list cannot spell that member, so it is named here.
inline constexpr PIECETYPE kXPiece = static_cast<PIECETYPE>(13);
/// `Name()` of a kind code, with the X piece's spelled out.
std::string TypeName(PIECETYPE type);

/// Kinds drawn in their piece's colour (one sprite per colour); `BONUS_BOMB` borrows the bomb row.
bool IsColored(PIECETYPE type);
/// The colour clamped into 0..5, as a coloured kind is built and stored with it.
int32_t ClampColor(int32_t colorIndex);
/// The sprite of `type` in colour `colorIndex` (0..5) from the kind's own row, or its one sprite
/// when it has no colours; empty for NONE, for a kind without a sprite and for a colour outside 0..5
/// on a coloured kind.
std::string Name(PIECETYPE type, int32_t colorIndex);
/// "red", "yellow", ... for 0..5; empty otherwise.
std::string LowerColorName(int32_t colorIndex);

}  // namespace piece_images

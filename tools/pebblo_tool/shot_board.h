#pragma once
/// The element shots' common start: the game's data loaded as the app loads it, then the play
/// screen with its overlay on a board of the shot's own, started as the screen's entry starts it
/// once its ribbon has gone.
#include <cstddef>
#include <string_view>

namespace Data {
class Level;
class Root;
}  // namespace Data

namespace tool {

/// The shots' boards are full size: 9 x 9 cells.
inline constexpr int kShotSide = 9;
inline constexpr int kShotCells = kShotSide * kShotSide;
/// The place of cell (x, y), y upward, in the level's cell arrays, which list the top row first.
inline size_t ShotCell(int x, int y) { return static_cast<size_t>((kShotSide - 1 - y) * kShotSide + x); }

/// What every element shot's board level shares: each drawn piece kept at the start, the six
/// colours at equal weight, 20 moves and three star scores.
void ShotLevelDefaults(Data::Level& level);
/// Loads the atlases, an in-memory store, the wallet, the English texts and the shipped level set;
/// answers the set, or null when it does not load.
Data::Root* LoadShotData();
/// Loads the play screen and starts `level` on it; logs "shot <shot>: the play scene does not
/// load" and starts nothing when the screen is missing.
void StartPlayScreen(Data::Level& level, std::string_view shot);

}  // namespace tool

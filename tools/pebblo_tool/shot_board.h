#pragma once
/// The element shots' common start: the game's data loaded as the app loads it, then the play
/// screen with its overlay on a board of the shot's own, started as the screen's entry starts it
/// once its ribbon has gone.
#include <string_view>

namespace Data {
class Level;
class Root;
}  // namespace Data

namespace tool {

/// Loads the atlases, an in-memory store, the wallet, the English texts and the shipped level set;
/// answers the set, or null when it does not load.
Data::Root* LoadShotData();
/// Loads the play screen and starts `level` on it; logs "shot <shot>: the play scene does not
/// load" and starts nothing when the screen is missing.
void StartPlayScreen(Data::Level& level, std::string_view shot);

}  // namespace tool

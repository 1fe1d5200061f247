#pragma once
/// The play screen set up by hand, outside the game's own way from the lobby: the steps that the
/// tool's shots and play-tests take, and that tests of the lessons take as well.
namespace Data {
class Level;
}

namespace tool {

/// Installs a level set of one level: a board of random plain pieces in six colours, `allowedMoves`
/// moves, and a goal of `toCollect` pieces of the first colour.
void InstallPlainLevel(int allowedMoves, int toCollect);

/// The play screen's shared state as a fresh run of the game has it: the scene framework, the
/// wallet, lives, the play screen's statics, the lesson hooks and statics, score reports, analytics,
/// input, and the sounds off.
void FreshScreen();

/// Plays `level` on the play scene that is loaded and active, as the game does once the level's
/// ribbon has gone: the screen readies the level, shows its overlay with the goal panel, and starts
/// play (which asks for the level's lesson). False when the scene holds no play screen.
bool StartOnScreen(Data::Level& level);

}  // namespace tool

#pragma once
/// The monkey: a careless player who never stops. It boots the real game headless in this process,
/// from the title through the real start-up, on a throw-away profile at one stage of progress, and
/// then does random things as fast as the game runs in game time: taps on what takes touches
/// (buttons, toggles, the map, the board) and on random pixels, drags, the back key, pauses (the
/// window minimised and restored), focus lost and regained, window resizes, jumps of the wall clock
/// and plain waits.
///
/// After every action it looks for an error line in the log (failed assertions and uses of an empty
/// `Ref` arrive that way too) and stops at the first one. Every `homeEvery` seconds of game time it
/// tries to get back to the lobby as a player would, with the back key and the close buttons of what
/// is open, and fails when the lobby cannot be reached. A run is a function of its options: the same
/// seed does the same things to the same game.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace tool::monkey {

/// Where the player is when the monkey takes over.
enum class Stage {
  Fresh,   ///< a first launch: the consent form, no levels cleared
  Middle,  ///< about 30 levels cleared, coins and a few of each booster
  Deep,    ///< most of the set cleared, rich
};

/// "fresh", "middle", "deep"; false for another name.
bool ParseStage(const std::string& name, Stage& stage);
const char* StageName(Stage stage);

struct Options {
  Stage stage = Stage::Fresh;
  uint64_t seed = 1;
  /// Game time to run for, in seconds.
  double gameSeconds = 60;
  /// Game time between two trips back to the lobby.
  double homeEvery = 90;
  /// Where the throw-away profile goes (a folder of its own is made inside and removed after).
  std::filesystem::path workDir = std::filesystem::temp_directory_path();
  /// Writes each action, with where it was done, and the game's log to stderr.
  bool trace = false;
};

struct Report {
  double gameSeconds = 0;
  int64_t actions = 0;
  /// Trips back to the lobby that reached it.
  int homes = 0;
  /// Error lines seen; the run stops at the first.
  int errors = 0;
  /// Empty when the run passed; else what went wrong, in one line.
  std::string failure;
  /// Actions done, by kind ("tap", "drag", "back", ...).
  std::map<std::string, int64_t> actionsByKind;
  /// Each screen and popup seen on top, with how many actions were done there.
  std::map<std::string, int64_t> screens;
  bool Passed() const { return failure.empty(); }
};

/// Boots the game and runs the monkey. Once per process: the game's statics are not reset after.
Report Run(const Options& options);

}  // namespace tool::monkey

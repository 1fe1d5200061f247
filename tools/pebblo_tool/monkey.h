#pragma once
/// The monkey: a careless player who never stops. It plays the real game headless, from the title
/// through the real start-up, on a throw-away profile at one stage of progress, and does random
/// things as fast as the game runs in game time: taps on what takes touches (buttons, toggles, the
/// map, the board) and on random points of the window, drags, the back key, pauses (the window
/// minimised and restored), focus lost and regained, window resizes, jumps of the wall clock and
/// plain waits. Presses, keys, resizes and minimising go through the window's own door: window
/// coordinates fitted into the letterboxed game area, SDL events, the window's events.
///
/// Each launch of the game is a child process on the same profile, as a player who quits and comes
/// back: a stage other than the first launch is first played up to by a launch of its own, which
/// writes the stage's progress as the game does and quits; and when the monkey answers the quit
/// question with quit, the game ends and is launched again. A launch that crashes fails the run.
///
/// After every action it looks for an error line in the log (failed assertions and uses of an empty
/// `Ref` arrive that way too) and stops at the first one. Every `homeEvery` seconds of game time it
/// tries to get back to the lobby as a player would, with the back key and the close buttons of what
/// is open, and fails when the lobby cannot be reached. A run is a function of its options: the same
/// seed does the same things to the same game, step for step.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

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

/// A fault put into the game on purpose, to show that the monkey fails on it.
enum class Plant {
  None,
  ErrorLine,  ///< the game logs an error line
  Stuck,      ///< a popup opens over the lobby and every touch and key is locked out
};

/// "none", "error", "stuck"; false for another name.
bool ParsePlant(const std::string& name, Plant& plant);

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
  /// Keeps every step in the report (`Report::steps`).
  bool keepSteps = false;
  /// The fault to plant, once this much game time has passed.
  Plant plant = Plant::None;
  double plantAt = 20;
};

struct Report {
  double gameSeconds = 0;
  int64_t actions = 0;
  /// Trips back to the lobby that reached it.
  int homes = 0;
  /// Error lines seen; the run stops at the first.
  int errors = 0;
  /// Launches of the game, the stage's own first one included.
  int launches = 0;
  /// The quit question answered with quit (the game ended and was launched again), and with stay.
  int quits = 0;
  int stays = 0;
  /// Empty when the run passed; else what went wrong, in one line.
  std::string failure;
  /// Actions done, by kind ("tap", "drag", "back", ...).
  std::map<std::string, int64_t> actionsByKind;
  /// Each screen and popup seen on top, with how many actions were done there.
  std::map<std::string, int64_t> screens;
  /// With `Options::keepSteps`: every action, one line each: its frame, kind, where it was done and
  /// what exactly (the target, the points, the size, the seconds).
  std::vector<std::string> steps;
  bool Passed() const { return failure.empty(); }
};

/// Plays the game, one child process a launch, and answers what happened.
Report Run(const Options& options);

/// The report as one JSON object (the steps only when kept).
nlohmann::ordered_json ToJson(const Report& report);

}  // namespace tool::monkey

#pragma once
/// The worker processes of a play-test run, and the line each sends for a game.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "playtest.h"

namespace tool::playtest {

/// A slice of one level's games, [firstGame, endGame), played by one worker.
struct Unit {
  std::string level;
  int firstGame = 0, endGame = 0;
};

struct RunOptions {
  uint64_t runSeed = 0;
  Bot bot = Bot::Goals;
  bool freshRecord = true;
  int jobs = 1;
  bool quietWorkers = true;  // the workers' own log lines go nowhere
  double specials = 0;       // GameRequest::specials
};

/// A game's result as the one line a worker prints, and back; a line that is not one answers
/// nothing.
std::string ResultLine(const GameRequest& request, const GameResult& result);
std::optional<std::pair<int, GameResult>> ReadResultLine(const std::string& line);

using ResultSink = std::function<void(const Unit& unit, int game, const GameResult& result)>;

/// Plays every unit in worker processes of this program, at most `jobs` at a time, and hands each
/// game's result to `sink` as it arrives. A worker that dies costs the game it was playing, which
/// counts as an error naming the signal; a fresh worker goes on with the rest of its unit. Answers
/// false, with a line on stderr, when no worker could be started.
bool RunUnits(const std::vector<Unit>& units, const RunOptions& options, const ResultSink& sink);

/// The arguments that make this program play `unit` as a worker.
std::vector<std::string> WorkerArguments(const Unit& unit, const RunOptions& options);

std::string BotName(Bot bot);

}  // namespace tool::playtest

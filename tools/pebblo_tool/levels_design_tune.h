#pragma once
/// The tuning step of `pebblo-tool levels design`: moves, goal counts and colour weights are set by
/// play-testing until the bot's first-attempt win rate falls in the level's band.
///
/// Every level of a run is tuned in rounds, all levels of a round played together (so the workers
/// stay busy): a level that is too easy loses moves, and at the fewest moves asks for more pieces
/// or plays another colour; one that is too hard gains moves, and at the most asks for fewer pieces
/// or drops a colour. The closest try wins. The weights for a player who keeps failing drop a
/// colour (or, where pies need all six, favour one), and the run measures that they really win
/// more often.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "campaign_schedule.h"
#include "data/model.h"
#include "levels_design_dress.h"

namespace tool::design {

/// One level to play `games` games of; `name` is unique within a run and seeds its games.
struct Trial {
  std::string name;
  Data::LevelParams level;
  int games = 0;
};

/// Plays every trial's games with the bot; answers the wins of each, in order.
using Player = std::function<std::vector<int>(const std::vector<Trial>&)>;

/// A player of the installed bot (playtest.h), in worker processes of this program, at most `jobs`
/// at a time, as `pebblo-tool playtest` plays: each worker starts fresh, so a game plays the same
/// however the run is cut up. The trials are written as level files into `workDir`; game k of
/// trial T is seeded as the harness seeds game k of the level file "T.txt" in a run of `seed`, so
/// `pebblo-tool playtest T.txt --game k --seed S` from `workDir` replays it.
Player BotPlayer(std::string workDir, uint64_t seed, int jobs);

/// What the tuner may turn.
struct Knobs {
  int moves = 0;
  int colours = 5;        // colours in play on a first attempt
  int goalPercent = 100;  // of the dressed colour goal's pieces
};

struct TuneOptions {
  int games = 30;  // a level's games a round
  int rounds = 6;
  bool measureEasy = true;
  /// Told before each round is played: the round (from 0) and the levels it plays.
  std::function<void(int round, int levels)> progress = nullptr;
};

struct Tuned {
  Data::LevelParams level;
  Knobs knobs;
  double winRate = 0;       // percent, at the chosen knobs
  double easyWinRate = -1;  // percent with the weights after repeated failures; -1 when not measured
  int rounds = 0;
  bool inBand = false;
};

/// The level of `d` with `knobs` turned: moves within the schedule's limits, the colour goal's
/// pieces scaled, the three weight lists set.
Data::LevelParams WithKnobs(const Dressed& d, const Knobs& knobs, const Schedule& schedule);

/// The knobs a level starts tuning from.
Knobs StartKnobs(const Dressed& d, const Schedule& schedule);

/// Tunes every level of `levels` by playing it with `player`; answers them in the same order.
std::vector<Tuned> Tune(const std::vector<const Dressed*>& levels, const Schedule& schedule,
                        const Player& player, const TuneOptions& options);

}  // namespace tool::design

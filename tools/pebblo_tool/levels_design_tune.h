#pragma once
/// The tuning step of `pebblo-tool levels design`: moves, goal counts and colour weights are set by
/// play-testing until the bot's first-attempt win rate falls in the level's band.
///
/// Every level of a run is tuned in rounds, all levels of a round played together (so the workers
/// stay busy). A level is first played at the most moves: as a game plays the same whatever moves
/// it is allowed until they run out, the moves each won game needed give the win rate at every
/// move count, and the level takes the count closest to its band's centre. A level too hard even
/// at the most moves asks for fewer pieces or drops a colour, one too easy even at the fewest asks
/// for more or plays another colour (and, when asked, a level with no colour goal, at every colour, is given
/// red pieces to collect), and is played at the most moves again. The chosen moves are
/// then played; a level still off its band moves a few moves the right way and is played again.
/// The closest measured try wins, and its winning scores set the star thresholds: two
/// stars at the median win, three at the best fifth. The weights for a player who keeps failing
/// drop a colour or lower one (`EasierCandidates`); the run plays them and keeps the first that
/// wins clearly more often than the first attempts (`ChooseEasierWeights`). A level too easy with every
/// colour in play may be given a goal besides (line specials to make; red pieces, when asked), as far as the
/// goal kind has room in the set.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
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

/// How a trial's games went: the games won, and of each won game in game order its final score and
/// the moves it had made when the goals were met.
struct Outcome {
  int wins = 0;
  int problems = 0;  // games that stalled or logged an error
  std::vector<int64_t> winningScores;
  std::vector<int> winningMoves;
};

/// The weights a level plays after repeated failures, besides the first attempts' `hard` ones:
/// `easy` after more than four failures in a row and on every replay once cleared, `normal` after
/// three or four.
struct EasierWeights {
  std::string name;  // how they differ from the first attempts', for reports: "drop", "quarter"...
  std::vector<std::int32_t> normal, easy;
};

/// How much the board asks for each colour: a colour to collect, the booster gauge's colour and the
/// colours of a pie's slices count `kColourKept` (they are never lowered), each coloured cell one.
std::vector<int> ColourNeeds(const Data::LevelParams& level);
inline constexpr int kColourKept = 1000;

/// The easier weights for a level whose first attempts play its `hardProbability`, the likeliest to
/// win first. Play-tests of pie levels and of levels that need every colour they play showed what
/// helps the bot: a colour fewer most, then the least-needed colour at a quarter of its weight; at
/// half it won no more often, favouring colours (the others relatively lower) won less often than
/// the first attempts, and so did any lower weight of a pie's slice colour. So a candidate only
/// lowers a colour that nothing keeps: it drops the least-needed one where nothing on the board asks
/// for it (keeping three colours, and five where pies stand, whose goal needs more than four in the
/// bag), or gives it a quarter of its weight. `normal` lies halfway. None when every colour played
/// is kept, as on a board with a six-slice pie: there the first attempts' weights are the easiest.
std::vector<EasierWeights> EasierCandidates(const Data::LevelParams& level);

/// What keeps the level's weights after repeated failures from being easier by the rule above: easy
/// must raise no colour and lower one to a quarter of its weight or less; normal must lie between
/// them, colour by colour. Where every colour played is kept, all three lists must be the same.
/// Nothing when they are so.
std::optional<std::string> EasierWeightsProblem(const Data::LevelParams& level);

/// Plays every trial's games with the bot; answers the outcome of each, in order.
using Player = std::function<std::vector<Outcome>(const std::vector<Trial>&)>;

/// A player of the installed bot (playtest.h): in this process when `jobs` is 1, else in worker
/// processes of this program, at most `jobs` at a time, as `pebblo-tool playtest` plays. A game
/// plays the same either way, whatever the process played before it. The trials are written as level files
/// into `workDir`; game k of trial T is seeded as the harness seeds game k of the level file "T.txt" in a run
/// of `seed`, so `pebblo-tool playtest T.txt --game k --seed S` from `workDir` replays it.
Player BotPlayer(std::string workDir, uint64_t seed, int jobs);

/// What the tuner may turn.
struct Knobs {
  int moves = 0;
  int colours = 5;  // colours in play on a first attempt
  /// Of every count the level's goals set themselves: the colour goal's pieces, the specials to make,
  /// and the snow, chameleons, pies, gold and blockers to clear (those at most as many as are placed).
  int goalPercent = 100;
  int extraPieces = 0;    // red pieces to collect besides, on a level with no colour goal of its own
  int extraSpecials = 0;  // line specials to make besides, on a level with no special-piece goal
};

struct TuneOptions {
  int games = 30;  // a level's games a round
  int rounds = 6;
  bool measureEasy = true;
  int easyGames = 0;  // games a level with the weights after repeated failures; 0: `games`
  /// Whether a level without a colour goal may be given red pieces to collect. Off by default: it
  /// makes colour goals far more common than the dresser's share of them.
  bool extraPieces = false;
  /// How many more levels each goal kind that the tuner can add ("colour", "boosters") may be
  /// given, so that none comes to fill more than its share of the set; a kind not named gets none.
  std::map<std::string, int> room = {};
  /// Told before each round is played: the round (from 0) and the levels it plays.
  std::function<void(int round, int levels)> progress = nullptr;
};

struct Tuned {
  Data::LevelParams level;
  Knobs knobs;
  double winRate = 0;            // percent, at the chosen knobs
  double easyWinRate = -1;       // percent with the weights after repeated failures; -1 when not measured
  double easyFirstWinRate = -1;  // percent of the first attempts in the same measurement
  /// Whether the weights after repeated failures won clearly more often than the first attempts; where
  /// no candidate did, the one that won most is kept, and the level wants another look.
  bool easyClearlyMore = true;
  int rounds = 0;
  int problems = 0;  // games of all its rounds that stalled or logged an error
  int games = 0;     // games of all its rounds
  bool inBand = false;
};

/// The level of `d` with `knobs` turned: moves within the schedule's limits, the colour goal's
/// pieces scaled, the three weight lists set.
Data::LevelParams WithKnobs(const Dressed& d, const Knobs& knobs, const Schedule& schedule);

/// The knobs a level starts tuning from.
Knobs StartKnobs(const Dressed& d, const Schedule& schedule);

/// The three star thresholds for a level whose winning games scored `scores`: one star well below
/// the median, two at the median, three at the 80th percentile, rounded to tens and rising.
/// Nothing when no game was won.
std::optional<std::vector<std::int32_t>> StarThresholds(std::vector<int64_t> scores);

/// Tunes every level of `levels` by playing it with `player`; answers them in the same order.
std::vector<Tuned> Tune(const std::vector<const Dressed*>& levels, const Schedule& schedule,
                        const Player& player, const TuneOptions& options);

}  // namespace tool::design

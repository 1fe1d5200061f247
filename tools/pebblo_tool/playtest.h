#pragma once
/// `pebblo-tool playtest`: a bot plays the real game headless, and the tool reports one row a level.
///
/// The command is a harness: it cuts the run into units of games, plays each unit in a worker
/// process of its own (so a crash costs one game, not the run, and games cannot leak into each
/// other), gathers one result a game and sums them up per level. Playing one game is the match
/// engine's business: its bot registers a `GamePlayer` with `SetGamePlayer`, and the harness refuses
/// to run without one.
///
/// Every game's seed is made from the run's seed, the level and the game's number, so a game plays
/// the same however the run was cut up, and `--game K` replays game K of a run on its own.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tool::playtest {

enum class Bot {
  Goals,   // plays towards the level's goals, by drags a player could make, blind to refills
  Random,  // any legal move
};

/// One game to play.
struct GameRequest {
  std::string level;  // a level number of the packed set, or the path of a level file
  int game = 0;       // the game's number within its level's run, from 0
  uint64_t seed = 0;  // seeds the game's random streams
  Bot bot = Bot::Goals;
  bool freshRecord = true;  // false plays on the player's stored progress
  double specials = 0;      // the share of the set-up board's plain pieces made specials
};

/// How one game went.
struct GameResult {
  bool won = false;
  bool stalled = false;  // a turn-loop step ran 30 s of game time, or the board idled with no move and no end
  int errors = 0;        // logged errors, failed assertions, empty handles and broken board invariants
  int moves = 0;         // as the game counts them at the end, the bonus's among them
  int64_t frames = 0;
  double seconds = 0;                         // game time
  uint64_t digest = 0;                        // the board and score after every move, hashed
  std::string problem;                        // the first stall or error, as one line
  std::map<std::string, int64_t> tally = {};  // what the specials did (bot_specials.h); with --specials only
  int goalMoves = 0;                          // a won level's player moves when its goals were met
  int64_t score = 0;                          // at the end, with the bonus
};

using GamePlayer = std::function<GameResult(const GameRequest&)>;

/// Installs the function that plays one game (the match engine's bot); the last one wins.
void SetGamePlayer(GamePlayer player);
/// The installed player, or null when none is built in.
const GamePlayer* InstalledGamePlayer();

/// The seed of game `game` of `level` in a run seeded with `runSeed`. A level file's seed follows
/// from what the file holds, not from its path.
uint64_t GameSeed(uint64_t runSeed, std::string_view level, int game);

/// Reads "12", "1-20", "1-5,9,30-32" into level numbers, in order. Answers nothing and sets
/// `error` for a malformed list, a range that runs backwards, or a level below 1.
std::optional<std::vector<std::string>> ParseLevelList(std::string_view spec, std::string& error);

/// A level's digest: its games' digests folded in game order.
uint64_t FoldDigest(uint64_t level, uint64_t game);

}  // namespace tool::playtest

#pragma once
/// `pebblo-tool levels easy`: gives set levels weights after repeated failures that really win more
/// often than their first attempts, touching nothing else in a file.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/model.h"
#include "levels_design_tune.h"

namespace tool::design {

/// The level text with its `normalProbability` and `easyProbability` lists replaced by `w`'s, every
/// other byte as it was; nothing when the text lacks either list.
std::optional<std::string> WithEasierWeights(const std::string& text, const EasierWeights& w);

/// Whether `wins` of `games` are clearly more than the first attempts' `firstWins`: a tenth of the
/// games more (one game at the least), or as many as are left to win. Where the first attempts won
/// every game, weights that win every game too are all that can be asked.
bool WinsClearlyMore(int wins, int firstWins, int games);

/// How one level's weights after repeated failures were chosen.
struct EasyChoice {
  int games = 0;
  int firstWins = 0;                               // not played where the level has no candidate
  std::vector<std::pair<std::string, int>> tried;  // candidate, wins, in the order played
  /// The first that won clearly more; where none did and the level's own weights are a candidate that
  /// another beat, the one that won most (`clearlyMore` false).
  std::optional<EasierWeights> chosen;
  bool clearlyMore = true;
  int problems = 0;  // games that stalled or logged an error
};

/// For each level, `games` games of its first-attempt weights and then of its candidates
/// (`EasierCandidates`), one a round, until one wins clearly more; the levels of a round are played
/// together. Where none does, a level keeps its own weights unless they are a candidate that another
/// candidate beat. A level with no candidate, whose every colour is kept, is given its first attempts'
/// weights unplayed. `name` names a level's trials, so it must be unique.
std::vector<EasyChoice> ChooseEasierWeights(
    const std::vector<std::pair<std::string, Data::LevelParams>>& levels, int games, const Player& player);

struct EasyOptions {
  std::string levels;
  int games = 40;
  uint64_t seed = 1;
  int jobs = 0;
  std::string dir = "assets/Data/text/MASTER/split";
  bool unfit = false;  // only the levels whose weights do not meet the rule (`EasierWeightsProblem`)
  bool write = false;
};

/// The command, playing with `player`; answers the exit code.
int RunLevelsEasy(const EasyOptions& options, const Player& player);

}  // namespace tool::design

#include "levels_design_tune.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "data/kinds.h"
#include "data/level_json.h"
#include "playtest.h"
#include "playtest_workers.h"

namespace tool::design {
namespace {

namespace fs = std::filesystem;

constexpr int kWeight = 20;
constexpr int kLeastColours = 4, kMostColours = 6;
constexpr int kLeastGoalPercent = 40, kMostGoalPercent = 200;
constexpr int kGoalPercentStep = 20;
constexpr int kMostMoveStep = 6;
/// Percent points of win rate that one move is worth, roughly, when a level is far off its band.
constexpr int kPointsPerMove = 5;
constexpr int kGamesPerUnit = 10;
constexpr int kStartMoves = 24, kHardStartMoves = 20, kIntroductionStartMoves = 26;

/// Runs the workers or the games from `dir`, so the trials' level paths are only their names and a
/// game's seed does not depend on where the run keeps its files.
class InFolder {
 public:
  explicit InFolder(const fs::path& dir) : back_(fs::current_path()) { fs::current_path(dir); }
  ~InFolder() {
    std::error_code ec;
    fs::current_path(back_, ec);
  }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

 private:
  fs::path back_;
};

/// The colours the board cannot do without: those its goals ask for, the booster gauge fills with,
/// and the coloured things placed on it (icing, time bombs, the hero...) are.
std::vector<int> NeededColours(const Dressed& d) {
  std::vector<int> needed = d.goalColours;
  auto need = [&](int c) {
    if (c >= 0 && c < kColorCount && std::ranges::find(needed, c) == needed.end()) needed.push_back(c);
  };
  if (d.level.isSpecialItemOfferGame) need(d.level.collectedBlockForSpecialOffer);
  if (d.level.colors)
    for (int code : *d.level.colors) need(code - 1);  // 1 .. 6 name a colour; 0 and 7 do not
  return needed;
}

/// The colours in play: the needed ones first, then the rest in colour order; never fewer than the
/// needed ones.
std::vector<int> ColoursInPlay(const std::vector<int>& needed, int count) {
  std::vector<int> colours = needed;
  for (int c = 0; c < kColorCount && static_cast<int>(colours.size()) < count; ++c)
    if (std::ranges::find(colours, c) == colours.end()) colours.push_back(c);
  return colours;
}

double Distance(const Band& band, double percent) {
  if (band.Holds(percent)) return 0;
  return percent < band.low ? band.low - percent : percent - band.high;
}

}  // namespace

Knobs StartKnobs(const Dressed& d, const Schedule& schedule) {
  Knobs k;
  k.moves = d.hard                            ? kHardStartMoves
            : schedule.IntroducedAt(d.number) ? kIntroductionStartMoves
                                              : kStartMoves;
  k.moves = std::clamp(k.moves, schedule.LeastMoves(), schedule.MostMoves());
  k.colours = d.pies ? kMostColours : 5;
  return k;
}

Data::LevelParams WithKnobs(const Dressed& d, const Knobs& knobs, const Schedule& schedule) {
  Data::LevelParams l = d.level;
  l.allowedMoves = std::clamp(knobs.moves, schedule.LeastMoves(), schedule.MostMoves());
  if (l.numToGet)
    for (int c : d.goalColours) {
      auto& n = (*l.numToGet)[static_cast<size_t>(c)];
      n = std::max(1, static_cast<int>(std::lround(d.level.numToGet->at(static_cast<size_t>(c)) *
                                                   knobs.goalPercent / 100.0)));
    }
  const int count = d.pies ? kMostColours : std::clamp(knobs.colours, kLeastColours, kMostColours);
  const std::vector<int> needed = NeededColours(d);
  const std::vector<int> played = ColoursInPlay(needed, count);
  std::vector<std::int32_t> hard(kColorCount, 0);
  for (int c : played) hard[static_cast<size_t>(c)] = kWeight;
  std::vector<std::int32_t> normal = hard, easy = hard;
  if (d.pies) {
    // Every slice colour must come, so none can go: one colour comes twice as often instead.
    const int favoured = played.front();
    easy[static_cast<size_t>(favoured)] = 2 * kWeight;
    normal[static_cast<size_t>(favoured)] = 3 * kWeight / 2;
  } else if (played.size() > needed.size() && played.size() > kLeastColours - 1) {
    // One colour fewer makes every move likelier to match: the last colour the board can spare.
    const int dropped = played.back();
    easy[static_cast<size_t>(dropped)] = 0;
    normal[static_cast<size_t>(dropped)] = kWeight / 2;
  }
  l.hardProbability = hard;
  l.normalProbability = normal;
  l.easyProbability = easy;
  return l;
}

Player BotPlayer(std::string workDir, uint64_t seed, int jobs) {
  return [workDir, seed, jobs](const std::vector<Trial>& trials) {
    std::vector<int> wins(trials.size(), 0);
    std::error_code ec;
    fs::create_directories(workDir, ec);
    InFolder here(workDir);
    std::vector<playtest::Unit> units;
    for (const Trial& t : trials) {
      std::ofstream out(t.name + ".txt", std::ios::binary | std::ios::trunc);
      out << Data::WriteLevelText(t.level);
      for (int g = 0; g < t.games; g += kGamesPerUnit)
        units.push_back({t.name + ".txt", g, std::min(t.games, g + kGamesPerUnit)});
    }
    auto indexOf = [&](const std::string& file) {
      for (size_t k = 0; k < trials.size(); ++k)
        if (trials[k].name + ".txt" == file) return k;
      return trials.size();
    };
    playtest::RunOptions run;
    run.runSeed = seed;
    run.jobs = std::max(1, jobs);
    playtest::RunUnits(units, run, [&](const playtest::Unit& u, int, const playtest::GameResult& r) {
      if (r.won) ++wins[indexOf(u.level)];
    });
    return wins;
  };
}

std::vector<Tuned> Tune(const std::vector<const Dressed*>& levels, const Schedule& schedule,
                        const Player& player, const TuneOptions& options) {
  struct State {
    Knobs knobs, best;
    double bestRate = -1, bestDistance = 1e9;
    bool done = false;
    int rounds = 0;
  };
  std::vector<State> states(levels.size());
  for (size_t k = 0; k < levels.size(); ++k) states[k].knobs = StartKnobs(*levels[k], schedule);
  const int games = std::max(1, options.games);
  for (int round = 0; round < options.rounds; ++round) {
    std::vector<Trial> trials;
    std::vector<size_t> owners;
    for (size_t k = 0; k < levels.size(); ++k) {
      if (states[k].done) continue;
      trials.push_back({fmt::format("{}-{}", levels[k]->number, round),
                        WithKnobs(*levels[k], states[k].knobs, schedule), games});
      owners.push_back(k);
    }
    if (trials.empty()) break;
    if (options.progress) options.progress(round, static_cast<int>(trials.size()));
    const std::vector<int> wins = player(trials);
    for (size_t t = 0; t < trials.size(); ++t) {
      State& s = states[owners[t]];
      const Band band = levels[owners[t]]->band;
      const double rate = 100.0 * (t < wins.size() ? wins[t] : 0) / games;
      ++s.rounds;
      if (const double d = Distance(band, rate); d < s.bestDistance) {
        s.bestDistance = d, s.bestRate = rate, s.best = s.knobs;
      }
      if (band.Holds(rate)) {
        s.done = true;
        continue;
      }
      const bool easier = rate < band.low;
      const int step = std::clamp(
          static_cast<int>(std::lround(std::abs(rate - band.Centre()) / kPointsPerMove)), 1, kMostMoveStep);
      Knobs& k = s.knobs;
      const bool colourGoal = !levels[owners[t]]->goalColours.empty();
      const bool pies = levels[owners[t]]->pies;
      if (easier) {
        if (k.moves < schedule.MostMoves()) {
          k.moves = std::min(schedule.MostMoves(), k.moves + step);
        } else if (colourGoal && k.goalPercent > kLeastGoalPercent) {
          k.goalPercent -= kGoalPercentStep;
        } else if (!pies && k.colours > kLeastColours) {
          --k.colours;
        } else {
          s.done = true;  // nothing left to turn
        }
      } else {
        if (k.moves > schedule.LeastMoves()) {
          k.moves = std::max(schedule.LeastMoves(), k.moves - step);
        } else if (colourGoal && k.goalPercent < kMostGoalPercent) {
          k.goalPercent += kGoalPercentStep;
        } else if (!pies && k.colours < kMostColours) {
          ++k.colours;
        } else {
          s.done = true;
        }
      }
    }
  }
  std::vector<Tuned> tuned(levels.size());
  for (size_t k = 0; k < levels.size(); ++k) {
    tuned[k].knobs = states[k].best.moves ? states[k].best : states[k].knobs;
    tuned[k].level = WithKnobs(*levels[k], tuned[k].knobs, schedule);
    tuned[k].winRate = std::max(0.0, states[k].bestRate);
    tuned[k].rounds = states[k].rounds;
    tuned[k].inBand = states[k].bestDistance == 0;
  }
  if (options.measureEasy && options.rounds > 0) {
    std::vector<Trial> trials;
    for (size_t k = 0; k < levels.size(); ++k) {
      // A first attempt plays the hard weights, so the easy ones are measured in their place.
      Data::LevelParams easy = tuned[k].level;
      easy.hardProbability = easy.easyProbability;
      trials.push_back({fmt::format("{}-easy", levels[k]->number), easy, games});
    }
    const std::vector<int> wins = player(trials);
    for (size_t k = 0; k < levels.size(); ++k)
      tuned[k].easyWinRate = 100.0 * (k < wins.size() ? wins[k] : 0) / games;
  }
  return tuned;
}

}  // namespace tool::design

#include "levels_design_tune.h"

#include <fmt/format.h>
#include <unistd.h>

#include <fmt/ranges.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

#include "data/kinds.h"
#include "data/level_check.h"
#include "data/level_codes.h"
#include "data/level_json.h"
#include "levels_easy.h"
#include "playtest.h"
#include "playtest_workers.h"

namespace tool::design {
namespace {

namespace fs = std::filesystem;

constexpr int kWeight = 20;
constexpr int kLeastColours = 4, kMostColours = 6;
constexpr int kLeastGoalPercent = 40, kMostGoalPercent = 300;
constexpr int kGoalPercentStep = 20;
constexpr int kMostMoveStep = 6;
/// A level with no colour goal that is too easy at the fewest moves with every colour in play is
/// given one: red pieces to collect, a few more each step.
constexpr int kExtraColour = 0;
constexpr int kExtraPiecesStep = 12, kMostExtraPieces = 60;
/// Or line specials to make, a few more each step.
constexpr int kSpecialKinds = 14;
constexpr size_t kLineSpecial = 0;
constexpr int kExtraSpecialsStep = 2, kMostExtraSpecials = 12;
/// Percent points of win rate that one move is worth, roughly, when a level is far off its band.
constexpr int kPointsPerMove = 5;
/// Percent points of win rate that one step of another knob is worth, roughly; a level far off
/// takes up to `kMostKnobSteps` steps at once.
constexpr int kPointsPerKnobStep = 10;
constexpr int kMostKnobSteps = 4;
constexpr int kGamesPerUnit = 10;
// Two stars about the median win, three about the best fifth; one star well below, since a won
// level is lifted to one star anyway.
constexpr double kTwoStarsShare = 0.5, kThreeStarsShare = 0.8, kOneStarOfTwo = 0.4;
constexpr std::int32_t kStarRounding = 10;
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

/// The colours of the pies' slices, in colour order (five-slice pies have no purple).
constexpr std::array<int, 5> kFiveSlices{0, 1, 2, 3, 5};
/// Played colours that easier weights keep at the least: pie levels need more than four colours
/// in the bag for their goal.
constexpr int kLeastEasyColours = 3, kLeastEasyPieColours = 5;
/// Easier weights give a colour a quarter of its weight or less: at half, the bot won no more often.
constexpr int kEasyShare = 4;

bool HasPies(const Data::LevelParams& l) {
  return l.panels && std::ranges::any_of(*l.panels, [](int p) {
           return p == Data::panel_code::kPie5 || p == Data::panel_code::kPie6;
         });
}

double Distance(const Band& band, double percent) {
  if (band.Holds(percent)) return 0;
  return percent < band.low ? band.low - percent : percent - band.high;
}

}  // namespace

std::optional<std::vector<std::int32_t>> StarThresholds(std::vector<int64_t> scores) {
  if (scores.empty()) return std::nullopt;
  std::ranges::sort(scores);
  // The score below which `share` of the wins fall, read between the two nearest wins.
  auto at = [&](double share) {
    const double place = share * static_cast<double>(scores.size() - 1);
    const auto low = static_cast<size_t>(place);
    const size_t high = std::min(low + 1, scores.size() - 1);
    const double f = place - static_cast<double>(low);
    return static_cast<double>(scores[low]) * (1 - f) + static_cast<double>(scores[high]) * f;
  };
  auto tens = [](double v) {
    return static_cast<std::int32_t>(std::lround(v / kStarRounding)) * kStarRounding;
  };
  const std::int32_t two = std::max(2 * kStarRounding, tens(at(kTwoStarsShare)));
  const std::int32_t one = std::clamp(tens(two * kOneStarOfTwo), kStarRounding, two - kStarRounding);
  const std::int32_t three = std::max(two + kStarRounding, tens(at(kThreeStarsShare)));
  return std::vector<std::int32_t>{one, two, three};
}

std::vector<int> ColourNeeds(const Data::LevelParams& l) {
  std::vector<int> need(kColorCount, 0);
  auto add = [&](int c, int n) {
    if (c >= 0 && c < kColorCount) need[static_cast<size_t>(c)] += n;
  };
  if (l.isClearNormalBlockGame && l.numToGet)
    for (int c = 0; c < kColorCount && c < static_cast<int>(l.numToGet->size()); ++c)
      if ((*l.numToGet)[static_cast<size_t>(c)] > 0) add(c, kColourKept);
  if (l.isSpecialItemOfferGame) add(l.collectedBlockForSpecialOffer, kColourKept);
  if (l.colors)
    for (int code : *l.colors) add(code - 1, 1);  // 1 .. 6 name a colour; 0 and 7 do not
  // A pie's slice colours are kept too: at a lower weight the bot filled its pies less often.
  if (l.panels)
    for (int p : *l.panels) {
      if (p == Data::panel_code::kPie5)
        for (int c : kFiveSlices) add(c, kColourKept);
      if (p == Data::panel_code::kPie6)
        for (int c = 0; c < kColorCount; ++c) add(c, kColourKept);
    }
  return need;
}

std::vector<EasierWeights> EasierCandidates(const Data::LevelParams& l) {
  if (!l.hardProbability || l.hardProbability->size() != static_cast<size_t>(kColorCount)) return {};
  const std::vector<std::int32_t>& hard = *l.hardProbability;
  const std::vector<int> need = ColourNeeds(l);
  // The played colours that may be lowered, the least needed first; of equally needed ones the
  // later colour, as a colour goal and the daily quests favour the first ones.
  std::vector<int> spare;
  int played = 0;
  for (int c = 0; c < kColorCount; ++c) {
    if (hard[static_cast<size_t>(c)] <= 0) continue;
    ++played;
    if (need[static_cast<size_t>(c)] < kColourKept) spare.push_back(c);
  }
  std::ranges::sort(spare, [&](int a, int b) {
    const int na = need[static_cast<size_t>(a)], nb = need[static_cast<size_t>(b)];
    return na != nb ? na < nb : a > b;
  });
  std::vector<EasierWeights> out;
  if (spare.empty()) return out;
  // Colour by colour: the easy weight `easyOf(hard)`, and normal halfway between.
  auto lowered = [&](const char* name, std::initializer_list<int> colours, auto easyOf) {
    EasierWeights w{name, hard, hard};
    for (int c : colours) {
      const auto i = static_cast<size_t>(c);
      w.easy[i] = easyOf(hard[i]);
      w.normal[i] = (hard[i] + w.easy[i]) / 2;
    }
    out.push_back(std::move(w));
  };
  const int least = spare.front();
  const int fewest = HasPies(l) ? kLeastEasyPieColours : kLeastEasyColours;
  if (need[static_cast<size_t>(least)] == 0 && played > fewest)
    lowered("drop", {least}, [](std::int32_t) { return 0; });
  lowered("quarter", {least}, [](std::int32_t h) { return std::max(1, h / kEasyShare); });
  return out;
}

std::optional<std::string> EasierWeightsProblem(const Data::LevelParams& l) {
  const auto six = [](const Data::field::Ints& w) {
    return w && w->size() == static_cast<size_t>(kColorCount);
  };
  if (!six(l.hardProbability) || !six(l.normalProbability) || !six(l.easyProbability))
    return "the level does not list all three weight lists, six entries each";
  const std::vector<std::int32_t>&hard = *l.hardProbability, &normal = *l.normalProbability,
        &easy = *l.easyProbability;
  if (EasierCandidates(l).empty()) {
    if (easy == hard && normal == hard) return std::nullopt;
    return fmt::format(
        "every colour it plays is kept, so its weights {} and {} must be the first attempts' {}",
        fmt::join(normal, ","), fmt::join(easy, ","), fmt::join(hard, ","));
  }
  bool lowered = false;
  for (size_t c = 0; c < hard.size(); ++c) {
    if (easy[c] > hard[c])
      return fmt::format("easy weights {} raise colour {} above the first attempts' {}", fmt::join(easy, ","),
                         c, fmt::join(hard, ","));
    if (normal[c] > hard[c] || normal[c] < easy[c])
      return fmt::format("normal weights {} do not lie between the first attempts' {} and the easy {}",
                         fmt::join(normal, ","), fmt::join(hard, ","), fmt::join(easy, ","));
    // A quarter or less; 1, the least a colour that must come can have, where its weight is small.
    lowered = lowered || (easy[c] < hard[c] && (kEasyShare * easy[c] <= hard[c] || easy[c] == 1));
  }
  if (!lowered)
    return fmt::format("easy weights {} lower no colour to a quarter of the first attempts' {} or less",
                       fmt::join(easy, ","), fmt::join(hard, ","));
  return std::nullopt;
}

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
  // A count scaled by the goal percent; `most` caps what the board can give (the pieces placed).
  auto scaled = [&](int dressed, int most) {
    return dressed <= 0 ? dressed
                        : std::clamp(static_cast<int>(std::lround(dressed * knobs.goalPercent / 100.0)), 1,
                                     std::max(1, most));
  };
  if (l.numToGet)
    for (int c : d.goalColours) {
      auto& n = (*l.numToGet)[static_cast<size_t>(c)];
      n = scaled(d.level.numToGet->at(static_cast<size_t>(c)), INT32_MAX);
    }
  if (l.isCollectBoosterGame && l.specialPieces)
    for (auto& n : *l.specialPieces) n = scaled(n, INT32_MAX);
  // The counts that the dresser set to all that is placed can only come down.
  for (int32_t* n : {&l.fixedMultiBlockerTargetCount, &l.chameleonTargetCount,
                     &l.multiColorBlockerTargetCount, &l.hiddnePieceTargetCount})
    *n = scaled(*n, *n);
  if (l.isClearBlockerGame && l.blockers)
    for (auto& n : *l.blockers) n = scaled(n, n);
  if (knobs.extraSpecials > 0 && !l.isCollectBoosterGame) {
    l.isCollectBoosterGame = true;
    l.specialPieces = std::vector<std::int32_t>(kSpecialKinds, 0);
    (*l.specialPieces)[kLineSpecial] = knobs.extraSpecials;
  }
  const int count = d.pies ? kMostColours : std::clamp(knobs.colours, kLeastColours, kMostColours);
  std::vector<int> needed = NeededColours(d);
  if (knobs.extraPieces > 0) {
    l.isClearNormalBlockGame = true;
    (*l.numToGet)[static_cast<size_t>(kExtraColour)] = knobs.extraPieces;
    if (std::ranges::find(needed, kExtraColour) == needed.end()) needed.push_back(kExtraColour);
  }
  const std::vector<int> played = ColoursInPlay(needed, count);
  std::vector<std::int32_t> hard(kColorCount, 0);
  for (int c : played) hard[static_cast<size_t>(c)] = kWeight;
  l.hardProbability = hard;
  // The easier weights lower only colours the board can spare; with none, every attempt plays alike.
  const std::vector<EasierWeights> easier = EasierCandidates(l);
  l.normalProbability = easier.empty() ? hard : easier.front().normal;
  l.easyProbability = easier.empty() ? hard : easier.front().easy;
  return l;
}

Player BotPlayer(std::string workDir, uint64_t seed, int jobs) {
  return [workDir, seed, jobs](const std::vector<Trial>& trials) {
    std::vector<Outcome> outcomes(trials.size());
    // By game, whatever order they come in: the score and the moves of each won game.
    std::vector<std::map<int, std::pair<int64_t, int>>> won(trials.size());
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
    auto take = [&](const playtest::Unit& u, int game, const playtest::GameResult& r) {
      const size_t k = indexOf(u.level);
      if (k >= trials.size()) return;
      outcomes[k].problems += r.stalled || r.errors > 0 ? 1 : 0;
      if (!r.won) return;
      ++outcomes[k].wins;
      won[k][game] = {r.score, r.goalMoves};
    };
    if (jobs <= 1) {
      const playtest::GamePlayer* play = playtest::InstalledGamePlayer();
      for (const playtest::Unit& u : units)
        for (int g = u.firstGame; play && g < u.endGame; ++g)
          take(u, g, (*play)({u.level, g, playtest::GameSeed(seed, u.level, g)}));
    } else {
      playtest::RunOptions run;
      run.runSeed = seed;
      run.jobs = jobs;
      playtest::RunUnits(units, run, take);
    }
    for (size_t k = 0; k < trials.size(); ++k)
      for (const auto& [game, result] : won[k]) {
        outcomes[k].winningScores.push_back(result.first);
        outcomes[k].winningMoves.push_back(result.second);
      }
    return outcomes;
  };
}

namespace {

/// One level's tuning from round to round.
struct Tuning {
  Knobs knobs, best;
  bool probing = true;  // the next round plays at the most moves, to read the win curve off it
  bool done = false;
  double bestRate = -1, bestDistance = 1e9;
  std::vector<int64_t> bestScores;
  int rounds = 0, problems = 0, games = 0;
  /// The way the goals last turned to take the moves off a limit: -1 fewer asked, 1 more; 0 not yet.
  /// They never turn back, so a level cannot swing between the two limits.
  int leaned = 0;
};

/// Whether the goal percent still changes a count of the level's goals, going up or down.
bool GoalScales(const Dressed& d, bool up) {
  const Data::LevelParams& l = d.level;
  const bool open = !d.goalColours.empty() || l.isCollectBoosterGame;  // counts with no cap
  if (up) return open;
  const auto above1 = [](const Data::field::Ints& list) {
    return list && std::ranges::any_of(*list, [](int v) { return v > 1; });
  };
  return open || l.fixedMultiBlockerTargetCount > 1 || l.chameleonTargetCount > 1 ||
         l.multiColorBlockerTargetCount > 1 || l.hiddnePieceTargetCount > 1 ||
         (l.isClearBlockerGame && above1(l.blockers));
}

/// Asks less of the level's goals: the goals added taken back, then fewer pieces to collect. False
/// when nothing is left to turn.
bool FewerGoals(Knobs& k, const Dressed& d) {
  if (k.extraPieces > 0) {
    k.extraPieces -= kExtraPiecesStep;
  } else if (k.extraSpecials > 0) {
    k.extraSpecials -= kExtraSpecialsStep;
  } else if (GoalScales(d, false) && k.goalPercent > kLeastGoalPercent) {
    k.goalPercent -= kGoalPercentStep;
  } else {
    return false;
  }
  return true;
}

/// Turns the knobs that make a level easier without more moves: fewer goals, then a colour fewer.
/// False when nothing is left to turn.
bool Easier(Knobs& k, const Dressed& d) {
  if (FewerGoals(k, d)) return true;
  if (d.pies || k.colours <= kLeastColours) return false;
  --k.colours;
  return true;
}

/// The other way round; a goal is added only where the level has a free goal slot and the kind has
/// room in the set (`room`, taken from as a level first gets it).
bool Harder(Knobs& k, const Dressed& d, const Schedule& schedule, bool extraPieces,
            std::map<std::string, int>& room) {
  auto fits = [&](const Knobs& trial) { return Data::CheckLevel(WithKnobs(d, trial, schedule)).empty(); };
  auto add = [&](int Knobs::* knob, int step, int most, const char* kind) {
    if (k.*knob >= most) return false;
    if (k.*knob == 0 && room[kind] <= 0) return false;
    Knobs trial = k;
    trial.*knob += step;
    if (!fits(trial)) return false;
    if (k.*knob == 0) --room[kind];
    k = trial;
    return true;
  };
  const bool plainGoals = !d.level.isBossGame && d.level.numToGet;
  if (GoalScales(d, true) && k.goalPercent < kMostGoalPercent) {
    k.goalPercent += kGoalPercentStep;
  } else if (!d.pies && k.colours < kMostColours) {
    ++k.colours;
  } else if (plainGoals && !d.level.isCollectBoosterGame &&
             add(&Knobs::extraSpecials, kExtraSpecialsStep, kMostExtraSpecials, "boosters")) {
  } else if (extraPieces && plainGoals && d.goalColours.empty() &&
             add(&Knobs::extraPieces, kExtraPiecesStep, kMostExtraPieces, "colour")) {
  } else {
    return false;
  }
  return true;
}

/// Asks for fewer or more of what the level's goals count, without touching the colours: what takes
/// a level off a limit of the moves. False when the goals cannot turn that way.
bool TurnGoals(Knobs& k, const Dressed& d, int way) {
  if (way < 0) return FewerGoals(k, d);
  if (!GoalScales(d, true) || k.goalPercent >= kMostGoalPercent) return false;
  k.goalPercent += kGoalPercentStep;
  return true;
}

/// The share of `games` won within `moves`, in percent, from the moves that each won game needed.
double WonWithin(const std::vector<int>& goalMoves, int games, int moves) {
  const auto n = std::ranges::count_if(goalMoves, [moves](int m) { return m <= moves; });
  return 100.0 * static_cast<double>(n) / games;
}

}  // namespace

std::vector<Tuned> Tune(const std::vector<const Dressed*>& levels, const Schedule& schedule,
                        const Player& player, const TuneOptions& options) {
  std::vector<Tuning> states(levels.size());
  for (size_t k = 0; k < levels.size(); ++k) states[k].knobs = StartKnobs(*levels[k], schedule);
  const int games = std::max(1, options.games);
  const int least = schedule.LeastMoves(), most = schedule.MostMoves();
  std::map<std::string, int> room = options.room;
  for (int round = 0; round < options.rounds; ++round) {
    std::vector<Trial> trials;
    std::vector<size_t> owners;
    for (size_t k = 0; k < levels.size(); ++k) {
      Tuning& s = states[k];
      if (s.done) continue;
      // The last round measures the knobs it would answer, so a level never ends on a guess.
      if (s.probing && round + 1 < options.rounds) s.knobs.moves = most;
      s.probing = s.probing && round + 1 < options.rounds;
      trials.push_back(
          {fmt::format("{}-{}", levels[k]->number, round), WithKnobs(*levels[k], s.knobs, schedule), games});
      owners.push_back(k);
    }
    if (trials.empty()) break;
    if (options.progress) options.progress(round, static_cast<int>(trials.size()));
    const std::vector<Outcome> outcomes = player(trials);
    for (size_t t = 0; t < trials.size(); ++t) {
      Tuning& s = states[owners[t]];
      const Dressed& d = *levels[owners[t]];
      const Band band = d.band;
      const Outcome played = t < outcomes.size() ? outcomes[t] : Outcome{};
      const double rate = 100.0 * played.wins / games;
      ++s.rounds;
      s.problems += played.problems;
      s.games += games;
      // Of two tries equally far off, the later: the tuner has turned its knobs the right way. Of two
      // in the band, the first, unless only the later has its moves off the limits.
      const auto onLimit = [&](const Knobs& knobs) { return knobs.moves <= least || knobs.moves >= most; };
      if (const double dist = Distance(band, rate);
          dist < s.bestDistance ||
          (dist == s.bestDistance && (dist > 0 || (onLimit(s.best) && !onLimit(s.knobs))))) {
        s.bestDistance = dist, s.bestRate = rate, s.best = s.knobs, s.bestScores = played.winningScores;
      }
      Knobs& k = s.knobs;
      if (s.probing) {
        // Played at the most moves: a game won within fewer moves had won with them too, so the
        // win rate at every move count can be read off this one round.
        auto steps = [](double off) {
          return std::clamp(static_cast<int>(std::lround(off / kPointsPerKnobStep)), 1, kMostKnobSteps);
        };
        if (rate < band.low) {
          bool turned = false;
          for (int n = steps(band.low - rate); n > 0 && Easier(k, d); --n) turned = true;
          if (!turned) s.done = true;  // as easy as it goes, at the most moves
          continue;
        }
        if (const double fewest = WonWithin(played.winningMoves, games, least); fewest > band.high) {
          // The fewest moves, played so unless a fresh curve comes first.
          k.moves = least;
          bool turned = false;
          for (int n = steps(fewest - band.high); n > 0 && Harder(k, d, schedule, options.extraPieces, room);
               --n)
            turned = true;
          if (!turned) s.probing = false;
          continue;
        }
        double closest = 1e9;
        for (int m = most; m >= least; --m)
          if (const double off = std::abs(WonWithin(played.winningMoves, games, m) - band.Centre());
              off < closest)
            closest = off, k.moves = m;
        // Moves on a limit are a level that the moves alone cannot bring to its band's centre: one
        // that wants more than the most asks for fewer pieces, one that wants fewer than the fewest
        // for more, and its curve is read again.
        const double atChosen = WonWithin(played.winningMoves, games, k.moves);
        const int way = k.moves == most && atChosen < band.Centre()    ? -1
                        : k.moves == least && atChosen > band.Centre() ? 1
                                                                       : 0;
        if (way != 0 && s.leaned != -way && TurnGoals(k, d, way)) {
          s.leaned = way;
          continue;
        }
        s.probing = false;
        continue;
      }
      if (band.Holds(rate)) {
        s.done = true;
        continue;
      }
      // Measured off its band at these moves: a few moves the right way, and once the moves run
      // out, the other knobs and a fresh curve.
      const int step = std::clamp(
          static_cast<int>(std::lround(std::abs(rate - band.Centre()) / kPointsPerMove)), 1, kMostMoveStep);
      if (rate < band.low) {
        if (k.moves < most)
          k.moves = std::min(most, k.moves + step);
        else if (Easier(k, d))
          s.probing = true;
        else
          s.done = true;
      } else {
        if (k.moves > least)
          k.moves = std::max(least, k.moves - step);
        else if (Harder(k, d, schedule, options.extraPieces, room))
          s.probing = true;
        else
          s.done = true;
      }
    }
  }
  std::vector<Tuned> tuned(levels.size());
  for (size_t k = 0; k < levels.size(); ++k) {
    tuned[k].knobs = states[k].best.moves ? states[k].best : states[k].knobs;
    tuned[k].level = WithKnobs(*levels[k], tuned[k].knobs, schedule);
    if (auto stars = StarThresholds(states[k].bestScores)) tuned[k].level.scoreToReach = *stars;
    tuned[k].winRate = std::max(0.0, states[k].bestRate);
    tuned[k].rounds = states[k].rounds;
    tuned[k].problems = states[k].problems;
    tuned[k].games = states[k].games;
    tuned[k].inBand = states[k].bestDistance == 0;
  }
  if (options.measureEasy && options.rounds > 0) {
    const int easyGames = options.easyGames > 0 ? options.easyGames : games;
    // The candidates are played as `levels easy` plays them, and one is kept only where it wins
    // clearly more often than the first attempts: a colour fewer can make a board harder, as where
    // paws must come down a path.
    std::vector<std::pair<std::string, Data::LevelParams>> played;
    for (size_t k = 0; k < levels.size(); ++k)
      played.emplace_back(fmt::format("{}-easy", levels[k]->number), tuned[k].level);
    const std::vector<EasyChoice> choices = ChooseEasierWeights(played, easyGames, player);
    for (size_t k = 0; k < levels.size() && k < choices.size(); ++k) {
      const EasyChoice& c = choices[k];
      Tuned& t = tuned[k];
      t.problems += c.problems;
      t.games += easyGames * static_cast<int>(c.tried.size() + (c.tried.empty() ? 0 : 1));
      if (c.tried.empty()) continue;  // every colour kept: the first attempts' weights, unplayed
      // Where no candidate won clearly more, the one that won most, and the level is flagged.
      const auto most = std::ranges::max_element(c.tried, {}, &std::pair<std::string, int>::second);
      const std::string name = c.chosen && c.clearlyMore ? c.chosen->name : most->first;
      const int keptWins = std::ranges::find(c.tried, name, &std::pair<std::string, int>::first)->second;
      const std::vector<EasierWeights> candidates = EasierCandidates(t.level);
      const auto kept = std::ranges::find(candidates, name, &EasierWeights::name);
      t.level.easyProbability = kept->easy;
      t.level.normalProbability = kept->normal;
      t.easyWinRate = 100.0 * keptWins / easyGames;
      t.easyFirstWinRate = 100.0 * c.firstWins / easyGames;
      t.easyClearlyMore = c.chosen && c.clearlyMore;
    }
  }
  return tuned;
}

}  // namespace tool::design

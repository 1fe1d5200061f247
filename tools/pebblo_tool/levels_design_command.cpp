// `pebblo-tool levels design --levels A-B --out DIR [--seed S] [--games N] [--rounds R] [--jobs J]
// [--easy-games N] [--plans DIR] [--schedule FILE] [--fit-in] [--force]`: dresses the campaign's plans
// into levels A to B and tunes them by play-testing; writes DIR/N.txt for each, and refuses to replace
// a file unless --force is given. The levels the schedule names as drawn by hand are never written,
// but with --stand-ins where they have no file yet.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <thread>

#include "commands.h"
#include "data/level_check.h"
#include "data/level_json.h"
#include "levels_design_dress.h"
#include "levels_design_tune.h"
#include "mixed_sketch.h"
#include "playtest.h"

namespace tool {
namespace {

namespace fs = std::filesystem;
using namespace design;

constexpr const char* kPlans = "assets/Data/plans";
constexpr const char* kSchedule = "assets/Data/plans/schedule.json";
constexpr int kMaxDefaultJobs = 4;

struct DesignOptions {
  std::string levels, out, plans = kPlans, schedule = kSchedule;
  uint64_t seed = 1;
  int games = 30, rounds = 6, jobs = 0, easyGames = 0;
  bool force = false, standIns = false, extraPieces = false, fitIn = false;
};

std::string Joined(const std::vector<std::string>& names) {
  return names.empty() ? "-" : fmt::format("{}", fmt::join(names, ","));
}

/// How many more levels the tuner may give each goal kind it can add, so that none fills more than a
/// quarter of the set: counted over the levels dressed and shipped, and the kept levels after the last
/// of them, with a few kept in hand.
std::map<std::string, int> GoalRoom(const std::vector<Dressed>& dressed, const ShippedLevels& kept,
                                    const Schedule& schedule) {
  constexpr int kKept = 4;
  std::map<std::string, int> room;
  for (const char* kind : {"colour", "boosters"}) {
    auto holds = [&](const std::vector<std::string>& goals) {
      return std::ranges::find(goals, kind) != goals.end();
    };
    auto uses = std::ranges::count_if(dressed, [&](const Dressed& d) { return holds(d.goals); });
    for (const auto& [number, level] : kept)
      if (number > static_cast<int>(dressed.size()) && holds(GoalsOf(level))) ++uses;
    room[kind] = std::max(0, schedule.Levels() / 4 - static_cast<int>(uses) - kKept);
  }
  return room;
}

int RunDesign(const DesignOptions& o) {
  std::string error;
  auto list = playtest::ParseLevelList(o.levels, error);
  if (!list) return Fail("levels design: --levels: " + error);
  auto schedule = Schedule::Load(o.schedule, error);
  if (!schedule) return Fail("levels design: " + error);
  if (auto faults = schedule->Faults(ElementNames(), BossNames()); !faults.empty())
    return Fail(fmt::format("levels design: {}: {}", o.schedule, faults.front()));
  std::vector<Plan> plans;
  if (auto problems = ReadPlans(o.plans, plans); !problems.empty()) {
    for (const auto& p : problems) fmt::print(stderr, "{}\n", p.Text());
    return Fail(fmt::format("levels design: {} problem(s) in the plans", problems.size()));
  }
  const fs::path out(o.out);
  std::vector<int> numbers, hand;
  for (const std::string& n : *list) {
    const int level = std::stoi(n);
    if (level > schedule->Levels())
      return Fail(
          fmt::format("levels design: level {} is beyond the campaign's {}", level, schedule->Levels()));
    if (schedule->IsLesson(level)) {
      hand.push_back(level);
      continue;
    }
    // A designer's level is never replaced, --force or not; --stand-ins fills one that has no file yet.
    const bool standIn = o.standIns && !fs::exists(out / fmt::format("{}.txt", level));
    (schedule->IsHand(level) && !standIn ? hand : numbers).push_back(level);
  }
  if (!hand.empty())
    fmt::print(stderr, "levels design: {} level(s) drawn by hand left alone: {}\n", hand.size(),
               fmt::join(hand, ","));
  if (numbers.empty()) return Fail("levels design: every level asked for is drawn by hand");
  if (!o.force)
    for (int n : numbers)
      if (fs::exists(out / fmt::format("{}.txt", n)))
        return Fail(fmt::format("levels design: {} exists; --force replaces it",
                                (out / fmt::format("{}.txt", n)).string()));
  if (o.games > 0 && !playtest::InstalledGamePlayer())
    return Fail("levels design: this build has no bot to play with");

  // The levels drawn by hand count as they are in the folder the set is written to.
  auto shipped = ReadShippedLevels(o.out, *schedule, error);
  if (!shipped) return Fail("levels design: " + error);
  // With --fit-in the other designed levels of the folder stay as they are, and the levels asked
  // for are dressed to fit among them.
  ShippedLevels kept;
  if (o.fitIn) {
    std::vector<int> others;
    for (int level = 1; level <= schedule->Levels(); ++level)
      if (!schedule->IsLesson(level) && !schedule->IsHand(level) &&
          std::ranges::find(numbers, level) == numbers.end())
        others.push_back(level);
    auto files = ReadLevelFiles(o.out, others, error);
    if (!files) return Fail("levels design: " + error);
    kept = std::move(*files);
  }
  auto dressed =
      DressCampaign(plans, *schedule, o.seed, *std::ranges::max_element(numbers), *shipped, error, kept);
  if (!dressed) return Fail("levels design: " + error);
  std::vector<const Dressed*> chosen;
  for (int n : numbers) chosen.push_back(&(*dressed)[static_cast<size_t>(n - 1)]);

  std::vector<Tuned> tuned;
  if (o.games > 0) {
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const int jobs = o.jobs > 0 ? o.jobs : std::min(cores, kMaxDefaultJobs);
    const fs::path work = fs::absolute(out) / ".trials";
    TuneOptions tune{o.games,     o.rounds,      true,
                     o.easyGames, o.extraPieces, GoalRoom(*dressed, kept, *schedule)};
    if (isatty(STDERR_FILENO))
      tune.progress = [&](int round, int levels) {
        fmt::print(stderr, "\rlevels design: round {} of at most {}, {} level(s) to tune   ", round + 1,
                   o.rounds, levels);
      };
    tuned = Tune(chosen, *schedule, BotPlayer(work.string(), o.seed, jobs), tune);
    if (isatty(STDERR_FILENO)) fmt::print(stderr, "\n");
    std::error_code ec;
    fs::remove_all(work, ec);
  } else {
    for (const Dressed* d : chosen) {
      Tuned t;
      t.knobs = StartKnobs(*d, *schedule);
      t.level = WithKnobs(*d, t.knobs, *schedule);
      tuned.push_back(std::move(t));
    }
  }
  // A level none of whose games played cleanly was not tuned at all (the bot could not play, or
  // the level cannot be played): nothing is written.
  for (size_t k = 0; k < chosen.size(); ++k)
    if (tuned[k].games > 0 && tuned[k].problems >= tuned[k].games)
      return Fail(
          fmt::format("levels design: level {}: every one of its {} tuning games stalled or logged an "
                      "error; nothing written (replay one with playtest)",
                      chosen[k]->number, tuned[k].games));
  // Every level is checked before any is written, so a bad one leaves nothing half done.
  for (size_t k = 0; k < chosen.size(); ++k)
    if (auto problems = Data::CheckLevel(tuned[k].level); !problems.empty())
      return Fail(fmt::format("levels design: level {} (plan {}) is ill formed: {}: {}", chosen[k]->number,
                              chosen[k]->plan, problems.front().field, problems.front().what));
  std::error_code ec;
  fs::create_directories(out, ec);
  for (size_t k = 0; k < chosen.size(); ++k) {
    const fs::path target = out / fmt::format("{}.txt", chosen[k]->number), part = target.string() + ".part";
    {
      std::ofstream file(part, std::ios::binary | std::ios::trunc);
      file << Data::WriteLevelText(tuned[k].level);
      if (!file.flush()) return Fail("levels design: cannot write " + part.string());
    }
    fs::rename(part, target, ec);
    if (ec) return Fail(fmt::format("levels design: cannot write {}: {}", target.string(), ec.message()));
    const Dressed& d = *chosen[k];
    const Tuned& t = tuned[k];
    fmt::print("level {:>3}  plan {:<18} {:<32} goals {:<28} band {:>2}-{:<3}{} moves {:>2}", d.number,
               d.plan, Joined(d.elements), Joined(d.goals), d.band.low, d.band.high,
               d.hard ? " hard" : "     ", t.level.allowedMoves);
    if (o.games > 0)
      fmt::print("  won {:>3.0f}%{}  easy {:>3.0f}%{}", t.winRate, t.inBand ? " " : "!", t.easyWinRate,
                 t.easyClearlyMore ? " " : "!");
    if (t.knobs.extraPieces > 0) fmt::print("  +{} red", t.knobs.extraPieces);
    if (t.level.scoreToReach) fmt::print("  stars {}", fmt::join(*t.level.scoreToReach, "/"));
    fmt::print("\n");
    if (!t.easyClearlyMore)
      fmt::print(
          stderr,
          "levels design: level {}: no weights after repeated failures won clearly more often than the "
          "first attempts ({:.0f}% against {:.0f}%); the likeliest to win is kept\n",
          d.number, t.easyWinRate, t.easyFirstWinRate);
    if (t.problems > 0)
      fmt::print(stderr, "levels design: level {}: {} tuning game(s) stalled or logged an error\n", d.number,
                 t.problems);
  }
  return 0;
}

}  // namespace

Command AddLevelsDesignCommand(CLI::App& levels) {
  auto o = std::make_shared<DesignOptions>();
  CLI::App* cmd = levels.add_subcommand(
      "design", "Dresses the board plans into levels and tunes them by play-testing into their bands");
  cmd->add_option("--levels", o->levels, "the levels to design, e.g. 31-60")->required();
  cmd->add_option("--out", o->out, "the folder the level files go to, one N.txt a level")->required();
  cmd->add_option("--seed", o->seed, "seeds the dressing and the games")->capture_default_str();
  cmd->add_option("--games", o->games, "games a level a tuning round (0: no tuning)")->capture_default_str();
  cmd->add_option("--rounds", o->rounds, "tuning rounds at most")->capture_default_str();
  cmd->add_option("--easy-games", o->easyGames,
                  "games a level with the weights after repeated failures (default: --games)");
  cmd->add_option("--jobs", o->jobs, "worker processes at a time (default: the cores, at most 4)");
  cmd->add_option("--plans", o->plans, "the folder of plan files")->capture_default_str();
  cmd->add_option("--schedule", o->schedule, "the campaign's schedule")->capture_default_str();
  cmd->add_flag("--extra-pieces", o->extraPieces,
                "give a level without a colour goal, too easy at the fewest moves, red pieces to collect");
  cmd->add_flag("--fit-in", o->fitIn,
                "keep the other designed levels in --out as they are and dress the levels asked for to fit "
                "among them: no plan within 20 levels of one that may have drawn a kept board, no board "
                "repeated, no outline of a kept or hand level within 20 levels, the kept goals counted");
  cmd->add_flag("--force", o->force, "replace level files that exist (never those drawn by hand)");
  cmd->add_flag(
      "--stand-ins", o->standIns,
      "also write the levels drawn by hand that have no file yet, to stand in until they are drawn");
  return {cmd, [o] { return RunDesign(*o); }};
}

}  // namespace tool

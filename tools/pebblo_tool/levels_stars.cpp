// `pebblo-tool levels stars --levels LIST [--games N] [--seed S] [--jobs J] [--dir DIR] [--write]`:
// the bot plays each set level's first attempts, and the winning scores (bonus included, as the game
// grades them) set its star thresholds again. Without --write it only shows the old and new grades.
#include "levels_stars.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <thread>

#include "commands.h"
#include "data/data_builder.h"
#include "data/data_container.h"
#include "data/level_json.h"
#include "levels_design_tune.h"
#include "playtest.h"
#include "playtest_workers.h"

namespace tool::design {

// Checks the chosen level files, has worker processes play them, and turns each level's winning
// scores into new thresholds that are printed and, on request, written back. RunStars drives it
// all: it parses every file and compares it with the packed set before a single game is played,
// then gathers scores by level and game number. ShareReaching grades those scores against the old
// and the new thresholds for the table. WithStarThresholds edits the file's text instead of
// writing the parsed level out again, so everything outside the one list stays as it was; it gives
// nothing when the text has no such list.
std::optional<std::string> WithStarThresholds(const std::string& text,
                                              const std::vector<std::int32_t>& stars) {
  // The first group keeps the key, the colon and the spacing as found; the bracketed part ends at
  // the first closing bracket and may span lines. With 10, 20, 30, `"scoreToReach": [1, 2, 3]`
  // becomes `"scoreToReach": [10,20,30]`.
  static const std::regex list(R"re(("scoreToReach"\s*:\s*)\[[^\]]*\])re");
  std::smatch m;
  if (!std::regex_search(text, m, list)) return std::nullopt;
  return m.prefix().str() + m[1].str() + fmt::format("[{}]", fmt::join(stars, ",")) + m.suffix().str();
}

// The percentage of scores at or above the threshold, so a score equal to it counts: of 100, 200,
// 300 and 400, a threshold of 300 is reached by 2 in 4, which gives 50.
double ShareReaching(const std::vector<std::int64_t>& scores, std::int64_t threshold) {
  // A level without a win has no scores; its share is 0 rather than a division by zero.
  if (scores.empty()) return 0;
  const auto n = std::ranges::count_if(scores, [&](std::int64_t s) { return s >= threshold; });
  return 100.0 * static_cast<double>(n) / static_cast<double>(scores.size());
}

}  // namespace tool::design

namespace tool {
namespace {

namespace fs = std::filesystem;
using namespace design;

// The most games of one level handed out as one unit of work. 30 games become units starting at 0,
// 12 and 24, the last ending at 30.
constexpr int kGamesPerUnit = 12;

/// The levels whose file in the folder is not what the packed set holds: the bot plays the set, so
/// thresholds measured on a set older than its files would be written to levels they were not
/// measured on.
std::vector<std::string> LevelsUnlikeTheSet(const std::map<std::string, Data::LevelParams>& files) {
  DataContainer<Data::Root>::Reset();
  DataContainer<Data::Root>::SetPostfix("MASTER");
  Data::Root* set = DataContainer<Data::Root>::Data();
  std::vector<std::string> unlike;
  if (set) set->Initialize();
  for (const auto& [level, params] : files) {
    const Data::Level* packed = set ? set->GetLevelFromIndex(std::stoi(level)) : nullptr;
    // A level the set lacks counts as unlike, and so does every level when the set did not load,
    // which makes the caller stop.
    if (!packed) {
      unlike.push_back(level);
      continue;
    }
    // Compared as the set stores them, where an empty list and none are one.
    Data::Level file;
    // Only the LevelParams part is taken from the file; the key is set apart below so that it
    // cannot make two equal levels encode differently.
    static_cast<Data::LevelParams&>(file) = params;
    file.key = packed->key;  // the set names each level by its place
    if (Data::DataBuilder::Encode(*packed) != Data::DataBuilder::Encode(file)) unlike.push_back(level);
  }
  // `packed` points into the set, so this comes after the last comparison; the result holds only
  // level names.
  DataContainer<Data::Root>::Reset();
  return unlike;
}

struct StarsOptions {
  std::string levels;
  int games = 24;
  uint64_t seed = 1;
  // 0 leaves the number of workers to RunStars, which picks it from the machine's cores.
  int jobs = 0;
  int leastWins = 6;
  std::string dir = "assets/Data/text/MASTER/split";
  bool write = false;
};

int RunStars(const StarsOptions& o) {
  std::string error;
  auto levels = playtest::ParseLevelList(o.levels, error);
  if (!levels) return Fail("levels stars: --levels: " + error);
  if (o.games < 1) return Fail("levels stars: --games must be at least 1");
  if (!playtest::InstalledGamePlayer()) return Fail("levels stars: this build has no bot to play with");
  std::map<std::string, std::vector<int32_t>> old;
  std::map<std::string, Data::LevelParams> files;
  for (const std::string& level : *levels) {
    auto text = ReadFile(fs::path(o.dir) / (level + ".txt"));
    if (!text) return Fail(fmt::format("levels stars: cannot read level {} in {}", level, o.dir));
    auto read = Data::ReadLevelText(*text);
    auto* parsed = std::get_if<std::unique_ptr<Data::Level>>(&read);
    // Exactly three thresholds are required here because the table below reads before[1] and
    // before[2] without checking again.
    if (!parsed || !(*parsed)->scoreToReach || (*parsed)->scoreToReach->size() != 3)
      return Fail(fmt::format("levels stars: level {} has no three star thresholds", level));
    old[level] = *(*parsed)->scoreToReach;
    files[level] = **parsed;
  }
  if (const std::vector<std::string> unlike = LevelsUnlikeTheSet(files); !unlike.empty())
    return Fail(fmt::format(
        "levels stars: the level set the bot plays holds other levels than {} for {}: build the set "
        "again first",
        o.dir, fmt::join(unlike, ", ")));

  std::vector<playtest::Unit> units;
  for (const std::string& level : *levels)
    for (int g = 0; g < o.games; g += kGamesPerUnit)
      units.push_back({level, g, std::min(o.games, g + kGamesPerUnit)});
  playtest::RunOptions run;
  run.runSeed = o.seed;
  // hardware_concurrency may answer 0 when the count is unknown, so it is raised to 1 before the
  // cap of 4: 0 gives 1 worker, 16 cores give 4.
  run.jobs =
      o.jobs > 0 ? o.jobs : static_cast<int>(std::min(4u, std::max(1u, std::thread::hardware_concurrency())));
  // By game, whatever order the workers answer in, so that a run gives the same thresholds.
  std::map<std::string, std::map<int, int64_t>> won;
  int problems = 0;
  const bool ran =
      playtest::RunUnits(units, run, [&](const playtest::Unit& u, int game, const playtest::GameResult& r) {
        // A problem is counted and reported with a command that replays that one game, but it does
        // not end the run.
        if (r.stalled || r.errors > 0) {
          ++problems;
          std::fprintf(
              stderr,
              "%s: level %s, game %d: %s\n  replay: pebblo-tool playtest --levels %s --game %d --seed %llu\n",
              r.stalled ? "stall" : "error", u.level.c_str(), game, r.problem.c_str(), u.level.c_str(), game,
              static_cast<unsigned long long>(o.seed));
        }
        // Judged apart from the problem check above: a game that logged an error and was still won
        // adds its score too.
        if (r.won) won[u.level][game] = r.score;
      });
  if (!ran) return Fail("levels stars: the games could not be played");

  std::printf("%-6s %5s %24s %24s %9s %9s\n", "level", "wins", "stars before", "stars now", "2*/3* was",
              "2*/3* now");
  int written = 0, kept = 0;
  for (const std::string& level : *levels) {
    std::vector<int64_t> scores;
    // For a level with no win, won[level] makes an empty entry, so its row still prints, with 0
    // wins.
    for (const auto& [game, score] : won[level]) scores.push_back(score);
    const std::vector<int32_t>& before = old[level];
    // Empty in two cases: fewer wins than leastWins, or StarThresholds finding no thresholds in
    // the scores. Either way `after` falls back to the old list and the file is left alone.
    auto now = static_cast<int>(scores.size()) >= o.leastWins ? StarThresholds(scores) : std::nullopt;
    const std::vector<int32_t> after = now ? *now : before;
    std::printf("%-6s %5zu %24s %24s %4.0f/%-4.0f %4.0f/%-4.0f%s\n", level.c_str(), scores.size(),
                fmt::format("{}", fmt::join(before, "/")).c_str(),
                fmt::format("{}", fmt::join(after, "/")).c_str(), ShareReaching(scores, before[1]),
                ShareReaching(scores, before[2]), ShareReaching(scores, after[1]),
                ShareReaching(scores, after[2]), now ? "" : "  (too few wins: kept)");
    if (!now) {
      ++kept;
      continue;
    }
    // Levels whose thresholds come out the same are not touched, and they count neither as written
    // nor as kept.
    if (!o.write || after == before) continue;
    const fs::path path = fs::path(o.dir) / (level + ".txt");
    // Read again as text, since the first pass kept only the parsed parameters and the edit needs
    // the file's own wording.
    auto text = ReadFile(path);
    auto changed = text ? WithStarThresholds(*text, after) : std::nullopt;
    if (!changed) return Fail(fmt::format("levels stars: cannot rewrite {}", path.string()));
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!(out << *changed) || !out.flush())
      return Fail(fmt::format("levels stars: cannot write {}", path.string()));
    ++written;
  }
  std::printf(
      "%zu levels, %d games each: %d files rewritten, %d kept for too few wins, %d games stalled or logged "
      "an error\n",
      levels->size(), o.games, written, kept, problems);
  // Stalls and logged errors show in the exit code only after the table and any rewriting are
  // finished.
  return problems > 0 ? 1 : 0;
}

}  // namespace

Command AddLevelsStarsCommand(CLI::App& levels) {
  // The options write into this object when the command line is parsed, after this function has
  // returned; the callback's copy of the pointer keeps it alive until then.
  auto o = std::make_shared<StarsOptions>();
  CLI::App* cmd = levels.add_subcommand("stars",
                                        "Sets the star thresholds of set levels from the bot's winning "
                                        "scores (median: two, best fifth: three)");
  cmd->add_option("--levels", o->levels, "the levels, e.g. 31-906")->required();
  cmd->add_option("--games", o->games, "games a level")->capture_default_str();
  cmd->add_option("--seed", o->seed, "the run's seed")->capture_default_str();
  cmd->add_option("--jobs", o->jobs, "worker processes at a time (default: the cores, at most 4)");
  cmd->add_option("--least-wins", o->leastWins, "a level won fewer times keeps its thresholds")
      ->capture_default_str();
  cmd->add_option("--dir", o->dir, "the folder of the level files")->capture_default_str();
  cmd->add_flag("--write", o->write,
                "rewrite the thresholds in the level files (nothing else in them changes)");
  return {cmd, [o] { return RunStars(*o); }};
}

}  // namespace tool

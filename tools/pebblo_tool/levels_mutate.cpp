// `pebblo-tool levels mutate --count N --seed S [--mixed M] [FILE...]`: spoils good levels (the
// set's level files and mixed boards, or the files named), then each mutant is either refused by
// the level check or played by the bot, which must finish it without a crash or a frozen frame.
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <thread>

#include "commands.h"
#include "data/level_check.h"
#include "data/level_json.h"
#include "level_mutants.h"
#include "mixed_boards.h"
#include "playtest.h"
#include "playtest_workers.h"
#include "runtime/core/log.h"

namespace tool {
namespace {

namespace fs = std::filesystem;

// Relative to the working directory, so without named files the command has to run from the folder
// that holds `assets`.
constexpr const char* kSetLevels = "assets/Data/text/MASTER/split";
constexpr int kMaxDefaultJobs = 4;

struct MutateOptions {
  std::vector<std::string> files;
  int count = 100;
  uint64_t seed = 1;
  int mixed = 40;
  int jobs = 0;
  std::string dir;
  bool verbose = false;
};

// Gives nothing both for a file that cannot be opened and for text that does not parse, so the
// caller has one message for the two.
std::optional<Data::LevelParams> ReadLevel(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  Data::Level level;
  if (!Data::ReadLevelTextInto(text.str(), level).empty()) return std::nullopt;
  return level.Params();
}

/// The good levels to spoil: the files named, or the set's levels; then the mixed boards.
std::optional<std::vector<std::pair<std::string, Data::LevelParams>>> GoodLevels(const MutateOptions& o) {
  std::vector<std::pair<std::string, Data::LevelParams>> good;
  std::vector<fs::path> paths(o.files.begin(), o.files.end());
  if (paths.empty()) {
    std::error_code ec;
    // With `ec`, a folder that cannot be opened gives an empty range instead of an exception, and
    // the run goes on with the mixed boards alone.
    for (const auto& entry : fs::directory_iterator(kSetLevels, ec))
      if (entry.path().extension() == ".txt") paths.push_back(entry.path());
    // A directory is listed in no fixed order. Sorting keeps each level at the same index, on
    // which `RunMutate` relies when it picks the level to spoil.
    std::sort(paths.begin(), paths.end());
  }
  for (const fs::path& p : paths) {
    auto level = ReadLevel(p);
    if (!level) {
      Fail("levels mutate: cannot read the level file '" + p.string() + "'");
      return std::nullopt;
    }
    // Each level must pass the same check its mutants face; otherwise a refusal could come from a
    // problem it had before it was spoilt.
    if (auto problems = Data::CheckLevel(*level); !problems.empty()) {
      Fail(fmt::format("levels mutate: {} is not sound to start with: {}: {}", p.string(),
                       problems.front().field, problems.front().what));
      return std::nullopt;
    }
    good.emplace_back(p.stem().string(), std::move(*level));
  }
  for (int k = 0; k < o.mixed; ++k) {
    mixed::Board board = mixed::MakeBoard(o.seed, k);
    if (!board.problems.empty()) {
      Fail(fmt::format("levels mutate: mixed board {} is ill formed: {}: {}", board.name,
                       board.problems.front().field, board.problems.front().what));
      return std::nullopt;
    }
    good.emplace_back(board.name, std::move(board.level));
  }
  // Happens when no set level was found and `--mixed` is 0 or less. `RunMutate` takes a remainder
  // by the size of this list, so an empty one must not be returned.
  if (good.empty()) Fail("levels mutate: no good level to start from");
  if (good.empty()) return std::nullopt;
  return good;
}

// Answers 0 only when no played mutant stalled or had errors; mutants refused by the check count
// as a good result.
int RunMutate(const MutateOptions& o) {
  if (o.count < 1) return Fail("levels mutate: --count must be at least 1");
  rt::log::SetVerbose(o.verbose);
  if (!playtest::InstalledGamePlayer()) return Fail("levels mutate: this build has no bot to play with");
  auto good = GoodLevels(o);
  if (!good) return 1;
  const fs::path dir =
      o.dir.empty() ? fs::temp_directory_path() / fmt::format("pebblo-mutants-{}", o.seed) : fs::path(o.dir);
  std::error_code ec;
  fs::create_directories(dir, ec);

  int refused = 0;
  std::vector<playtest::Unit> units;
  std::map<std::string, std::string> spoiled;  // file -> what was spoilt, from which level
  for (int k = 0; k < o.count; ++k) {
    // The good levels are taken in turn: with 3 of them, mutant 4 spoils index 4 % 3 = 1, the
    // second.
    const auto& [name, level] = (*good)[static_cast<size_t>(k) % good->size()];
    mutants::Mutant m = mutants::Mutate(level, o.seed, k);
    if (!Data::CheckLevel(m.level).empty()) {
      ++refused;
      continue;
    }
    // Numbered by k, not by how many were kept, so a refused mutant leaves a gap in the file
    // names.
    const std::string path = (dir / fmt::format("mutant-{}.txt", k)).string();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << Data::WriteLevelText(m.level);
    // The stream buffers, so a full disk may show only at the flush, and the whole text must be in
    // the file before the mutant is played.
    if (!out.flush()) return Fail("levels mutate: cannot write " + path);
    units.push_back({path, 0, 1});
    spoiled[path] = fmt::format("{} of {}", m.what, name);
  }

  playtest::RunOptions run;
  run.runSeed = o.seed;
  run.quietWorkers = !o.verbose;
  // `hardware_concurrency` may answer 0 when the count is unknown, hence the floor of 1. By
  // default 16 cores give 4 jobs and 2 cores give 2.
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  run.jobs = o.jobs > 0 ? o.jobs : std::min(cores, kMaxDefaultJobs);
  int clean = 0, stalls = 0, crashes = 0, errors = 0;
  std::vector<std::string> faults;
  bool ok =
      playtest::RunUnits(units, run, [&](const playtest::Unit& unit, int, const playtest::GameResult& r) {
        // A crash is known only by the word "signal" in the problem text, so this must stay in
        // step with whatever fills `r.problem`. `errors` leaves out crashes and stalls, which have
        // their own counts; the fault list goes by `stalled` and `errors` alone.
        const bool crashed = r.problem.find("signal") != std::string::npos;
        crashes += crashed ? 1 : 0;
        stalls += r.stalled ? 1 : 0;
        errors += !crashed && !r.stalled && r.errors > 0 ? 1 : 0;
        clean += !r.stalled && r.errors == 0 ? 1 : 0;
        if (r.stalled || r.errors > 0)
          faults.push_back(fmt::format("{}: {} ({}): {}",
                                       crashed     ? "crash"
                                       : r.stalled ? "stall"
                                                   : "error",
                                       unit.level, spoiled[unit.level], r.problem));
      });
  if (!ok) return 1;
  fmt::print(
      "{} mutants of {} good levels, seed {}: {} refused by the check, {} played ({} clean, {} stalls, "
      "{} crashes, {} with errors)\n",
      o.count, good->size(), o.seed, refused, units.size(), clean, stalls, crashes, errors);
  for (const std::string& f : faults) fmt::print(stderr, "{}\n", f);
  fmt::print("mutants played are in {}\n", dir.string());
  return faults.empty() ? 0 : 1;
}

}  // namespace

Command AddLevelsMutateCommand(CLI::App& levels) {
  // The options are bound by reference to these fields, and the returned callback runs after this
  // function has ended; its copy of the pointer keeps them alive.
  auto o = std::make_shared<MutateOptions>();
  CLI::App* cmd = levels.add_subcommand(
      "mutate", "Spoils good levels; each mutant must be refused by the check or play without a fault");
  cmd->add_option("files", o->files, "good level files to start from (default: the set's levels)");
  cmd->add_option("--count", o->count, "mutants to make")->capture_default_str();
  cmd->add_option("--seed", o->seed, "seeds the mutations, the mixed boards and the games")
      ->capture_default_str();
  cmd->add_option("--mixed", o->mixed, "mixed boards added to the good levels")->capture_default_str();
  cmd->add_option("--jobs", o->jobs, "worker processes at a time (default: the cores, at most 4)");
  cmd->add_option("--dir", o->dir, "where the played mutants are written (default: a temporary folder)");
  cmd->add_flag("--verbose", o->verbose, "let the engine's info lines and the workers' log lines through");
  return {cmd, [o] { return RunMutate(*o); }};
}

}  // namespace tool

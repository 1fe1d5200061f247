// `pebblo-tool playtest [FILE...] --levels A-B --games N --seed S --jobs J [--bot goals|random]
// [--specials P] [--mixed N [--boards-dir D]] [--json]`: the bot plays levels headless in worker processes;
// one row a level, and with --specials the tally of what the specials did.
#include <fmt/format.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string_view>
#include <thread>

#include "commands.h"
#include "mixed_boards.h"
#include "playtest.h"
#include "playtest_workers.h"
#include "runtime/core/log.h"

namespace tool {
namespace {

using namespace playtest;

// Plays levels with a bot in units of up to this many games, and sums the results into one row a
// level. The command has two parts: RunPlaytest lists the levels, cuts them into units and hands
// them to RunUnits, while a process started with `--worker` goes to RunWorker and prints one
// result line a game. Results reach RunPlaytest through a callback that fills the rows, the tally
// and the problems, which are printed once RunUnits is done. A stall or an error makes the exit
// code 1; a lost game does not.
constexpr int kGamesPerUnit = 20;
// Caps the default only; an explicit `--jobs` may go above it.
constexpr int kMaxDefaultJobs = 4;

// Shared by both parts. `levels` is a list such as "1-5,9" for the harness, but for a worker it is
// one level, a number or a path, taken as written.
struct Options {
  std::vector<std::string> files;
  std::string levels;
  int games = 1;
  int firstGame = 0;
  std::optional<int> onlyGame;
  uint64_t seed = 1;
  int jobs = 0;
  std::string bot = "goals";
  bool json = false;
  bool keepRecord = false;
  bool worker = false;
  bool verbose = false;
  double specials = 0;
  int mixed = 0;          // random mixed boards to write and play, besides the rest
  std::string boardsDir;  // where they go
};

/// What a level's games added up to.
struct Row {
  // `stalls` and `errors` count games, not events: a game with three errors adds 1. One game may
  // count in both.
  int games = 0, wins = 0, stalls = 0, errors = 0;
  int64_t moves = 0, frames = 0;
  double seconds = 0;
  std::map<int, uint64_t> digests;  // by game, so the fold does not depend on arrival order
};

struct Problem {
  std::string level;
  int game;
  bool stalled;
  std::string what;
};

// Plays games `firstGame` up to, but not including, `firstGame + games`. The numbers are those of
// the whole run, so a unit that starts at 20 seeds its first game as game 20. Answers 0 even when
// a game stalls or logs errors, since the result line carries that.
int RunWorker(const Options& o, Bot bot) {
  const GamePlayer* play = InstalledGamePlayer();
  if (!play) return Fail("playtest: this build has no bot to play with");
  for (int g = o.firstGame; g < o.firstGame + o.games; ++g) {
    GameRequest request{o.levels, g, GameSeed(o.seed, o.levels, g), bot, !o.keepRecord, o.specials};
    GameResult result = (*play)(request);
    std::printf("%s\n", ResultLine(request, result).c_str());
    // Stdout into a pipe is buffered in blocks; without the flush, a crash in a later game would
    // lose the lines of games already finished.
    std::fflush(stdout);
  }
  return 0;
}

// Builds the line that plays one game again, with the options that shape it. Level 12, game 7,
// seed 3 gives `pebblo-tool playtest --levels 12 --game 7 --seed 3 --bot goals`; a level file
// stands without `--levels`, which takes only numbers.
std::string ReplayCommand(const Options& o, const std::string& level, int game, bool isFile) {
  return fmt::format("pebblo-tool playtest {}{} --game {} --seed {} --bot {}{}{}", isFile ? "" : "--levels ",
                     level, game, o.seed, o.bot, o.keepRecord ? " --keep-record" : "",
                     o.specials > 0 ? fmt::format(" --specials {}", o.specials) : std::string());
}

void PrintRows(const Options& o, const std::vector<std::string>& order,
               const std::map<std::string, Row>& rows) {
  if (!o.json)
    std::printf("%-24s %6s %6s %6s %6s %8s %10s %10s  %s\n", "level", "games", "wins", "stalls", "errors",
                "moves", "frames", "seconds", "digest");
  for (const std::string& level : order) {
    // `at` throws for a level without a row, so the caller must have made one for every name in
    // `order`.
    const Row& r = rows.at(level);
    uint64_t digest = 0;
    for (const auto& [game, d] : r.digests) digest = FoldDigest(digest, d);
    double moves = r.games ? static_cast<double>(r.moves) / r.games : 0;
    if (o.json) {
      // The digest goes out as a hex string because many JSON readers hold numbers as doubles,
      // which cannot keep all 64 bits. Moves are the average a game, to one decimal: 17 moves in 3
      // games give 5.7.
      nlohmann::ordered_json j = {
          {"level", level},     {"games", r.games},     {"wins", r.wins},
          {"stalls", r.stalls}, {"errors", r.errors},   {"moves", std::round(moves * 10) / 10},
          {"frames", r.frames}, {"seconds", r.seconds}, {"digest", fmt::format("{:016x}", digest)}};
      std::printf("%s\n", j.dump().c_str());
    } else {
      std::printf("%-24s %6d %6d %6d %6d %8.1f %10lld %10.1f  %016llx\n", level.c_str(), r.games, r.wins,
                  r.stalls, r.errors, moves, static_cast<long long>(r.frames), r.seconds,
                  static_cast<unsigned long long>(digest));
    }
  }
}

/// The run's tally, summed over every game: the engine's counted uses, the specials that left the
/// board and the pairs the bot swapped, each group on lines of its own.
void PrintTally(const Options& o, const std::map<std::string, int64_t>& tally) {
  if (tally.empty()) return;
  if (o.json) {
    std::printf("%s\n", nlohmann::ordered_json{{"tally", tally}}.dump().c_str());
    return;
  }
  constexpr std::pair<const char*, const char*> kGroups[] = {
      {"use ", "uses the engine counted (specials and pairs fired)"},
      {"gone ", "specials that left the board (fired, hit or converted)"},
      {"swap ", "pairs the bot swapped that may combine"}};
  for (const auto& [prefix, title] : kGroups) {
    std::printf("\n%s\n", title);
    const std::string_view p(prefix);
    bool any = false;
    // The prefix picks the group and is cut from the printed name. A key with none of the three
    // prefixes shows up only in the JSON form.
    for (const auto& [key, n] : tally)
      if (key.rfind(p, 0) == 0) {
        std::printf("  %-28s %10lld\n", key.substr(p.size()).c_str(), static_cast<long long>(n));
        any = true;
      }
    if (!any) std::printf("  (none)\n");
  }
}

/// A bar on stderr, redrawn in place, when stderr is a terminal.
class Progress {
 public:
  explicit Progress(int total) : total_(total), shown_(isatty(STDERR_FILENO) != 0) {}
  ~Progress() {
    // Blanks the bar and returns to the line's start, so that what is printed next does not run
    // into its remains.
    if (shown_) std::fprintf(stderr, "\r%*s\r", 60, "");
  }
  void Step() {
    ++done_;
    if (!shown_) return;
    constexpr int kWidth = 40;
    // 7 of 20 games fill 14 of the 40 cells. Step must not be called more than `total_` times:
    // `kWidth - filled` would turn negative and become a huge length in the cast below.
    int filled = total_ ? done_ * kWidth / total_ : kWidth;
    std::fprintf(stderr, "\r[%s%s] %d/%d games", std::string(static_cast<size_t>(filled), '#').c_str(),
                 std::string(static_cast<size_t>(kWidth - filled), '.').c_str(), done_, total_);
  }

 private:
  int total_, done_ = 0;
  bool shown_;
};

/// Writes the run's mixed boards and adds them to the files to play.
bool AddMixedBoards(Options& o) {
  if (o.boardsDir.empty())
    o.boardsDir = (std::filesystem::temp_directory_path() / fmt::format("pebblo-mixed-{}", o.seed)).string();
  std::string error;
  auto paths = mixed::WriteBoards(o.seed, o.mixed, o.boardsDir, error);
  // Fail prints the message and answers a non-zero exit code, so the comparison yields false.
  if (!paths) return Fail("playtest: --mixed: " + error) == 0;
  o.files.insert(o.files.end(), paths->begin(), paths->end());
  std::fprintf(stderr, "%d mixed boards in %s\n", o.mixed, o.boardsDir.c_str());
  return true;
}

int RunPlaytest(Options o) {
  std::optional<Bot> bot = o.bot == "goals"    ? std::optional(Bot::Goals)
                           : o.bot == "random" ? std::optional(Bot::Random)
                                               : std::nullopt;
  if (!bot) return Fail("playtest: --bot is 'goals' or 'random', not '" + o.bot + "'");
  if (o.games < 1) return Fail("playtest: --games must be at least 1");
  // Written as a negated range so that NaN, which fails every comparison, is refused too.
  if (!(o.specials >= 0 && o.specials <= 1)) return Fail("playtest: --specials is a share from 0 to 1");
  // The engine's info lines would bury the rows; warnings and errors still show and count.
  rt::log::SetVerbose(o.verbose);
  // Must come before the list is parsed: a worker's `levels` may be a file path, which
  // ParseLevelList would refuse.
  if (o.worker) return RunWorker(o, *bot);

  std::vector<std::string> levels;
  if (!o.levels.empty()) {
    std::string error;
    auto parsed = ParseLevelList(o.levels, error);
    if (!parsed) return Fail("playtest: --levels: " + error);
    levels = std::move(*parsed);
  }
  // Runs before the loop below, which then checks and queues the new boards like files named by
  // hand. AddMixedBoards has already reported its failure.
  if (o.mixed > 0 && !AddMixedBoards(o)) return 1;
  for (const std::string& f : o.files) {
    // Checked here because GameSeed does not fail on an unreadable file: it would seed from the
    // path instead of the content.
    if (access(f.c_str(), R_OK) != 0) return Fail("playtest: cannot read the level file '" + f + "'");
    levels.push_back(f);
  }
  if (levels.empty()) return Fail("playtest: name levels with --levels A-B or level files");
  if (!InstalledGamePlayer()) return Fail("playtest: this build has no bot to play with");

  // The range is half open. `--games 45` gives units 0-20, 20-40 and 40-45 for each level; `--game
  // 7` gives the single unit 7-8 and leaves `--games` unused.
  int first = o.onlyGame.value_or(0), end = o.onlyGame ? *o.onlyGame + 1 : o.games;
  std::vector<Unit> units;
  for (const std::string& level : levels)
    for (int g = first; g < end; g += kGamesPerUnit)
      units.push_back({level, g, std::min(end, g + kGamesPerUnit)});

  RunOptions run;
  run.runSeed = o.seed;
  run.bot = *bot;
  run.freshRecord = !o.keepRecord;
  run.quietWorkers = !o.verbose;
  run.specials = o.specials;
  // `hardware_concurrency` may answer 0 when the count is unknown, hence the floor of 1. By
  // default 2 cores give 2 jobs and 16 give 4.
  int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  run.jobs = o.jobs > 0 ? o.jobs : std::min(cores, kMaxDefaultJobs);

  std::map<std::string, Row> rows;
  // Makes an empty row for each level up front, so PrintRows finds one even if no result came in.
  for (const std::string& l : levels) rows[l];
  std::vector<Problem> problems;
  std::map<std::string, int64_t> tally;
  bool ok;
  {
    // Lives in a block of its own so that the bar is wiped before the rows are printed.
    Progress progress(static_cast<int>(levels.size()) * (end - first));
    // The callback holds references to locals, the progress bar among them, so it must not be
    // called after RunUnits has returned.
    ok = RunUnits(units, run, [&](const Unit& unit, int game, const GameResult& r) {
      Row& row = rows[unit.level];
      ++row.games;
      row.wins += r.won ? 1 : 0;
      row.stalls += r.stalled ? 1 : 0;
      row.errors += r.errors > 0 ? 1 : 0;
      row.moves += r.moves;
      row.frames += r.frames;
      row.seconds += r.seconds;
      row.digests[game] = r.digest;
      for (const auto& [key, n] : r.tally) tally[key] += n;
      // A game that both stalled and logged errors is listed once, as a stall.
      if (r.stalled || r.errors > 0) problems.push_back({unit.level, game, r.stalled, r.problem});
      progress.Step();
    });
  }
  // Nothing is printed in this case, not even the rows of games that finished.
  if (!ok) return 1;
  PrintRows(o, levels, rows);
  PrintTally(o, tally);
  for (const Problem& p : problems) {
    // Mixed boards count as files here, since AddMixedBoards put them into `o.files`.
    bool isFile = std::find(o.files.begin(), o.files.end(), p.level) != o.files.end();
    std::fprintf(stderr, "%s: level %s, game %d: %s\n  replay: %s\n", p.stalled ? "stall" : "error",
                 p.level.c_str(), p.game, p.what.c_str(), ReplayCommand(o, p.level, p.game, isFile).c_str());
  }
  return problems.empty() ? 0 : 1;
}

}  // namespace

Command AddPlaytestCommand(CLI::App& app) {
  // The parser writes into this block later, so the action shares ownership of it. RunPlaytest
  // takes a copy, and the boards it adds do not change the parsed options.
  auto o = std::make_shared<Options>();
  CLI::App* cmd = app.add_subcommand("playtest", "a bot plays levels headless; one row a level");
  cmd->add_option("files", o->files, "level files to play, besides --levels");
  cmd->add_option("--levels", o->levels, "level numbers: 12, 1-20 or 1-5,9");
  cmd->add_option("--games", o->games, "games a level")->capture_default_str();
  cmd->add_option("--game", o->onlyGame, "play only this game of the run (from 0), to replay it");
  cmd->add_option("--seed", o->seed, "the run's seed; each game's own is made from it")
      ->capture_default_str();
  cmd->add_option("--jobs", o->jobs, "worker processes at a time (default: the cores, at most 4)");
  cmd->add_option("--bot", o->bot, "goals, or random for any legal move")->capture_default_str();
  cmd->add_option("--specials", o->specials,
                  "a share (0 to 1) of the set-up board's plain pieces made random specials; the bot then "
                  "also swaps specials now and then, and a tally of what they did follows the rows");
  cmd->add_option("--mixed", o->mixed,
                  "also play this many random well-formed boards that mix two board elements each, made "
                  "from --seed");
  cmd->add_option("--boards-dir", o->boardsDir,
                  "where --mixed writes its boards (default: a temporary folder)");
  cmd->add_flag("--json", o->json, "one JSON object a row");
  cmd->add_flag("--keep-record", o->keepRecord, "play on the stored progress, not a fresh record");
  cmd->add_flag("--verbose", o->verbose, "let the engine's info lines and the workers' log lines through");
  cmd->add_flag("--worker", o->worker)->group("");
  // Read only with `--worker`, together with `--games`: `--first-game 20 --games 20` plays games
  // 20 to 39.
  cmd->add_option("--first-game", o->firstGame)->group("");
  return {cmd, [o] { return RunPlaytest(*o); }};
}

}  // namespace tool

/*
 * Plays games in child processes of this same program and gathers the results through pipes.
 * RunUnits feeds queued units to Spawn, polls the running workers and passes each accepted line
 * through ReadResultLine to the sink. The unit's firstGame ties this together: it moves on with
 * each game settled, so it names both the result expected next and the game where a replacement
 * worker starts.
 */
#include "playtest_workers.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <deque>
#include <nlohmann/json.hpp>

extern char** environ;

namespace tool::playtest {
namespace {

using nlohmann::json;

struct Worker {
  Unit unit;  // the games still owed: firstGame is the one being played
  pid_t pid = -1;
  int fd = -1;
  // Bytes read but not yet ended by a newline, since a result line may arrive split over several
  // reads.
  std::string buffer;
};

std::string Hex(uint64_t v) { return fmt::format("{:016x}", v); }

/// Starts this program as a worker for `unit`, its standard output on a pipe we read.
std::optional<Worker> Spawn(const Unit& unit, const RunOptions& options) {
  int pipeFds[2];
  // Close-on-exec keeps this pipe out of workers started later; a write end held open there would
  // delay the end of file that tells RunUnits this worker has gone. The duplicate on standard
  // output does not carry the flag, so it survives the exec.
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  if (options.quietWorkers)
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> args = WorkerArguments(unit, options);
  // The pointers lead into the strings of args, which must stay unchanged until posix_spawn
  // returns.
  std::vector<char*> argv{const_cast<char*>("pebblo-tool")};
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  int rc = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While the parent held its own write end, read would never report the end of the pipe.
  close(pipeFds[1]);
  if (rc != 0) {
    close(pipeFds[0]);
    std::fprintf(stderr, "pebblo-tool: playtest: no worker could be started: %s\n", std::strerror(rc));
    return std::nullopt;
  }
  return Worker{unit, pid, pipeFds[0], {}};
}

/// Why a worker ended, as a phrase; empty for a clean exit.
std::string EndOf(int status) {
  if (WIFSIGNALED(status))
    return fmt::format("the worker died of signal {} ({})", WTERMSIG(status), strsignal(WTERMSIG(status)));
  if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
    return fmt::format("the worker exited with code {}", WEXITSTATUS(status));
  return {};
}

}  // namespace

std::string BotName(Bot bot) { return bot == Bot::Random ? "random" : "goals"; }

// The first game is absolute and the count relative: a unit [3, 10) gives --first-game 3 --games
// 7.
std::vector<std::string> WorkerArguments(const Unit& unit, const RunOptions& options) {
  std::vector<std::string> args{"playtest",     "--worker",
                                "--levels",     unit.level,
                                "--first-game", std::to_string(unit.firstGame),
                                "--games",      std::to_string(unit.endGame - unit.firstGame),
                                "--seed",       std::to_string(options.runSeed),
                                "--bot",        BotName(options.bot)};
  if (!options.freshRecord) args.push_back("--keep-record");
  if (!options.quietWorkers) args.push_back("--verbose");
  if (options.specials > 0) {
    args.push_back("--specials");
    args.push_back(fmt::format("{}", options.specials));
  }
  return args;
}

std::string ResultLine(const GameRequest& request, const GameResult& r) {
  json j = {{"level", request.level},   {"game", request.game},    {"won", r.won},
            {"stalled", r.stalled},     {"errors", r.errors},      {"moves", r.moves},
            {"goalMoves", r.goalMoves}, {"score", r.score},        {"frames", r.frames},
            {"seconds", r.seconds},     {"digest", Hex(r.digest)}, {"problem", r.problem}};
  if (!r.tally.empty()) j["tally"] = r.tally;
  // Without an indent, dump writes one line and escapes line breaks inside strings, so a problem
  // text cannot split the result.
  return j.dump();
}

std::optional<std::pair<int, GameResult>> ReadResultLine(const std::string& line) {
  // With exceptions off, bad JSON yields a discarded value, which is not an object. Missing keys,
  // wrong types and an unreadable digest throw instead and end in the catch below.
  json j = json::parse(line, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  try {
    GameResult r;
    r.won = j.at("won").get<bool>();
    r.stalled = j.at("stalled").get<bool>();
    r.errors = j.at("errors").get<int>();
    r.moves = j.at("moves").get<int>();
    r.goalMoves = j.at("goalMoves").get<int>();
    r.score = j.at("score").get<int64_t>();
    r.frames = j.at("frames").get<int64_t>();
    r.seconds = j.at("seconds").get<double>();
    r.digest = std::stoull(j.at("digest").get<std::string>(), nullptr, 16);
    r.problem = j.at("problem").get<std::string>();
    if (j.contains("tally")) r.tally = j.at("tally").get<std::map<std::string, int64_t>>();
    return std::pair{j.at("game").get<int>(), r};
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

bool RunUnits(const std::vector<Unit>& units, const RunOptions& options, const ResultSink& sink) {
  std::deque<Unit> queue(units.begin(), units.end());
  std::vector<Worker> running;
  const size_t jobs = static_cast<size_t>(std::max(1, options.jobs));
  while (!queue.empty() || !running.empty()) {
    while (running.size() < jobs && !queue.empty()) {
      std::optional<Worker> w = Spawn(queue.front(), options);
      if (!w) {
        for (Worker& r : running) kill(r.pid, SIGKILL);
        return false;
      }
      queue.pop_front();
      running.push_back(std::move(*w));
    }
    std::vector<pollfd> fds;
    for (const Worker& w : running) fds.push_back({w.fd, POLLIN, 0});
    if (poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      std::perror("pebblo-tool: playtest");
      return false;
    }
    // Runs backwards so that fds[i] still belongs to running[i]: erasing a worker shifts only
    // later entries, which are already handled.
    for (size_t i = running.size(); i-- > 0;) {
      if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      Worker& w = running[i];
      char chunk[4096];
      ssize_t n = read(w.fd, chunk, sizeof chunk);
      if (n > 0) {
        w.buffer.append(chunk, static_cast<size_t>(n));
        for (size_t eol; (eol = w.buffer.find('\n')) != std::string::npos;) {
          std::string line = w.buffer.substr(0, eol);
          w.buffer.erase(0, eol + 1);
          auto parsed = ReadResultLine(line);
          if (!parsed || parsed->first != w.unit.firstGame) continue;  // not ours: some stray output
          sink(w.unit, w.unit.firstGame, parsed->second);
          ++w.unit.firstGame;
        }
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      // The worker is done, or gone.
      close(w.fd);
      int status = 0;
      waitpid(w.pid, &status, 0);
      // Copied before the erase, which leaves w referring to another worker or to nothing.
      Unit rest = w.unit;
      running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
      if (rest.firstGame >= rest.endGame) continue;
      std::string why = EndOf(status);
      GameResult lost;
      lost.errors = 1;
      lost.problem = why.empty() ? "the worker ended before the game did" : why;
      sink(rest, rest.firstGame, lost);
      // Skipping the lost game guarantees progress even if every worker dies. With [3, 6) and a
      // death after game 3 was reported, game 4 is the error and [5, 6) goes to the front of the
      // queue.
      if (++rest.firstGame < rest.endGame) queue.push_front(rest);
    }
  }
  return true;
}

}  // namespace tool::playtest

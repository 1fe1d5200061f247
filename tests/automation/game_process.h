#pragma once
/// The real game as a separate program: started headless with the automation server on a free
/// loopback port, its own profile and settings folders, and its output kept in a log file; stopped
/// as a terminal would stop it.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace automation_test {

class GameProcess {
 public:
  /// Starts `program` with `args` after the automation switches; the port is chosen here. The
  /// profile is a folder of its own, or `profile` when one is given: that one is kept, so that the
  /// next start finds what this one saved. PEBBLO_GAME_WRAPPER may name a command to start it
  /// under (see game_process.cpp). Throws std::runtime_error when the program cannot be started.
  GameProcess(const std::filesystem::path& program, std::vector<std::string> args,
              const std::filesystem::path& profile = {});
  /// Kills the program if it still runs, and removes its folders (a given profile stays).
  ~GameProcess();
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  int Port() const { return port_; }
  /// The program's process id; -1 once it has been stopped or killed.
  pid_t Pid() const { return pid_; }
  /// True while the program runs; false once it has ended (or been stopped or killed).
  bool Running() const;
  /// Its resident memory now, in bytes, as the system counts it; 0 when it does not run.
  std::size_t ResidentBytes() const;
  /// Sends SIGTERM and waits up to `seconds` of real time; answers the exit code, or -1 when the
  /// program did not end in time (it is then killed) or ended by a signal.
  int Stop(double seconds);
  /// Kills the program with SIGKILL, as a power cut or the system's killer does, and waits for it;
  /// true when it was still running and died of that signal.
  bool Kill();
  const std::filesystem::path& Profile() const { return profile_; }
  /// The file the program's output goes to (it goes with the object).
  std::filesystem::path LogFile() const { return dir_ / "game.log"; }
  /// The program's output so far (the tail of it, at most `bytes`).
  std::string LogTail(std::size_t bytes = 4000) const;
  /// The whole lines of output written since `offset` (a byte count), which moves past them.
  std::vector<std::string> NewLogLines(std::size_t& offset) const;

 private:
  std::filesystem::path dir_;
  std::filesystem::path profile_;
  pid_t pid_ = -1;
  int port_ = 0;
};

/// True for a line of the game's output that is an error: the game's own error lines, and what
/// the sanitizers report.
bool IsErrorLine(std::string_view line);

/// A port of the loopback interface that nothing listens on right now.
int FreeLoopbackPort();

}  // namespace automation_test

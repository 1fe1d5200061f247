/*
 * Starts the game in a child process again and again, timing each start until the child writes its
 * picture line to a pipe. MeasureLaunch prepares a private folder, environment and arguments, then
 * for each run forks, waits in AwaitPicture, and collects the child's resource use through Reap.
 * The first failure stops the runs and leaves its reason in the result, next to the figures of the
 * launches before it.
 */
#include "bench_launch.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string_view>

#include "bench_combination.h"

extern char** environ;

namespace tool {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr auto kPictureTimeout = std::chrono::seconds(30);
constexpr auto kExitTimeout = std::chrono::seconds(10);

/// This environment, less what would steer the game elsewhere, plus `extra`.
std::vector<std::string> Environment(const std::vector<std::string>& extra) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string_view entry(*e);
    // Comparing up to and including the equals sign matches whole names only: an extra
    // XDG_DATA_HOME=/x drops XDG_DATA_HOME=/y but keeps XDG_DATA_HOMES=/y.
    bool replaced = std::any_of(extra.begin(), extra.end(), [entry](const std::string& x) {
      return entry.starts_with(x.substr(0, x.find('=') + 1));
    });
    if (!replaced) env.emplace_back(entry);
  }
  env.insert(env.end(), extra.begin(), extra.end());
  return env;
}

// The pointers borrow the strings' own buffers, so the vector must outlive them and stay
// unchanged. The closing null marks the end of the list for execve.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (std::string& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

/// Waits for the child to end, at most `timeout`, killing it after that; what it used.
rusage Reap(pid_t pid, Clock::duration timeout) {
  auto end = Clock::now() + timeout;
  rusage usage{};
  int status = 0;
  // With WNOHANG, wait4 gives 0 while the child still runs, its pid once it has ended and -1 on
  // failure, which leaves the usage at zero.
  while (::wait4(pid, &status, WNOHANG, &usage) == 0) {
    if (Clock::now() > end) {
      ::kill(pid, SIGKILL);
      ::wait4(pid, &status, 0, &usage);
      break;
    }
    ::usleep(5000);
  }
  return usage;
}

double Ms(const timeval& t) {
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
}

/// Reads the child's output until the line "first picture"; false at its end or on timeout.
bool AwaitPicture(int fd) {
  std::string seen;
  auto end = Clock::now() + kPictureTimeout;
  // The output gathers in one string because a read may end in the middle of the line.
  while (seen.find("first picture\n") == std::string::npos) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    if (left <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left)) <= 0) return false;
    char buffer[512];
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    // Zero means that no writer is left, so the parent must close its own write end before it
    // waits here.
    if (n <= 0) return false;
    seen.append(buffer, static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

fs::path GameBesideThisTool() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return self.parent_path().parent_path() / "src" / "pebblo";
}

LaunchFigures MeasureLaunch(const fs::path& program, int runs) {
  LaunchFigures f;
  std::error_code ec;
  if (!fs::is_regular_file(program, ec)) {
    f.problem = "there is no game at " + program.string();
    return f;
  }
  const fs::path dir = fs::temp_directory_path() / ("pebblo-bench-launch-" + std::to_string(::getpid()));
  fs::remove_all(dir, ec);
  fs::create_directories(dir / "config", ec);
  std::vector<std::string> env = Environment(
      {"SDL_VIDEODRIVER=dummy", "SDL_RENDER_DRIVER=software", "SDL_AUDIODRIVER=dummy", "ALSOFT_DRIVERS=null",
       "PEBBLO_FIRST_PICTURE=1", "XDG_CONFIG_HOME=" + (dir / "config").string(),
       "XDG_DATA_HOME=" + (dir / "data").string()});
  std::vector<std::string> args = {program.string(), "--profile", (dir / "profile").string()};
  const std::string log = (dir / "game.log").string();
  std::vector<char*> argv = Pointers(args), envp = Pointers(env);
  std::vector<double> cpu;
  for (int run = 0; run < runs && f.problem.empty(); ++run) {
    int fds[2];
    if (::pipe(fds) != 0) {
      f.problem = "no pipe to the game";
      break;
    }
    auto t0 = Clock::now();
    pid_t pid = ::fork();
    if (pid == 0) {
      ::dup2(fds[1], STDOUT_FILENO);
      int err = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
      if (err >= 0) ::dup2(err, STDERR_FILENO);
      ::close(fds[0]);
      ::execve(argv[0], argv.data(), envp.data());
      ::_exit(127);
    }
    ::close(fds[1]);
    if (pid < 0) {
      ::close(fds[0]);
      f.problem = "the game could not be started";
      break;
    }
    bool shown = AwaitPicture(fds[0]);
    // Taken before Reap, so neither the game's shutdown nor the 5 ms polling adds to the launch
    // time.
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    ::close(fds[0]);
    rusage used = Reap(pid, shown ? kExitTimeout : std::chrono::seconds(0));
    if (!shown) {
      f.problem = "the game showed no picture (see " + log + ")";
      break;
    }
    f.ms.push_back(ms);
    cpu.push_back(Ms(used.ru_utime) + Ms(used.ru_stime));
    // Linux gives ru_maxrss in KiB: 153600 becomes 150 MiB.
    f.peakMiB = std::max(f.peakMiB, static_cast<double>(used.ru_maxrss) / 1024.0);
  }
  f.medianMs = Percentile(f.ms, 0.5);
  f.medianCpuMs = Percentile(cpu, 0.5);
  // After a failure the folder stays, since the problem text may point to the log in it.
  if (f.problem.empty()) fs::remove_all(dir, ec);
  return f;
}

}  // namespace tool

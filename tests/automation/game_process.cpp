#include "game_process.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <thread>

namespace automation_test {

namespace fs = std::filesystem;

bool IsErrorLine(std::string_view line) {
  return line.starts_with("error: ") || line.find("ERROR: AddressSanitizer") != std::string_view::npos ||
         line.find("ERROR: LeakSanitizer") != std::string_view::npos ||
         line.find("runtime error: ") != std::string_view::npos;
}

int FreeLoopbackPort() {
  int s = ::socket(AF_INET, SOCK_STREAM, 0);
  if (s < 0) throw std::runtime_error("no socket");
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  int port = 0;
  if (::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
      ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
    port = ntohs(addr.sin_port);
  ::close(s);
  if (port == 0) throw std::runtime_error("no free loopback port");
  return port;
}

namespace {

/// PEBBLO_GAME_WRAPPER, split at spaces: a command the game is started under, to look into its
/// memory or its calls (a profiler's launcher). It must end by running the game in its own place,
/// as `exec "$@"` does, so that the process id, the signals and the memory read are the game's. Its
/// first word is looked up on PATH unless it names a file.
std::vector<std::string> Wrapper() {
  const char* given = std::getenv("PEBBLO_GAME_WRAPPER");
  std::vector<std::string> words;
  std::istringstream in(given ? given : "");
  for (std::string word; in >> word;) words.push_back(word);
  if (words.empty() || words.front().find('/') != std::string::npos) return words;
  const char* path = std::getenv("PATH");
  std::istringstream folders(path ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');) {
    const fs::path found = fs::path(folder) / words.front();
    if (!folder.empty() && ::access(found.c_str(), X_OK) == 0) {
      words.front() = found.string();
      return words;
    }
  }
  throw std::runtime_error("PEBBLO_GAME_WRAPPER: no program " + words.front() + " on PATH");
}

}  // namespace

GameProcess::GameProcess(const fs::path& program, std::vector<std::string> args, const fs::path& profile) {
  std::vector<std::string> all = Wrapper();
  char pattern[] = "/tmp/pebblo-e2e-XXXXXX";
  if (!::mkdtemp(pattern)) throw std::runtime_error("no temporary folder");
  dir_ = pattern;
  fs::create_directories(dir_ / "config");
  port_ = FreeLoopbackPort();
  profile_ = profile.empty() ? dir_ / "profile" : profile;
  all.insert(all.end(), {program.string(), "--headless", "--user-level", "67109888", "--automation-port",
                         std::to_string(port_), "--profile", profile_.string()});
  all.insert(all.end(), args.begin(), args.end());
  const std::string log = (dir_ / "game.log").string();
  const std::string config = (dir_ / "config").string();

  // A tester's own settings file must not change the port or the host. Everything is made before
  // the fork: the child may only call what is safe between fork and exec.
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (!std::string_view(*e).starts_with("XDG_CONFIG_HOME=")) env.emplace_back(*e);
  env.push_back("XDG_CONFIG_HOME=" + config);
  std::vector<char*> argv, envp;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      ::dup2(fd, STDOUT_FILENO);
      ::dup2(fd, STDERR_FILENO);
      ::close(fd);
    }
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
}

GameProcess::~GameProcess() {
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  std::error_code ec;
  fs::remove_all(dir_, ec);
}

int GameProcess::Stop(double seconds) {
  if (pid_ <= 0) return -1;
  ::kill(pid_, SIGTERM);
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  int status = 0;
  while (::waitpid(pid_, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > end) return -1;  // the destructor kills it
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool GameProcess::Kill() {
  if (pid_ <= 0) return false;
  ::kill(pid_, SIGKILL);
  int status = 0;
  const bool waited = ::waitpid(pid_, &status, 0) == pid_;
  pid_ = -1;
  return waited && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

bool GameProcess::Running() const {
  if (pid_ <= 0) return false;
  // Asked without reaping it: the kill and the stop still wait for it themselves.
  siginfo_t info{};
  return ::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == 0;
}

std::size_t GameProcess::ResidentBytes() const {
  if (pid_ <= 0) return 0;
  std::ifstream statm("/proc/" + std::to_string(pid_) + "/statm");
  std::size_t size = 0, resident = 0;
  if (!(statm >> size >> resident)) return 0;
  return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

std::vector<std::string> GameProcess::NewLogLines(std::size_t& offset) const {
  std::ifstream in(dir_ / "game.log", std::ios::binary);
  in.seekg(static_cast<std::streamoff>(offset));
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line) && !in.eof()) {
    offset += line.size() + 1;
    lines.push_back(line);
  }
  return lines;
}

std::string GameProcess::LogTail(std::size_t bytes) const {
  std::ifstream in(dir_ / "game.log", std::ios::binary);
  // A line repeated frame after frame is kept once.
  std::string text, line, last;
  while (std::getline(in, line)) {
    if (line != last) text += line + "\n";
    last = line;
  }
  return text.size() > bytes ? text.substr(text.size() - bytes) : text;
}

}  // namespace automation_test

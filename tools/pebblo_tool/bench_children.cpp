/*
 * Forks one child per index, lets it run the work and send its readings as text through a pipe,
 * and gathers the results in index order. All children are forked before the first pipe is read,
 * so they run at the same time. Each pipe is read to its end before `waitpid`, or a child with
 * much to write could block. A failed pipe, fork, child or parse yields an empty entry, so
 * positions still match the indices.
 */
#include "bench_children.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace tool {
namespace {

/// Writes all of `text` to `fd`, however the pipe splits it.
bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  return text;
}

std::optional<Readings> Parse(const std::string& text) {
  Readings readings;
  std::istringstream in(text);
  std::string key;
  double value = 0;
  while (in >> key >> value) readings[key] = value;
  // Reading that stops before the end met a value that is no number, so the whole text is refused.
  if (!in.eof() || readings.empty()) return std::nullopt;
  return readings;
}

}  // namespace

std::vector<std::optional<Readings>> InChildren(int count, const std::function<Readings(int)>& work) {
  std::fflush(nullptr);  // nothing buffered here may come out twice
  std::vector<std::pair<pid_t, int>> children;
  for (int i = 0; i < count; ++i) {
    int fds[2];
    if (::pipe(fds) != 0) {
      children.emplace_back(-1, -1);
      continue;
    }
    pid_t pid = ::fork();
    if (pid == 0) {
      ::close(fds[0]);
      for (auto& [_, fd] : children)
        if (fd >= 0) ::close(fd);
      std::string text;
      // Keys must hold no white space, as `Parse` splits there. Values travel with six decimals.
      for (const auto& [key, value] : work(i)) text += key + " " + std::to_string(value) + "\n";
      // `_exit` does not flush stdio, so output of the work would be lost without this.
      std::fflush(nullptr);
      ::_exit(WriteAll(fds[1], text) ? 0 : 1);
    }
    ::close(fds[1]);
    if (pid < 0) {
      ::close(fds[0]);
      children.emplace_back(-1, -1);
      continue;
    }
    children.emplace_back(pid, fds[0]);
  }
  std::vector<std::optional<Readings>> out;
  for (auto& [pid, fd] : children) {
    if (pid < 0) {
      out.emplace_back();
      continue;
    }
    std::string text = ReadAll(fd);
    ::close(fd);
    int status = 0;
    ::waitpid(pid, &status, 0);
    bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    out.push_back(ok ? Parse(text) : std::nullopt);
  }
  return out;
}

std::optional<Readings> InChild(const std::function<Readings()>& work) {
  return InChildren(1, [&work](int) { return work(); }).front();
}

// The kernel gives VmHWM in kB, so 2048 becomes 2. The answer is 0 if there is no such line.
double PeakMiB() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

}  // namespace tool

#pragma once
// The playtest command run as a process of its own, as a designer runs it.
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>

namespace test {

/// Runs this program as the tool's playtest with `args`; answers what it printed (both streams)
/// and its exit code.
inline std::pair<std::string, int> Playtest(const std::string& args) {
  std::string out;
  // Through the shell, so resolve the program first: /proc/self/exe would name the shell.
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  FILE* p = popen((self + " playtest " + args + " 2>&1").c_str(), "r");
  if (!p) return {"", -1};
  char buffer[512];
  while (size_t n = fread(buffer, 1, sizeof buffer, p)) out.append(buffer, n);
  const int status = pclose(p);
  return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

}  // namespace test

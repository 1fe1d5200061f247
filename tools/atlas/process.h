#pragma once
/// Runs another program straight from an argument list (no shell, so no path is ever parsed as a
/// command) and keeps what it writes to stderr.
#include <string>
#include <vector>

namespace atlas {

struct ProgramResult {
  int exitCode = -1;   // -1: it could not be started or did not exit normally
  std::string errors;  // its stderr, or why it could not be started
};

ProgramResult RunProgram(const std::vector<std::string>& argv);

}  // namespace atlas

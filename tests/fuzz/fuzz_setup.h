#pragma once
// What every target of the data floor needs before its first input: a preference store in memory,
// the game's record file system, and a quiet log (damaged input is logged on purpose).
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "data/json_file_system.h"
#include "runtime/core/log.h"
#include "runtime/store/prefs.h"

namespace fuzz {

inline void SetUpOnce() {
  static bool done = [] {
    rt::log::SetEchoToStderr(false);
    rt::Prefs::OpenInMemory();
    Data::JsonFileSystem::SetFileSystem(std::make_shared<Data::ResourceFileSystem>());
    return true;
  }();
  (void)done;
}

/// Stops the run at once with the reason, so that libFuzzer keeps the input.
[[noreturn]] inline void Found(const char* what) {
  std::fprintf(stderr, "fuzz finding: %s\n", what);
  std::abort();
}

}  // namespace fuzz

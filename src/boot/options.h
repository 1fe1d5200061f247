#pragma once
/// The game's command line. Every option can also be written in the settings file,
/// `$XDG_CONFIG_HOME/pebblo-match/settings.ini` (one `name = value` a line); the command line wins.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

namespace boot {

struct Options {
  /// Where the player's progress is kept; by default `$XDG_DATA_HOME/pebblo-match`.
  std::optional<std::filesystem::path> profile;
  bool headless = false;
  /// With `headless`: frames are stepped back to back instead of at the pace of real time, and the
  /// clocks that the game reads (real time, the wall clock) move one step with each frame, so a
  /// whole day of play passes in minutes and stays consistent (lives refill, days turn).
  bool fast = false;
  std::optional<uint64_t> seed;
  /// Two-letter country code, as the device would report it ("KR", "TH", "DE").
  std::string country;
  /// Overrides the server-assigned user level (a set of test and debug switches).
  std::optional<int> userLevel;
  bool editor = false;
  /// The editor's folder of level files.
  std::optional<std::filesystem::path> levelDir;
  /// Where the automation server listens (only with the ad-test bit of the user level): the
  /// loopback interface unless widened to "*" (every interface), on this port.
  std::string automationHost = "127.0.0.1";
  int automationPort = 14813;
  /// The settings file that was read, if any.
  std::optional<std::filesystem::path> settingsFile;
};

/// Either options to run with, or an exit code after printing help, the version or an error.
using Parsed = std::variant<Options, int>;

Parsed ParseOptions(int argc, char** argv);

}  // namespace boot

#include <csignal>

#include "boot/store_notice.h"

namespace boot {

/// Runs the game until the player quits or `quit` is set; answers the exit code.
/// `notice`, when given, is told to the player on the title (a damaged store that was set aside, or
/// a profile that another copy holds).
int RunGame(const Options& options, volatile std::sig_atomic_t& quit, std::optional<StoreNotice> notice = {});

}  // namespace boot

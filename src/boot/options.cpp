/*
 * Turns the command line and an optional settings file into `Options`, or into an exit code when
 * the run should end at once. Options are declared first, with their checks, then the settings
 * file is attached, and only then does parsing fill the bound variables. Values whose absence
 * matters go through locals and are copied over only when given.
 */
#include "boot/options.h"

#include <cstdio>

#include <CLI/CLI.hpp>

#include "runtime/store/user_dirs.h"

namespace boot {

Parsed ParseOptions(int argc, char** argv) {
  CLI::App app{"Pebblo Match: a match-3 game in a sunny polar lagoon.", "pebblo"};
  Options o;
  std::string profile, levelDir;
  uint64_t seed = 0;
  int userLevel = 0;
  app.add_option("--profile", profile, "Folder of the player's progress")->type_name("DIR");
  // Kept so that `--fast` can require it: `--fast` alone is a parse error.
  CLI::Option* headless = app.add_flag("--headless", o.headless, "Run without a window or sound");
  app.add_flag("--fast", o.fast,
               "With --headless: run frames back to back, not at the pace of real time; the game's clocks "
               "follow the frames")
      ->needs(headless);
  app.add_option("--seed", seed, "Seed the random streams, for a repeatable game")->type_name("N");
  app.add_option("--country", o.country, "Two-letter country code of the player")
      ->type_name("CC")
      ->check([](const std::string& cc) {
        bool ok = cc.size() == 2 && std::isalpha(static_cast<unsigned char>(cc[0])) &&
                  std::isalpha(static_cast<unsigned char>(cc[1]));
        // An empty string tells CLI11 that the value is valid; other text is the error shown.
        return ok ? std::string() : std::string("a country is two letters, such as KR or DE");
      });
  app.add_option("--user-level", userLevel, "Test and debug switches, as the server would assign")
      ->type_name("N");
  app.add_option("--automation-host", o.automationHost,
                 "Where the test automation server listens: 127.0.0.1 (default) or * for every interface")
      ->type_name("HOST");
  app.add_option("--automation-port", o.automationPort, "The test automation server's port")
      ->type_name("N")
      ->check(CLI::Range(0, 65535));
  app.add_flag("--editor", o.editor, "Open the level editor");
  app.add_option("--level-dir", levelDir, "The editor's folder of level files")->type_name("DIR");
  app.set_version_flag("--version", std::string("Pebblo Match ") + PEBBLO_VERSION);

  if (auto config = rt::DefaultConfigDir("pebblo-match")) {
    std::filesystem::path file = *config / "settings.ini";
    // With an error code the file test does not throw; a failure counts as no settings file.
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) {
      app.set_config("--settings", file.string(), "Settings file")->type_name("FILE");
      o.settingsFile = file;
    }
  }

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help and version requests arrive here too; `exit` prints the text and gives 0 for them,
    // nonzero for real errors.
    int code = app.exit(e);
    return code;
  }
  if (!profile.empty()) o.profile = profile;
  if (!levelDir.empty()) o.levelDir = levelDir;
  // Asking whether it was given keeps an explicit 0 apart from no seed at all.
  if (app.count("--seed")) o.seed = seed;
  if (app.count("--user-level")) o.userLevel = userLevel;
  // The check accepts either case, so "kr" becomes "KR" here.
  for (char& c : o.country) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return o;
}

}  // namespace boot

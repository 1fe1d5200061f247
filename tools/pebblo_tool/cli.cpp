/*
 * Turns the command line into one subcommand's run and an exit code. Each `Add...Command`
 * registers its options with the parser and hands back a function, which is called only after
 * parsing has succeeded. Bad usage ends with 2; otherwise the command's own code is returned, once
 * the engine and sprites are cleared.
 */
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "commands.h"
#include "runtime/core/engine.h"
#include "runtime/draw/sprite_frame.h"

namespace tool {

int Fail(const std::string& message) {
  std::fprintf(stderr, "pebblo-tool: %s\n", message.c_str());
  return 1;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  // Binary mode keeps line endings as stored.
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

int RunCli(int argc, char** argv) {
  CLI::App app{"pebblo-tool " PEBBLO_VERSION ": makes and checks the content of Pebblo Match"};
  app.set_version_flag("--version", "pebblo-tool " PEBBLO_VERSION);
  app.require_subcommand(1);
  std::vector<Command> commands{AddContentCommand(app),  AddShotCommand(app),   AddBenchCommand(app),
                                AddPlaytestCommand(app), AddLevelsCommand(app), AddStripCommand(app),
                                AddMonkeyCommand(app)};
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    if (e.get_exit_code() == 0) return app.exit(e);  // --help, --version
    // One line, not CLI11's several.
    std::fprintf(stderr, "pebblo-tool: %s (see --help)\n", e.what());
    return 2;
  }
  // With exactly one subcommand required, a parsed line replaces this 2 with the result of its
  // run.
  int code = 2;
  for (auto& c : commands)
    if (c.app->parsed()) code = c.run();
  // The engine's scenes must go before the statics they refer to are torn down at exit.
  rt::Engine::Reset();
  rt::Sprites::Clear();
  return code;
}

}  // namespace tool

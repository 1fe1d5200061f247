// The tool's tests. The play-test harness starts workers as this same program with the tool's
// command line, so such a call runs the tool, with a stand-in bot, instead of the tests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

#include "commands.h"
#include "engine_checks.h"
#include "fake_bot.h"
#include "runtime/core/engine.h"

int main(int argc, char** argv) {
  if (argc > 1 && std::string_view(argv[1]) == "playtest") {
    // The real bot's own tests ask their workers to keep it, bounded in game time.
    if (std::getenv(test::kRealBotVariable))
      test::InstallBoundedRealBot();
    else
      test::InstallFakeBot();
    return tool::RunCli(argc, argv);
  }
  testing::InitGoogleTest(&argc, argv);
  test::InstallEngineChecks();
  int result = RUN_ALL_TESTS();
  rt::Engine::Reset();
  return result;
}

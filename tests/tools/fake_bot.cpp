/*
 * Gives the play-test harness its game player through `SetGamePlayer`: either results computed
 * from the request alone, with no board played, or real games, each on a new `SceneTable`.
 */
#include "fake_bot.h"

#include <cstdlib>

#include "bot_play.h"
#include "bot_scene_table.h"

namespace test {

tool::playtest::GameResult FakeGame(const tool::playtest::GameRequest& request) {
  constexpr int kCrashingGame = 2;
  if (request.level == "crash" && request.game == kCrashingGame) std::abort();
  tool::playtest::GameResult r;
  // Seed 44 gives 14 moves, a win, score 1044, 1860 frames and 31 seconds.
  r.moves = static_cast<int>(request.seed % 30);
  r.won = request.seed % 2 == 0;
  r.score = r.won ? static_cast<int64_t>(1000 + request.seed % 4000) : 0;
  r.frames = 600 + r.moves * 90;
  r.seconds = static_cast<double>(r.frames) / 60;
  // Tripling the seed leaves room for the bot's 0 or 1, so neighbouring seeds never share a
  // digest.
  r.digest = request.seed * 3 + (request.bot == tool::playtest::Bot::Random ? 1 : 0);
  // The size test must come first: on a shorter name `size() - 5` would wrap and `compare` would
  // throw.
  bool stalls = request.level.size() >= 5 && request.level.compare(request.level.size() - 5, 5, "stall") == 0;
  if (stalls && request.game % 2 == 1) {
    r.stalled = true;
    r.problem = "the drop step ran 30 s";
  }
  return r;
}

void InstallFakeBot() { tool::playtest::SetGamePlayer(FakeGame); }

void InstallBoundedRealBot() {
  tool::playtest::SetGamePlayer([](const tool::playtest::GameRequest& request) {
    tool::bot::SceneTable table;
    return tool::bot::PlayGame(table, request, kRealGameTimeLimit);
  });
}

}  // namespace test

#include "bench_games.h"

#include <chrono>
#include <string>

#include "bot_engine_table.h"
#include "bot_play.h"
#include "playtest.h"

namespace tool {
namespace {

constexpr uint64_t kBenchSeed = 1;

}  // namespace

GameSpeed MeasureGameSpeed(int levels, int gamesPerLevel) {
  GameSpeed speed;
  auto t0 = std::chrono::steady_clock::now();
  for (int level = 1; level <= levels; ++level)
    for (int game = 0; game < gamesPerLevel; ++game) {
      const std::string name = std::to_string(level);
      playtest::GameRequest request{name, game, playtest::GameSeed(kBenchSeed, name, game)};
      bot::EngineTable table;
      playtest::GameResult r = bot::PlayGame(table, request);
      ++speed.games;
      speed.frames += r.frames;
      speed.problems += r.stalled || r.errors > 0 ? 1 : 0;
    }
  speed.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  return speed;
}

}  // namespace tool

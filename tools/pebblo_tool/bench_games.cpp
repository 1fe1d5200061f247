#include "bench_games.h"

#include <chrono>
#include <string>

#include "bot_engine_table.h"
#include "bot_play.h"
#include "playtest.h"

namespace tool {
namespace {

using Clock = std::chrono::steady_clock;

constexpr uint64_t kBenchSeed = 1;

/// The real table, with the time spent in its frames added up.
class TimedTable : public bot::EngineTable {
 public:
  explicit TimedTable(double& seconds) : seconds_(seconds) {}
  void Step() override {
    auto t0 = Clock::now();
    EngineTable::Step();
    seconds_ += std::chrono::duration<double>(Clock::now() - t0).count();
  }

 private:
  double& seconds_;
};

}  // namespace

GameSpeed MeasureGameSpeed(int levels, int gamesPerLevel) {
  GameSpeed speed;
  auto t0 = Clock::now();
  for (int level = 1; level <= levels; ++level)
    for (int game = 0; game < gamesPerLevel; ++game) {
      const std::string name = std::to_string(level);
      playtest::GameRequest request{name, game, playtest::GameSeed(kBenchSeed, name, game)};
      TimedTable table(speed.stepSeconds);
      playtest::GameResult r = bot::PlayGame(table, request);
      ++speed.games;
      speed.frames += r.frames;
      speed.problems += r.stalled || r.errors > 0 ? 1 : 0;
    }
  speed.gameSeconds = std::chrono::duration<double>(Clock::now() - t0).count();
  return speed;
}

}  // namespace tool

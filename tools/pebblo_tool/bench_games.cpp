/*
 * Plays seeded bot games one after another and adds up their frames and times at two depths.
 * PlayGame drives a TimedTable, whose steps add their wall and processor time straight to the
 * GameSpeed that MeasureGameSpeed returns, while that function times the games as a whole around
 * them.
 */
#include "bench_games.h"

#include <chrono>
#include <ctime>
#include <string>

#include "bot_engine_table.h"
#include "bot_play.h"
#include "playtest.h"

namespace tool {
namespace {

using Clock = std::chrono::steady_clock;

constexpr uint64_t kBenchSeed = 1;

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

/// The real table, with the time spent in its frames added up.
class TimedTable : public bot::EngineTable {
 public:
  explicit TimedTable(GameSpeed& speed) : speed_(speed) {}
  void Step() override {
    // The processor clock is read outside the two wall clock readings, so the cost of reading it
    // stays out of stepSeconds.
    const double cpu0 = ThreadCpuSeconds();
    auto t0 = Clock::now();
    EngineTable::Step();
    speed_.stepSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
    speed_.stepCpuSeconds += ThreadCpuSeconds() - cpu0;
  }

 private:
  GameSpeed& speed_;
};

}  // namespace

GameSpeed MeasureGameSpeed(int levels, int gamesPerLevel) {
  GameSpeed speed;
  const double cpu0 = ThreadCpuSeconds();
  auto t0 = Clock::now();
  for (int level = 1; level <= levels; ++level)
    for (int game = 0; game < gamesPerLevel; ++game) {
      const std::string name = std::to_string(level);
      playtest::GameRequest request{name, game, playtest::GameSeed(kBenchSeed, name, game)};
      TimedTable table(speed);
      playtest::GameResult r = bot::PlayGame(table, request);
      ++speed.games;
      speed.frames += r.frames;
      // A game that both stalled and logged errors counts once.
      speed.problems += r.stalled || r.errors > 0 ? 1 : 0;
    }
  speed.gameSeconds = std::chrono::duration<double>(Clock::now() - t0).count();
  speed.cpuSeconds = ThreadCpuSeconds() - cpu0;
  return speed;
}

}  // namespace tool

/*
 * Measures the frames of one special combination on an offscreen canvas. `MeasureRainbowPair`
 * starts a game, sets up the board, lets it settle untimed, makes the drag, and then times each
 * step until the board waits for a move or the game ends. If the canvas, the case, the start or
 * the set-up fails, it returns before any figure is filled in.
 */
#include "bench_combination.h"

#include <algorithm>
#include <cmath>

#include "bench_play.h"
#include "bot_engine_table.h"
#include "playtest.h"
#include "runtime/core/log.h"
#include "runtime/draw/offscreen_canvas.h"
#include "strip_cases.h"

namespace tool {
namespace {

constexpr const char* kCase = "rainbow+rainbow";
constexpr const char* kLevel = "1";
constexpr uint64_t kSeed = 1;
// Frames for the set-up to settle before the drag, and for the combination to end, at most.
constexpr int kSettleFrames = 600;
constexpr int kCombinationFrames = 60 * 30;

}  // namespace

// Nearest rank, with no interpolation: of 10 values, `q` 0.5 gives the 5th smallest and 0.95 the
// 10th. `values` is a copy, so sorting leaves the caller's order alone.
double Percentile(std::vector<double> values, double q) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto rank = static_cast<size_t>(std::ceil(q * static_cast<double>(values.size())));
  return values[std::min(values.size() - 1, rank == 0 ? 0 : rank - 1)];
}

CombinationFigures MeasureRainbowPair(int width, int height) {
  CombinationFigures f;
  const int errorsBefore = rt::log::ErrorCount();
  auto canvas = rt::OffscreenCanvas::Create(width, height);
  const strip::StripCase* pair = strip::FindStrip(kCase);
  if (!canvas || !pair) return f;
  bot::EngineTable table;
  table.SetDrawn(true);
  if (!table.Start(playtest::GameRequest{kLevel, 0, kSeed}) || !strip::SetUpStrip(*table.GM(), *pair))
    return f;
  for (int i = 0; i < kSettleFrames && !table.WaitsForMove(); ++i) table.Step();
  table.Drag({pair->from, pair->to});

  FrameSamples samples;
  for (int i = 0; i < kCombinationFrames; ++i) {
    TimedFrame([&table] { table.Step(); }, *canvas, samples);
    // The combination is over once the board waits for the player again.
    if (i > 0 && (table.WaitsForMove() || table.Ended())) {
      f.settled = true;
      break;
    }
  }
  f.frames = Summarise(samples);
  f.errors = rt::log::ErrorCount() - errorsBefore;
  return f;
}

}  // namespace tool

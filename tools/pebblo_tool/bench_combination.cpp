#include "bench_combination.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "bot_engine_table.h"
#include "playtest.h"
#include "runtime/core/log.h"
#include "runtime/draw/camera.h"
#include "runtime/draw/draw_list.h"
#include "runtime/draw/draw_pass.h"
#include "runtime/draw/offscreen_canvas.h"
#include "strip_cases.h"

namespace tool {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kCase = "rainbow+rainbow";
constexpr const char* kLevel = "1";
constexpr uint64_t kSeed = 1;
// Frames for the set-up to settle before the drag, and for the combination to end, at most.
constexpr int kSettleFrames = 600;
constexpr int kCombinationFrames = 60 * 30;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace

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

  std::vector<double> update, submit, frame;
  long long drawCalls = 0;
  rt::DrawList list;
  for (int i = 0; i < kCombinationFrames; ++i) {
    auto t0 = Clock::now();
    table.Step();
    auto t1 = Clock::now();
    for (const rt::Camera* camera : rt::Camera::AllByDepth()) {
      list.Clear();
      rt::DrawPass::Collect(*camera, list);
      [[maybe_unused]] auto batches = rt::DrawPass::Batch(list);
    }
    auto t2 = Clock::now();
    update.push_back(Ms(t1 - t0));
    submit.push_back(Ms(t2 - t1));
    frame.push_back(Ms(t2 - t0));
    rt::DrawStats stats = canvas->Draw();
    f.drawCallsMax = std::max(f.drawCallsMax, stats.drawCalls);
    drawCalls += stats.drawCalls;
    ++f.frames;
    // The combination is over once the board waits for the player again.
    if (i > 0 && (table.WaitsForMove() || table.Ended())) {
      f.settled = true;
      break;
    }
  }
  f.updateP50 = Percentile(update, 0.5);
  f.updateP99 = Percentile(update, 0.99);
  f.submitP50 = Percentile(submit, 0.5);
  f.submitP99 = Percentile(submit, 0.99);
  f.frameP99 = Percentile(frame, 0.99);
  f.drawCallsMean = f.frames ? static_cast<double>(drawCalls) / f.frames : 0;
  f.errors = rt::log::ErrorCount() - errorsBefore;
  return f;
}

}  // namespace tool

/*
 * Finds levels with crowded boards, lets the bot play them and times the step and the draw
 * submission of each frame. MeasureDrawnPlay drives a DrawnTable, whose Step passes frames to
 * TimedFrame while timing is on. TimedFrame adds to one FrameSamples shared by all the games,
 * which Summarise turns into percentiles at the end, so a long game weighs more than a short one.
 */
#include "bench_play.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>

#include "bench_children.h"
#include "bench_combination.h"
#include "bot_engine_table.h"
#include "bot_play.h"
#include "runtime/draw/camera.h"
#include "runtime/draw/draw_list.h"
#include "runtime/draw/draw_pass.h"
#include "runtime/draw/offscreen_canvas.h"

namespace tool {
namespace {

using Clock = std::chrono::steady_clock;

constexpr uint64_t kSeed = 1;
constexpr int kLevelsToLookAt = 906;  // crowded boards are looked for among these, in order
// A board that holds at least this many pieces is drawn much as a full one: the shaped boards of
// the campaign leave a few cells out.
constexpr int kCrowdedBoard = 72;
constexpr int kDrawEvery = 10;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

/// The real table, every frame timed and drawn.
class DrawnTable : public bot::EngineTable {
 public:
  DrawnTable(rt::OffscreenCanvas& canvas, FrameSamples& samples) : canvas_(canvas), samples_(samples) {
    SetDrawn(true);
  }
  void Step() override {
    // Timing is on only during PlayGame, so frames run while a board is merely looked at stay out
    // of the samples.
    if (timed_)
      TimedFrame([this] { EngineTable::Step(); }, canvas_, samples_);
    else
      EngineTable::Step();
  }
  void SetTimed(bool timed) { timed_ = timed; }

 private:
  rt::OffscreenCanvas& canvas_;
  FrameSamples& samples_;
  bool timed_ = false;
};

bool CrowdedBoard(const bot::Position& board) {
  return std::count_if(board.cells.begin(), board.cells.end(),
                       [](const bot::Cell& c) { return !c.piece.empty(); }) >= kCrowdedBoard;
}

}  // namespace

void TimedFrame(const std::function<void()>& step, rt::OffscreenCanvas& canvas, FrameSamples& samples) {
  // Kept between calls and shared by the cameras, so it is cleared before each Collect; calls must
  // not overlap on two threads.
  static rt::DrawList list;
  const double cpu0 = ThreadCpuMs();
  auto t0 = Clock::now();
  step();
  auto t1 = Clock::now();
  for (const rt::Camera* camera : rt::Camera::AllByDepth()) {
    list.Clear();
    rt::DrawPass::Collect(*camera, list);
    // Batching is done for its cost alone; the result is dropped.
    [[maybe_unused]] auto batches = rt::DrawPass::Batch(list);
  }
  auto t2 = Clock::now();
  samples.frameCpu.push_back(ThreadCpuMs() - cpu0);
  samples.update.push_back(Ms(t1 - t0));
  samples.submit.push_back(Ms(t2 - t1));
  samples.frame.push_back(Ms(t2 - t0));
  // The frame just added is already in the size, so with drawEvery at 10 the frames 1, 11 and 21
  // are drawn. The max keeps the divisor from being zero. The drawing comes after the last clock
  // reading and counts in no time.
  if ((samples.frame.size() - 1) % static_cast<size_t>(std::max(samples.drawEvery, 1)) != 0) return;
  rt::DrawStats stats = canvas.Draw();
  ++samples.draws;
  samples.drawCallsMax = std::max(samples.drawCallsMax, stats.drawCalls);
  samples.drawCalls += stats.drawCalls;
}

FrameFigures Summarise(const FrameSamples& s) {
  FrameFigures f;
  f.frames = static_cast<int>(s.frame.size());
  f.updateP50 = Percentile(s.update, 0.5);
  f.updateP99 = Percentile(s.update, 0.99);
  f.submitP50 = Percentile(s.submit, 0.5);
  f.submitP99 = Percentile(s.submit, 0.99);
  f.frameP50 = Percentile(s.frame, 0.5);
  f.frameP99 = Percentile(s.frame, 0.99);
  f.frameMax = Percentile(s.frame, 1.0);
  f.frameCpuP99 = Percentile(s.frameCpu, 0.99);
  f.drawCallsMax = s.drawCallsMax;
  // The mean is over the frames drawn on the canvas, not all those timed.
  f.drawCallsMean = s.draws ? static_cast<double>(s.drawCalls) / s.draws : 0;
  return f;
}

PlayFigures MeasureDrawnPlay(int width, int height, int games) {
  PlayFigures f;
  auto canvas = rt::OffscreenCanvas::Create(width, height);
  if (!canvas) return f;
  FrameSamples samples;
  samples.drawEvery = kDrawEvery;
  DrawnTable table(*canvas, samples);
  // Ends with fewer games than asked for when too few of the levels qualify.
  for (int level = 1; level <= kLevelsToLookAt && f.games < games; ++level) {
    const std::string name = std::to_string(level);
    // The look and the game share this request, seed included.
    playtest::GameRequest request{name, 0, playtest::GameSeed(kSeed, name, 0)};
    // A look at the level's first board; the game itself starts afresh.
    if (!table.Start(request)) continue;
    if (!CrowdedBoard(table.Snapshot())) continue;
    table.SetTimed(true);
    playtest::GameResult r = bot::PlayGame(table, request);
    table.SetTimed(false);
    if (f.games == 0) f.firstLevel = level;
    f.lastLevel = level;
    ++f.games;
    f.problems += r.stalled || r.errors > 0 ? 1 : 0;
  }
  f.frames = Summarise(samples);
  f.peakMiB = PeakMiB();
  return f;
}

}  // namespace tool

// `pebblo-tool bench [--json]`: start-up time, headless step cost, draw calls of a drawn frame,
// memory, headless speed, and a rainbow swapped onto a rainbow on a full drawn board.
#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <chrono>
#include <fstream>
#include <memory>

#include "bench_combination.h"
#include "bench_games.h"
#include "bench_levels.h"
#include "bench_scene.h"
#include "commands.h"
#include "demo_atlas.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/draw/offscreen_canvas.h"
#include "runtime/draw/sprite_frame.h"

namespace tool {
namespace {

using Clock = std::chrono::steady_clock;

// Taken while the program's statics are made, before main: as near to the start as we can see.
const Clock::time_point kProgramStart = Clock::now();

constexpr int kWarmSteps = 120;
constexpr int kMeasuredSteps = 6000;
constexpr int kMeasuredFrames = 20;
constexpr double kStepTargetMicros = 15;
constexpr int kDrawCallTarget = 10;
constexpr glm::ivec2 kFrameSize{1080, 1920};
// The campaign's size, and how long its set may take to decode at start-up.
constexpr int kCampaignLevels = 906;
constexpr double kLevelSetTargetMs = 25;
// Real games: the bot plays the starter levels headless on this one thread.
constexpr int kGameLevels = 5;
constexpr int kGamesPerLevel = 2;
constexpr double kGameFramesTarget = 60000;
// The rainbow pair on a full board: update and draw submission of a frame, and its draw calls.
constexpr double kCombinationTargetMs = 2;
constexpr int kCombinationDrawCallTarget = 30;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

/// A figure of /proc/self/status in MiB ("VmRSS", "VmHWM"); 0 where there is none.
double StatusMiB(const std::string& key) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(key + ":", 0) == 0) return std::stod(line.substr(key.size() + 1)) / 1024.0;
  return 0;
}

struct Figures {
  double startupMs = 0, frameMs = 0, stepMicros = 0, stepsPerSecond = 0, rssMiB = 0, peakMiB = 0;
  int drawCalls = 0, triangles = 0;
};

int RunBench(bool json) {
  // Only the figures go to the output; the engine's warnings and errors still show and count.
  rt::log::SetVerbose(false);
  BenchCounts counts;
  Figures f;
  {
    auto canvas = rt::OffscreenCanvas::Create(kFrameSize.x, kFrameSize.y);
    if (!canvas) return Fail("bench: no canvas could be made");
    if (!LoadDemoAtlas(false)) return Fail("bench: the demo atlas could not be made");
    BuildBenchScene(counts);
    rt::Engine::Step();
    rt::DrawStats stats = canvas->Draw();
    f.startupMs = Seconds(Clock::now() - kProgramStart) * 1000;
    f.drawCalls = stats.drawCalls;
    f.triangles = stats.triangles;
    auto t0 = Clock::now();
    for (int i = 0; i < kMeasuredFrames; ++i) canvas->Draw();
    f.frameMs = Seconds(Clock::now() - t0) * 1000 / kMeasuredFrames;
  }
  rt::Engine::Reset();
  rt::Sprites::Clear();
  if (!LoadDemoAtlas(true)) return Fail("bench: the demo atlas could not be read");
  BuildBenchScene(counts);
  rt::Engine::Steps(kWarmSteps);
  auto t0 = Clock::now();
  rt::Engine::Steps(kMeasuredSteps);
  double seconds = Seconds(Clock::now() - t0);
  f.stepMicros = seconds * 1e6 / kMeasuredSteps;
  f.stepsPerSecond = kMeasuredSteps / seconds;
  f.rssMiB = StatusMiB("VmRSS");
  f.peakMiB = StatusMiB("VmHWM");
  if (rt::log::ErrorCount() > 0) return Fail("bench: errors while running the scene");
  LevelSetFigures set = MeasureLevelSetDecode(kCampaignLevels);
  if (set.levels == 0) return Fail("bench: the level set did not decode");
  // The games load the game's own atlases, whose names the demo atlas shares.
  rt::Engine::Reset();
  rt::Sprites::Clear();
  GameSpeed games = MeasureGameSpeed(kGameLevels, kGamesPerLevel);
  CombinationFigures pair = MeasureRainbowPair(kFrameSize.x, kFrameSize.y);
  if (pair.frames == 0) return Fail("bench: the rainbow pair could not be set up");

  if (json) {
    fmt::print(
        "{{\"sprites\": {}, \"tweens\": {}, \"tasks\": {}, \"startupMs\": {:.1f}, \"stepMicros\": {:.2f}, "
        "\"stepTargetMicros\": {}, \"stepsPerSecond\": {:.0f}, \"drawCalls\": {}, \"drawCallTarget\": {}, "
        "\"triangles\": {}, \"softwareFrameMs\": {:.2f}, \"rssMiB\": {:.1f}, \"peakRssMiB\": {:.1f}, "
        "\"levelSetLevels\": {}, \"levelSetBytes\": {}, \"levelSetDecodeMs\": {:.2f}, \"levelSetTargetMs\": "
        "{}, \"gameCount\": {}, \"gameFrames\": {}, \"gameFramesPerSecond\": {:.0f}, \"gameFramesTarget\": "
        "{}, "
        "\"gameFramesPerSecondWithBot\": {:.0f}, \"gameProblems\": {}, \"rainbowPairFrames\": {}, "
        "\"rainbowPairSettled\": {}, \"rainbowPairUpdateP50Ms\": {:.3f}, \"rainbowPairUpdateP99Ms\": {:.3f}, "
        "\"rainbowPairSubmitP50Ms\": {:.3f}, \"rainbowPairSubmitP99Ms\": {:.3f}, \"rainbowPairFrameP99Ms\": "
        "{:.3f}, \"rainbowPairTargetMs\": {}, \"rainbowPairDrawCallsMax\": {}, \"rainbowPairDrawCallsMean\": "
        "{:.1f}, \"rainbowPairDrawCallTarget\": {}, \"rainbowPairErrors\": {}}}\n",
        counts.sprites, counts.tweens, counts.tasks, f.startupMs, f.stepMicros, kStepTargetMicros,
        f.stepsPerSecond, f.drawCalls, kDrawCallTarget, f.triangles, f.frameMs, f.rssMiB, f.peakMiB,
        set.levels, set.bytes, set.decodeMs, kLevelSetTargetMs, games.games, games.frames,
        games.FramesPerSecond(), kGameFramesTarget, games.GameFramesPerSecond(), games.problems, pair.frames,
        pair.settled, pair.updateP50, pair.updateP99, pair.submitP50, pair.submitP99, pair.frameP99,
        kCombinationTargetMs, pair.drawCallsMax, pair.drawCallsMean, kCombinationDrawCallTarget, pair.errors);
    return 0;
  }
  auto verdict = [](bool ok) { return ok ? "within target" : "OVER TARGET"; };
  fmt::print("scene: {} sprites, {} tweens, {} tasks\n", counts.sprites, counts.tweens, counts.tasks);
  fmt::print("start-up to first drawn frame  {:8.1f} ms\n", f.startupMs);
  fmt::print("headless step                  {:8.2f} us   (target {} us: {})\n", f.stepMicros,
             kStepTargetMicros, verdict(f.stepMicros <= kStepTargetMicros));
  fmt::print("headless speed                 {:8.0f} steps/s\n", f.stepsPerSecond);
  fmt::print("draw calls of a drawn frame    {:8d}      (target {}: {})\n", f.drawCalls, kDrawCallTarget,
             verdict(f.drawCalls <= kDrawCallTarget));
  fmt::print("software frame at {}x{}     {:8.2f} ms   ({} triangles)\n", kFrameSize.x, kFrameSize.y,
             f.frameMs, f.triangles);
  fmt::print("memory                         {:8.1f} MiB resident, {:.1f} MiB at peak\n", f.rssMiB,
             f.peakMiB);
  fmt::print("level set of {} levels decoded  {:8.2f} ms   ({} bytes; target {} ms: {})\n", set.levels,
             set.decodeMs, set.bytes, kLevelSetTargetMs, verdict(set.decodeMs <= kLevelSetTargetMs));
  fmt::print("real games, one core            {:8.0f} frames/s (target {:.0f}: {}; {} games, {} frames{})\n",
             games.FramesPerSecond(), kGameFramesTarget,
             verdict(games.FramesPerSecond() >= kGameFramesTarget), games.games, games.frames,
             games.problems ? fmt::format(", {} with a stall or error", games.problems) : std::string());
  fmt::print("  with the bot's set-up and play {:8.0f} frames/s\n", games.GameFramesPerSecond());
  fmt::print("rainbow onto rainbow, full board: {} frames{}{}\n", pair.frames,
             pair.settled ? "" : " (the board never waited again)",
             pair.errors ? fmt::format(", {} error(s) logged", pair.errors) : std::string());
  fmt::print("  update             p50 {:6.3f} ms  p99 {:6.3f} ms\n", pair.updateP50, pair.updateP99);
  fmt::print("  draw submission    p50 {:6.3f} ms  p99 {:6.3f} ms\n", pair.submitP50, pair.submitP99);
  fmt::print("  both, per frame            p99 {:6.3f} ms   (target {} ms: {})\n", pair.frameP99,
             kCombinationTargetMs, verdict(pair.frameP99 <= kCombinationTargetMs));
  fmt::print("  draw calls         mean {:5.1f}  most {:3d}    (target {}: {})\n", pair.drawCallsMean,
             pair.drawCallsMax, kCombinationDrawCallTarget,
             verdict(pair.drawCallsMax <= kCombinationDrawCallTarget));
  return 0;
}

}  // namespace

Command AddBenchCommand(CLI::App& app) {
  auto* sub =
      app.add_subcommand("bench", "Measures start-up, frame cost, draw calls, memory and headless speed");
  auto json = std::make_shared<bool>(false);
  sub->add_flag("--json", *json, "Prints the figures as one JSON object");
  return {sub, [json] { return RunBench(*json); }};
}

}  // namespace tool

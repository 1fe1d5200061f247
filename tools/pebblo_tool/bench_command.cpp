// `pebblo-tool bench [--json] [--program PATH]`: the release figures, each against its target, and
// a few figures of the engine itself. Exits 1 when a figure misses its target or cannot be taken.
//
// - launch: the real game started until its first title picture is on the screen (bench_launch.h);
// - frame: update and draw submission of real frames of play on a crowded board (bench_play.h), and
//   of the busiest case, a rainbow swapped onto a rainbow (bench_combination.h);
// - memory: the most that the game held with the software renderer, on its title and in play;
// - minimised: what a minimised window draws (bench_window.h);
// - headless: frames a second of real games on one core, and on eight at once (bench_games.h).
#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>

#include "bench_children.h"
#include "bench_combination.h"
#include "bench_games.h"
#include "bench_launch.h"
#include "bench_levels.h"
#include "bench_play.h"
#include "bench_scene.h"
#include "bench_window.h"
#include "commands.h"
#include "demo_atlas.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/draw/offscreen_canvas.h"
#include "runtime/draw/sprite_frame.h"

namespace tool {
namespace {

using Clock = std::chrono::steady_clock;

// The release figures.
constexpr int kLaunches = 7;
constexpr double kLaunchTargetMs = 300;
constexpr double kFrameTargetMs = 2;
constexpr double kMemoryTargetMiB = 150;
constexpr double kShownSeconds = 0.5, kMinimisedSeconds = 1.5;
constexpr double kOneCoreTarget = 100000;
constexpr int kCores = 8;
constexpr double kCoresTarget = 6 * kOneCoreTarget;
// Drawn at a phone's size; the bot plays this many crowded boards, and this many starter levels
// twice each headless.
constexpr int kScreenWidth = 1080, kScreenHeight = 1920;
constexpr int kDrawnGames = 2;
constexpr int kHeadlessLevels = 5, kHeadlessGamesPerLevel = 2;

// The engine's own figures: the bench scene's step and draw calls, and the level set's decoding.
constexpr int kWarmSteps = 120;
constexpr int kMeasuredSteps = 6000;
constexpr int kMeasuredFrames = 20;
constexpr double kStepTargetMicros = 15;
constexpr int kDrawCallTarget = 10;
constexpr int kCombinationDrawCallTarget = 30;
constexpr int kCampaignLevels = 906;
constexpr double kLevelSetTargetMs = 25;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

/// One figure: its value, and its target if it has one (`atMost`: the value may not exceed it).
struct Figure {
  std::string key, label, unit;
  double value = 0;
  std::optional<double> target;
  bool atMost = true;
  std::string note;
  bool Met() const { return !target || (atMost ? value <= *target : value >= *target); }
};

class Report {
 public:
  void Add(Figure f) { figures_.push_back(std::move(f)); }
  void Problem(std::string text) { problems_.push_back(std::move(text)); }
  bool AllMet() const {
    return problems_.empty() &&
           std::all_of(figures_.begin(), figures_.end(), [](auto& f) { return f.Met(); });
  }

  void PrintText() const {
    for (const Figure& f : figures_) {
      std::string target = f.target ? fmt::format("{} {:g} {}: {}", f.atMost ? "at most" : "at least",
                                                  *f.target, f.unit, f.Met() ? "met" : "MISSED")
                                    : std::string();
      fmt::print("{:<44} {:>12.{}f} {:<9} {}{}\n", f.label, f.value, Decimals(f.value), f.unit, target,
                 f.note.empty() ? "" : (target.empty() ? "" : "; ") + f.note);
    }
    for (const std::string& p : problems_) fmt::print("PROBLEM: {}\n", p);
    fmt::print("{}\n", AllMet() ? "every figure within its target" : "SOME FIGURES MISS THEIR TARGET");
  }

  void PrintJson() const {
    std::string out = "{\"figures\": [";
    for (size_t i = 0; i < figures_.size(); ++i) {
      const Figure& f = figures_[i];
      out += fmt::format("{}{{\"key\": \"{}\", \"value\": {:.{}f}, \"unit\": \"{}\"", i ? ", " : "", f.key,
                         f.value, Decimals(f.value) + 1, f.unit);
      if (f.target)
        out += fmt::format(", \"target\": {:g}, \"atMost\": {}, \"met\": {}", *f.target, f.atMost, f.Met());
      if (!f.note.empty()) out += fmt::format(", \"note\": \"{}\"", Escaped(f.note));
      out += "}";
    }
    out += "], \"problems\": [";
    for (size_t i = 0; i < problems_.size(); ++i)
      out += fmt::format("{}\"{}\"", i ? ", " : "", Escaped(problems_[i]));
    out += fmt::format("], \"met\": {}}}\n", AllMet());
    fmt::print("{}", out);
  }

 private:
  static int Decimals(double v) { return v >= 1000 ? 0 : v >= 10 ? 1 : v >= 1 ? 2 : 3; }
  static std::string Escaped(const std::string& s) {
    std::string out;
    for (char c : s) {
      if (c == '"' || c == '\\') out += '\\';
      out += c < ' ' ? ' ' : c;
    }
    return out;
  }
  std::vector<Figure> figures_;
  std::vector<std::string> problems_;
};

void AddLaunch(Report& report, const std::filesystem::path& program, double& titleMiB) {
  LaunchFigures launch = MeasureLaunch(program, kLaunches);
  if (!launch.problem.empty()) report.Problem("launch: " + launch.problem);
  if (launch.ms.empty()) return;
  std::string each;
  for (double ms : launch.ms) each += fmt::format("{}{:.0f}", each.empty() ? "" : " ", ms);
  report.Add({"launchMs", "launch to the first title picture (median)", "ms", launch.medianMs,
              kLaunchTargetMs, true,
              fmt::format("each: {} ms; processor time {:.0f} ms", each, launch.medianCpuMs)});
  titleMiB = launch.peakMiB;
}

void AddPlay(Report& report, double titleMiB) {
  std::optional<Readings> r = InChild([] {
    rt::log::SetVerbose(false);
    PlayFigures play = MeasureDrawnPlay(kScreenWidth, kScreenHeight, kDrawnGames);
    // The pages of this process's last game stay loaded, as they would in the game.
    CombinationFigures pair = MeasureRainbowPair(kScreenWidth, kScreenHeight);
    return Readings{{"games", play.games},
                    {"first", play.firstLevel},
                    {"last", play.lastLevel},
                    {"problems", play.problems},
                    {"frames", play.frames.frames},
                    {"updateP99", play.frames.updateP99},
                    {"submitP99", play.frames.submitP99},
                    {"frameP50", play.frames.frameP50},
                    {"frameP99", play.frames.frameP99},
                    {"frameMax", play.frames.frameMax},
                    {"frameCpuP99", play.frames.frameCpuP99},
                    {"pairFrameCpuP99", pair.frames.frameCpuP99},
                    {"drawCallsMean", play.frames.drawCallsMean},
                    {"peakMiB", PeakMiB()},
                    {"pairFrames", pair.frames.frames},
                    {"pairSettled", pair.settled},
                    {"pairErrors", pair.errors},
                    {"pairFrameP99", pair.frames.frameP99},
                    {"pairDrawCallsMax", pair.frames.drawCallsMax}};
  });
  if (!r || r->at("games") == 0) {
    report.Problem("play: the drawn games could not be played");
  } else {
    Readings& v = *r;
    if (v["problems"] > 0)
      report.Problem(fmt::format("play: {:g} drawn game(s) stalled or had errors", v["problems"]));
    if (v["games"] < kDrawnGames)
      report.Problem(fmt::format("play: only {:g} of the {} drawn games found a crowded board", v["games"],
                                 kDrawnGames));
    report.Add({"frameP99Ms", "update + draw submission in play, p99", "ms", v["frameP99"], kFrameTargetMs,
                true,
                fmt::format("{:g} frames of levels {:g} to {:g}; p50 {:.3f} ms, most {:.2f} ms; update p99 "
                            "{:.3f} ms, submission p99 {:.3f} ms; processor time p99 {:.3f} ms",
                            v["frames"], v["first"], v["last"], v["frameP50"], v["frameMax"], v["updateP99"],
                            v["submitP99"], v["frameCpuP99"])});
    if (v["pairFrames"] == 0 || !v["pairSettled"] || v["pairErrors"] > 0)
      report.Problem("play: the rainbow pair did not play out cleanly");
    report.Add(
        {"rainbowPairFrameP99Ms", "  the same, rainbow onto rainbow, p99", "ms", v["pairFrameP99"],
         kFrameTargetMs, true,
         fmt::format("{:g} frames; processor time p99 {:.3f} ms", v["pairFrames"], v["pairFrameCpuP99"])});
    report.Add({"rainbowPairDrawCallsMax", "  its draw calls in the busiest frame", "calls",
                v["pairDrawCallsMax"], kCombinationDrawCallTarget, true, ""});
    report.Add({"memoryMiB", "memory with the software renderer, at most", "MiB",
                std::max(titleMiB, v["peakMiB"]), kMemoryTargetMiB, true,
                fmt::format("the game on its title {:.0f} MiB; in play at {}x{} {:.0f} MiB", titleMiB,
                            kScreenWidth, kScreenHeight, v["peakMiB"])});
  }
}

void AddMinimised(Report& report) {
  std::optional<Readings> r = InChild([] {
    rt::log::SetVerbose(false);
    MinimisedFigures m = MeasureMinimised(kShownSeconds, kMinimisedSeconds);
    return Readings{{"opened", m.opened},
                    {"before", m.drawsBefore},
                    {"minimised", m.drawsMinimised},
                    {"stepsMinimised", m.stepsMinimised},
                    {"after", m.drawsAfter}};
  });
  if (!r || !r->at("opened")) {
    report.Problem("minimised: no window could be opened");
    return;
  }
  Readings& v = *r;
  // A loop that draws nothing at all would pass too; it must draw before and after.
  if (v["before"] == 0 || v["after"] == 0) report.Problem("minimised: the shown window drew nothing");
  report.Add({"minimisedDraws", "frames drawn while minimised", "frames", v["minimised"], 0.0, true,
              fmt::format("{:g} steps run meanwhile; {:g} frames drawn in {:g} s before, {:g} after",
                          v["stepsMinimised"], v["before"], kShownSeconds, v["after"])});
}

Readings HeadlessGames() {
  rt::log::SetVerbose(false);
  GameSpeed speed = MeasureGameSpeed(kHeadlessLevels, kHeadlessGamesPerLevel);
  return {{"games", speed.games},
          {"frames", static_cast<double>(speed.frames)},
          {"perSecond", speed.FramesPerSecond()},
          {"perCpuSecond", speed.FramesPerCpuSecond()},
          {"withBot", speed.GameFramesPerSecond()},
          {"perWallSecond", speed.FramesPerWallSecond()},
          {"problems", speed.problems}};
}

void AddHeadless(Report& report) {
  std::optional<Readings> one = InChild(HeadlessGames);
  if (!one) {
    report.Problem("headless: the games on one core failed");
    return;
  }
  Readings& v = *one;
  if (v["problems"] > 0)
    report.Problem(fmt::format("headless: {:g} game(s) stalled or had errors", v["problems"]));
  report.Add({"headlessFramesPerSecond", "headless frames a second, one core", "frames/s", v["perSecond"],
              kOneCoreTarget, false,
              fmt::format("{:g} games, {:g} frames; {:.0f} a second of processor time; {:.0f}/s with the "
                          "bot's own work",
                          v["games"], v["frames"], v["perCpuSecond"], v["withBot"])});
  double total = 0, withBot = 0;
  int failed = 0;
  for (const auto& child : InChildren(kCores, [](int) { return HeadlessGames(); })) {
    if (!child || child->at("problems") > 0) ++failed;
    if (!child) continue;
    // Each process's time inside its frames would leave out the waits for a processor between
    // them, so processes sharing the processors would add up to more than they ran.
    total += child->at("perWallSecond");
    withBot += child->at("withBot");
  }
  if (failed > 0) report.Problem(fmt::format("headless: {} of the {} processes failed", failed, kCores));
  report.Add({"headlessFramesPerSecond8", fmt::format("headless frames a second, {} processes", kCores),
              "frames/s", total, kCoresTarget, false,
              fmt::format("{:.1f} times one core; {:.0f}/s with the bot's own work",
                          v["perSecond"] > 0 ? total / v["perSecond"] : 0, withBot)});
}

/// The engine alone: the bench scene's step and drawn frame, and the campaign's level set.
void AddEngine(Report& report) {
  BenchCounts counts;
  {
    auto canvas = rt::OffscreenCanvas::Create(kScreenWidth, kScreenHeight);
    if (!canvas || !LoadDemoAtlas(false)) {
      report.Problem("engine: no canvas or demo atlas");
      return;
    }
    BuildBenchScene(counts);
    rt::Engine::Step();
    rt::DrawStats stats = canvas->Draw();
    auto t0 = Clock::now();
    for (int i = 0; i < kMeasuredFrames; ++i) canvas->Draw();
    double frameMs = Seconds(Clock::now() - t0) * 1000 / kMeasuredFrames;
    report.Add({"sceneDrawCalls", fmt::format("bench scene ({} sprites): draw calls", counts.sprites),
                "calls", static_cast<double>(stats.drawCalls), kDrawCallTarget, true,
                fmt::format("{} triangles; drawn in software in {:.2f} ms", stats.triangles, frameMs)});
  }
  rt::Engine::Reset();
  rt::Sprites::Clear();
  if (!LoadDemoAtlas(true)) {
    report.Problem("engine: the demo atlas could not be read");
    return;
  }
  BuildBenchScene(counts);
  rt::Engine::Steps(kWarmSteps);
  auto t0 = Clock::now();
  rt::Engine::Steps(kMeasuredSteps);
  double seconds = Seconds(Clock::now() - t0);
  report.Add({"sceneStepMicros", "  a headless step of it", "us", seconds * 1e6 / kMeasuredSteps,
              kStepTargetMicros, true, fmt::format("{} tweens, {} tasks", counts.tweens, counts.tasks)});
  rt::Engine::Reset();
  rt::Sprites::Clear();
  LevelSetFigures set = MeasureLevelSetDecode(kCampaignLevels);
  if (set.levels == 0) {
    report.Problem("engine: the level set did not decode");
    return;
  }
  report.Add({"levelSetDecodeMs", fmt::format("a set of {} levels decoded", set.levels), "ms", set.decodeMs,
              kLevelSetTargetMs, true, fmt::format("{} bytes", set.bytes)});
}

int RunBench(bool json, const std::filesystem::path& program) {
  // Only the figures go to the output; the engine's warnings and errors still show and count.
  rt::log::SetVerbose(false);
  Report report;
  // Every case that runs in a child of its own goes first, before this process starts SDL.
  double titleMiB = 0;
  AddLaunch(report, program.empty() ? GameBesideThisTool() : program, titleMiB);
  AddPlay(report, titleMiB);
  AddMinimised(report);
  AddHeadless(report);
  AddEngine(report);
  if (rt::log::ErrorCount() > 0) report.Problem("errors were logged while measuring");
  if (json)
    report.PrintJson();
  else
    report.PrintText();
  return report.AllMet() ? 0 : 1;
}

}  // namespace

Command AddBenchCommand(CLI::App& app) {
  auto* sub = app.add_subcommand(
      "bench",
      "Measures launch, frame cost, memory, minimised drawing and headless speed against their targets");
  auto json = std::make_shared<bool>(false);
  auto program = std::make_shared<std::string>();
  sub->add_flag("--json", *json, "Prints the figures as one JSON object");
  sub->add_option("--program", *program, "The game to launch (default: the one in this build tree)")
      ->type_name("PATH");
  return {sub, [json, program] { return RunBench(*json, *program); }};
}

}  // namespace tool

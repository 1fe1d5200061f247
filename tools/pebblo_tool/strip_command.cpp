// `pebblo-tool strip NAME --out F.png`, `strip --all --out-dir D`, `strip --list`: a special or a
// pair of specials set off on a drawn board, as a contact sheet of frames at fixed times.
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <filesystem>
#include <memory>

#include "bot_engine_table.h"
#include "commands.h"
#include "match/engine/game_manager.h"
#include "playtest.h"
#include "runtime/core/log.h"
#include "runtime/draw/offscreen_canvas.h"
#include "runtime/draw/png_file.h"
#include "strip_boss.h"
#include "strip_cases.h"
#include "strip_sheet.h"

namespace tool {
namespace {

constexpr double kFrame = 1.0 / 60;
// Frames of the board before the drag, for the set-up to settle, at most.
constexpr int kSettleFrames = 600;
constexpr int kMinTile = 64, kMaxTile = 2048;
// With the largest tile this bounds a sheet, at four to a row, to 8192 by 32768 pixels, which is 1
// GiB at four bytes each.
constexpr int kMaxFrames = 64;
// Every strip plays the same board: the first level, one seed.
constexpr const char* kLevel = "1";
constexpr uint64_t kSeed = 1;

// The values here are also the defaults that the command's help prints.
struct StripArgs {
  std::string name, out, outDir;
  bool list = false, all = false;
  int frames = 16;
  double every = 0.2;
  int tile = 360;
  std::string level, phase = "entry";
};

/// Plays one strip and writes its sheet; answers the errors the game logged (0: a clean strip).
int DrawStrip(const strip::StripCase& c, const StripArgs& a, const std::string& out) {
  auto canvas = rt::OffscreenCanvas::Create(a.tile, a.tile);
  if (!canvas) {
    Fail("strip: no canvas could be made");
    return 1;
  }
  // The log's count runs on through the whole program, so with --all only the difference tells
  // this strip's errors from those of the strips before it.
  const int errorsBefore = rt::log::ErrorCount();
  bot::EngineTable table;
  table.SetDrawn(true);
  playtest::GameRequest request{kLevel, 0, kSeed};
  // The set-up needs a started game, hence the order. A failure answers at least 1, even if
  // nothing was logged, since 0 would count as a clean strip.
  if (!table.Start(request) || !strip::SetUpStrip(*table.GM(), c))
    return std::max(1, rt::log::ErrorCount() - errorsBefore);
  for (int i = 0; i < kSettleFrames && !table.WaitsForMove(); ++i) table.Step();
  // This does not stop the strip: the drag is still made and the sheet written, but the logged
  // error makes the result count as faulty.
  if (!table.WaitsForMove()) rt::log::Error("strip {}: the board did not settle before the drag", c.name);
  // Time 0 of the sheet is here; the first picture is drawn before the game takes another step.
  table.Drag({c.from, c.to});

  const int rows = (a.frames + strip::kColumns - 1) / strip::kColumns;
  const int width = strip::kColumns * a.tile, height = rows * a.tile;
  std::vector<uint8_t> sheet(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
  double shown = 0;
  int64_t frames = 0;
  for (int i = 0; i < a.frames; ++i) {
    const double at = a.every * i;
    // The time comes from a whole count of steps, so no rounding adds up over a long strip. An
    // interval of 0.2 s gives 12 steps a picture. One shorter than a step repeats pictures: at
    // 0.01 s the third and fourth, due at 0.02 and 0.03 s, both show step 2.
    for (; static_cast<double>(frames) * kFrame + 1e-9 < at; ++frames) table.Step();
    canvas->Draw();
    strip::Paste(sheet, width, i, a.tile, canvas->Pixels());
    shown = at;
  }
  if (!rt::SavePng(out, width, height, sheet)) {
    Fail("strip: " + out + " could not be written");
    return 1;
  }
  const int errors = rt::log::ErrorCount() - errorsBefore;
  fmt::print("{}: {} frames over {:.2f} s{}\n", out, a.frames, shown,
             errors ? fmt::format(", {} error(s) logged", errors) : std::string());
  return errors;
}

// Picks one mode, in this order: the list, which needs no other option, then a boss level, then
// every strip, then the named one. So --level wins over --all and over a name.
int RunStrip(const StripArgs& a) {
  if (a.list) {
    for (const strip::StripCase& c : strip::StripCases()) fmt::print("{:<24} {}\n", c.name, c.summary);
    return 0;
  }
  if (a.frames < 1 || a.frames > kMaxFrames)
    return Fail(fmt::format("strip: --frames is 1 to {}", kMaxFrames));
  // Written as a negated comparison so that NaN is refused as well; `every <= 0` would let it
  // through.
  if (!(a.every > 0)) return Fail("strip: --every must be above 0 seconds");
  if (a.tile < kMinTile || a.tile > kMaxTile)
    return Fail(fmt::format("strip: --tile is {} to {} pixels", kMinTile, kMaxTile));
  // Only the pictures' files and their problems are of interest.
  rt::log::SetVerbose(false);
  if (!a.level.empty()) {
    if (a.out.empty()) return Fail("strip: say where to write the sheet with --out F.png");
    // Each field is filled from the options, so the struct's own defaults do not count here:
    // without --every a boss strip runs at 0.2 s, not 0.15.
    const strip::BossStrip boss{a.level, a.phase, a.out, a.frames, a.every, a.tile};
    return strip::DrawBossStrip(boss) > 0 ? Fail("strip " + a.level + ": errors while playing it") : 0;
  }
  if (a.all) {
    if (a.outDir.empty()) return Fail("strip: --all needs --out-dir D");
    std::error_code ec;
    // With the error code a failure comes back as a message instead of an exception, and a folder
    // that is already there is no error.
    std::filesystem::create_directories(a.outDir, ec);
    if (ec) return Fail("strip: cannot make " + a.outDir + ": " + ec.message());
    // A faulty strip is only counted, so the rest are still drawn and the command fails at the
    // end.
    int faulty = 0;
    for (const strip::StripCase& c : strip::StripCases())
      if (DrawStrip(c, a, (std::filesystem::path(a.outDir) / (c.name + ".png")).string()) > 0) ++faulty;
    if (faulty)
      return Fail(fmt::format("strip: {} of {} strips logged errors", faulty, strip::StripCases().size()));
    return 0;
  }
  if (a.name.empty()) return Fail("strip: name a strip (see strip --list), or --all");
  const strip::StripCase* c = strip::FindStrip(a.name);
  if (!c) return Fail("strip: there is no strip named '" + a.name + "' (see strip --list)");
  if (a.out.empty()) return Fail("strip: say where to write the sheet with --out F.png");
  return DrawStrip(*c, a, a.out) > 0 ? Fail("strip " + a.name + ": errors while playing it") : 0;
}

}  // namespace

// The parser writes into the options after this function has returned, so they live on the heap,
// and the copy of the pointer held by the returned action keeps them alive until it runs.
Command AddStripCommand(CLI::App& app) {
  auto* sub = app.add_subcommand(
      "strip",
      "Sets a special or a pair of specials off on a drawn board and writes frames of it as one sheet");
  auto args = std::make_shared<StripArgs>();
  sub->add_option("name", args->name, "The strip to draw (see --list)");
  sub->add_option("--out", args->out, "The PNG file to write");
  sub->add_flag("--list", args->list, "Lists the strips and what each shows");
  sub->add_flag("--all", args->all, "Draws every strip into --out-dir, one file each");
  sub->add_option("--out-dir", args->outDir, "With --all: the folder for the sheets");
  sub->add_option("--frames", args->frames, "Frames a sheet, four to a row")->capture_default_str();
  sub->add_option("--every", args->every, "Seconds of game time between frames, from the drag on")
      ->capture_default_str();
  sub->add_option("--tile", args->tile, "Side of one frame in pixels")->capture_default_str();
  sub->add_option("--level", args->level, "A boss level file: draws its boss's --phase instead of a special");
  sub->add_option("--phase", args->phase, "With --level: entry, attack or death")->capture_default_str();
  return {sub, [args] { return RunStrip(*args); }};
}

}  // namespace tool

/*
 * Plays one boss level with a fixed seed, brings the boss to the wanted phase and writes frames
 * taken at even times as one PNG sheet. DrawBossStrip starts the level, has SetOff trigger the
 * phase, then steps the game up to each picture's time and pastes it in. An attack or a death
 * first waits for the board to settle, while the entry is drawn from the level's first moment.
 */
#include "strip_boss.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "bot_engine_table.h"
#include "commands.h"
#include "match/board/board.h"
#include "match/elements/boss/boss.h"
#include "match/elements/boss/boss_panels.h"
#include "match/elements/boss/boss_piece.h"
#include "match/elements/boss/boss_pump.h"
#include "match/engine/game_manager.h"
#include "match/engine/pumps.h"
#include "playtest.h"
#include "runtime/core/log.h"
#include "runtime/draw/offscreen_canvas.h"
#include "runtime/draw/png_file.h"
#include "strip_sheet.h"

namespace tool::strip {
namespace {

constexpr double kFrame = 1.0 / 60;
// At 60 frames a second this is a wait of 20 s at most.
constexpr int kSettleFrames = 1200;
constexpr uint64_t kSeed = 1;

// Stops as soon as a move is possible, or silently at the limit; callers are not told which.
void Settle(bot::EngineTable& table) {
  for (int i = 0; i < kSettleFrames && !table.WaitsForMove(); ++i) table.Step();
}

/// Sets the phase off: nothing for the entry, the moves up to a due attack, the last hit.
bool SetOff(bot::EngineTable& table, const std::string& phase) {
  GameManager& gm = *table.GM();
  if (phase == "entry") return true;
  Settle(table);
  Boss* boss = Boss::Current();
  if (!boss) return false;
  if (phase == "attack") {
    // Counts moves without playing any: a boss that attacks every 3 moves gets 3 calls, and a
    // value of 0 still gives one.
    const int32_t due = std::max(1, gm.bossPump->BossAttackPerMove());
    for (int32_t i = 0; i < due; ++i) gm.OnPlayerMove();
    gm.SetPump(gm.dropPump);
    return true;
  }
  if (phase == "death") {
    // With one health left, the single blow below is the last one.
    gm.SetBossHealth(1, -1);
    Settle(table);
    gm.SetAvailableDestroyForBoss();
    BossPump& pump = *gm.bossPump;
    pump.ResetBossBoard();
    if (pump.bossBds.empty()) return false;
    Board::HitParams hit;
    hit.hitPoint = {-2, -2};
    // A boss with a piece of its own dies through that piece, any other through a hit on the first
    // of its cells.
    if (auto* piece = pump.PieceKind())
      piece->DestroyPiece(false, -1, -1, nullptr);
    else
      pump.bossBds.front()->Hit(hit);
    return true;
  }
  return false;
}

}  // namespace

int DrawBossStrip(const BossStrip& s) {
  auto canvas = rt::OffscreenCanvas::Create(s.tile, s.tile);
  if (!canvas) return Fail("strip: no canvas could be made"), 1;
  const int errorsBefore = rt::log::ErrorCount();
  bot::EngineTable table;
  table.SetDrawn(true);
  playtest::GameRequest request{s.level, 0, kSeed};
  if (!table.Start(request)) return std::max(1, rt::log::ErrorCount() - errorsBefore);
  if (!SetOff(table, s.phase)) {
    rt::log::Error("strip {}: no boss, or no phase '{}' (entry, attack, death)", s.level, s.phase);
    return std::max(1, rt::log::ErrorCount() - errorsBefore);
  }
  // Rounds up so that a part-filled last row gets its space: at four columns, 18 frames need 5
  // rows.
  const int rows = (s.frames + kColumns - 1) / kColumns;
  const int width = kColumns * s.tile, height = rows * s.tile;
  std::vector<uint8_t> sheet(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
  int64_t frames = 0;
  for (int i = 0; i < s.frames; ++i) {
    const double at = s.every * i;
    // At 0.15 s a picture this makes 9 steps; the 1e-9 keeps a rounding error from adding a tenth.
    for (; static_cast<double>(frames) * kFrame + 1e-9 < at; ++frames) table.Step();
    canvas->Draw();
    Paste(sheet, width, i, s.tile, canvas->Pixels());
  }
  if (!rt::SavePng(s.out, width, height, sheet)) return Fail("strip: " + s.out + " could not be written"), 1;
  const int errors = rt::log::ErrorCount() - errorsBefore;
  fmt::print("{}: {} {} frames every {:.2f} s{}\n", s.out, s.phase, s.frames, s.every,
             errors ? fmt::format(", {} error(s) logged", errors) : std::string());
  return errors;
}

}  // namespace tool::strip

// Bosses 1 to 3 and the cave: snow on the level's cells, the suck-in, and the slide with its square throw.
#include <algorithm>
#include <memory>

#include "app/debugger.h"
#include "app/tools/kx_random.h"
#include "match/board/board.h"
#include "match/board/board_panel.h"
#include "match/elements/boss/boss.h"
#include "match/elements/boss/boss_panels.h"
#include "match/elements/boss/boss_pump.h"
#include "match/elements/boss/boss_steps.h"
#include "match/elements/boss/boss_throw.h"
#include "match/elements/multi_cell_panels.h"
#include "match/elements/penguin.h"
#include "match/elements/time_bomb_piece.h"
#include "match/engine/game_manager.h"
#include "match/engine/pumps.h"
#include "match/pieces/treasure_pieces.h"
#include "runtime/core/object.h"
#include "runtime/services/random.h"
#include "runtime/tween/tween.h"

using Kestrune::Diagnostics::Debugger;

namespace {

// Also passed to RemovePiece for the pieces, so their removal and their flight are given the same
// time.
constexpr float kSuckSeconds = 0.5f;
constexpr float kSlideStepSeconds = 0.05f;
constexpr int32_t kSquareTries = 20;
constexpr int32_t kSquareMaxX = 8;  // x from 0..7
constexpr int32_t kSquareMaxY = 7;  // y from 0..6: never the top row
// Counts the starting cell, so a slide is at most 8 steps long.
constexpr size_t kLongestPath = 9;
// Up to this length, start included, the path grows without a draw: the first 3 steps depend only
// on the cells being free.
constexpr size_t kSurePath = 4;
constexpr int32_t kLeftEdge = 3;
constexpr int32_t kRightEdge = 7;
constexpr int32_t kSquareColours = 3;

using boss_steps::Entrance;
using boss_steps::Pump;
using boss_steps::Run;
using boss_steps::SquareOf;

}  // namespace

// Cave -----------------------------------------------------------------------------------------------

void CavePanel::OnStartAction(Callback callback) { Entrance(*this, std::move(callback)); }

// Boss 1 ---------------------------------------------------------------------------------------------

std::vector<Board*> Boss1Panel::Targets(const std::vector<int32_t>& indices) {
  std::vector<Board*> out;
  GameManager* gm = boss_throw::Engine();
  if (!gm) return out;
  for (int32_t index : indices) {
    // The level's list is taken as it comes: cells off the board, repeats and the boss's own cells
    // are passed over, so each target lands once.
    if (index < 0 || index >= GameManager::kCellCount) continue;
    // An index counts along the rows, index = y * WIDTH + x, so WIDTH + 2 is the cell x = 2, y =
    // 1.
    Board* bd = gm->Item(index % GameManager::WIDTH, index / GameManager::WIDTH);
    if (!bd || std::ranges::find(out, bd) != out.end() || (bd->PND() && bd->PND()->Is<BossPanel>())) continue;
    out.push_back(bd);
  }
  return out;
}

namespace {

// A missing list, an empty one and one whose cells are all passed over end alike: nothing is
// thrown and the callback runs at once. Otherwise the callback is handed on to ThrowBlock.
void SnowOnto(BossPanel& kind, const std::optional<std::vector<int32_t>>& list, Callback callback) {
  if (!list || list->empty()) {
    Run(callback);
    return;
  }
  const std::vector<Board*> targets = Boss1Panel::Targets(*list);
  if (targets.empty()) {
    Run(callback);
    return;
  }
  kind.ThrowBlock(targets, -1, Boss1Panel::GetBlocker(), std::move(callback));
}

}  // namespace

void Boss1Panel::OnStartAction(Callback callback) {
  // The captured callback is const inside the lambda, so SnowOnto gets a copy of it. The level is
  // looked up when the lambda runs, not when the action is requested.
  Entrance(*this, [this, callback = std::move(callback)] {
    GameManager* gm = boss_throw::Engine();
    const Data::Level* level = gm ? gm->CurrentLevel() : nullptr;
    if (!level) return Run(callback);
    SnowOnto(*this, level->startBlockers, callback);
  });
}

void Boss1Panel::OnAngryModeAction(Callback callback) {
  GameManager* gm = boss_throw::Engine();
  const Data::Level* level = gm ? gm->CurrentLevel() : nullptr;
  if (!level) return Run(callback);
  SnowOnto(*this, level->angryBlockers, std::move(callback));
}

// Boss 2 ---------------------------------------------------------------------------------------------

namespace {

// Asked twice in an attack, once to choose the panels that fly and once at the end to choose those
// to clear, so both passes must use this same test.
bool Sucked(const Board& bd) {
  const PanelDefinition* pnd = bd.PND();
  return bd.Panel() && bd.Panel()->GO() && pnd && !BossPanel::IsExcludedKind(pnd) && !pnd->Is<BossPanel>();
}

}  // namespace

// The start, angry and attack actions all come here. Every piece that has an object flies to the
// boss along with the panels that pass Sucked, whatever the piece's kind. Pieces are removed
// during this loop, while panels keep their state until the sequence completes.
void Boss2Panel::AnimationAttack(Callback callback) {
  GameManager* gm = boss_throw::Engine();
  Boss* boss = Boss::Current();
  if (!gm || !boss) return Run(callback);
  const glm::vec3 target = boss->Obj().Position();
  rt::Tween suck = rt::tween::Sequence();
  for (const auto& cell : gm->boards) {
    Board* bd = cell.get();
    if (bd->IsFilled() && bd->Piece()->GO()) {
      // Every tween is inserted at time 0, so they all run side by side and the sequence lasts 0.5
      // seconds however many cells take part.
      suck.Insert(0.0f, bd->Piece()->GO()->MoveTo(target, kSuckSeconds).SetEase(rt::Ease::InQuad));
      bd->RemovePiece(true, kSuckSeconds);
      bd->IsNeedDropCheck = true;
    }
    if (Sucked(*bd))
      suck.Insert(0.0f, bd->Panel()->GO()->MoveTo(target, kSuckSeconds).SetEase(rt::Ease::InQuad));
  }
  suck.OnComplete([callback = std::move(callback)] {
    // The engine is fetched again because half a second has passed since the attack began. If it
    // is gone the panels are left alone, but the callback still runs.
    if (GameManager* g = boss_throw::Engine())
      for (const auto& cell : g->boards) {
        Board* bd = cell.get();
        if (!Sucked(*bd)) continue;
        bd->Panel()->SetDurability(-1);
        bd->Panel()->Invalidate();
      }
    Run(callback);
  });
}

void Boss2Panel::OnStartAction(Callback callback) {
  Entrance(*this, [this, callback = std::move(callback)] { AnimationAttack(callback); });
}
void Boss2Panel::OnAngryModeAction(Callback callback) { AnimationAttack(std::move(callback)); }
void Boss2Panel::OnAttackAction(Callback callback) { AnimationAttack(std::move(callback)); }

// Boss 3 ---------------------------------------------------------------------------------------------

bool Boss3Panel::CanSlideOnto(Board* bd) {
  // IsFilled is tested before PD is used, so an empty cell passes. Boss panels are not tested for
  // here, since a one-column step overlaps the square the boss already stands on.
  return bd && bd->PND() && !IsExcludedKind(bd->PND()) && !(bd->IsFilled() && bd->PD()->Is<TimeBombPiece>());
}

namespace {

/// What a block landing on the cell would break: one cell of an element that spans several (its
/// other cells would stay), a sinker (a goal lost) or the hero.
bool WouldBreak(const Board& bd) {
  const PanelDefinition* pnd = bd.PND();
  if (pnd && (pnd->Is<CakePanel>() || pnd->Is<BurstCakePanel>() || pnd->Is<ColorPiePanel>() ||
              pnd->Is<LavaCakePlatePanel>() || pnd->Is<PancakeFountainPlatePanel>()))
    return true;
  return bd.IsFilled() && (bd.PD()->Is<TreasurePiece>() || bd.PD()->Is<PenguinPiece>());
}

}  // namespace

// True means the cell may take a block. CanSlideOnto comes first because it establishes that the
// cell and its PND exist, which the later tests dereference.
bool Boss3Panel::InvalidateBoard(Board* bd) {
  // Its square lands anywhere below the top row, not only where the level kept room for the boss:
  // the cells it would break are refused here, whatever the level holds.
  return CanSlideOnto(bd) && !bd->PND()->Is<BossPanel>() && !WouldBreak(*bd);
}

// Draws the lower corner of a 2 x 2 square up to 20 times and takes the first whose four cells all
// pass; a draw of x = 7, y = 6 covers x 7 to 8 and y 6 to 7. The move is recorded before the draw,
// so it counts as an attack even if no square is found. The target list then stays empty, which
// the overload below handles.
void Boss3Panel::ThrowBlock(const BossAttackInfo& attackInfo, Callback callback) {
  GameManager* gm = boss_throw::Engine();
  if (Boss* boss = Boss::Current(); boss && gm) boss->PrevAttackMove = gm->Moves();
  std::vector<Board*> targets;
  for (int32_t i = 0; gm && i < kSquareTries; ++i) {
    const int32_t x = rt::Random::Rules().Range(0, kSquareMaxX);
    const int32_t y = rt::Random::Rules().Range(0, kSquareMaxY);
    Board* a = gm->Item(x, y);
    Board* b = gm->Item(x, y + 1);
    Board* c = gm->Item(x + 1, y);
    Board* d = gm->Item(x + 1, y + 1);
    if (InvalidateBoard(a) && InvalidateBoard(b) && InvalidateBoard(c) && InvalidateBoard(d)) {
      targets = {a, b, c, d};
      break;
    }
  }
  ThrowBlock(targets, 0, attackInfo, std::move(callback));
}

void Boss3Panel::ThrowBlock(const std::vector<Board*>& targetBoards, int32_t /*attackCount*/,
                            const BossAttackInfo& attackInfo, Callback callback) {
  const BossAttackInfo row = attackInfo;
  std::vector<Board*> targets = boss_throw::NamesKind(row) ? targetBoards : std::vector<Board*>{};
  // With nothing to throw at, or a row that names no kind, the callback runs first and StartAttack
  // still follows. The callback is then cleared, as it has been used up.
  if (targets.empty()) {
    Run(callback);
    callback = nullptr;
  }
  StartAttack();
  if (targets.empty()) return;
  GameManager* gm = boss_throw::Engine();
  std::vector<int32_t> colors;
  if (row.color != 0) {
    // The stored colour is the colour + 1, as in every other throw.
    colors.assign(4, std::max(row.color - 1, 0));
  } else {
    // Three draws without putting back, the first of them used twice. With the colours {0, 1},
    // draws of 1 and 0 empty the pool, it is refilled, and a third draw of 0 gives {1, 1, 0, 0}.
    std::vector<int32_t> pool;
    std::vector<int32_t> drawn;
    for (int32_t i = 0; i < kSquareColours; ++i) {
      // A level of fewer than three colours draws its colours again rather than a colour not in play.
      if (pool.empty() && gm) pool = gm->colorIndices;
      if (pool.empty()) pool = {0};
      const auto at = static_cast<size_t>(KXCommon::KXTool::Rand(0, static_cast<int>(pool.size())));
      drawn.push_back(pool[at]);
      pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
    }
    colors = {drawn[0], drawn[0], drawn[1], drawn[2]};
  }
  std::vector<int32_t> placed;
  // Deals the colours out in random order, so the doubled colour can land on any two of the cells.
  for (size_t i = 0; i < targets.size(); ++i) {
    const auto at = static_cast<size_t>(KXCommon::KXTool::Rand(0, static_cast<int>(colors.size())));
    placed.push_back(colors[at]);
    colors.erase(colors.begin() + static_cast<std::ptrdiff_t>(at));
    // Keeps the next draw from an empty list when there are more than four targets: the extra ones
    // repeat the last colour dealt.
    if (colors.empty()) colors.push_back(placed.back());
  }
  boss_throw::Throw(targets, placed, row, {}, std::move(callback));
}

// The cells are taken by value because the task can still be running after the caller's list has
// changed or gone.
rt::Task Boss3Panel::CoMove(std::vector<Board*> bossBds, Callback callback) {
  GameManager* gm = boss_throw::Engine();
  if (!gm || bossBds.empty() || !bossBds.front()->Panel()) {
    Run(callback);
    co_return;
  }
  Board* root = GetRootBoardPanel(*bossBds.front()->Panel()).Owner();
  const std::vector<CellInfoPtr> infos = boss_steps::InfosOf(SquareOf(root));
  const int32_t x = root->X(), y = root->Y();
  const int32_t r = KXCommon::KXTool::Rand(0, 2);
  // From x = 7 on the boss goes left, and below x = 3 it goes right. Between them r decides: at x
  // = 5, r = 0 gives left and r = 1 gives right.
  const int32_t d = (r != 1 && x >= kLeftEdge) || x >= kRightEdge ? -1 : 1;
  std::vector<Board*> path{root};
  // The row stays fixed and only the column changes. Once the path holds 4 cells, each further
  // step needs a draw of 1, up to 9 cells.
  for (int32_t col = x + d;
       path.size() < kLongestPath && (path.size() < kSurePath || KXCommon::KXTool::Rand(0, 2) == 1);
       col += d) {
    Board* next = gm->Item(col, y);
    const std::vector<Board*> square = SquareOf(next);
    const bool free = next && std::ranges::find(path, next) == path.end() &&
                      std::ranges::all_of(square, [this](Board* b) { return CanSlideOnto(b); });
    // A blocked square ends the slide there; the other direction is not tried. If the first step
    // is blocked, the path is the root alone.
    if (!free) break;
    path.push_back(next);
  }
  Debugger::Assert(!path.empty(), "Boss3Panel.CoMove.bds.Count is 0");
  co_await CoStepAlong(path, this, infos, kSlideStepSeconds, true);
  Run(callback);
}

void Boss3Panel::OnStartAction(Callback callback) {
  Entrance(*this, [this, callback = std::move(callback)] {
    BossPump* pump = Pump();
    StartTask(CoMove(pump ? pump->bossBds : std::vector<Board*>{}, callback));
  });
}

void Boss3Panel::OnAttackAction(Callback callback) {
  BossPump* pump = Pump();
  // Without a pump the list is empty, and CoMove then just calls back.
  StartTask(CoMove(pump ? pump->bossBds : std::vector<Board*>{}, std::move(callback)));
}

// Bosses 4 to 6: the jump and diagonal strike, the snow and the angry jump, and the walk.
#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "app/debugger.h"
#include "match/board/board.h"
#include "match/board/board_panel.h"
#include "match/effects/effect_manager.h"
#include "match/effects/effect_types.h"
#include "match/elements/boss/boss.h"
#include "match/elements/boss/boss_panels.h"
#include "match/elements/boss/boss_pump.h"
#include "match/elements/boss/boss_steps.h"
#include "match/elements/boss/boss_throw.h"
#include "match/engine/game_manager.h"
#include "match/engine/pumps.h"
#include "runtime/core/log.h"
#include "runtime/services/random.h"

using Kestrune::Diagnostics::Debugger;

namespace {

// Passed to ThrowBlock with an empty target list, so Boss 5's snow gives a count where Boss 1
// gives the cells.
constexpr int32_t kSnowCount = 4;
constexpr float kWalkStepSeconds = 0.05f;
constexpr int32_t kWalkTries = 21;
// Counts the starting cell, so a walk is at most 8 steps long.
constexpr size_t kLongestWalk = 9;
constexpr int32_t kSquareMax = 8;  // a 2 x 2 square's root from 0..7

using boss_steps::DrawPlace;
using boss_steps::Entrance;
using boss_steps::Pump;
using boss_steps::RootOf;
using boss_steps::Run;
using boss_steps::SquareOf;

/// The new cell takes the old cell's panel: kind, durability, record and colour.
void CopyPanel(Board* from, Board* to) {
  // The source keeps its panel, so for a moment both cells hold the boss; the caller has to clear
  // the old one afterwards. A missing cell or source panel leaves the target untouched.
  if (!from || !to || !from->Panel()) return;
  if (to->IsFilled() && to->Piece()->GO()) to->RemovePiece();
  BoardPanel& p = *from->Panel();
  to->ResetPanel(p.PND(), p.Durability(), p.info, p.ColorIndex());
}

}  // namespace

// Boss 4 ---------------------------------------------------------------------------------------------

void Boss4Panel::OnStartAction(Callback callback) {
  // The form is hidden at game ready; the entry shows it, as the piece form's entry does.
  if (Boss* boss = Boss::Current()) boss->SetActiveBossForm(true);
  Run(callback);
}

void Boss4Panel::OnAttackAction(Callback callback) {
  BossPump* pump = Pump();
  Move(pump ? pump->bossBds : std::vector<Board*>{}, std::move(callback));
}

// Only the copy is made here. The old cell keeps its panel and the pump's list is not reset,
// because ThrowBlock strikes from the old cell and clears it afterwards.
void Boss4Panel::Move(const std::vector<Board*>& bossBds, Callback callback) {
  GameManager* gm = boss_throw::Engine();
  Board* root = RootOf(bossBds);
  if (!gm || !root) return Run(callback);
  // The draw ends only on a cell that passes: with none on the board the boss stays.
  const std::optional<Point> place = DrawPlace(
      GameManager::WIDTH, [&](int32_t x, int32_t y) { return InvalidateBoard(gm->Item(x, y)); },
      [](int32_t x, int32_t y) { rt::log::Info("move x {} y : {}", x, y); });
  if (!place) return Run(callback);
  Board* to = gm->Item(place->X, place->Y);
  CopyPanel(root, to);
  Run(callback);
}

void Boss4Panel::DestroyBySequencial(const std::vector<Board*>& boards, float startDelay, float sequenceDelay,
                                     bool /*isLiner*/, int32_t ignoreCount) {
  for (size_t i = 0; i < boards.size(); ++i) {
    if (static_cast<int32_t>(i) < ignoreCount || !boards[i]) continue;
    Board::HitParams hit;
    hit.delay = static_cast<float>(i) * sequenceDelay + startDelay;
    boards[i]->Hit(hit);
  }
}

void Boss4Panel::ThrowBlock(const BossAttackInfo& /*attackInfo*/, Callback callback) {
  GameManager* gm = boss_throw::Engine();
  BossPump* pump = Pump();
  if (Boss* boss = Boss::Current(); boss && gm) boss->PrevAttackMove = gm->Moves();
  if (!gm || !pump || pump->bossBds.empty()) return Run(callback);
  // Move does not reset the pump's list, so this is the cell the boss jumped from, not the one it
  // landed on.
  Board* from = pump->bossBds.front();
  if (EffectManager* fx = EffectManager::ins)
    fx->ShowXLineEffect(from->Position(), 0, LINE_EFFECT_TYPE::NORMAL);
  // The four diagonals are joined into one list and hit with both delays at 0, so they are struck
  // together.
  std::vector<Board*> struck;
  for (QRV_DIRECTION dir :
       {QRV_DIRECTION::UPRIGHT, QRV_DIRECTION::UPLEFT, QRV_DIRECTION::DOWNLEFT, QRV_DIRECTION::DOWNRIGHT}) {
    const std::vector<Board*> line = from->GetBoardsInDirection(dir, 0);
    struck.insert(struck.end(), line.begin(), line.end());
  }
  DestroyBySequencial(struck, 0.0f, 0.0f, false, 0);
  // The cell the boss left becomes plain. A boss that found no cell to jump to is still there
  // alone, and keeps it.
  const auto isBoss = [](const auto& bd) { return bd->PND() && bd->PND()->template Is<Boss4Panel>(); };
  // A copy, so the search and ResetBoss work on the cells as they stood before the pump is reset.
  const auto cells = pump->bossBds;
  // Looks for a Boss4Panel outside the pump's cells, which is the copy made by Move. Finding one
  // shows that the jump took place and the old cell can be given up.
  const bool elsewhere = std::ranges::any_of(gm->boards, [&](const auto& bd) {
    return isBoss(bd) && std::ranges::find(cells, bd.get()) == cells.end();
  });
  if (elsewhere) ResetBoss(cells);
  // Comes after ResetBoss, so that the pump is reset against a board where the old cell is already
  // plain.
  pump->ResetBossBoard();
  Run(callback);
}

// Boss 5 ---------------------------------------------------------------------------------------------

void Boss5Panel::Snow(Callback callback) { ThrowBlock({}, kSnowCount, GetBlocker(), std::move(callback)); }

void Boss5Panel::OnStartAction(Callback callback) {
  Entrance(*this, [this, callback = std::move(callback)] { Snow(callback); });
}

void Boss5Panel::OnAngryModeAction(Callback callback) {
  BossPump* pump = Pump();
  // The snow is Move's callback, and Move calls back on every path, so it is thrown even when the
  // boss finds no free square.
  Move(pump ? pump->bossBds : std::vector<Board*>{},
       [this, callback = std::move(callback)] { Snow(callback); });
}

void Boss5Panel::OnAttackAction(Callback callback) {
  // Outside the angry idle mode an attack does nothing but call back.
  if (!Boss::IsAngryIdleMode()) return Run(callback);
  BossPump* pump = Pump();
  Move(pump ? pump->bossBds : std::vector<Board*>{}, std::move(callback));
}

// Moves the whole 2 x 2 square at once: draw a root whose four cells pass, copy the panels over,
// clear the old cells, then reset the pump. Unlike Boss4Panel::Move, it finishes the change
// itself.
void Boss5Panel::Move(const std::vector<Board*>& bossBds, Callback callback) {
  GameManager* gm = boss_throw::Engine();
  Board* root = RootOf(bossBds);
  if (!gm || !root) return Run(callback);
  auto fits = [&](int32_t x, int32_t y) {
    const std::vector<Board*> square = SquareOf(gm->Item(x, y));
    return std::ranges::all_of(square, [this](Board* b) { return InvalidateBoard(b); });
  };
  // With no free square on the board the boss stays where it is.
  const std::optional<Point> place = DrawPlace(kSquareMax, fits);
  if (!place) return Run(callback);
  const int32_t x = place->X, y = place->Y;
  const std::vector<Board*> from = SquareOf(root);
  const std::vector<Board*> to = SquareOf(gm->Item(x, y));
  // Both squares come from SquareOf, so entry i is the same corner in each and every panel keeps
  // its place within the boss. The copy has to precede ResetBoss, which gives up the cells being
  // read.
  for (size_t i = 0; i < to.size(); ++i) CopyPanel(from[i], to[i]);
  ResetBoss(bossBds);
  if (BossPump* pump = Pump()) pump->ResetBossBoard();
  Run(callback);
}

// Boss 6 ---------------------------------------------------------------------------------------------

bool Boss6Panel::InvalidateBoard(Board* bd) { return bd && bd->PND() && !IsExcludedKind(bd->PND()); }

// Builds a random path first and walks it only afterwards, so the search itself moves nothing. The
// cells are taken by value because the task can outlive the caller's list.
rt::Task Boss6Panel::CoMove(std::vector<Board*> bossBds, Callback callback) {
  GameManager* gm = boss_throw::Engine();
  Board* root = RootOf(bossBds);
  if (!gm || !root) {
    Run(callback);
    co_return;
  }
  enum Dir : int32_t { kUp = 0, kDown = 1, kLeft = 2, kRight = 3, kNone = -1 };
  const std::vector<CellInfoPtr> infos = boss_steps::InfosOf(SquareOf(root));
  Board* at = root;
  std::vector<Board*> path{root};
  // The directions not yet refused from the current cell. A refusal removes one and a step
  // restores all four; when none is left the boss is boxed in and the path ends.
  std::vector<int32_t> choices{kUp, kDown, kLeft, kRight};
  // One step up bars down for the rest of the walk, and the reverse, so a path does not go both up
  // and down.
  bool upLocked = false, downLocked = false;
  int32_t last = kNone, secondLast = kNone;
  // Refused draws use up tries as well, so 21 tries may yield fewer than 8 steps.
  for (int32_t tries = 0; tries < kWalkTries && path.size() < kLongestWalk && !choices.empty(); ++tries) {
    const auto pick = static_cast<size_t>(rt::Random::Rules().Range(0, static_cast<int>(choices.size())));
    const int32_t dir = choices[pick];
    auto drop = [&] { choices.erase(choices.begin() + static_cast<std::ptrdiff_t>(pick)); };
    if ((dir == kUp && upLocked) || (dir == kDown && downLocked)) {
      drop();
      continue;
    }
    // Stops a third step in a row the same way: after right, right, another right is dropped and a
    // different direction must be drawn.
    if (last != kNone && last == secondLast && dir == last) {
      drop();
      continue;
    }
    Board* next = dir == kUp     ? at->Top()
                  : dir == kDown ? at->Bottom()
                  : dir == kLeft ? at->Left()
                                 : at->Right();
    const std::vector<Board*> square = SquareOf(next);
    // The path test keeps the boss from returning to a root it has already used, though successive
    // squares still overlap.
    const bool free = next && std::ranges::find(path, next) == path.end() &&
                      std::ranges::all_of(square, [this](Board* b) { return InvalidateBoard(b); });
    if (!free) {
      drop();
      continue;
    }
    if (dir == kUp) downLocked = true;
    if (dir == kDown) upLocked = true;
    path.push_back(next);
    at = next;
    choices = {kUp, kDown, kLeft, kRight};
    // Must be set before last is overwritten, or the two would be equal after every step and the
    // rule against three in a row would act after one.
    secondLast = last;
    last = dir;
  }
  Debugger::Assert(!path.empty(), "Boss6Panel.CoMove.bds.Count is 0");
  // The callback waits for the whole walk. A path of the root alone is passed on too.
  co_await CoStepAlong(path, this, infos, kWalkStepSeconds, false);
  Run(callback);
}

void Boss6Panel::OnStartAction(Callback callback) {
  Entrance(*this, [this, callback = std::move(callback)] {
    BossPump* pump = Pump();
    StartTask(CoMove(pump ? pump->bossBds : std::vector<Board*>{}, callback));
  });
}

void Boss6Panel::OnAngryModeAction(Callback callback) {
  BossPump* pump = Pump();
  // The start, angry and attack actions all run this same walk. With no pump the list is empty and
  // CoMove calls back at once.
  StartTask(CoMove(pump ? pump->bossBds : std::vector<Board*>{}, std::move(callback)));
}

void Boss6Panel::OnAttackAction(Callback callback) {
  BossPump* pump = Pump();
  StartTask(CoMove(pump ? pump->bossBds : std::vector<Board*>{}, std::move(callback)));
}

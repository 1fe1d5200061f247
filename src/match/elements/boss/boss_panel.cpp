// The panel bosses' shared rules: the root cell, the damage route, the attack rows and the throw.
#include <algorithm>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/debugger.h"
#include "app/pool/kx_pool.h"
#include "app/sound/kx_sound_helper.h"
#include "app/tools/kx_random.h"
#include "match/board/block.h"
#include "match/board/board.h"
#include "match/board/board_panel.h"
#include "match/board/panel.h"
#include "match/board/qrv_utils.h"
#include "match/effects/effect_manager.h"
#include "match/elements/boss/boss.h"
#include "match/elements/boss/boss_panels.h"
#include "match/elements/boss/boss_pump.h"
#include "match/elements/boss/boss_steps.h"
#include "match/elements/boss/boss_throw.h"
#include "match/elements/creator_panels.h"
#include "match/elements/panel_kinds.h"
#include "match/elements/time_bomb_piece.h"
#include "match/engine/game_manager.h"
#include "match/engine/pumps.h"
#include "match/pieces/piece_kinds.h"
#include "runtime/core/object.h"
#include "runtime/draw/renderer.h"

using Kestrune::Diagnostics::Debugger;

namespace {

// A table row is five numbers: isPiece, number, color and strength, which fill a BossAttackInfo,
// and then the row's weight in the draw.
constexpr int32_t kRowSize = 5;
constexpr int32_t kLastIndex = 5;
// Both the flying block and the landed piece fall back to this counter, so the two places must
// agree.
constexpr int32_t kTimeBombFallback = 9;
// The flight takes 0.5 s and the bounce 0.2 s up and 0.2 s down, so a block reports its landing
// 0.9 s after the throw.
constexpr float kFlightSeconds = 0.5f;
constexpr float kBounceSeconds = 0.2f;
constexpr float kBounceScale = 1.15f;
constexpr float kLandDepth = 10.0f;
constexpr const char* kDefaultLayer = "Default";
constexpr const char* kTrailTemplate = "BossThrowTrail";

// Compares the type's identity, so a kind derived from T does not match, unlike with `Is<T>()`. A
// null definition answers false.
template <class T>
bool Exactly(const PanelDefinition* pnd) {
  return pnd && &pnd->Type() == &T::StaticType();
}

}  // namespace

namespace boss_throw {

GameManager* Engine() { return QRVUtils::GM; }

// Null means that there is no engine, no level or no table for the current mood. The pointer leads
// into the level's own data, so callers use it at once and do not keep it.
const std::vector<int32_t>* Table() {
  GameManager* gm = Engine();
  const Data::Level* level = gm ? gm->CurrentLevel() : nullptr;
  if (!level) return nullptr;
  const auto& table =
      Boss::IsAngryIdleMode() ? level->bossAngryAttackProbability : level->bossAttackProbability;
  return table ? &*table : nullptr;
}

BossAttackInfo WeightedRow() {
  const std::vector<int32_t>* table = Table();
  if (!table) return {};
  // The integer division drops an incomplete row at the end: 12 numbers make two rows, and the
  // last two are ignored.
  const size_t rows = table->size() / kRowSize;
  int32_t total = 0;
  // Negative weights count as 0 here and in the loop below. Both sums must treat them alike, or
  // the draw could miss its row.
  for (size_t r = 0; r < rows; ++r) total += std::max(0, (*table)[r * kRowSize + 4]);
  if (total <= 0) return {};
  const int32_t draw = KXCommon::KXTool::Rand(0, total);
  int32_t sum = 0;
  for (size_t r = 0; r < rows; ++r) {
    const int32_t* row = &(*table)[r * kRowSize];
    sum += std::max(0, row[4]);
    // Picks the first row whose running sum passes the draw. With weights 30, 0 and 70 the total
    // is 100: a draw of 29 takes the first row, while 30 passes over it and the empty second row
    // and takes the third. The weight test keeps a row of weight 0 from being chosen.
    if (row[4] > 0 && sum > draw) return {row[0], row[1], row[2], row[3]};
  }
  return {};
}

PieceDefinition* PieceKind(const BossAttackInfo& row) {
  GameManager* gm = Engine();
  // Only an isPiece of exactly 1 names a piece; PanelKind takes every other value as a panel. A
  // row therefore never names both, and a number outside the engine's list names nothing.
  if (!gm || row.isPiece != 1 || row.number < 0 || row.number >= static_cast<int32_t>(gm->PieceTypes.size()))
    return nullptr;
  return gm->PieceTypes[static_cast<size_t>(row.number)];
}

PanelDefinition* PanelKind(const BossAttackInfo& row) {
  GameManager* gm = Engine();
  if (!gm || row.isPiece == 1 || row.number < 0 || row.number >= static_cast<int32_t>(gm->PanelTypes.size()))
    return nullptr;
  return gm->PanelTypes[static_cast<size_t>(row.number)];
}

bool NamesKind(const BossAttackInfo& row) { return PieceKind(row) != nullptr || PanelKind(row) != nullptr; }

int32_t OnScreen() {
  GameManager* gm = Engine();
  const std::vector<int32_t>* table = Table();
  if (!gm || !table) return 0;
  int32_t count = 0;
  // The bound is tested for the whole row, so an incomplete last row is left out as in the draw.
  for (size_t r = 0; r + kRowSize <= table->size(); r += kRowSize) {
    const BossAttackInfo row{(*table)[r], (*table)[r + 1], (*table)[r + 2], (*table)[r + 3]};
    PieceDefinition* pd = PieceKind(row);
    PanelDefinition* pnd = PanelKind(row);
    for (const auto& bd : gm->boards) {
      // The piece is compared only on a filled cell, while the panel is compared on every cell. A
      // cell can count twice if it holds both a piece and a panel that the table throws.
      if (pd && bd->IsFilled() && bd->PD() == pd) ++count;
      if (pnd && bd->PND() == pnd) ++count;
    }
  }
  return count;
}

int32_t Count(int32_t onScreen) {
  GameManager* gm = Engine();
  const Data::Level* level = gm ? gm->CurrentLevel() : nullptr;
  if (!level) return 0;
  const int32_t most = Boss::IsAngryIdleMode() ? level->bossAngryAttackCount : level->bossAttackCount;
  // With at most 10 on screen, 8 there and an attack count of 3, the room is 2 and the answer is
  // 2. With 12 on screen the room would be -2, which the inner max turns into 0.
  return std::min(std::max(0, level->maxBossAttackCountOnScreen - onScreen), most);
}

int32_t ResolveColor(int32_t stored) {
  // Stored colours are one higher than the engine's, and 0 asks for a random one. A stored 3 gives
  // colour 2, and a stored -1, as in rows without a colour, gives 0.
  if (stored != 0) return std::max(stored - 1, 0);
  GameManager* gm = Engine();
  if (!gm || gm->colorIndices.empty()) return 0;
  return gm->colorIndices[static_cast<size_t>(
      KXCommon::KXTool::Rand(0, static_cast<int>(gm->colorIndices.size())))];
}

std::vector<Board*> RandomPlainCells(int32_t attackCount) {
  GameManager* gm = Engine();
  std::vector<Board*> candidates, out;
  if (!gm) return out;
  for (const auto& cell : gm->boards) {
    Board* bd = cell.get();
    // A target must hold a matchable normal piece on a basic panel, so a random throw does not
    // land on special pieces or on other elements.
    if (bd->PND() && bd->PND()->Is<BasicPanel>() && bd->IsFilled() && bd->PD()->Is<NormalPiece>() &&
        bd->Piece()->IsMatchable())
      candidates.push_back(bd);
  }
  // Without this return the random walk would get the range 0 to -1.
  if (candidates.empty()) return out;
  // The first cell is taken before the count is tested: a count of 0 still takes one.
  KXCommon::KXTool::ExecuteForEachRandomIndex(0, static_cast<int>(candidates.size()) - 1, [&](int i) {
    out.push_back(candidates[static_cast<size_t>(i)]);
    --attackCount;
    // The count is lowered before the test, so a count of 3 goes 2, 1, 0 and stops after three
    // cells. If there are fewer candidates than that, the result is shorter.
    return attackCount > 0;
  });
  return out;
}

void StartAttack() {
  GameManager* gm = Engine();
  if (Boss* boss = Boss::Current()) {
    // The move is noted on the boss itself, so without a current boss nothing is recorded and only
    // the sound plays.
    if (gm) boss->PrevAttackMove = gm->Moves();
    boss->ShowAnimation("attack");
  }
  KXSoundHelper::Play("yeti_attack");
}

// Builds the flying view from the pool without touching the target cell, which changes only when
// ConvertBoard runs. The caller takes over the block and must see it returned to the pool, as Fly
// does at the end of its flight.
rt::Object* Block(const BossAttackInfo& row, int32_t color, bool fallBackInAir) {
  GameManager* gm = Engine();
  if (!gm) return nullptr;
  if (PieceDefinition* pd = PieceKind(row)) {
    rt::Object* view = KXPool::GetItem("Piece", &gm->Obj());
    if (!view) return nullptr;
    if (auto* block = view->Get<::Block>()) {
      block->Init(GamePiece::GetPieceType(pd), color);
      if (pd->Is<TimeBombPiece>()) {
        const Data::Level* level = gm->CurrentLevel();
        const int32_t moves = level ? level->defaultFallBackTime : 0;
        // With a level counter of 5 the block shows 5 in either style. With 0 it shows 9 if
        // `fallBackInAir` is set and 0 if not; the landed piece gets 9 in both cases through
        // ArmTimeBomb.
        block->SetTimeBombFallBackTime(moves > 0 || !fallBackInAir ? moves : kTimeBombFallback);
      }
    }
    // The size of a piece on a cell, whatever cell the block flies to.
    QRVUtils::autoScalePadded(*view);
    return view;
  }
  if (PanelDefinition* pnd = PanelKind(row)) {
    rt::Object* view = KXPool::GetItem("Panel", &gm->Obj());
    if (!view) return nullptr;
    // The colour the cell will get, not the row's stored colour + 1.
    if (auto* panel = view->Get<Panel>())
      panel->Init(BoardPanel::GetPanelType(pnd), row.strength, color, nullptr);
    QRVUtils::autoScale(*view);
    return view;
  }
  return nullptr;
}

namespace {

/// Moves the block's renderers on layer `from` to `to`, and answers them for the way back.
std::vector<rt::Ref<rt::Renderer>> Relayer(rt::Object& block, const char* from, const char* to) {
  std::vector<rt::Ref<rt::Renderer>> moved;
  for (rt::Renderer* r : block.GetAllInChildren<rt::Renderer>(true)) {
    // Renderers on other layers keep theirs and are left out of the answer, so the way back
    // changes only what was moved here.
    if (r->SortingLayer() != from) continue;
    r->SetSortingLayer(to);
    moved.emplace_back(r);
  }
  return moved;
}

}  // namespace

// Moves one block from the boss to the target and takes over the block: it goes back to the pool
// on every path. `onLand` runs at the end of the tween, or at once when the block or the target is
// null, so a caller that counts on the landing is still called.
void Fly(rt::Object* block, Board* target, FlightStyle style, std::function<void(Board*)> onLand) {
  Debugger::Assert(block != nullptr, "GameManager.AnimateThrowBlock : Block is null.");
  Debugger::Assert(target != nullptr, "GameManager.AnimateThrowBlock : Board is null.");
  if (!block || !target) {
    if (block) KXPool::Abandon(block);
    if (onLand) onLand(target);
    return;
  }
  // The scale is read before it is halved below, because the flight and the bounce both grow back
  // to this full size.
  const glm::vec3 full = block->LocalScale();
  Boss* boss = Boss::Current();
  // Without a current boss the block starts at the target's own position, and only the offset sets
  // the two apart.
  const glm::vec3 from = (boss ? boss->Obj().Position() : target->Position()) + style.offset;
  std::vector<rt::Ref<rt::Renderer>> layered;
  if (style.onThrowLayer) layered = Relayer(*block, kDefaultLayer, kThrowLayer);
  block->SetPosition(from);
  block->SetLocalScale(full * 0.5f);
  glm::vec3 to = target->Position();
  to.z -= kLandDepth;
  // Move and growth share the start at 0 s. The swell to 1.15 times the size starts at 0.5 s and
  // the return to full size at 0.7 s.
  rt::Tween flight = rt::tween::Sequence();
  flight.Insert(0.0f, block->MoveTo(to, kFlightSeconds).SetEase(rt::Ease::InQuad));
  flight.Insert(0.0f, block->ScaleTo(full, kFlightSeconds).SetEase(rt::Ease::InQuad));
  flight.Insert(kFlightSeconds,
                block->ScaleTo(full * kBounceScale, kBounceSeconds).SetEase(rt::Ease::OutQuad));
  flight.Insert(kFlightSeconds + kBounceSeconds,
                block->ScaleTo(full, kBounceSeconds).SetEase(rt::Ease::InQuad));
  // A thin block (one life of snow is a low slab) is easy to lose on its way: glints trail it.
  rt::Ref<rt::Object> trail;
  if (EffectManager* fx = EffectManager::ins)
    trail = fx->CreateShowLinkEffect(*block, from, kTrailTemplate, kFlightSeconds);
  // The completion below holds references and not bare pointers, as the block or its trail may be
  // gone by the time the tween ends.
  rt::Ref<rt::Object> view(block);
  auto giveBack = [](rt::Object* o) {
    // An object that is being destroyed, or that the pool no longer counts as in use, must not be
    // given back a second time.
    if (o && !o->IsDestroying() && KXPool::IsOccupied(o)) KXPool::Abandon(o);
  };
  flight.OnComplete(
      [view, trail, target, giveBack, layered = std::move(layered), onLand = std::move(onLand)] {
        // The layers are restored before the block is given back, or the pool would hand it out
        // later still on the throw layer.
        for (const rt::Ref<rt::Renderer>& r : layered)
          if (rt::Renderer* renderer = r.Get()) renderer->SetSortingLayer(kDefaultLayer);
        giveBack(trail.Get());
        giveBack(view.Get());
        if (onLand) onLand(target);
      });
}

// Sends one block to each target and converts each cell as its own block lands. The caller's
// completion is tied to the last target in the list, and with no targets it runs at once.
void Throw(const std::vector<Board*>& targets, const std::vector<int32_t>& colors, const BossAttackInfo& row,
           FlightStyle style, Callback callback) {
  if (targets.empty()) {
    if (callback) callback();
    return;
  }
  Board* last = targets.back();
  // Every flight needs its own copy of the landing function, yet there is only one completion, so
  // the copies share it through this pointer.
  auto shared = std::make_shared<Callback>(std::move(callback));
  for (size_t i = 0; i < targets.size(); ++i) {
    // A list of colours shorter than the targets gives colour 0 to the rest.
    const int32_t color = i < colors.size() ? colors[i] : 0;
    rt::Object* block = Block(row, color, style.fallBackInAir);
    // The row and the colour are captured by value, since the flights go on after this call has
    // returned.
    Fly(block, targets[i], style, [last, shared, row, color](Board* bd) {
      if (bd == last && *shared) {
        // The completion is moved out and cleared before the call. It therefore runs once even if
        // the last cell stands twice in the list, or if the call leads back here.
        Callback cb = std::move(*shared);
        *shared = nullptr;
        cb();
      }
      if (!bd) return;
      BossPanel::ConvertBoard(bd, row, color);
      BossPanel::ArmTimeBomb(*bd);
    });
  }
}

}  // namespace boss_throw

CellInfoPtr BossPanel::ConvertToPanelInfo(const std::string& data) {
  Debugger::Assert(!data.empty(), "BossPanel.ConvertToPanelInfo : data is empty.");
  if (data.empty()) return nullptr;
  // Parsing runs without exceptions, so malformed text yields a discarded value, which is no
  // object and fails the test below.
  const nlohmann::json j = nlohmann::json::parse(data, nullptr, false);
  const auto it = j.is_object() ? j.find("Index") : j.end();
  // The range is tested on the 64-bit value, before it is narrowed: 4294967296 would otherwise
  // become 0 and pass as the root. A number written as 3.0 is not an integer here and is refused.
  if (!j.is_object() || it == j.end() || !it->is_number_integer() || it->get<int64_t>() < 0 ||
      it->get<int64_t>() > kLastIndex) {
    Debugger::Assert(false, "BossPanel.ConvertToPanelInfo : no boss index 0 to 5 in " + data);
    return nullptr;
  }
  auto info = std::make_shared<Info>();
  info->Index = it->get<int32_t>();
  return info;
}

BoardPanel& BossPanel::GetRootBoardPanel(BoardPanel& bp) {
  auto info = std::dynamic_pointer_cast<Info>(bp.info);
  Board* cell = bp.Owner();
  if (!info || !cell) return bp;
  Board* root = nullptr;
  auto need = [](Board* b, const char* text) {
    Debugger::Assert(b != nullptr, text);
    return b;
  };
  // Each case walks back from the cell's place to the lower left. From (x + 2, y + 1), index 5, it
  // goes left twice and then down to (x, y). Every neighbour is tested before the next step is
  // taken from it.
  switch (info->Index) {
    case 1:
      root = need(cell->Left(), "BossPanel.GetRootCake : L board is null.");
      break;
    case 2:
      root = need(cell->Bottom(), "BossPanel.GetRootCake : B board is null.");
      break;
    case 3:
      if (Board* b = need(cell->Bottom(), "BossPanel.GetRootCake : B board is null."))
        root = need(b->Left(), "BossPanel.GetRootCake : BL board is null.");
      break;
    case 4:
      if (Board* l = need(cell->Left(), "BossPanel.GetRootCake : LL board is null."))
        root = need(l->Left(), "BossPanel.GetRootCake : LL board is null.");
      break;
    case 5:
      if (Board* l = need(cell->Left(), "BossPanel.GetRootCake : LLB board is null."))
        if (Board* ll = need(l->Left(), "BossPanel.GetRootCake : LLB board is null."))
          root = need(ll->Bottom(), "BossPanel.GetRootCake : LLB board is null.");
      break;
    default:
      return bp;
  }
  // A root cell without a panel layer also falls back to `bp`, so the reference returned is always
  // valid.
  return root && root->Panel() ? *root->Panel() : bp;
}

namespace {

Panel* ViewOf(BoardPanel& root) {
  rt::Ref<rt::Object> view = root.GO();
  return view ? view->Get<Panel>() : nullptr;
}

}  // namespace

void BossPanel::SetAvailableDestroy(BoardPanel& bp) {
  if (Panel* view = ViewOf(GetRootBoardPanel(bp))) view->SetBossPanelDestroyAvailbility();
}

// The hit may come from any of the boss's cells, but the damage is applied in one place, the
// root's view. With a view the completion is handed over to it; without one it is called here, so
// the caller does not wait in vain.
void BossPanel::DestroyPanel(BoardPanel& bp, Point hitPoint, int32_t matchColor, bool force,
                             Callback onComplete) {
  BoardPanel& root = GetRootBoardPanel(bp);
  Panel* view = ViewOf(root);
  if (!view) {
    if (onComplete) onComplete();
    return;
  }
  view->DestroyBossPanel(root, hitPoint, matchColor, force, std::move(onComplete));
}

void BossPanel::OnStartAction(Callback callback) {
  if (callback) callback();
}
void BossPanel::OnAngryModeAction(Callback callback) {
  if (callback) callback();
}
void BossPanel::OnAttackAction(Callback callback) {
  if (callback) callback();
}
void BossPanel::ThrowBlock(const BossAttackInfo&, Callback callback) {
  if (callback) callback();
}

BossAttackInfo BossPanel::GetBossAttackInfo() const { return boss_throw::WeightedRow(); }
int32_t BossPanel::GetAttackCountOnScreen() const { return boss_throw::OnScreen(); }
int32_t BossPanel::AttackCount() const { return boss_throw::Count(GetAttackCountOnScreen()); }

void BossPanel::ThrowBlock(const std::vector<Board*>& targetBoards, int32_t attackCount,
                           const BossAttackInfo& attackInfo, Callback callback) {
  // A row naming no kind (an empty or all-zero table gives one) throws at no cell.
  std::vector<Board*> targets;
  // The row is tested before any cells are chosen, so even targets given by the caller are dropped
  // when there is nothing to throw.
  if (boss_throw::NamesKind(attackInfo))
    targets = targetBoards.empty() ? boss_throw::RandomPlainCells(attackCount) : targetBoards;
  if (targets.empty()) {
    if (callback) callback();
    callback = nullptr;
  }
  // The attack animation and its sound play even when no cell is hit, in which case the callback
  // has already run.
  StartAttack();
  if (targets.empty()) return;
  // The colour is resolved once for the whole throw. A stored 0 thus draws one random colour that
  // all the blocks share.
  const int32_t color = boss_throw::ResolveColor(attackInfo.color);
  boss_throw::Throw(targets, std::vector<int32_t>(targets.size(), color), attackInfo, {},
                    std::move(callback));
}

rt::Object* BossPanel::GetAttackBlock(const BossAttackInfo& attackInfo, int32_t color, glm::vec3 scale) {
  rt::Object* block = boss_throw::Block(attackInfo, color);
  // This replaces the scale that Block has set, and Fly later takes it as the full size of the
  // block.
  if (block) block->SetLocalScale(scale);
  return block;
}

void BossPanel::AnimateThrowBlock(rt::Object* block, Board* target, std::function<void(Board*)> onComplete) {
  boss_throw::Fly(block, target, {}, std::move(onComplete));
}

void BossPanel::ConvertBoard(Board* bd, const BossAttackInfo& attackInfo, int32_t color) {
  Debugger::Assert(bd != nullptr, "GameManager.ConvertBlockByBoss : Board is null.");
  if (!bd) return;
  auto removeViewedPiece = [bd] {
    // Only a piece with a view is removed here.
    if (bd->IsFilled() && bd->Piece()->GO()) bd->RemovePiece();
  };
  if (PieceDefinition* pd = boss_throw::PieceKind(attackInfo)) {
    removeViewedPiece();
    // A piece row changes the piece alone and leaves the cell's panel as it is.
    bd->ResetPiece(pd, color);
    return;
  }
  PanelDefinition* kind = boss_throw::PanelKind(attackInfo);
  if (!kind || !bd->Panel()) return;
  // A panel that cannot hold a piece needs the cell cleared first; on a fillable one the piece
  // stays.
  if (!kind->Caps().fillable) removeViewedPiece();
  int32_t durability = attackInfo.strength;
  if (bd->PND() == kind) {
    const int32_t last = static_cast<int32_t>(kind->imageNames.size()) - 1;
    // Hitting a cell that already has this panel adds layers instead of replacing it. Strength 0
    // stands for one layer, hence the + 1: durability 1 becomes 1 + 0 + 1 = 2. The cap is the last
    // image's index, so with three images a durability of 2 stays at 2.
    durability = std::min(bd->Panel()->Durability() + attackInfo.strength + 1, last);
  }
  bd->ResetPanel(kind, durability, nullptr, color);
}

void BossPanel::ArmTimeBomb(Board& bd) {
  // Throw calls this for every landed block, so cells that got a panel or another piece must pass
  // through unchanged.
  if (!bd.IsFilled() || !bd.PD()->Is<TimeBombPiece>()) return;
  GameManager* gm = boss_throw::Engine();
  const Data::Level* level = gm ? gm->CurrentLevel() : nullptr;
  const int32_t moves = level ? level->defaultFallBackTime : 0;
  bd.Piece()->SetFallBackTime(moves > 0 ? moves : kTimeBombFallback);
  bd.IsNeedMatchCheck = true;
}

bool BossPanel::IsExcludedKind(const PanelDefinition* pnd) {
  // The match is exact, so a kind derived from one of these is not excluded by this test.
  return Exactly<EmptyPanel>(pnd) || Exactly<CreatorPanel>(pnd) || Exactly<CreatorSpiralPanel>(pnd) ||
         Exactly<CreatorPiecePanel>(pnd) || Exactly<InvisibleObstructionPanel>(pnd);
}

bool BossPanel::InvalidateBoard(Board* bd) {
  // The test for a missing panel has to stay here, because IsExcludedKind answers false for null
  // and would let such a cell through.
  return bd && bd->PND() && !IsExcludedKind(bd->PND()) && !bd->PND()->Is<BossPanel>();
}

void BossPanel::StartAttack() { boss_throw::StartAttack(); }

void BossPanel::ResetBoss(const std::vector<Board*>& cells) {
  for (Board* bd : cells) {
    if (!bd || !bd->Panel()) continue;
    bd->Panel()->SetDurability(-1);
    bd->Panel()->Invalidate();
  }
}

void BossPanel::PlaceSquare(const std::vector<Board*>& to, PanelDefinition* kind,
                            const std::vector<CellInfoPtr>& infos) {
  for (size_t i = 0; i < to.size(); ++i) {
    Board* bd = to[i];
    if (!bd) continue;
    if (bd->IsFilled() && bd->Piece()->GO()) bd->RemovePiece();
    // Each cell gets the record at its own position in `infos`, so both lists must be in the same
    // order. A wrong order would send GetRootBoardPanel to the wrong root. Cells beyond the end of
    // `infos` get no record.
    bd->ResetPanel(kind, 0, i < infos.size() ? infos[i] : nullptr, -1);
  }
}

rt::Task BossPanel::CoStepAlong(std::vector<Board*> path, PanelDefinition* kind,
                                std::vector<CellInfoPtr> infos, float stepSeconds, bool rebuildEachStep) {
  // The loop starts at 1 because entry 0 is where the boss already stands. A path of one entry
  // moves nothing and goes straight to the final rebuild.
  for (size_t i = 1; i < path.size(); ++i) {
    // The old square is cleared before the new one is placed because the two can overlap. A step
    // from root (3, 3) to (4, 3) shares the cells (4, 3) and (4, 4), and clearing them afterwards
    // would wipe half of the boss.
    ResetBoss(boss_steps::SquareOf(path[i - 1]));
    if (BossPump* pump = boss_steps::Pump(); pump && rebuildEachStep) pump->ResetBossBoard();
    PlaceSquare(boss_steps::SquareOf(path[i]), kind, infos);
    co_await rt::Seconds(stepSeconds);
  }
  if (BossPump* pump = boss_steps::Pump()) pump->ResetBossBoard();
}

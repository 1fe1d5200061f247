// The rainbow swapped with a neighbour: the choice by the partner's kind, the colour destroy with a
// plain partner, the double rainbow's board sweep, and the conversion of one colour into specials
// that a chain then sets off one a frame.
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "app/debugger.h"
#include "app/pool/kx_pool.h"
#include "app/sound/kx_sound_helper.h"
#include "app/tools/kx_random.h"
#include "data/records.h"
#include "economy/game_record.h"
#include "economy/local_daily_quest_mgr.h"
#include "match/board/board.h"
#include "match/effects/effect_manager.h"
#include "match/elements/element_pieces.h"
#include "match/elements/multi_cell_panels.h"
#include "match/elements/panel_kinds.h"
#include "match/engine/game_manager.h"
#include "match/engine/mission_collect_manager.h"
#include "match/pieces/piece_kinds.h"
#include "match/pieces/rainbow_sweep.h"
#include "match/pieces/special_powers.h"

using Kestrune::Diagnostics::Debugger;

namespace {

/// What every combination that ran asks the turn loop to wait at least.
constexpr float kCombinationSeconds = 2.0f;
/// The rainbow stands this far in front of its cell while it converts.
constexpr float kAnimationForward = 40.0f;
constexpr float kSettleWait = 0.01f;
/// From the trails' end to the chain's start.
constexpr float kBeforeChain = 0.8f;
/// The double rainbow hits ring d after kSweepStart + kRingStep * d seconds.
constexpr float kSweepStart = 0.25f;
constexpr float kRingStep = 0.1f;
constexpr int32_t kLastRing = 8;
constexpr int32_t kNoColour = 6;

void CountGoal(Board& cell, PieceDefinition* kind, SJ_COMBINE_TYPE type) {
  if (MissionCollectManager* goals = MissionCollectManager::ins())
    goals->CollectBoosterBlock(cell, kind, type);
}

/// The saved lifetime counts of rainbow and bomb pieces used; bonus time counts nothing.
void CountLifetime(const GameManager& gm, int32_t rainbows, int32_t bombs) {
  if (gm.State() == QRV_GAMESTATE::BONUS) return;
  Data::GameDataRecord* record = Economy::GameRecord();
  if (record == nullptr) return;
  record->RainbowLollipopCount += rainbows;
  record->BombLollipopCount += bombs;
  Economy::SaveGameRecord();
}

bool HoldsShownPiece(const Board& bd) { return bd.IsFilled() && static_cast<bool>(bd.Piece()->GO()); }

/// Keeps a cell busy (one more unit of pending work) from its making until it is released or
/// dropped; nothing is touched once the engine that owns the cell is gone.
class Hold {
 public:
  Hold(Board* bd, GameManager* gm) : bd_(bd), engine_(gm) {
    if (bd_ != nullptr) bd_->SetUnstableCount(bd_->UnstableCount() + 1);
  }
  ~Hold() { Release(); }
  Hold(const Hold&) = delete;
  Hold& operator=(const Hold&) = delete;
  /// The cell's engine still exists.
  bool Live() const { return static_cast<bool>(engine_); }
  void Release() {
    if (bd_ != nullptr && Live()) bd_->SetUnstableCount(std::max(0, bd_->UnstableCount() - 1));
    bd_ = nullptr;
  }

 private:
  Board* bd_;
  rt::Ref<GameManager> engine_;
};

/// The double rainbow spares the later parts of a burst cake (its first part takes the hit for the
/// cake) and penguins.
bool SparedBySweep(const Board& bd) {
  const PanelDefinition* pnd = bd.PND();
  if (pnd != nullptr &&
      (pnd->Is<BurstCakePanelB>() || pnd->Is<BurstCakePanelC>() || pnd->Is<BurstCakePanelD>()))
    return true;
  return bd.IsFilled() && bd.PD()->Is<PenguinPiece>();
}

}  // namespace

float SpecialFive::PerformCombinationPower(Board& from, Board& to, GamePiece& gp, GamePiece& other) {
  GameManager* gm = GM();
  if (LocalDailyQuestMgr* quests = gm->gameDayQuestData.Get()) ++quests->Quest_UseRainbowBreakerCount;
  PieceDefinition* partner = other.PD();
  Board* rainbowCell = gp.Owner() != nullptr ? gp.Owner() : &from;
  std::shared_ptr<GamePiece> rainbow = gp.shared_from_this();
  std::shared_ptr<GamePiece> mate = other.shared_from_this();
  if (partner == nullptr) return 0.0f;

  std::vector<PieceDefinition*> pds;
  if (partner->Is<VerticalPiece>() || partner->Is<HorizontalPiece>()) {
    pds = {gm->GetPieceType<VerticalPiece>(), gm->GetPieceType<HorizontalPiece>()};
    CountGoal(*rainbowCell, this, SJ_COMBINE_TYPE::LINE);
    CountGoal(*rainbowCell, this, SJ_COMBINE_TYPE::RAINBOW);
    CountGoal(*rainbowCell, this, SJ_COMBINE_TYPE::LINE_RAINBOW);
    CountLifetime(*gm, 1, 0);
  } else if (partner->Is<BombPiece>()) {
    pds = {gm->GetPieceType<RainbowBombPiece>()};
    CountGoal(*rainbowCell, this, SJ_COMBINE_TYPE::BOMB);
    CountGoal(*rainbowCell, this, SJ_COMBINE_TYPE::RAINBOW);
    CountGoal(*rainbowCell, this, SJ_COMBINE_TYPE::BOMB_RAINBOW);
    CountLifetime(*gm, 1, 1);
  } else if (partner->Is<SpecialFive>()) {
    CountGoal(to, this, SJ_COMBINE_TYPE::RAINBOW);
    CountGoal(from, partner, SJ_COMBINE_TYPE::RAINBOW);
    CountGoal(to, this, SJ_COMBINE_TYPE::RAINBOWS);
    CountLifetime(*gm, 2, 0);
    StartTask(CoPerformRainbowRainbowPower(&from, &to, std::move(rainbow), std::move(mate)));
    return kCombinationSeconds;
  } else if (partner->Is<XPiece>()) {
    pds = {gm->GetPieceType<RainbowXPiece>()};
    CountGoal(*rainbowCell, this, SJ_COMBINE_TYPE::X);
    CountGoal(*rainbowCell, this, SJ_COMBINE_TYPE::RAINBOW);
    CountGoal(*rainbowCell, this, SJ_COMBINE_TYPE::RAINBOW_X);
    CountLifetime(*gm, 1, 0);
  } else if (partner->Is<TwotwoPiece>()) {
    pds = {gm->GetPieceType<TwotwoPiece>()};
  } else if (partner->isMatchable) {
    StartTask(CoPerformRainbowPower(&from, &to, std::move(rainbow), std::move(mate)));
    return kCombinationSeconds;
  } else {
    return 0.0f;
  }

  // The partner special stays at the target to head the chain; the rainbow leaves from the other cell.
  const int32_t color = mate->ColorIndex();
  from.SetPiece(rainbow);
  to.SetPiece(mate);
  from.RemovePiece(true, startDelay);
  StartTask(CoPerformRainbowCombination(&to, color, std::move(pds)));
  return kCombinationSeconds;
}

rt::Task SpecialFive::CoPerformRainbowPower(Board* from, Board* to, std::shared_ptr<GamePiece> gp,
                                            std::shared_ptr<GamePiece> other) {
  GameManager* gm = GM();
  const int32_t color = other->ColorIndex();
  Board* rainbowCell = from->IsFilled() && from->PD()->Is<SpecialFive>() ? from : to;
  rainbowCell->RemovePiece(true, startDelay);
  SpecialPowers::ScoreCombination(*to, destroyScore, color);
  CountGoal(*to, this, SJ_COMBINE_TYPE::RAINBOW);
  CountLifetime(*gm, 1, 0);
  gp.reset();
  co_await CoPerformRainbowPower(to, color);
}

rt::Task SpecialFive::CoPerformRainbowRainbowPower(Board* from, Board* to, std::shared_ptr<GamePiece> gp,
                                                   std::shared_ptr<GamePiece> other) {
  const int32_t partnerScore = other->PD() != nullptr ? other->PD()->destroyScore : 0;
  const int32_t color = other->ColorIndex();
  from->RemovePiece(true, startDelay);
  to->RemovePiece(true, startDelay);
  SpecialPowers::ScoreCombination(*to, partnerScore, color);
  if (EffectManager* effects = EffectManager::ins) effects->ShowRainbowRainbowEffect(to->Position());
  KXSoundHelper::Play("double_rainbow");
  gp.reset();
  other.reset();

  float delay = kSweepStart;
  for (int32_t ring = 1; ring <= kLastRing; ++ring) {
    const std::vector<Board*> cells = to->GetBoardsFromDistance(ring);
    delay += kRingStep;
    if (cells.empty()) break;
    for (Board* cell : cells) {
      if (SparedBySweep(*cell)) continue;
      cell->Hit({.delay = delay, .hitPD = this, .hitPoint = to->PT(), .matchColor = kNoColour});
    }
  }
  co_await rt::Seconds(delay);
}

rt::Task SpecialFive::CoPerformRainbowCombination(Board* to, int32_t colorIndex,
                                                  std::vector<PieceDefinition*> pds) {
  GameManager* gm = GM();
  std::vector<Board*> chainList{to};
  const rt::Ref<rt::Object> animation = RainbowSweep::LendAnimation(*to, kAnimationForward);
  co_await rt::Seconds(kSettleWait);

  KXSoundHelper::Play("rainbow_effect");
  const glm::vec3 start = RainbowSweep::TrailStart(*to, animation, kAnimationForward);
  std::vector<rt::Ref<rt::Object>> trails;
  for (const std::unique_ptr<Board>& cell : gm->boards) {
    if (cell->PND() != nullptr && cell->PND()->Is<LandPanel>()) continue;
    if (!cell->IsFilled() || !cell->PD()->Is<NormalPiece>() || cell->ColorIndex() != colorIndex) continue;
    rt::Object* trail = RainbowSweep::MakeTrail(rainbowTail, animation.Get());
    if (trail != nullptr) trails.emplace_back(trail);
    StartTask(CoShowTrail(cell.get(), colorIndex, trail, start, cell->Position(), pds));
    chainList.push_back(cell.get());
  }
  co_await rt::Seconds(RainbowSweep::kTrailFlight);

  for (const rt::Ref<rt::Object>& trail : trails)
    if (rt::Object* t = trail.Get()) rt::Object::Destroy(t);
  co_await rt::Seconds(kBeforeChain);

  StartTask(CoChainDestroy(std::move(chainList), 0.0f, 0.0f));
  if (rt::Object* a = animation.Get()) KXPool::Abandon(a);
}

rt::Task SpecialFive::CoShowTrail(Board* bd, int32_t colorIndex, rt::Ref<rt::Object> effectObj,
                                  glm::vec3 fromPos, glm::vec3 toPos, std::vector<PieceDefinition*> pds) {
  auto reached = std::make_shared<bool>(false);
  co_await RainbowSweep::CoTrail(bd, colorIndex, std::move(effectObj), fromPos, toPos, reached);
  if (!*reached || pds.empty()) co_return;
  const PanelDefinition* pnd = bd->PND();
  const bool held = pnd != nullptr && (pnd->Is<CagePanel>() || pnd->Is<LockedPanel>());
  PieceDefinition* kind = nullptr;
  if (!held) kind = pds[static_cast<size_t>(KXCommon::KXTool::Rand(0, static_cast<int32_t>(pds.size())))];
  StartTask(CoChangePiece(bd, 0.0f, kind, colorIndex));
}

rt::Task SpecialFive::CoChangePiece(Board* changeBd, float delay, PieceDefinition* changePD, int32_t color) {
  Debugger::Assert(changeBd != nullptr, "SpecialFive.CoChangePiece : Board is null.");
  if (changeBd == nullptr) co_return;
  co_await rt::Seconds(delay);
  if (changePD == nullptr) co_return;
  changeBd->ResetPiece(changePD, color);
  if (EffectManager* effects = EffectManager::ins)
    effects->ChangeNormalBlock2SpecialBlock(changeBd->Position());
}

rt::Task SpecialFive::CoChainDestroy(std::vector<Board*> chainList, float delay, float twotwoDelay) {
  GameManager* gm = GM();
  co_await rt::Seconds(delay);
  co_await rt::Until([gm] { return gm->IsStable() && gm->IsAllBoardStable(); });
  // From here until the chain is through, some cell stays busy, so the turn does not come to rest
  // and no move starts while listed pieces are still to go off (a power would land on the swapping
  // cells): first the head of the chain, then each cell for as long as its destroy takes.
  Hold head{chainList.empty() ? nullptr : chainList.front(), gm};
  for (Board* bd : chainList) {
    if (!HoldsShownPiece(*bd)) continue;
    co_await rt::Seconds(twotwoDelay);
    // By now the board may have fallen: the cell holds whatever piece came down into it.
    if (!HoldsShownPiece(*bd)) continue;
    BoardPanel* panel = bd->Panel();
    if (panel == nullptr) continue;
    if (!panel->IsDestroyablePiece()) {
      panel->Destroy(false, false, -1, {});
      continue;
    }
    std::shared_ptr<GamePiece> piece = bd->Piece();
    PieceDefinition* kind = piece->PD();
    if (!kind->isDestroyable) continue;
    const int32_t color = piece->ColorIndex();
    // As after any hit, the cell is busy until the destroy is complete, then asks for a refill and
    // its kind is told.
    auto busy = std::make_shared<Hold>(bd, gm);
    piece->Destroy(false, true, false, color, [busy, bd, kind, color] {
      if (!busy->Live()) return;
      bd->IsNeedDropCheck = true;
      kind->FireOnPieceDestroyed(*bd, color);
    });
    head.Release();
  }
}

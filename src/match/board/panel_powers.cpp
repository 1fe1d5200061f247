// The panel view's side of three elements that take one hit a move: the boss panel's health, the
// lava-cake spreader that turns normal pieces into its blocker, and the pancake fountain.
#include <algorithm>
#include <vector>

#include "app/debugger.h"
#include "app/pool/kx_pool.h"
#include "app/sound/kx_sound_helper.h"
#include "app/tools/kx_random.h"
#include "match/board/block.h"
#include "match/board/board.h"
#include "match/board/board_panel.h"
#include "match/board/callback_once.h"
#include "match/board/game_piece.h"
#include "match/board/panel.h"
#include "match/board/qrv_utils.h"
#include "match/elements/boss/boss.h"
#include "match/elements/element_views.h"
#include "match/elements/kind_views.h"
#include "match/elements/panel_definition.h"
#include "match/elements/panel_kinds.h"
#include "match/engine/game_manager.h"
#include "match/engine/mission_collect_manager.h"
#include "match/pieces/piece_definition.h"
#include "match/pieces/piece_kinds.h"

using Kestrune::Diagnostics::Debugger;

namespace {

constexpr int32_t kSpreaderLives = 4;
/// The spreader's colour code for "any colour of the level".
constexpr int32_t kAnyColor = 6;
// The same number as `kAnyColor` with another job: it is the colour handed to `IncreaseScore` for
// points that belong to no piece colour.
constexpr int32_t kNoPieceColor = 6;
constexpr float kSpreadWindUp = 0.5f;
// The flight's times share one clock. Growing runs from 0 to 0.55 s and shrinking from 0.55 to
// 0.70 s, while the move runs from 0.1 to 0.1 + 0.6 = 0.7 s. `kFlightLands` has to match these
// ends: a shorter wait would take the pieces away in mid-air.
constexpr float kFlightGrowSeconds = 0.55f;
constexpr float kFlightStart = 0.1f;
constexpr float kFlightSeconds = 0.6f;
constexpr float kFlightShrinkSeconds = 0.15f;
constexpr float kFlightLands = 0.7f;
constexpr float kSpreadSettle = 0.5f;
constexpr float kFlightDepth = -5.0f;
constexpr float kTargetDepth = 10.0f;
constexpr float kPancakeHit = 0.5f;
constexpr float kPancakeBack = 0.5f;
constexpr glm::vec3 kPancakeScoreOffset{0.74f, 0.39f, 0.0f};

/// The spread's flying pieces, given back to the pool when they land or, should the spread be stopped
/// on the way (its view went back to the pool), when the spread ends.
class Flights {
 public:
  Flights() = default;
  // Also covers a spread stopped at one of its waits: destroying the coroutine's frame destroys
  // this object, which hands back what is still flying.
  ~Flights() { GiveBack(); }
  // A copy would hold the same views and give them back a second time.
  Flights(const Flights&) = delete;
  Flights& operator=(const Flights&) = delete;
  void Add(rt::Object* view) { views_.emplace_back(view); }
  // A view that is being destroyed or is no longer occupied in the pool is skipped, so one already
  // returned elsewhere isn't returned twice. Clearing the list makes a second call, such as the
  // destructor's after a normal landing, do nothing.
  void GiveBack() {
    for (auto& view : views_)
      if (view && !view->IsDestroying() && KXPool::IsOccupied(view.Get())) KXPool::Abandon(view.Get());
    views_.clear();
  }

 private:
  std::vector<rt::Ref<rt::Object>> views_;
};

}  // namespace

// `canDestroy` is the gate for one hit a move. A refused hit still runs `onComplete`, because a
// caller waiting for it would otherwise never go on.
void Panel::DestroyPanel(BoardPanel& bp, Callback onComplete) {
  if (!canDestroy) {
    if (onComplete) onComplete();
    return;
  }
  // Closed before the task starts, so a hit that comes while the power is still running is
  // refused.
  canDestroy = false;
  StartTask(PerformPower(bp, std::move(onComplete)));
}

// Counts a hit off the cake's durability and starts the power when it reaches zero. After a refill
// to 4, three accepted hits leave 3, 2 and 1 and complete at once; the fourth leaves 0 and
// spreads. Without a `LavaCake` the hit uses up the gate and completes without spreading.
void Panel::DestroySpreaderPanel(BoardPanel& bp, Callback onComplete) {
  if (!canDestroy) {
    if (onComplete) onComplete();
    return;
  }
  canDestroy = false;
  LavaCake* lava = _4matchSpreader ? _4matchSpreader->Get<LavaCake>() : nullptr;
  if (lava) lava->SetDurability(lava->Durability() - 1);
  if (lava && lava->Durability() <= 0)
    StartTask(PerformPower(bp, std::move(onComplete)));
  else if (onComplete)
    onComplete();
}

// The gate and the list of hit points are reset together: with old points left in the list, a
// forced hit on one of them could not reopen the gate.
void Panel::SetBossPanelDestroyAvailbility() {
  canDestroy = true;
  prevHitPoints.clear();
}

// Takes at most one health per call. A plain hit needs the open gate; a forced hit opens it itself
// if its point is new. Example with health 10: a plain hit at A gives 9, a forced hit at A changes
// nothing, a forced hit at B gives 8.
void Panel::DestroyBossPanel(BoardPanel&, Point hitPoint, int32_t matchColor, bool force,
                             Callback onComplete) {
  Boss* boss = Boss::Current();
  // Looked up before this call adds its own point at the end; otherwise a forced hit would find
  // itself in the list.
  const bool seen = std::ranges::find(prevHitPoints, hitPoint) != prevHitPoints.end();
  if (!boss || boss->Dead()) {
    if (onComplete) onComplete();
    return;
  }
  if (force && !seen) canDestroy = true;
  if (canDestroy) {
    canDestroy = false;
    // Runs before the health changes, so the caller's continuation comes ahead of whatever
    // `SetBossHealth` sets off.
    if (onComplete) onComplete();
    if (GameManager* gm = QRVUtils::GM; gm && gm->BossHealth() >= 1)
      gm->SetBossHealth(gm->BossHealth() - 1, matchColor);
  } else if (onComplete) {
    onComplete();
  }
  // Refused hits are recorded too, so a later forced hit at the same point doesn't count as new.
  if (!seen) prevHitPoints.push_back(hitPoint);
}

// Chooses the coroutine by panel type. The default case passes a null board, which makes
// `SpreadBlockers` leave at its first check, before it waits or changes a cell.
rt::Task Panel::PerformPower(BoardPanel& bp, Callback onComplete) {
  switch (myPanelType) {
    case PANELTYPE::BLOCK_SPREADER_AFTER_4_MATCH:
      return SpreadBlockers(bp.Owner(), std::move(onComplete));
    case PANELTYPE::MULTI_BLOCKER_DISPENSER:
      return DispensePancake(bp.Owner(), bp.PND() ? bp.PND()->destroyScore : 0, std::move(onComplete));
    default:
      return SpreadBlockers(nullptr, std::move(onComplete));
  }
}

// Refills the cake, picks random cells with normal pieces, flies a blocker to each and then
// converts the cells. Targets are chosen before the flight, so their pieces are checked again at
// landing.
rt::Task Panel::SpreadBlockers(Board* plateCell, Callback onComplete) {
  CallbackOnce done(std::move(onComplete));
  GameManager* gm = QRVUtils::GM;
  if (!plateCell || !gm) co_return;
  co_await rt::Seconds(kSpreadWindUp);
  if (LavaCake* lava = _4matchSpreader ? _4matchSpreader->Get<LavaCake>() : nullptr)
    lava->SetDurability(kSpreaderLives);

  std::vector<Board*> candidates;
  for (const auto& cell : gm->boards) {
    Board* bd = cell.get();
    if (!bd || bd == plateCell || !bd->Panel()) continue;
    PanelDefinition* pnd = bd->PND();
    // A cell qualifies if its panel is basic, destroyable or fillable; the spreader's own cell was
    // left out above.
    const bool open =
        (pnd && pnd->Is<BasicPanel>()) || bd->Panel()->IsDestroyable() || bd->Panel()->IsFillable();
    if (open && bd->PD() && bd->PD()->Is<NormalPiece>()) candidates.push_back(bd);
  }
  std::vector<Board*> targets;
  if (!candidates.empty())
    KXCommon::KXTool::ExecuteForEachRandomIndex(0, static_cast<int>(candidates.size()) - 1, [&](int i) {
      // Added before the count is compared, so the result turns false with the pick that reaches
      // `CONVERT_COUNT`. The test for an empty list keeps the upper index from becoming -1.
      targets.push_back(candidates[static_cast<size_t>(i)]);
      return static_cast<int32_t>(targets.size()) < LavaCakePlate::CONVERT_COUNT;
    });

  const Data::Level* level = gm->CurrentLevel();
  const int32_t kindIndex = level ? level->blockSpreaderGeneratePiece : -1;
  PieceDefinition* kind = kindIndex >= 0 && kindIndex < static_cast<int32_t>(gm->PieceTypes.size())
                              ? gm->PieceTypes[static_cast<size_t>(kindIndex)]
                              : nullptr;
  if (!kind) {
    rt::log::Error("the level's spreader piece {} is no piece kind; the spreader converts nothing",
                   kindIndex);
    // With no targets both loops below are skipped, so the null kind isn't used, while the waits
    // and the callback still take place.
    targets.clear();
  }
  int32_t color = level ? level->blockSpreaderGenerateColor : 0;
  // Drawn once, ahead of the loop, so the blockers of one spread share a colour and each flying
  // view matches the piece it turns into.
  if (color == kAnyColor) color = gm->GetRandomColorIndex(-1);

  Flights flights;
  rt::Tween flight = rt::tween::Sequence();
  for (Board* target : targets) {
    rt::Object* view = KXPool::GetItem("Piece", _4matchSpreader.Get());
    // A view missing from the pool costs just the animation: the target stays in the list and is
    // converted at landing.
    if (!view) continue;
    if (Block* block = view->Get<Block>()) block->Init(GamePiece::GetPieceType(kind), color);
    QRVUtils::autoScalePadded(*view);
    // Read after the fitting, so the flight grows to twice the cell-sized scale and shrinks back
    // to it.
    const glm::vec3 size = view->LocalScale();
    view->SetLocalPosition({0.0f, 0.5f * size.y, kFlightDepth});
    glm::vec3 to = target->Position();
    to.z -= kTargetDepth;
    flight.Insert(0.0f, view->ScaleTo(size * 2.0f, kFlightGrowSeconds).SetEase(rt::Ease::Linear));
    flight.Insert(kFlightStart, view->MoveTo(to, kFlightSeconds).SetEase(rt::Ease::Linear));
    flight.Insert(kFlightGrowSeconds, view->ScaleTo(size, kFlightShrinkSeconds).SetEase(rt::Ease::Linear));
    flights.Add(view);
  }
  co_await rt::Seconds(kFlightLands);
  // The flying views go before the cells are converted, so a blocker isn't shown twice on its
  // target.
  flights.GiveBack();
  // Pieces fell while the blockers flew: a target that now holds anything but a plain piece (a
  // collectible or a special that fell in) keeps it.
  for (Board* target : targets)
    if (target->PD() != nullptr && target->PD()->Is<NormalPiece>()) target->ResetPiece(kind, color);
  co_await rt::Seconds(kSpreadSettle);
  done.Run();
}

// Hides the pancake, then books the score and the mission count before the first wait, so stopping
// the task later doesn't lose them.
rt::Task Panel::DispensePancake(Board* plateCell, int32_t score, Callback onComplete) {
  CallbackOnce done(std::move(onComplete));
  PancakeFountain* fountain = pancakeFountain ? pancakeFountain->Get<PancakeFountain>() : nullptr;
  rt::Ref<rt::Object> pancake = fountain ? fountain->GetPancake() : nullptr;
  if (pancake) pancake->SetActive(false);
  KXSoundHelper::Play("snow_destroy");
  GameManager* gm = QRVUtils::GM;
  if (score > 0 && gm && plateCell)
    gm->IncreaseScore(score, plateCell->LocalPosition() + kPancakeScoreOffset, kNoPieceColor);
  if (MissionCollectManager* mission = MissionCollectManager::ins())
    mission->CollectFixedMultiBlocker(pancake ? pancake->Position() : Obj().Position());
  co_await rt::Seconds(kPancakeHit);
  // The caller is released after 0.5 s; the pancake comes back another 0.5 s later without holding
  // up the turn.
  done.Run();
  co_await rt::Seconds(kPancakeBack);
  // `fountain` is a plain pointer taken before two waits, so the references to its object and to
  // the pancake are tested again here.
  if (fountain && pancake && pancakeFountain) fountain->ShowPancake(pancake);
}

// The cocoa marshmallow: ducking, coming up again elsewhere on the field, and being caught.
#include "match/elements/cocoa_marshmallow.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "app/sound/kx_sound_helper.h"
#include "app/tools/kx_random.h"
#include "match/board/block.h"
#include "match/board/board.h"
#include "match/board/qrv_relay.h"
#include "match/elements/boss/boss_panels.h"
#include "match/elements/boss/boss_piece.h"
#include "match/elements/multi_cell_panels.h"
#include "match/elements/penguin.h"
#include "match/engine/game_manager.h"
#include "match/engine/mission_collect_manager.h"
#include "match/pieces/treasure_pieces.h"

std::vector<Board*> CocoaMarshmallowPiece::hideBds;

namespace {

/// The colour in which a caught marshmallow's points are shown.
constexpr int32_t kScoreColour = 6;

bool IsField(const Board& bd) { return bd.ShadedDurability() >= 0; }

bool HoldsMarshmallow(const Board& bd) { return bd.PD() && bd.PD()->Is<CocoaMarshmallowPiece>(); }

/// Coming up wipes the cell's panel and piece, which would break a multi-cell element and lose a
/// sinker, the hero or the boss piece. A cell still waiting for its match check holds a piece the
/// turn has not dealt with: the two cells of a move that has just completed (a swapped piece, or a
/// merge whose power is about to fire with both pieces) come up empty-handed otherwise.
bool MayComeUpOn(const Board& bd) {
  if (!IsField(bd) || HoldsMarshmallow(bd) || bd.IsNeedMatchCheck) return false;
  if (const PanelDefinition* pnd = bd.PND();
      pnd && (pnd->Is<CakePanel>() || pnd->Is<BurstCakePanel>() || pnd->Is<LavaCakePlatePanel>() ||
              pnd->Is<PancakeFountainPlatePanel>() || pnd->Is<BossPanel>()))
    return false;
  if (const PieceDefinition* pd = bd.PD();
      pd && (pd->Is<TreasurePiece>() || pd->Is<PenguinPiece>() || pd->Is<BossPiece>()))
    return false;
  return true;
}

/// A callback that runs at most once, however many paths lead to it.
Callback Once(Callback callback) {
  auto shared = std::make_shared<Callback>(std::move(callback));
  return [shared] {
    if (Callback cb = std::exchange(*shared, nullptr)) cb();
  };
}

Block* BlockOf(const GamePiece& gp) {
  rt::Object* view = gp.GO().Get();
  return view ? view->Get<Block>() : nullptr;
}

}  // namespace

void CocoaMarshmallowPiece::OnEnable() {
  hideBds = {};
  QRVRelay::OnGameReady.Subscribe(this, [this] { OnGameReady(); });
  QRVRelay::OnPlayerMove.Subscribe(this, [this] { OnPlayerMove(); });
}

void CocoaMarshmallowPiece::OnDisable() {
  QRVRelay::OnGameReady.UnsubscribeAll(this);
  QRVRelay::OnPlayerMove.UnsubscribeAll(this);
}

void CocoaMarshmallowPiece::StartOwnTask(rt::Task task) {
  // A view given back while the engine goes away still ends its animation; nothing follows then.
  if (IsActiveAndEnabled()) StartTask(std::move(task));
}

void CocoaMarshmallowPiece::OnGameReady() {
  hideBds.clear();
  StartOwnTask(CoInvalidatePosition());
}

void CocoaMarshmallowPiece::OnPlayerMove() {
  // A move made on the very frame the board settles comes before the idle step has brought the
  // ducked marshmallows up. Forgetting them then would take them off the board for good, and the
  // level's goal with them: they come up now, as the move completes, beside its two cells.
  CheckHideMarshMallow();
}

int32_t CocoaMarshmallowPiece::OnPieceDestroy(GamePiece& gp, bool) {
  int32_t score = destroyScore;
  Board* bd = gp.Owner();
  if (GameManager* gm = GM(); gm && bd && IsField(*bd)) {
    score += gm->backlayersScore;
    bd->SetShadedDurability(bd->ShadedDurability() - 1);
  }
  KXSoundHelper::Play("mysteryjewel_crack");
  return score;
}

float CocoaMarshmallowPiece::ShowDestroyEffect(GamePiece& gp, PieceDefinition*) {
  if (MissionCollectManager* goals = MissionCollectManager::ins())
    goals->CollectMovingMole(gp.Owner() ? gp.Owner()->Position() : gp.Position());
  return 0.0f;
}

void CocoaMarshmallowPiece::Hide(Board& bd, Callback callback) {
  if (std::find(hideBds.begin(), hideBds.end(), &bd) != hideBds.end()) {
    if (callback) callback();
    return;
  }
  hideBds.push_back(&bd);
  GameManager* gm = GM();
  const bool anyField = gm && std::any_of(gm->boards.begin(), gm->boards.end(),
                                          [](const auto& cell) { return IsField(*cell); });
  if (!anyField && bd.Piece()) {
    Destroy(*bd.Piece(), std::move(callback));
    return;
  }
  AnimationHide(bd, std::move(callback));
}

void CocoaMarshmallowPiece::DropCocoaMarshmallow(Board& bd, Callback callback) {
  Hide(bd, std::move(callback));
}

void CocoaMarshmallowPiece::Destroy(GamePiece& gp, Callback callback) {
  std::erase(hideBds, gp.Owner());
  if (Block* view = BlockOf(gp)) {
    view->MovingMoleDestroy(gp, std::move(callback));
    return;
  }
  gp.Destroy(false, false, false, -1, std::move(callback));
}

void CocoaMarshmallowPiece::CheckHideMarshMallow() {
  if (hideBds.empty()) return;
  const std::vector<Board*> ducked = std::exchange(hideBds, {});
  for (Board* bd : ducked) StartOwnTask(CoShow(bd));
}

void CocoaMarshmallowPiece::AnimationHide(Board& bd, Callback callback) {
  std::weak_ptr<GamePiece> ducking = bd.Piece();
  // A special may catch the marshmallow mid-duck and give its view back: the view's task then
  // stops, and the hit's completion must still run, once.
  Callback done = Once([&bd, ducking, callback = std::move(callback)] {
    const std::shared_ptr<GamePiece> gp = ducking.lock();
    if (gp && bd.Piece() == gp && gp->PD() && gp->GO()) bd.RemovePiece(true, 0.0f);
    if (callback) callback();
  });
  Block* view = bd.Piece() ? BlockOf(*bd.Piece()) : nullptr;
  if (!view) {
    done();
    return;
  }
  view->StartTask(view->CoMovingMoleHideAnimation(done));
}

void CocoaMarshmallowPiece::AnimationShow(Board& bd, Callback callback) {
  if (BoardPanel* panel = bd.Panel()) {
    panel->SetDurability(-1);
    panel->Invalidate();
  }
  bd.ResetPiece(this, 0);
  Block* view = bd.Piece() ? BlockOf(*bd.Piece()) : nullptr;
  if (!view) {
    if (callback) callback();
    return;
  }
  view->StartTask(view->CoMovingMoleShowAnimation(Once(std::move(callback))));
}

rt::Task CocoaMarshmallowPiece::CoShow(Board* bd) {
  while (GM() && !GM()->IsStable()) co_await rt::Seconds(0);
  GameManager* gm = GM();
  if (!gm || !bd) co_return;
  std::vector<Board*> candidates;
  for (const auto& cell : gm->boards)
    if (MayComeUpOn(*cell)) candidates.push_back(cell.get());
  if (!candidates.empty()) {
    Board* to = candidates[KXCommon::KXTool::Rand(0, static_cast<int>(candidates.size()))];
    AnimationShow(*to, [this] { StartOwnTask(CoInvalidatePosition()); });
    co_return;
  }
  gm->IncreaseScore(destroyScore, bd->Position(), kScoreColour);
  if (MissionCollectManager* goals = MissionCollectManager::ins()) goals->CollectMovingMole(bd->Position());
  bd->IsNeedDropCheck = true;
  StartOwnTask(CoInvalidatePosition());
}

rt::Task CocoaMarshmallowPiece::CoInvalidatePosition() {
  while (GM() && !GM()->IsStable()) co_await rt::Seconds(0);
  GameManager* gm = GM();
  if (!gm) co_return;
  for (const auto& cell : gm->boards)
    if (HoldsMarshmallow(*cell) && !IsField(*cell)) Hide(*cell, {});
}

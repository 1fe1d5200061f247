// The piece layer's destroy and remove: what the cell turns into once a piece is gone, and how its
// view finds its way back to the pool while the cell already takes a new piece.
#include <algorithm>
#include <vector>

#include "app/debugger.h"
#include "app/pool/kx_pool.h"
#include "match/board/board.h"
#include "match/board/game_piece.h"
#include "match/elements/blocker_pieces.h"
#include "match/elements/element_pieces.h"
#include "match/engine/game_manager.h"
#include "match/engine/mission_collect_manager.h"
#include "match/engine/special_offer_manager.h"
#include "match/pieces/piece_definition.h"
#include "match/pieces/piece_kinds.h"
#include "runtime/tween/tween_engine.h"

using Kestrune::Diagnostics::Debugger;

namespace {

/// The score colour of a piece without one.
constexpr int32_t kNoPieceColor = 6;
/// A destroyed piece's view shrinks to nothing over this time before the pool takes it back.
constexpr float kShrinkSeconds = 0.2f;
constexpr glm::vec3 kShrunk{0.001f, 0.001f, 1.0f};

bool Erase(std::vector<Board*>& list, Board* bd) { return std::erase(list, bd) > 0; }

}  // namespace

int32_t GamePiece::Destroy(bool isByMatch, bool performPower, bool force, int32_t matchColor,
                           Callback onComplete) {
  return Destroy(isByMatch, performPower, force, nullptr, false, matchColor, std::move(onComplete));
}

int32_t GamePiece::Destroy(bool isByMatch, bool performPower, bool /*force*/, PieceDefinition* hitPD,
                           bool /*isShowEffect*/, int32_t matchColor, Callback onComplete) {
  isFixedScele_ = false;
  if (!pd_) {
    // Nothing to destroy, but the hit that came here still waits for its completion.
    if (owner_) owner_->SetState(Board::STATE::STABLE);
    if (onComplete) onComplete();
    return 0;
  }
  if (!Erase(TwotwoPiece::candidateBlocks, owner_)) Erase(TwotwoPiece::candidateNormalBlocks, owner_);
  Debugger::Assert(static_cast<bool>(piece_), "GamePiece.Destroy : GO is null.");

  GameManager* gm = GM();
  if (gm && gm->isSpecaialOfferGame) {
    if (pd_->Is<NormalPiece>() && colorIndex_ == gm->collectedBlockForSpecialOffer) {
      ++gm->currentCollectingBlockNumberForSpecialOffer;
      if (SpecialOfferManager::SO) SpecialOfferManager::SO->ChgAnimation("_02gain", true, true);
    }
    if (SpecialOfferManager::SO) SpecialOfferManager::SO->UpdateProgress();
  }

  PieceDefinition* kind = pd_;
  rt::Ref<rt::Object> view = piece_;
  const int32_t color = colorIndex_;
  const float effectTime = kind->ShowDestroyEffect(*this, hitPD);
  const float startDelay = kind->destroyStartDelay;
  if (performPower) kind->PerformPower(*this);
  const int32_t score = kind->FireOnPieceDestroy(*this, isByMatch, hitPD);
  SetPD(nullptr);
  SetGO(nullptr);

  std::shared_ptr<GamePiece> self = weak_from_this().lock();
  rt::tween::DelayedCall(startDelay, [this, self, view, kind, color, matchColor, isByMatch, score] {
    // After a restart in between, the score and goal are the old attempt's.
    const bool stillHere = owner_ && owner_->Piece().get() == this;
    AfterDestroy(view, kind, matchColor, color);
    if (!stillHere) return;
    GameManager* gm = GM();
    if (!isByMatch && score > 0 && gm && owner_)
      gm->IncreaseScore(score, owner_->PT(), kind->isMatchable ? color : kNoPieceColor);
    if (kind->Is<NormalPiece>() && owner_)
      if (MissionCollectManager* mission = MissionCollectManager::ins())
        mission->CollectBlock(*owner_, *kind, color);
  });
  rt::tween::DelayedCall(startDelay + effectTime, [self, done = std::move(onComplete)] {
    if (done) done();
  });
  return score;
}

void GamePiece::Invalidate(rt::Ref<rt::Object> view, PieceDefinition* kind, int32_t matchColor) {
  AfterDestroy(std::move(view), kind, matchColor, colorIndex_);
}

void GamePiece::AfterDestroy(rt::Ref<rt::Object> view, PieceDefinition* kind, int32_t matchColor,
                             int32_t color) {
  RemovePiece(view, true);
  // A cell emptied by a restart in between belongs to the next attempt: nothing more happens there.
  if (!kind || !owner_ || owner_->Piece().get() != this) return;
  GameManager* gm = GM();
  // The cell turns into the kind's successor only while this piece is still empty.
  const bool holdsMe = pd_ == nullptr;
  auto becomes = [&](int32_t index, int32_t colorIndex) {
    if (!gm || !holdsMe) return;
    if (index < 0 || index >= static_cast<int32_t>(gm->PieceTypes.size()) || !gm->PieceTypes[index]) {
      Debugger::Assert(false, "GamePiece.Invalidate : no piece kind at index " + std::to_string(index));
      return;
    }
    Reset(gm->PieceTypes[index], colorIndex, false);
    owner_->IsNeedMatchCheck = true;
  };
  if (auto* blocker = dynamic_cast<BlockerPiece*>(kind)) {
    if (int32_t index = blocker->AfterPieceIndex(); index != -1) {
      becomes(index, matchColor);
      return;
    }
  } else if (kind->Is<ChameleonPiece>()) {
    if (MissionCollectManager* mission = MissionCollectManager::ins(); mission && owner_)
      mission->CollectChameleon(*owner_);
    return;
  } else if (kind->Is<GlazedPiece>()) {
    becomes(0, color);
    return;
  }
  if (kind->isSplashHitable && owner_)
    if (MissionCollectManager* mission = MissionCollectManager::ins())
      mission->CollectBlocker(view.Get(), *kind, owner_->PT());
}

void GamePiece::Remove(float delay, Callback onComplete) {
  rt::Ref<rt::Object> view = piece_;
  SetPD(nullptr);
  SetGO(nullptr);
  if (delay <= 0.0f) {
    RemovePiece(view, false);
    if (onComplete) onComplete();
    return;
  }
  rt::tween::Sequence().AppendInterval(delay).OnComplete([view, done = std::move(onComplete)] {
    RemovePiece(view, false);
    if (done) done();
  });
}

void GamePiece::RemovePiece(rt::Ref<rt::Object> view, bool isAnimation) {
  if (!view) return;
  if (!isAnimation) {
    Abandon(view);
    return;
  }
  view->ScaleTo(kShrunk, kShrinkSeconds).OnComplete([view] { Abandon(view); });
}

void GamePiece::Abandon(rt::Ref<rt::Object> view) {
  if (!view) return;
  const int64_t id = view->InstanceId();
  rt::TweenEngine::Complete(id);
  rt::TweenEngine::Kill(id + 1);
  KXPool::Abandon(view.Get());
}

// The piece layer's fall: one step per cell passed, speeding up under gravity, and the landing
// bounce at the end of the fall.
#include "app/debugger.h"
#include "match/board/board.h"
#include "match/board/game_piece.h"
#include "match/engine/game_manager.h"
#include "runtime/core/time.h"
#include "runtime/tween/tween_engine.h"

using Kestrune::Diagnostics::Debugger;

namespace {

/// In bonus time every piece falls at this speed.
constexpr float kBonusVelocity = 20.0f;
constexpr glm::vec3 kDown{0.0f, -1.0f, 0.0f};

}  // namespace

void GamePiece::Drop(bool isEndOfDrop, bool isDropFromSide, QRV_DIRECTION dropDirection,
                     Callback onComplete) {
  Debugger::Assert(static_cast<bool>(piece_), "GamePiece.Drop GO is null.");
  GameManager* gm = GM();
  if (!piece_ || !gm || !owner_) {
    if (onComplete) onComplete();
    return;
  }
  if (gm->State() == QRV_GAMESTATE::BONUS)
    velocity = kBonusVelocity;
  else
    velocity += rt::time::Delta() * gm->gravity;
  velocity = std::min(gm->maxVelocity, velocity);
  FallToCell(isEndOfDrop, isDropFromSide, GameManager::GetDropDirection(dropDirection), false,
             std::move(onComplete));
}

void GamePiece::DropReverse(bool isEndOfDrop, bool isDropFromSide, Callback onComplete) {
  Debugger::Assert(static_cast<bool>(piece_), "GamePiece.Drop GO is null.");
  GameManager* gm = GM();
  if (!piece_ || !gm || !owner_) {
    if (onComplete) onComplete();
    return;
  }
  velocity = std::min(gm->maxVelocity, velocity + rt::time::Delta() * gm->gravity);
  FallToCell(isEndOfDrop, isDropFromSide, kDown, true, std::move(onComplete));
}

void GamePiece::FallToCell(bool isEndOfDrop, bool isDropFromSide, glm::vec3 bounceDirection, bool isReverse,
                           Callback onComplete) {
  GameManager* gm = GM();
  glm::vec3 target = owner_->Position();
  target.z = piece_->Position().z;
  state_ = STATE::DROP;
  const int64_t id = piece_->InstanceId();
  rt::TweenEngine::Complete(id + 1);
  rt::TweenEngine::Kill(id + 2);

  if (gm->useJellyBounce && !isDropFromSide) {
    const float span = gm->maxVelocity - gm->startVelocity;
    const float r = std::min(gm->sloshingRatio, span != 0.0f ? (velocity - gm->startVelocity) / span : 0.0f);
    piece_->SetLocalScale({orgScale.x - orgScale.x * r, orgScale.y + orgScale.y * r, orgScale.z});
  }
  ReSizePiece();

  std::shared_ptr<GamePiece> self = weak_from_this().lock();
  rt::Ref<rt::Object> view = piece_;
  piece_->MoveTo(target, velocity)
      .SetSpeedBased()
      .SetEase(rt::Ease::Linear)
      .SetId(id)
      .OnComplete([this, self, view, target, isEndOfDrop, isDropFromSide, bounceDirection, isReverse,
                   done = std::move(onComplete)]() mutable {
        if (!isEndOfDrop || isDropFromSide) {
          state_ = STATE::STABLE;
          if (piece_ && owner_) piece_->SetPosition(owner_->Position());
          if (done) done();
          return;
        }
        Land(view, target, bounceDirection, std::move(done), isReverse);
      });
}

void GamePiece::Land(rt::Ref<rt::Object> view, glm::vec3 target, glm::vec3 bounceDirection,
                     Callback onComplete, bool isReverse) {
  GameManager* gm = GM();
  velocity = gm->startVelocity;
  state_ = STATE::STABLE;
  // Rising pieces report their arrival before the bounce; falling ones after it.
  if (isReverse && onComplete) std::exchange(onComplete, nullptr)();
  if (!view) {
    if (onComplete) onComplete();
    return;
  }
  const glm::vec3 bounce = target + bounceDirection * gm->Size() * gm->bounceRatio;
  const float d = gm->bounceDuration;
  seq = rt::tween::Sequence();
  seq.Append(view->MoveTo(bounce, d).SetEase(rt::Ease::OutQuad).SetLoops(2, rt::LoopType::Yoyo));
  if (gm->useJellyBounce) {
    const float s = gm->sloshingRatio;
    seq.Insert(0.0f, view->ScaleTo({orgScale.x * (1 + s), orgScale.y * (1 - s), orgScale.z}, d)
                         .SetEase(rt::Ease::OutQuad));
    seq.Insert(d, view->ScaleTo(orgScale, d).SetEase(rt::Ease::InQuad));
  }
  if (isReverse) seq.SetId(view->InstanceId() + 2);
  std::shared_ptr<GamePiece> self = weak_from_this().lock();
  seq.OnComplete([this, self, done = std::move(onComplete)] {
    if (done) done();
    if (piece_ && owner_) piece_->SetPosition(owner_->Position());
  });
}

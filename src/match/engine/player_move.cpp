// The player's move: a drag onto a neighbour swaps the two pieces, or merges them when their kinds
// combine. A swap that makes no match slides back and costs no move.
#include "app/sound/kx_sound_helper.h"
#include "economy/game_record.h"
#include "economy/heart_system.h"
#include "match/board/qrv_relay.h"
#include "match/engine/game_manager.h"
#include "match/engine/play_hooks.h"
#include "match/engine/pumps.h"
#include "match/pieces/piece_definition.h"
#include "runtime/tween/tween.h"

namespace {

bool InsideBoard(Point pt) {
  return pt.X >= 0 && pt.Y >= 0 && pt.X < GameManager::WIDTH && pt.Y < GameManager::HEIGHT;
}

/// Moves a piece's view to a world position, or does nothing without a view.
rt::Tween MoveView(const std::shared_ptr<GamePiece>& gp, glm::vec3 to, float seconds) {
  rt::Object* view = gp ? gp->GO().Get() : nullptr;
  // A piece without a view gets a pause of the same length, so the sequence still ends on time and
  // its completion step still runs.
  if (!view) return rt::tween::Sequence().AppendInterval(seconds);
  return view->MoveTo(to, seconds);
}

}  // namespace

// Accepts a drag only while the turn loop idles in play and no cell is moving. Merge and
// SwitchBlocks set both cells to SWAP, so a second drag is refused until the first has landed.
void GameManager::DragFromHere(Point pt1, Point pt2) {
  if (pump_ != idlePump || state_ != QRV_GAMESTATE::PLAY || !IsAllBoardStable() || !canMove_ ||
      endPhasePending)
    return;
  if (moves_ >= AllowedMoves()) return;
  // With no hook plugged in, no booster counts as held and the drag goes on.
  if (const auto& equipment = MatchHooks::Instance().equipment) {
    const GAME_ITEM item = equipment();
    if (item == GAME_ITEM::CHANGE_LOLLIPOP || item == GAME_ITEM::MYSTIC_POWDER) return;
  }
  if (!InsideBoard(pt2) || !InsideBoard(pt1)) return;
  Board* a = Item(pt1);
  Board* b = Item(pt2);
  if (!a || !b || !a->IsFilled() || !b->IsFilled() || !a->IsStable() || !b->IsStable()) return;
  if (!a->Panel() || !b->Panel() || !a->Panel()->IsSwitchable() || !b->Panel()->IsSwitchable()) return;

  StopSuggestPiece();
  std::shared_ptr<GamePiece> pieceA = a->Piece();
  std::shared_ptr<GamePiece> pieceB = b->Piece();
  // The moved piece's kind is asked first, so its combination wins when both would combine.
  if (a->PD()->IsCombinable(*pieceA, *pieceB)) {
    // The lambda keeps both pieces alive by shared pointer until the slide ends. The power's
    // return value becomes the least time the wait step holds the loop.
    Merge(*a, *b, [this, a, b, pieceA, pieceB] {
      waitStablePump->MinWaitTime =
          a->PD() ? pieceA->PD()->PerformCombinationPower(*a, *b, *pieceA, *pieceB) : 0;
      pump_ = waitStablePump;
    });
  } else if (b->PD()->IsCombinable(*pieceB, *pieceA)) {
    // Here the second piece's kind leads, so the pieces are passed in reverse while the cells keep
    // their drag order.
    Merge(*a, *b, [this, a, b, pieceA, pieceB] {
      waitStablePump->MinWaitTime =
          b->PD() ? pieceB->PD()->PerformCombinationPower(*a, *b, *pieceB, *pieceA) : 0;
      pump_ = waitStablePump;
    });
  } else {
    SwitchBlocks(*a, *b);
  }

  if (!OnSwipeEffect) return;
  if (pt1.X == pt2.X) {
    // Y grows upwards: a drag from (3, 4) to (3, 3) sends the first piece DOWN and the second UP.
    // The effect also plays for a swap that slides back.
    const bool below = pt2.Y < pt1.Y;
    OnSwipeEffect(a->Position(), below ? QRV_DIRECTION::DOWN : QRV_DIRECTION::UP);
    OnSwipeEffect(b->Position(), below ? QRV_DIRECTION::UP : QRV_DIRECTION::DOWN);
  } else if (pt1.Y == pt2.Y) {
    const bool left = pt2.X < pt1.X;
    OnSwipeEffect(a->Position(), left ? QRV_DIRECTION::LEFT : QRV_DIRECTION::RIGHT);
    OnSwipeEffect(b->Position(), left ? QRV_DIRECTION::RIGHT : QRV_DIRECTION::LEFT);
  }
}

// Only the piece of `from` slides; neither cell's piece is replaced here, which is left to the
// power in `onComplete`. The move is counted before that power runs. Both cells are captured by
// reference, so they must outlive the tween.
void GameManager::Merge(Board& from, Board& to, Callback onComplete) {
  from.SetState(Board::STATE::SWAP);
  to.SetState(Board::STATE::SWAP);
  rt::Tween seq = rt::tween::Sequence();
  seq.Append(MoveView(from.Piece(), to.Position(), switchSpeed));
  seq.OnComplete([this, &from, &to, onComplete = std::move(onComplete)] {
    from.SetState(Board::STATE::STABLE);
    to.SetState(Board::STATE::STABLE);
    from.IsNeedMatchCheck = true;
    to.IsNeedMatchCheck = true;
    OnPlayerMove();
    if (onComplete) onComplete();
  });
  moveTween_ = seq;
}

void GameManager::SwitchBlocks(Board& bdA, Board& bdB) {
  KXSoundHelper::Play("blockchange");
  const std::shared_ptr<GamePiece>& pa = bdA.Piece();
  const std::shared_ptr<GamePiece>& pb = bdB.Piece();
  // Decided before the slide, while both pieces still sit in their own cells. One of the two
  // finding a match is enough.
  const bool accepted =
      (pb && pb->PD() && pb->IsMatchable() && CanBeMatched(bdA, bdB, bdA.GetNeighborDirection(&bdB))) ||
      (pa && pa->PD() && pa->IsMatchable() && CanBeMatched(bdB, bdA, bdB.GetNeighborDirection(&bdA)));
  bdA.SetState(Board::STATE::SWAP);
  bdB.SetState(Board::STATE::SWAP);

  rt::Tween seq = rt::tween::Sequence();
  seq.Insert(0.0f, MoveView(pa, bdB.Position(), switchSpeed).SetEase(rt::Ease::Linear));
  seq.Insert(0.0f, MoveView(pb, bdA.Position(), switchSpeed).SetEase(rt::Ease::Linear));
  if (!accepted) {
    // The way back starts when the way out ends, so a refused swap takes twice `switchSpeed`.
    seq.Insert(switchSpeed, MoveView(pa, bdA.Position(), switchSpeed).SetEase(rt::Ease::Linear));
    seq.Insert(switchSpeed, MoveView(pb, bdB.Position(), switchSpeed).SetEase(rt::Ease::Linear));
  }
  seq.OnComplete([this, &bdA, &bdB, accepted] {
    bdA.SetState(Board::STATE::STABLE);
    bdB.SetState(Board::STATE::STABLE);
    // A refused swap ends here: only the views moved, the cells kept their pieces, and no move is
    // counted.
    if (!accepted) return;
    // Local copies hold both pieces, since the first SetPiece replaces what `bdA` held.
    std::shared_ptr<GamePiece> a = bdA.Piece();
    std::shared_ptr<GamePiece> b = bdB.Piece();
    bdA.SetPiece(std::move(b));
    bdB.SetPiece(std::move(a));
    bdA.IsNeedMatchCheck = true;
    bdB.IsNeedMatchCheck = true;
    OnPlayerMove();
  });
  moveTween_ = seq;
}

// Reached once per completed merge or accepted swap, after the cells are stable again.
void GameManager::OnPlayerMove() {
  // With unlimited lives an abandoned level costs nothing, so it is not marked in progress.
  if (!HeartSystem::IsInfinityHeart() && !Economy::IsPlaying()) Economy::SetPlaying(true);
  StopSuggestPiece();
  SetMoves(moves_ + 1);
  PlayMoved = true;
  QRVRelay::FireOnPlayerMove();
}

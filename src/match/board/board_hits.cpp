// Hits: the one entry for everything that damages a cell, the dispatch to the layer that takes it,
// and the removal of a piece without a hit.
#include "app/debugger.h"
#include "match/board/board.h"
#include "match/elements/blocker_pieces.h"
#include "match/elements/boss/boss_panels.h"
#include "match/elements/boss/boss_piece.h"
#include "match/elements/element_pieces.h"
#include "match/elements/multi_cell_panels.h"
#include "match/elements/panel_kinds.h"
#include "match/engine/game_manager.h"
#include "match/pieces/piece_kinds.h"
#include "runtime/tween/tween.h"

using Kestrune::Diagnostics::Debugger;

namespace {

// The colour code of points made without a colour.
constexpr int32_t kNoColour = 6;

}  // namespace

int32_t Board::Hit() { return Hit(HitParams{}); }

int32_t Board::Hit(bool isByMatch, bool isShowEffect) {
  return Hit({.isByMatch = isByMatch, .isShowEffect = isShowEffect});
}

int32_t Board::SplashHit(int32_t matchColor) { return Hit({.isSplashHit = true, .matchColor = matchColor}); }

int32_t Board::Hit(HitParams params) {
  BeginWork();
  Callback caller = std::move(params.onComplete);
  params.onComplete = EndWork(std::move(caller));
  if (params.delay > 0.0f) {
    rt::Tween seq = rt::tween::Sequence();
    seq.SetId(WorkTweenId());
    seq.AppendInterval(params.delay);
    seq.OnComplete([this, ticket = TakeTicket(), params = std::move(params)] {
      // A hit deferred from the last level never reaches the new board.
      if (ticket.Valid()) Destroy(params);
    });
    seq.Play();
    return 0;
  }
  return Destroy(params);
}

bool Board::IsSpecialHitPD(const PieceDefinition* hitPD) {
  if (hitPD == nullptr) return false;
  return hitPD->Is<VerticalPiece>() || hitPD->Is<HorizontalPiece>() || hitPD->Is<XPiece>() ||
         hitPD->Is<BombPiece>() || hitPD->Is<RainbowXPiece>() || hitPD->Is<RainbowBombPiece>() ||
         hitPD->Is<SpecialFive>() || hitPD->Is<TwotwoPiece>();
}

int32_t Board::Destroy(const HitParams& params) {
  const Callback& done = params.onComplete;
  auto complete = [&done] {
    if (done) done();
  };
  const bool special = IsSpecialHitPD(params.hitPD);
  const bool item = IsHittingItem(params.item);

  // The piece.
  if (IsFilled() && panel_ && panel_->IsDestroyablePiece() && piece_->IsDestroyable() && piece_->IsStable()) {
    PieceDefinition* pd = piece_->PD();
    if (auto* marshmallow = dynamic_cast<CocoaMarshmallowPiece*>(pd)) {
      if (params.isSplashHit) {
        marshmallow->Hide(*this, done);
      } else if (special || item) {
        marshmallow->Destroy(*piece_, done);
      } else {
        complete();
      }
      return 0;
    }
    if (params.isSplashHit && !piece_->IsSplashHitable()) {
      complete();
      return 0;
    }
    if (auto* blocker = dynamic_cast<BlockerPiece*>(pd);
        blocker != nullptr && blocker->BlockerType() == BLOCKER_TYPE::CHANGER_TO_NORMALBLOCK &&
        !params.isSplashHit) {
      complete();
      return 0;
    }
    const int32_t color = piece_->ColorIndex();
    return piece_->Destroy(params.isByMatch, params.performPower, false, params.hitPD, params.isShowEffect,
                           params.matchColor, [this, ticket = TakeTicket(), pd, color, done] {
                             // A destroy that outlives its level (or the cells) completes nothing.
                             if (!ticket.Valid()) return;
                             IsNeedDropCheck = true;
                             pd->FireOnPieceDestroyed(*this, color);
                             if (done) done();
                           });
  }

  // A boss standing on the cell.
  if (IsFilled() && piece_->PD()->Is<BossPiece>()) {
    auto* boss = dynamic_cast<BossPiece*>(piece_->PD());
    if (params.isSplashHit && boss->CanDemageBySplashHit()) {
      boss->DestroyPiece(true, boss->GetContinousHitCountForDemage(), params.matchColor, done);
    } else if ((special && boss->CanDemageBySpecialPiece()) || item) {
      boss->DestroyPiece(false, -1, params.matchColor, done);
    } else {
      complete();
    }
    return 0;
  }

  auto panelDone = [this, done](bool success) {
    if (success) {
      IsNeedMatchCheck = true;
      IsNeedDropCheck = true;
    }
    if (done) done();
  };
  PanelDefinition* pnd = PND();

  // The panel layer.
  if (panel_ && pnd != nullptr && panel_->IsDestroyable()) {
    if (pnd->Is<CagePanel>() && IsFilled() && piece_->IsSplashHitable()) {
      return panel_->Destroy(false, false, params.matchColor, panelDone);
    }
    if (params.isSplashHit && !panel_->IsSplashHitable()) {
      complete();
      return 0;
    }
    BoardPanel* layer = panel_.get();
    if (auto* cake = dynamic_cast<CakePanel*>(pnd)) {
      layer = cake->DestroyPanel(*panel_);
    } else if (auto* burst = dynamic_cast<BurstCakePanel*>(pnd)) {
      layer = burst->DestroyPanel(*panel_);
    }
    if (layer == nullptr) {
      complete();
      return 0;
    }
    return layer->Destroy(false, false, params.matchColor, panelDone);
  }

  // Kinds that take their own damage.
  if (panel_ && pnd != nullptr) {
    if (auto* lava = dynamic_cast<LavaCakePlatePanel*>(pnd)) {
      lava->DestroyPanel(*panel_, done);
      return 0;
    }
    if (auto* fountain = dynamic_cast<PancakeFountainPlatePanel*>(pnd)) {
      fountain->DestroyPanel(*panel_, done);
      return 0;
    }
    if (auto* boss = dynamic_cast<BossPanel*>(pnd)) {
      if (params.isSplashHit && boss->CanDemageBySplashHit()) {
        boss->DestroyPanel(*panel_, params.hitPoint, params.matchColor, false, done);
      } else if ((special && boss->CanDemageBySpecialPiece()) || item || params.performPower) {
        boss->DestroyPanel(*panel_, params.hitPoint, params.matchColor, true, done);
      } else {
        complete();
      }
      return 0;
    }
  }

  // The under layer.
  complete();
  if (params.isSplashHit) return 0;
  if (backlayersDurability_ >= 0) {
    SetShadedDurability(backlayersDurability_ - 1);
    if (gm_ != nullptr) gm_->IncreaseScore(gm_->backlayersScore, pt_, kNoColour);
    IsNeedDropCheck = true;
  }
  return 0;
}

void Board::RemovePiece(bool force, float delay, Callback onComplete) {
  Debugger::Assert(IsFilled(), "Board.RemovePiece : Board is not filled.");
  if (!piece_) return;
  if (!force && piece_->PD() != nullptr) piece_->PD()->FireOnPieceDestroy(*piece_, false, nullptr);
  BeginWork();
  std::shared_ptr<GamePiece> piece = piece_;
  piece->Remove(delay, [this, ticket = TakeTicket(), piece, onComplete = std::move(onComplete)] {
    if (!ticket.Valid()) return;
    // The cell may hold another piece by now; only its own piece leaves it.
    if (piece_ == piece) piece_.reset();
    SetUnstableCount(destroyCount_ - 1);
    IsNeedDropCheck = true;
    if (onComplete) onComplete();
  });
}

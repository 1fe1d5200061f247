// The cell's state, its layers and their resets, and the changes element kinds make during play.
#include <string>

#include "app/debugger.h"
#include "app/pool/kx_pool.h"
#include "match/board/block.h"
#include "match/board/board.h"
#include "match/board/board_internal.h"
#include "match/board/panel.h"
#include "match/board/qrv_relay.h"
#include "match/board/qrv_utils.h"
#include "match/board/touch_trackers.h"
#include "match/effects/effect_manager.h"
#include "match/elements/creator_panels.h"
#include "match/elements/element_pieces.h"
#include "match/elements/element_records.h"
#include "match/elements/element_views.h"
#include "match/elements/panel_kinds.h"
#include "match/engine/game_manager.h"
#include "match/engine/mission_collect_manager.h"
#include "match/engine/pumps.h"
#include "runtime/input/collider.h"
#include "runtime/tween/tween_engine.h"

using Kestrune::Diagnostics::Debugger;

namespace {

// Local depths of the cell's layer views, relative to the cell's own: behind the piece is positive.
constexpr float kShadedZ = 7.0f;
// Belts and paws paths share depth 6, just in front of the under layer at 7; the puzzle picture at
// 8 lies behind both, and gold at -3 sits in front of the piece.
constexpr float kBeltZ = 6.0f;
constexpr float kPuzzleZ = 8.0f;
constexpr float kGoldZ = -3.0f;
constexpr float kGoldScale = 0.7f;
constexpr float kRecolourSeconds = 0.3f;
constexpr float kRecolourShrink = 0.01f;
constexpr float kGlazeDelay = 0.2f;
constexpr float kCaramelGrowFrom = 0.25f;
constexpr float kCaramelGrowSeconds = 0.5f;

glm::vec3 Shifted(glm::vec3 p, float dz) { return {p.x, p.y, p.z + dz}; }

}  // namespace

// State and pending work ---------------------------------------------------------------------------

void Board::SetState(STATE state) {
  // Repeating the current state neither asserts nor notifies the engine, so a second overlapping
  // hit causes no extra state change.
  if (state == state_) return;
  if (state == STATE::SWAP || state == STATE::DROP || state == STATE::WAIT_DESTROY) {
    // STABLE is not checked because it may be entered from any state, which lets a reset end
    // whatever was going on.
    const bool ok = state == STATE::WAIT_DESTROY ? state_ != STATE::SWAP : state_ == STATE::STABLE;
    Debugger::Assert(ok, "Board.State : " + pt_.ToString() + " " + std::string(Name(state_)) + "->" +
                             std::string(Name(state)) + " ]");
  }
  state_ = state;
  if (gm_ != nullptr) gm_->OnChangeBoardState(*this, state_);
}

void Board::SetUnstableCount(int32_t count) {
  destroyCount_ = count;
  // Only crossing between 0 and 1 changes the state: counts 1, 2, 1 stay WAIT_DESTROY throughout,
  // and the step from 1 to 0 gives STABLE.
  SetState(count >= 1 ? STATE::WAIT_DESTROY : STATE::STABLE);
}

void Board::BeginWork() { SetUnstableCount(destroyCount_ + 1); }

Callback Board::EndWork(Callback then) {
  // The ticket is taken when the callback is made, not when it runs, so a set-up in between makes
  // it stale. The weak ticket is tested before any member is touched, because the cell itself may
  // be gone by then.
  return [this, ticket = TakeTicket(), then = std::move(then)] {
    // Work the last level left pending ends quietly: the cell has been set up afresh since.
    if (!ticket.Valid()) return;
    if (then) then();
    // Counting down after `then` keeps the cell WAIT_DESTROY while it runs. If `then` begins more
    // work, the count goes 1, 2, 1 and the cell never looks STABLE in between.
    SetUnstableCount(destroyCount_ - 1);
  };
}

// The id is built from the coordinates, so killing it stops this cell's timed steps and leaves
// those of its neighbours running.
std::string Board::WorkTweenId() const { return "Board.work:" + pt_.ToString(); }

void Board::CancelPendingWork() {
  // Raising the epoch makes every outstanding ticket stale, including those in callbacks that do
  // not run under the cell's tween id and so are not stopped by the kill below.
  ++*epoch_;
  rt::TweenEngine::Kill(WorkTweenId());
  // Written directly rather than counted down: the stale callbacks will no longer subtract their
  // units.
  destroyCount_ = 0;
  SetState(STATE::STABLE);
  IsNeedDropCheck = false;
  IsStealed = false;
}

// Layers -------------------------------------------------------------------------------------------

void Board::SetPanel(std::unique_ptr<BoardPanel> panel) {
  if (panel.get() == panel_.get()) return;
  panel_ = std::move(panel);
  // A layer that already names this cell as its owner needs no tracker refresh.
  if (panel_ && panel_->Owner() != this) {
    panel_->SetOwner(this);
    panel_->UpdateTracker();
  }
}

void Board::SetPiece(std::shared_ptr<GamePiece> piece) {
  if (piece == piece_) return;
  // Only this cell's hold changes. The cell that held the piece before keeps its pointer until it
  // is given another, and storing null leaves the piece alive for as long as someone else shares
  // it.
  piece_ = std::move(piece);
  if (!piece_) return;
  piece_->SetOwner(this);
  if (piece_->GO()) {
    // The tracker carries the coordinates of the cell the view belongs to, so it must follow the
    // piece on each handover.
    if (auto* tracker = piece_->GO()->Get<PieceTracker>()) tracker->PT = pt_;
  }
}

void Board::SetShadedDurability(int32_t durability) {
  // Everything below -1 counts as no layer, so -5 is stored as -1 and an already bare cell returns
  // on the next line.
  const int32_t value = std::max(-1, durability);
  if (value == backlayersDurability_) return;
  const bool playing = gm_ != nullptr && gm_->State() == QRV_GAMESTATE::PLAY;
  const int32_t old = backlayersDurability_;
  // Stored before the view is refreshed, because `UpdateShaded` reads this field.
  backlayersDurability_ = value;
  UpdateShaded();
  QRVRelay::FireOnChangeRemainShade();
  // Only a loss during play counts as a crush. Going from 1 to 0 while playing fires the effect
  // with 0 and counts toward the goal; set-up, resets and increases just raise the display event
  // at the end.
  if (playing && value < old) {
    const Data::Level* level = gm_->CurrentLevel();
    // The level decides which effect plays, not the cell: one puzzle record anywhere makes every
    // under layer crush as ice or glass.
    const bool puzzle = level != nullptr && level->puzzleInfos && !level->puzzleInfos->empty();
    if (puzzle) {
      if (OnCrushGlassOrIce) OnCrushGlassOrIce(position_);
    } else if (OnCrushChocoShade) {
      OnCrushChocoShade(position_, value);
    }
    // The goal counter raises the display event when its icon lands.
    if (MissionCollectManager* mcm = MissionCollectManager::ins()) mcm->CollectUnderLayer(*this);
    return;
  }
  QRVRelay::FireOnChangeRemainShadeForDisplay();
}

void Board::UpdateShaded() {
  // The old view goes back to the pool first, so the cell holds at most one, and none when the new
  // value is not shown.
  if (backlayers_) {
    KXPool::Abandon(backlayers_.Get());
    backlayers_ = {};
  }
  if (backlayersDurability_ < 0 || backlayersDurability_ > 2) return;
  rt::Object* view = KXPool::GetItem("Shaded", EngineObject());
  if (view == nullptr) return;
  backlayers_ = view;
  if (auto* shaded = view->Get<Shaded>()) shaded->SetSprite(backlayersDurability_);
  view->SetLocalPosition(Shifted(localPosition_, kShadedZ));
  QRVUtils::autoScale(*view);
}

// These four answer from the views, not from the stored records or lives: an under layer of 3
// lives has no view, so `IsShaded` is false.
bool Board::IsShaded() const { return static_cast<bool>(backlayers_); }
bool Board::IsConveyor() const { return static_cast<bool>(conveyor_); }
bool Board::IsPaws() const { return static_cast<bool>(paws_); }
bool Board::IsGold() const { return static_cast<bool>(gold_); }

rt::Object* Board::EngineObject() const { return gm_ != nullptr ? &gm_->Obj() : nullptr; }

// Piece and panel questions ------------------------------------------------------------------------

bool Board::IsFillable() const {
  // Being empty is not enough: a cell with pending work is WAIT_DESTROY and takes no piece until
  // its count is back to 0.
  return !IsFilled() && state_ == STATE::STABLE && panel_ && panel_->PND() != nullptr && panel_->IsFillable();
}

bool Board::IsStealable() const {
  // Tested first, because a creator cell can supply a piece even while it is empty.
  if (PND() != nullptr && PND()->Is<CreatorPanel>()) return true;
  // An empty cell in WAIT_DESTROY passes this test and is left to the panel kind to decide.
  if (!IsFilled() && state_ != STATE::WAIT_DESTROY) return false;
  if (IsFilled() && !piece_->IsFallable()) return false;
  return panel_ && PND() != nullptr && panel_->IsStealable();
}

bool Board::IsDropable() const {
  if (PortalType == PORTAL_TYPE::IN) return false;
  if (!panel_ || PND() == nullptr || !panel_->IsStealable()) return false;
  // Unlike `IsStealable`, an empty cell passes here whatever its state, as long as its panel lets
  // pieces through.
  return !IsFilled() || piece_->IsFallable();
}

bool Board::IsMatchable() const {
  return IsFilled() && state_ == STATE::STABLE && panel_ && PND() != nullptr && panel_->IsMatchable() &&
         piece_->IsMatchable();
}

// Set-up and resets --------------------------------------------------------------------------------

void Board::ResetBoard() {
  // Done before the layers are taken down, so no step from the last level can act on the emptied
  // cell.
  CancelPendingWork();
  if (panel_) {
    panel_->Remove();
    panel_.reset();
  }
  if (piece_) {
    piece_->Remove();
    piece_.reset();
  }
  if (portal_) {
    KXPool::Abandon(portal_.Get());
    portal_ = {};
  }
  // The list holds plain cell pointers, so the cell has to take itself out or it would be carried
  // into the next level.
  if (gm_ != nullptr && gm_->penguinJumpPump != nullptr) std::erase(gm_->penguinJumpPump->penguinList, this);
  PortalIndex = -1;
  // Going through the setter also gives the view back and tells listeners that the remaining shade
  // changed.
  SetShadedDurability(-1);
  IsNeedMatchCheck = false;
  PortalType = PORTAL_TYPE::NONE;
}

void Board::ResetPanel(PanelDefinition* pnd, int32_t durability, CellInfoPtr info, int32_t colorIndex) {
  // An existing layer is re-used in place, so pointers obtained from `Panel()` stay valid across a
  // change of kind.
  if (panel_) {
    panel_->Reset(pnd, durability, std::move(info), colorIndex);
    return;
  }
  SetPanel(std::make_unique<BoardPanel>(this, pnd, durability, std::move(info), colorIndex));
}

void Board::PutPiece(PieceDefinition* pd, int32_t colorIndex, bool isColorChanger) {
  if (piece_) {
    // The piece object is re-used, so everyone sharing it sees the new kind. After either branch
    // `piece_` is not null, which the callers rely on.
    piece_->Reset(pd, colorIndex, isColorChanger);
  } else {
    SetPiece(std::make_shared<GamePiece>(this, pd, colorIndex));
  }
}

void Board::ResetPiece(PieceDefinition* pd, int32_t colorIndex) {
  PutPiece(pd, colorIndex, false);
  // While `bSpecialTutorial_Stage` is set, this step leaves the piece's position alone.
  if (gm_ == nullptr || !gm_->bSpecialTutorial_Stage) piece_->SetPosition(position_);
  IsNeedMatchCheck = true;
  SetState(STATE::STABLE);
}

void Board::ResetPawsPiece(PieceDefinition* pd, int32_t colorIndex) {
  PutPiece(pd, colorIndex, false);
  piece_->SetPosition(position_);
  // Differs from `ResetPiece` in two ways: the piece is always moved to the cell, and the match
  // step is not asked to examine it.
  IsNeedMatchCheck = false;
  SetState(STATE::STABLE);
}

void Board::ResetConveyor(const std::string& conveyorInfo) {
  // Empty and malformed texts both end as a null record, so one branch removes the belt for
  // either.
  CellInfoPtr record = conveyorInfo.empty() ? nullptr : ConveyorControl::ConvertToPanelInfo(conveyorInfo);
  if (!record) {
    // An empty text leaves the cell without a belt; a malformed one was logged by the parser.
    conveyorInfo_.reset();
    if (conveyor_) KXPool::Abandon(conveyor_.Get());
    conveyor_ = {};
    return;
  }
  // A cell that already has a belt keeps its view and only has it updated.
  if (!conveyor_) conveyor_ = KXPool::GetItem("Conveyor", EngineObject());
  conveyorInfo_ = record;
  if (!conveyor_) return;
  if (auto* view = conveyor_->Get<Conveyor>()) view->UpdatePanel(record);
  conveyor_->SetLocalPosition(Shifted(localPosition_, kBeltZ));
  QRVUtils::autoScale(*conveyor_);
}

void Board::ResetPaws(const std::string& pawsInfo) {
  CellInfoPtr record = pawsInfo.empty() ? nullptr : PawsControl::ConvertToPanelInfo(pawsInfo);
  if (!record) {
    pawsInfo_.reset();
    if (paws_) KXPool::Abandon(paws_.Get());
    paws_ = {};
    return;
  }
  if (!paws_) paws_ = KXPool::GetItem("Paws", EngineObject());
  pawsInfo_ = record;
  // Runs before the view is checked, so the engine learns the path's ends even when the pool lends
  // no view.
  FindPawsPath(record);
  if (!paws_) return;
  if (auto* view = paws_->Get<Paws>()) view->UpdatePanel(record);
  paws_->SetLocalPosition(Shifted(localPosition_, kBeltZ));
  QRVUtils::autoScale(*paws_);
}

void Board::FindPawsPath(const CellInfoPtr& info) {
  auto record = std::dynamic_pointer_cast<PawsControl::Info>(info);
  if (!record || gm_ == nullptr) return;
  // Only the two ends are recorded; cells between them change nothing. If several cells claim the
  // same end, the last one set up wins.
  if (record->Type == ConveyorControl::TYPE::BEGIN) gm_->PawsStartbd = this;
  if (record->Type == ConveyorControl::TYPE::END) gm_->PawsEndbd = this;
}

void Board::ResetPuzzle() {
  puzzleInfo_.reset();
  if (puzzle_) KXPool::Abandon(puzzle_.Get());
  puzzle_ = {};
}

void Board::SetupPuzzle(CellInfoPtr puzzleInfo) {
  // A picture whose record failed to parse is left out; the reader has logged it.
  if (!puzzleInfo) return;
  puzzleInfo_ = std::move(puzzleInfo);
  // This only takes a new view; giving back an earlier one is the job of `ResetPuzzle`.
  puzzle_ = KXPool::GetItem("Puzzle", EngineObject());
  if (!puzzle_) return;
  if (auto* view = puzzle_->Get<Puzzle>()) {
    view->SetSpriteRenderer(puzzleInfo_);
    QRVUtils::autoScale(*puzzle_);
    // Applied after the cell scaling, so what it sets from the record is not overwritten by it.
    // The position set last is the cell's own in any case.
    view->SetTransform(puzzleInfo_);
  }
  puzzle_->SetLocalPosition(Shifted(localPosition_, kPuzzleZ));
}

void Board::ResetGold(bool isActive, Point pt) {
  if (!isActive) {
    if (gold_) KXPool::Abandon(gold_.Get());
    gold_ = {};
    return;
  }
  if (!gold_) {
    // The marker is an ordinary piece view dressed as a hidden block. It is never stored in
    // `piece_`, so matching and gravity questions about the cell do not see it.
    gold_ = KXPool::GetItem("Piece", EngineObject());
    if (!gold_) return;
    if (auto* tracker = gold_->Get<PieceTracker>()) tracker->PT = pt;
    if (auto* block = gold_->Get<Block>()) block->Init(PIECETYPE::HIDDEN_BLOCK, 0);
  } else {
    gold_->SetActive(true);
  }
  QRVUtils::autoScale(*gold_);
  const glm::vec3 s = gold_->LocalScale();
  // The factor multiplies whatever scale `autoScale` leaves, so it has to come after it: 1.0
  // becomes 0.7 in x and y, while z is fixed at 1.
  gold_->SetLocalScale({s.x * kGoldScale, s.y * kGoldScale, 1.0f});
  gold_->SetLocalPosition(Shifted(localPosition_, kGoldZ));
}

void Board::SetupPortal(PORTAL_TYPE portalType, int32_t index) {
  Debugger::Assert(portalType != PORTAL_TYPE::NONE, "Board.SetupPortal : Type is none.");
  // Type and index are stored before a view is requested, so `IsPortal` holds even if none is
  // lent.
  PortalIndex = index;
  PortalType = portalType;
  portal_ = KXPool::GetItem("Panel", EngineObject());
  if (!portal_) return;
  if (auto* view = portal_->Get<::Panel>()) {
    view->Init(portalType == PORTAL_TYPE::IN ? PANELTYPE::PORTAL_UP : PANELTYPE::PORTAL_DOWN, 0, -1, nullptr);
    // The view gets a zero-based index, so pair 1 is passed as 0. The drop direction is read now,
    // so it must be set before the portal is.
    view->SetPortalRotation(index - 1, dropDirection);
  }
  if (auto* tracker = portal_->Get<PanelTracker>()) tracker->PT = pt_;
  portal_->SetLocalPosition(localPosition_);
  QRVUtils::autoScale(*portal_);
  // A portal's view takes no touches.
  if (auto* collider = portal_->Get<rt::BoxCollider>()) collider->SetEnabled(false);
}

// Changes during play ------------------------------------------------------------------------------

void Board::ChangeColorPiece(PieceDefinition* pd, int32_t colorIndex) {
  // The effect plays even when the cell turns out to have no piece.
  if (EffectManager::ins != nullptr) EffectManager::ins->ShowSpinstar(position_);
  if (!piece_) return;
  rt::Object* view = piece_->GO().Get();
  if (view == nullptr) {
    // Nothing to shrink: re-made at once, or the cell would wait in SWAP for ever.
    piece_->Reset(pd, colorIndex, true);
    IsNeedMatchCheck = true;
    SetState(STATE::STABLE);
    return;
  }
  // One ticket serves both steps below, so a set-up during the 0.3 s disables the re-colouring and
  // the state change together.
  const Ticket ticket = TakeTicket();
  rt::Tween seq = rt::tween::Sequence();
  seq.SetId(WorkTweenId());
  // The shrink alone drives the scale; the re-made piece comes from the pool at its cell size.
  seq.Insert(0.0f, view->ScaleTo(glm::vec3(kRecolourShrink), kRecolourSeconds)
                       .SetEase(rt::Ease::Linear)
                       .OnComplete([this, ticket, pd, colorIndex] {
                         // The piece is looked up again when the shrink ends, as it may have left
                         // the cell meanwhile.
                         if (ticket.Valid() && piece_) piece_->Reset(pd, colorIndex, true);
                       }));
  // Set at 0.3 s, the end of the shrink. The method never enters SWAP itself, but this step always
  // releases the cell to STABLE, with or without a piece.
  seq.InsertCallback(kRecolourSeconds, [this, ticket] {
    if (!ticket.Valid()) return;
    IsNeedMatchCheck = true;
    SetState(STATE::STABLE);
  });
  seq.Play();
}

void Board::ChangeDoubleLifePiece(std::function<void(Board&)> onComplete) {
  if (panel_) {
    if (rt::Ref<rt::Object> go = panel_->GO()) {
      if (auto* view = go->Get<::Panel>()) view->PlayDoubleLifeDropAnimation();
    }
  }
  rt::Tween seq = rt::tween::Sequence();
  seq.SetId(WorkTweenId());
  seq.AppendInterval(kGlazeDelay);
  // If the cell is set up afresh within the 0.2 s, `onComplete` is not called; if only the piece
  // is missing, it still is.
  seq.OnComplete([this, ticket = TakeTicket(), onComplete = std::move(onComplete)] {
    if (!ticket.Valid()) return;
    auto* glazed = board_internal::PieceKind<GlazedPiece>(gm_);
    if (piece_) {
      // The colour is read at this moment, so the glazed piece keeps whatever colour the cell has
      // after the delay.
      piece_->Reset(glazed, ColorIndex(), true);
      if (piece_->GO()) {
        if (auto* block = piece_->GO()->Get<Block>()) block->ShowSugar();
      }
    }
    if (onComplete) onComplete(*this);
  });
  seq.Play();
}

void Board::CreateCaramel(int32_t durability) {
  auto* caramel = board_internal::PanelKind<CaramelPanel>(gm_);
  ResetPanel(caramel, durability, nullptr, -1);
  // `ResetPanel` guarantees a panel layer, so only its view can be missing.
  rt::Ref<rt::Object> go = panel_->GO();
  // SWAP keeps the cell from counting as STABLE while the caramel grows, so it can be neither
  // filled nor matched. `SetState` expects the cell to be STABLE beforehand.
  SetState(STATE::SWAP);
  if (!go) {
    SetState(STATE::STABLE);
    return;
  }
  // The full scale is read before shrinking because it is the tween's target: a view at 0.8 starts
  // at 0.2 and grows back to 0.8 in 0.5 s.
  const glm::vec3 scale = go->LocalScale();
  go->SetLocalScale(scale * kCaramelGrowFrom);
  // Running under the cell's work id lets a set-up stop the growth; `CancelPendingWork` then sets
  // STABLE in place of this completion.
  go->ScaleTo(scale, kCaramelGrowSeconds)
      .SetEase(rt::Ease::OutBack)
      .SetId(WorkTweenId())
      .OnComplete([this, ticket = TakeTicket()] {
        if (ticket.Valid()) SetState(STATE::STABLE);
      });
}

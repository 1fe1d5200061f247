/*
 * Keeps a piece's pooled view in step with its kind, colour and cell. `Reset` is the main path: it
 * gives the old view back, sets the kind code and colour, then has `ChangePiece` borrow a new
 * view, which `SetGO` ties to the piece and `ReSizePiece` sizes. `ChangePiece` works from
 * `_myType`, so the code has to be set before it runs. A time bomb's visible counter lives in the
 * view's `Block`, so swapping views loses it unless it is carried across.
 */
#include "match/board/game_piece.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "app/debugger.h"
#include "app/director_statics.h"
#include "app/pool/kx_pool.h"
#include "data/data_container.h"
#include "match/board/block.h"
#include "match/board/board.h"
#include "match/board/piece_images.h"
#include "match/board/qrv_utils.h"
#include "match/board/touch_trackers.h"
#include "match/elements/blocker_pieces.h"
#include "match/elements/boss/boss.h"
#include "match/elements/element_pieces.h"
#include "match/engine/game_manager.h"
#include "match/engine/kind_tables.h"
#include "match/pieces/piece_definition.h"
#include "match/pieces/piece_kinds.h"

using Kestrune::Diagnostics::Debugger;

namespace {

/// Views are drawn this far in front of the board's cells.
constexpr float kPieceZ = -23.0f;
/// The boss piece's view is twice as big as a cell and mirrored in depth.
constexpr glm::vec3 kBossScale{1.1f, 1.1f, -1.0f};
/// The mole sits lower in its hole than a full piece would.
constexpr float kMoleScale = 0.8f;

/// Kinds whose view name carries the colour ("NORMAL_RED").
bool NamedWithColor(PIECETYPE type) {
  switch (type) {
    case PIECETYPE::NORMAL:
    case PIECETYPE::CHAMELEON:
    case PIECETYPE::HORIZONTAL:
    case PIECETYPE::VERTICAL:
    case piece_images::kXPiece:
    case PIECETYPE::BOMB:
    case PIECETYPE::CLIMBER:
    case PIECETYPE::DOUBLE_LIFE:
    case PIECETYPE::MOVEBOMB:
    case PIECETYPE::TWOTWO:
      return true;
    default:
      return false;
  }
}

// A colour without a name is appended as its number, so the name still shows which colour was
// asked for.
std::string ViewName(PIECETYPE type, int32_t colorIndex) {
  std::string name = piece_images::TypeName(type);
  if (!NamedWithColor(type)) return name;
  std::string_view color = Name(static_cast<COLOR_TYPE>(colorIndex));
  return name + "_" + (color.empty() ? std::to_string(colorIndex) : std::string(color));
}

Block* BlockOf(const rt::Ref<rt::Object>& view) { return view ? view->Get<Block>() : nullptr; }

}  // namespace

PIECETYPE GamePiece::GetPieceType(const PieceDefinition* pd) { return kind_tables::PieceTypeOf(pd); }

GamePiece::GamePiece(Board* owner)
    : fFixedNormalScale_(DirectorStatics::PieceReSizeRate),
      fFixedSpecialScale_(DirectorStatics::SpecialPieceReSizeRate) {
  SetOwner(owner);
  if (GameManager* gm = GM(); gm && gm->CurrentLevel())
    fallBackTime_ = gm->CurrentLevel()->defaultFallBackTime;
}

// `weak_from_this()` is still empty while a constructor runs, so the view built here has a block
// with no owner. Call `SetOwner` once a `shared_ptr` holds the piece, even with the same cell, to
// complete the link.
GamePiece::GamePiece(Board* owner, PieceDefinition* pd, int32_t colorIndex) : GamePiece(owner) {
  Reset(pd, colorIndex, false);
  ReSizePiece();
}

GamePiece::~GamePiece() = default;

GameManager* GamePiece::GM() const { return QRVUtils::GM; }

void GamePiece::SetOwner(Board* owner) {
  // A piece made by its constructor could not yet name itself to its view's block.
  if (Block* block = BlockOf(piece_); block && block->Owner.expired()) block->Owner = weak_from_this();
  // Must come after the block link above: a call with an unchanged cell still has that link to
  // mend.
  if (owner_ == owner) return;
  owner_ = owner;
  if (!piece_ || !owner_) return;
  if (auto* tracker = piece_->Get<PieceTracker>()) tracker->PT = owner_->PT();
}

void GamePiece::SetPD(PieceDefinition* pd) {
  if (pd_ == pd) return;
  pd_ = pd;
  // Clearing the kind leaves `_myType`, the colour and the view as they were; `Destroy` and
  // `Remove` detach the view themselves with `SetGO(nullptr)`.
  if (!pd_) return;
  Debugger::Assert(colorIndex_ < static_cast<int32_t>(pd_->imageNames.size()),
                   "PieceDefinition.PD : Color index is wrong.");
  SetPieceType(pd_);
  ChangePiece(colorIndex_);
}

void GamePiece::SetColorIndex(int32_t colorIndex) { colorIndex_ = std::max(-1, colorIndex); }

// The view held before is only let go, not given back to the pool; `Reset`, `Destroy` and `Remove`
// keep or return it themselves before they call this.
void GamePiece::SetGO(rt::Ref<rt::Object> view) {
  piece_ = view;
  if (!piece_ || !owner_) return;
  if (Block* block = piece_->Get<Block>()) {
    block->Owner = weak_from_this();
    piece_->SetPosition(owner_->Position());
  }
}

glm::vec3 GamePiece::Position() const { return piece_ ? piece_->Position() : glm::vec3(0.0f); }

void GamePiece::SetPosition(glm::vec3 p) {
  if (piece_) piece_->SetPosition(p);
}

glm::vec3 GamePiece::LocalPosition() const { return piece_ ? piece_->LocalPosition() : glm::vec3(0.0f); }

void GamePiece::SetLocalPosition(glm::vec3 p) {
  Debugger::Assert(static_cast<bool>(piece_), "GamePiece.LocalPosition : GO is null");
  if (piece_) piece_->SetLocalPosition(p);
}

// Reads the counter from the view's block, not from `fallBackTime_`, so a time bomb without a view
// answers 0 whatever was stored.
int32_t GamePiece::FallBackTime() const {
  Block* block = BlockOf(piece_);
  if (block && pd_ && pd_->Is<TimeBombPiece>()) return block->TimeBombFallBackTime();
  return 0;
}

void GamePiece::SetFallBackTime(int32_t moves) {
  fallBackTime_ = moves;
  Block* block = BlockOf(piece_);
  if (block && pd_ && pd_->Is<TimeBombPiece>()) block->SetTimeBombFallBackTime(moves);
}

void GamePiece::SetPieceDirection(int32_t index) {
  DirPiece = static_cast<PIECE_DIRECTION>(index);
  RotatePiece(DirPiece);
}

void GamePiece::RotatePiece(PIECE_DIRECTION dir) {
  if (!piece_) return;
  float angle = 0.0f;
  // Each step clockwise from UP takes 45 degrees off a full turn: RIGHT is two steps on, so 360 -
  // 2 * 45 = 270.
  switch (dir) {
    case PIECE_DIRECTION::UP:
      angle = 0.0f;
      break;
    case PIECE_DIRECTION::UPRIGHT:
      angle = 315.0f;
      break;
    case PIECE_DIRECTION::RIGHT:
      angle = 270.0f;
      break;
    case PIECE_DIRECTION::DOWNRIGHT:
      angle = 225.0f;
      break;
    case PIECE_DIRECTION::DOWN:
      angle = 180.0f;
      break;
    case PIECE_DIRECTION::DOWNLEFT:
      angle = 135.0f;
      break;
    case PIECE_DIRECTION::LEFT:
      angle = 90.0f;
      break;
    case PIECE_DIRECTION::UPLEFT:
      angle = 45.0f;
      break;
    default:
      return;
  }
  piece_->SetLocalEuler({0.0f, 0.0f, angle});
}

bool GamePiece::IsMatchable() const {
  Debugger::Assert(pd_ != nullptr, "GamePiece.IsMatchable : PD is null.");
  return pd_ && pd_->isMatchable;
}

bool GamePiece::IsFallable() const {
  Debugger::Assert(pd_ != nullptr, "GamePiece.AllowGravity : PD is null.");
  return pd_ && pd_->isFallable;
}

bool GamePiece::IsDestroyable() const {
  Debugger::Assert(pd_ != nullptr, "GamePiece.IsDestroyable : PD is null.");
  return pd_ && pd_->isDestroyable;
}

bool GamePiece::IsSplashHitable() const {
  Debugger::Assert(pd_ != nullptr, "GamePiece.IsSplashHitable : PD is null.");
  return pd_ && pd_->isSplashHitable;
}

bool GamePiece::IsSlidableSide() const {
  Debugger::Assert(pd_ != nullptr, "GamePiece.IsSlidableSide : PD is null.");
  return pd_ && !pd_->isFallable && pd_->isSlidableSide;
}

void GamePiece::Reset(PieceDefinition* pd, int32_t colorIndex, bool isColorChanger) {
  Debugger::Assert(pd != nullptr, "GamePiece.Reset : PieceDefinition is null.");
  // The counter has to be read before the old view goes, since the view's block holds it. A time
  // bomb showing 7 that is only recoloured thus shows 7 again on its new view.
  const bool keepsCounter = isColorChanger && pd && pd->Is<TimeBombPiece>();
  const int32_t counter = keepsCounter ? FallBackTime() : 0;

  state_ = STATE::STABLE;
  pd_ = pd;
  if (GameManager* gm = GM()) velocity = gm->startVelocity;
  RemovePiece(piece_, false);
  piece_ = nullptr;
  // Comes before the colour is worked out, because whether to clamp depends on the new kind code.
  SetPieceType(pd);
  // A coloured kind is stored and drawn in the same colour, always one it has a sprite for.
  const int32_t shown = piece_images::IsColored(_myType) ? piece_images::ClampColor(colorIndex) : colorIndex;
  // Stored before the view is built, as the block is updated from this piece. For an uncoloured
  // kind, colour -1 is stored as 0 but still passed to `ChangePiece` as -1.
  SetColorIndex(std::max(shown, 0));
  ChangePiece(shown);

  // Only works this late: `SetFallBackTime` shows the number through the new kind and the new
  // view's block.
  if (keepsCounter) SetFallBackTime(counter);
}

void GamePiece::SetPieceType(PieceDefinition* pd) {
  if (!pd) return;
  if (PIECETYPE type = GetPieceType(pd); type != PIECETYPE::NONE) _myType = type;
}

void GamePiece::ChangePiece(int32_t colorIndex) {
  const bool isBoss = _myType == PIECETYPE::BOSS;
  GameManager* gm = GM();
  rt::Object* view = KXPool::GetItem(isBoss ? "Boss" : "Piece");
  SetGO(view);
  // When the pool gives no view, the piece keeps its kind but stays invisible, and the creation
  // event below is not fired.
  if (!view) return;

  view->SetName(ViewName(_myType, colorIndex));
  // The parent is set first because the position that follows is local to it; that position also
  // replaces the one `SetGO` gave.
  if (gm) view->SetParent(&gm->Obj());
  glm::vec3 local = owner_ ? owner_->LocalPosition() : glm::vec3(0.0f);
  local.z = kPieceZ;
  view->SetLocalPosition(local);

  if (isBoss) {
    view->SetLocalEuler(glm::vec3(0.0f));
    if (auto* boss = view->Get<Boss>()) boss->SetForm(BOSS_TYPE::BOSS4);
    view->SetLocalScale(kBossScale);
    orgScale = kBossScale;
  } else {
    if (auto* tracker = view->Get<PieceTracker>(); tracker && owner_) tracker->PT = owner_->PT();
    view->SetLocalEuler(glm::vec3(0.0f));
    if (Block* block = view->Get<Block>()) {
      block->UpdateBlock(*this);
      block->Init(_myType, colorIndex);
    }
    // The pool hands views back at the shrink's tiny scale: fit the view to a cell again first.
    QRVUtils::autoScalePadded(*view);
    // Taken before `ReSizePiece`, which changes only the view's scale, so the reference stays the
    // cell-fitted one.
    orgScale = view->LocalScale();
  }
  if (_myType == PIECETYPE::MOVING_MOLE) {
    // Both the reference and the view shrink, so a return to `orgScale` does not blow the mole up:
    // a fitted 1.0 becomes 0.8 in both.
    orgScale *= kMoleScale;
    view->SetLocalScale(orgScale);
  }
  ReSizePiece();
  // Fired last, so that listeners meet a piece whose view is already placed, named and sized.
  if (pd_) pd_->FireOnPieceCreate(*this);
}

void GamePiece::ReSizePiece() {
  if (!pd_ || !piece_) return;
  const glm::vec3* size = nullptr;
  if (pd_->Is<NormalPiece>()) {
    const auto& postfix = DataContainer<Data::Root>::GetPostfix();
    size = postfix && *postfix == "C" ? &DirectorStatics::vPieceReSizeRate_C
                                      : &DirectorStatics::vPieceReSizeRate;
  } else if (pd_->Is<VerticalPiece>() || pd_->Is<HorizontalPiece>() || pd_->Is<XPiece>() ||
             pd_->Is<BombPiece>()) {
    size = &DirectorStatics::vSpecialPieceReSizeRate;
  } else if (pd_->Is<JollyfishPiece>() || pd_->Is<Jollyfish2Piece>()) {
    size = &DirectorStatics::vJollyfishPieceReSizeRate;
  }
  // Kinds without a fixed size keep the scale `ChangePiece` gave them and leave the flag unset, so
  // `FixedPieceScale` comes back here each time to no effect. `Destroy` clears the flag.
  if (!size) return;
  piece_->SetLocalScale(*size);
  isFixedScele_ = true;
}

void GamePiece::FixedPieceScale() {
  if (isFixedScele_) return;
  ReSizePiece();
}

std::string GamePiece::GetImageName(int32_t) const {
  std::string name = piece_images::Name(_myType, colorIndex_);
  Debugger::Assert(!name.empty(), fmt::format("GamePiece.GetImageName : no image for {} in colour {}.",
                                              piece_images::TypeName(_myType), colorIndex_));
  return name;
}

std::string GamePiece::ToString() const {
  std::string where = owner_ ? owner_->PT().ToString() : std::string("(?,?)");
  std::string kind = pd_ ? pd_->ClassName() : std::string("Unknown");
  return fmt::format("GP[Point:{}, PD:{}, Color:{}]", where, kind, colorIndex_);
}

void GamePiece::ShineAndBlink() {
  Debugger::Assert(pd_ != nullptr, "GamePiece.ShineAndBlink : PD is null.");
  Debugger::Assert(static_cast<bool>(piece_), "GamePiece.ShineAndBlink GO is null.");
  if (!piece_) return;
  Block* block = piece_->Get<Block>();
  Debugger::Assert(block && block->isShinable, "GamePiece.ShineAndBlink Can not shine - " + piece_->Name());
  rt::SpriteRenderer* sr =
      block && block->pieceImage ? block->pieceImage.Get() : piece_->Get<rt::SpriteRenderer>();
  if (!sr) return;
  constexpr rt::Color kDimmed{0.5f, 0.5f, 0.5f, 1.0f};
  constexpr float kBlinkSeconds = 0.3f;
  // The tween starts from the colour the renderer has, so dimming first is what gives the pulse
  // its dark end.
  sr->SetColor(kDimmed);
  rt::Ref<rt::SpriteRenderer> ref(sr);
  // The loop never ends by itself. Its id, the view's instance id plus one, is the one `Abandon`
  // kills, while tweens under the plain id are completed; with another id the blink would go on
  // after the view is back in the pool.
  rt::tween::To([ref] { return ref ? ref->GetColor() : rt::Color::White(); },
                [ref](const rt::Color& c) {
                  if (ref) ref->SetColor(c);
                },
                rt::Color::White(), kBlinkSeconds, sr)
      .SetLoops(-1, rt::LoopType::Yoyo)
      .SetId(piece_->InstanceId() + 1);
}

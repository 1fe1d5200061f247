// Spawning: new pieces at chain tops and creators, the portal exit slide, and the regrowth of
// cells that stay empty.
#include <algorithm>
#include <array>

#include "app/debugger.h"
#include "app/tools/kx_random.h"
#include "match/board/board.h"
#include "match/board/board_internal.h"
#include "match/elements/blocker_pieces.h"
#include "match/elements/creator_panels.h"
#include "match/elements/element_pieces.h"
#include "match/engine/game_manager.h"
#include "match/pieces/piece_kinds.h"
#include "match/pieces/treasure_pieces.h"
#include "runtime/core/time.h"

using board_internal::PieceKind;
using Kestrune::Diagnostics::Debugger;

namespace {

// Colours taken from level data or a creator's pick are clamped to 0..5.
constexpr int32_t kMaxColor = 5;
constexpr int32_t kKindColor = 6;  // a glass creator's "the colour the kind picks"
constexpr float kMoveOutToViewer = 0.15f;
constexpr float kRegrowSeconds = 0.3f;
// The highest value a column's spawn counter reaches before it starts again at 1.
constexpr int32_t kColumnSpawnCount = 8;
constexpr int32_t kLoggedColumn = 5;

// The column creator's codes 1..14 as indexes of the kind table.
constexpr std::array<int32_t, 15> kColumnCodeToKind{0, 1, 2, 1, 3, 5, 4, 14, 38, 6, 15, 27, 29, 0, 37};

// An index outside the table gives null, and an entry may itself be null, so callers check the
// result.
PieceDefinition* KindAt(const GameManager* gm, int32_t index) {
  if (gm == nullptr || index < 0 || index >= static_cast<int32_t>(gm->PieceTypes.size())) return nullptr;
  return gm->PieceTypes[static_cast<size_t>(index)];
}

}  // namespace

// Without a height the piece starts one cell size away, so it enters from the position next to
// this cell.
void Board::SpawnPiece(PieceDefinition* pd, int32_t skinNum) {
  SpawnPiece(pd, skinNum, gm_ != nullptr ? gm_->Size() : 1.0f, 0.0f);
}

void Board::SpawnPiece(PieceDefinition* pd, int32_t skinNum, float depth) {
  SpawnPiece(pd, skinNum, gm_ != nullptr ? gm_->Size() : 1.0f, depth);
}

void Board::SpawnPiece(PieceDefinition* pd, int32_t skinNum, float spawnHeight, float /*depth*/) {
  // The piece belongs to this cell from here on; only its position is moved back below, so that it
  // can travel in.
  PutPiece(pd, skinNum, false);
  glm::vec3 start = position_;
  const Data::Level* level = gm_ != nullptr ? gm_->CurrentLevel() : nullptr;
  if (level != nullptr && level->isReverseGravityUseLevel) {
    // On reverse-gravity levels the row decides and `dropDirection` is ignored: rows above
    // `reverseGravityY` start higher, the others lower.
    start.y += Y() > GameManager::reverseGravityY ? spawnHeight : -spawnHeight;
  } else {
    // The start lies against the drop direction: a piece that drops LEFT starts to the right of
    // the cell.
    switch (dropDirection) {
      case QRV_DIRECTION::LEFT:
        start.x += spawnHeight;
        break;
      case QRV_DIRECTION::RIGHT:
        start.x -= spawnHeight;
        break;
      case QRV_DIRECTION::UP:
        start.y -= spawnHeight;
        break;
      default:
        start.y += spawnHeight;
        break;
    }
  }
  piece_->SetPosition(start);
  IsNeedMatchCheck = true;
}

// Fills this cell according to the creator panel on `source`, which must have a kind. The cell
// gets a plain piece when the creator yields none, so false means that this fallback was used, not
// that the cell stayed empty.
bool Board::SpawnFromCreator(Board& source, bool reverse) {
  PanelDefinition* pnd = source.PND();
  const Data::Level* level = gm_ != nullptr ? gm_->CurrentLevel() : nullptr;
  // With `reverse` only the ice pop and the cone are tried; otherwise all five treasure kinds are,
  // in random order.
  auto sinker = [&] { return reverse ? SpawnIcecream(this) : SpawnTreasure(this); };
  bool spawned = false;
  if (pnd->Is<CreatorBombPanel>()) {
    spawned = SpawnTimeBomb(this);
  } else if (pnd->Is<CreatorSpiralPanel>()) {
    spawned = SpawnSpiralSnow(this);
  } else if (pnd->Is<CreatorIcecreamPanel>()) {
    spawned = sinker();
  } else if (pnd->Is<CreatorSpiralBombPanel>()) {
    // In the combined creators the first kind that spawns ends the expression, so one cell never
    // gets two pieces and the left kind has priority.
    spawned = SpawnTimeBomb(this) || SpawnSpiralSnow(this);
  } else if (pnd->Is<CreatorIcecreamBombPanel>()) {
    spawned = sinker() || SpawnTimeBomb(this);
  } else if (pnd->Is<CreatorIcecreamSpiralPanel>()) {
    spawned = sinker() || SpawnSpiralSnow(this);
  } else if (!reverse && pnd->Is<CreatorPiecePanel>() && level != nullptr && level->SpcColorspecificBlock) {
    // The per-column list is tested before the general special pieces, so a level with both uses
    // the list. Neither applies with `reverse`, where a piece creator goes on to SpawnSpecial.
    spawned = SpawnNewSinkerCustomPiece(this);
  } else if (!reverse && pnd->Is<CreatorPiecePanel>() && level != nullptr &&
             (level->specialPieces || level->specificBlockGenerate)) {
    spawned = SpawnCustomPiece(this);
  } else {
    spawned = SpawnSpecial(this);
  }
  if (!spawned) {
    SpawnPiece(PieceKind<NormalPiece>(gm_), gm_ != nullptr ? gm_->GetRandomColorIndex(-1) : 0);
  }
  return spawned;
}

// Shared by the kinds that use skin 0 and whose chance does not depend on the cell. The kind comes
// from this cell's engine, while the piece goes to `board`. False leaves `board` untouched.
template <class T>
bool Board::SpawnOne(Board* board) {
  auto* kind = PieceKind<T>(gm_);
  if (board == nullptr || kind == nullptr || !kind->IsChanceOfSpawn()) return false;
  board->SpawnPiece(kind, 0);
  return true;
}

bool Board::SpawnTimeBomb(Board* board) {
  Debugger::Assert(board != nullptr, "Board.SpawnTimeBomb : Board is null.");
  auto* kind = PieceKind<TimeBombPiece>(gm_);
  if (board == nullptr || kind == nullptr || !kind->IsChanceOfSpawn()) return false;
  // Unlike the skin 0 kinds, a bomb takes a random piece colour.
  board->SpawnPiece(kind, gm_->GetRandomColorIndex(-1));
  return true;
}

bool Board::SpawnSpiralSnow(Board* board) {
  Debugger::Assert(board != nullptr, "Board.SpawnSpiralSnow : Board is null.");
  auto* kind = PieceKind<SpiralSnowPiece>(gm_);
  // This kind's chance takes the target's coordinate, so SpawnOne cannot serve it.
  if (board == nullptr || kind == nullptr || !kind->IsChanceOfSpawn(board->PT())) return false;
  board->SpawnPiece(kind, 0);
  return true;
}

bool Board::SpawnTreasure(Board* board) {
  Debugger::Assert(board != nullptr, "Board.SpawnTreasure : Board is null.");
  if (board == nullptr) return false;
  const std::array<PieceDefinition*, 5> kinds{PieceKind<IcePopPiece>(gm_), PieceKind<IcecreamConePiece>(gm_),
                                              PieceKind<CollectPenguinPiece>(gm_),
                                              PieceKind<Collect04Piece>(gm_), PieceKind<Collect05Piece>(gm_)};
  bool spawned = false;
  // The bounds 0 and 4 must match the five entries of `kinds`. The callback answers true to go on
  // to the next kind and false once a piece is placed, so at most one is spawned.
  KXCommon::KXTool::ExecuteForEachRandomIndex(0, 4, [&](int i) {
    PieceDefinition* kind = kinds[static_cast<size_t>(i)];
    if (kind == nullptr || !kind->IsChanceOfSpawn()) return true;
    board->SpawnPiece(kind, 0);
    spawned = true;
    return false;
  });
  return spawned;
}

bool Board::SpawnIcecream(Board* board) {
  Debugger::Assert(board != nullptr, "Board.SpawnIcecream : Board is null.");
  // The order is fixed here: the cone gets its chance only when the ice pop did not spawn.
  return SpawnOne<IcePopPiece>(board) || SpawnOne<IcecreamConePiece>(board);
}

bool Board::SpawnIcePopPiece(Board* board) { return SpawnOne<IcePopPiece>(board); }
bool Board::SpawnIcecreamConePiece(Board* board) { return SpawnOne<IcecreamConePiece>(board); }
bool Board::SpawnPenguinPiece(Board* board) { return SpawnOne<CollectPenguinPiece>(board); }
bool Board::SpawnCollect04Piece(Board* board) { return SpawnOne<Collect04Piece>(board); }
bool Board::SpawnCollect05Piece(Board* board) { return SpawnOne<Collect05Piece>(board); }

bool Board::SpawnBoosterEffectAbsorber(Board* board) {
  Debugger::Assert(board != nullptr, "Board.SpawnBoosterEffectAbsorber : Board is null.");
  return SpawnOne<BoosterEffectAbsorberPiece>(board);
}

bool Board::SpawnSpecial(Board* bd) {
  if (bd == nullptr || gm_ == nullptr) return false;
  // Walks the kind table from its end, so later kinds take precedence and index 0 is asked last.
  for (auto it = gm_->PieceTypes.rbegin(); it != gm_->PieceTypes.rend(); ++it) {
    if (*it == nullptr) continue;
    // A kind may answer with a different definition, so both the piece and its colour come from
    // the answer, not from the entry asked.
    if (PieceDefinition* kind = (*it)->GetSpawnableDefinition(bd->PT())) {
      bd->SpawnPiece(kind, kind->GetColorIndex());
      return true;
    }
  }
  return false;
}

bool Board::SpawnCustomPiece(Board* bd) {
  if (bd == nullptr || gm_ == nullptr || gm_->State() == QRV_GAMESTATE::BONUS) return false;
  auto* creator = board_internal::PanelKind<CreatorPiecePanel>(gm_);
  if (creator == nullptr) return false;
  const int32_t index = creator->GetPieceIndex();
  PieceDefinition* kind = KindAt(gm_, index);
  if (kind == nullptr) {
    // A negative index means that nothing was picked and is not logged; an index with no kind
    // behind it is.
    if (index >= 0)
      Debugger::LogError("Board.SpawnCustomPiece : no piece kind " + std::to_string(index) + ".");
    return false;
  }
  bd->SpawnPiece(kind, kind->GetColorIndex());
  return true;
}

bool Board::SpawnNewSinkerCustomPiece(Board* bd) {
  if (bd == nullptr || gm_ == nullptr || gm_->State() == QRV_GAMESTATE::BONUS) return false;
  const Data::Level* level = gm_->CurrentLevel();
  const int32_t x = bd->X();
  if (level == nullptr || !level->SpcColorspecificBlock ||
      static_cast<int32_t>(level->SpcColorspecificBlock->size()) <= x) {
    Debugger::LogError("Board.SpawnNewSinkerCustomPiece : no creator entry for column " + std::to_string(x) +
                       ".");
    return false;
  }
  // The level's code is translated first: code 7, for example, becomes kind index 14.
  PieceDefinition* kind = KindAt(gm_, ChgPieceIndex((*level->SpcColorspecificBlock)[static_cast<size_t>(x)]));
  if (kind == nullptr) {
    Debugger::LogError("Board.SpawnNewSinkerCustomPiece : the kind of column " + std::to_string(x) +
                       " is not listed.");
    return false;
  }
  // A reference into the game manager, so the column's progress lasts from one spawn to the next
  // and does not depend on which cell spawns.
  int32_t& counter = gm_->CurrentSpecialBlockMakerLine[static_cast<size_t>(x)];
  const int32_t color = FindColorListIndex(x, counter);
  // Leaves before the counter moves, so a failed lookup does not use up a step.
  if (color < 0) return false;
  // Advanced only after the colour was read: 7 becomes 8, and 8 becomes 1. A counter that starts
  // at 0 reads entry 0 once and does not come back to it.
  counter = counter < kColumnSpawnCount ? counter + 1 : 1;
  bd->SpawnPiece(kind, color);
  return true;
}

// Codes outside 1..14 fall back to kind index 0, the same result as code 13.
int32_t Board::ChgPieceIndex(int32_t beforeidx) {
  if (beforeidx < 1 || beforeidx >= static_cast<int32_t>(kColumnCodeToKind.size())) return 0;
  return kColumnCodeToKind[static_cast<size_t>(beforeidx)];
}

int32_t Board::FindColorListIndex(int32_t posX, int32_t currentPosY) const {
  const Data::Level* level = gm_ != nullptr ? gm_->CurrentLevel() : nullptr;
  // The colours lie in one flat list with WIDTH entries per column: column 2 with counter 3 reads
  // entry 2 * WIDTH + 3.
  const int32_t index = posX * GameManager::WIDTH + currentPosY;
  if (level == nullptr || !level->CreateSpcColorIndexCell || index < 0 ||
      index >= static_cast<int32_t>(level->CreateSpcColorIndexCell->size())) {
    Debugger::LogError("Board.FindColorListIndex : no colour entry " + std::to_string(index) + ".");
    return -1;
  }
  // The clamp keeps a stored negative value from being mistaken for the -1 that reports a missing
  // entry.
  const int32_t color =
      std::clamp((*level->CreateSpcColorIndexCell)[static_cast<size_t>(index)], 0, kMaxColor);
  if (posX == kLoggedColumn) {
    Debugger::Log("PosX :" + std::to_string(posX) + "CurrentPosY :" + std::to_string(currentPosY) +
                  "CellIdx:" + std::to_string(index) + "FindColor:" + std::to_string(color));
  }
  return color;
}

void Board::MoveOutPiece() {
  Debugger::Assert(IsFilled(), "Board.MoveOutPiece : Board is not filled.");
  Debugger::Assert(PortalType == PORTAL_TYPE::IN, "Board.MoveOutPiece : Board is not portal.");
  // The cell lets go of the piece before the slide starts, so it counts as empty while the view is
  // still moving.
  std::shared_ptr<GamePiece> piece = std::move(piece_);
  piece_.reset();
  if (!piece || !piece->GO()) return;
  rt::Object* view = piece->GO().Get();
  glm::vec3 p = view->Position();
  // Lower z is in front, so the leaving piece passes over the others.
  p.z -= kMoveOutToViewer;
  view->SetPosition(p);
  const float size = gm_ != nullptr ? gm_->Size() : 1.0f;
  glm::vec3 target = position_;
  // The target is one cell size further along the drop direction; any direction not listed moves
  // down.
  switch (dropDirection) {
    case QRV_DIRECTION::UP:
      target.y += size;
      break;
    case QRV_DIRECTION::LEFT:
      target.x -= size;
      break;
    case QRV_DIRECTION::RIGHT:
      target.x += size;
      break;
    default:
      target.y -= size;
      break;
  }
  // Keeps the lifted depth; otherwise the slide would also pull the view back to the cell's z.
  target.z = p.z;
  if (gm_ != nullptr) {
    // One frame of gravity is added to the speed the piece already has, so the slide continues its
    // fall up to the maximum.
    piece->velocity = std::min(piece->velocity + rt::time::Delta() * gm_->gravity, gm_->maxVelocity);
  }
  // A speed-based move needs a speed above zero to arrive, and a piece at rest may have none.
  const float speed = std::max(piece->velocity, 1e-3f);
  // The piece object lives on in the slide; it is emptied when it arrives.
  view->MoveTo(target, speed).SetSpeedBased(true).OnComplete([piece] { piece->Remove(); });
}

// The list is shared by all cells, so clearing it here clears it for the whole board.
void Board::InitDroppingBoards() { droppingBds.clear(); }

// Counts the given top cells that are in the shared dropping list; a cell passed twice counts
// twice.
int32_t Board::GetFloatingColumnCount(const std::vector<Board*>& spawnableTopBoards) {
  return static_cast<int32_t>(std::ranges::count_if(
      spawnableTopBoards, [](Board* bd) { return std::ranges::find(droppingBds, bd) != droppingBds.end(); }));
}

void Board::RegenDroppingBoards() {
  // A copy: a regrowth may not change the list, but the walk must not depend on it.
  const std::vector<Board*> cells = droppingBds;
  for (Board* bd : cells) RegenForEmptyPiece(bd);
}

void Board::RegenForEmptyPiece(Board* bd) {
  if (bd == nullptr || !bd->IsFillable()) return;
  // A piece whose view is gone counts as missing and is regrown.
  if (bd->piece_ && bd->piece_->GO()) return;
  PieceDefinition* kind = KindAt(bd->gm_, 0);
  if (kind == nullptr) return;
  bd->ResetPiece(kind, kind->GetColorIndex());
  if (!bd->piece_ || !bd->piece_->GO()) return;
  rt::Object* view = bd->piece_->GO().Get();
  // The full scale must be read before FixedPieceScale, because the tween below uses it as its
  // goal.
  const glm::vec3 scale = view->LocalScale();
  bd->piece_->FixedPieceScale();
  // The ticket is taken when the growth starts. If it is no longer valid at the end, the checks
  // are not requested for whatever the cell holds by then.
  view->ScaleTo(scale, kRegrowSeconds).SetEase(rt::Ease::Linear).OnComplete([bd, ticket = bd->TakeTicket()] {
    if (!ticket.Valid()) return;
    bd->IsNeedMatchCheck = true;
    bd->IsNeedDropCheck = true;
  });
}

void Board::RegenPiece() {
  if (piece_ && piece_->GO()) return;
  // Regrowth of this kind belongs to cells with a glass creator; other empty cells are left alone.
  if (!panel_ || PND() == nullptr || !PND()->Is<CreatorPieceGlassPanel>()) return;
  PieceDefinition* kind = nullptr;
  int32_t color = 0;
  if (gm_ != nullptr && gm_->State() == QRV_GAMESTATE::BONUS) {
    // The bonus phase ignores the creator's list and regrows kind 0 in a colour of that kind's
    // choice.
    kind = KindAt(gm_, 0);
    if (kind != nullptr) color = kind->GetColorIndex();
  } else {
    auto* glass = dynamic_cast<CreatorPieceGlassPanel*>(PND());
    std::map<std::string, int32_t> pick = glass->GetPieceInfo(*this);
    const int32_t index = pick.contains("pieceIndex") ? pick["pieceIndex"] : -1;
    // A list that picks nothing (asserted by the pick) regrows a plain piece, as at set-up.
    if (index < 0) pick = {{"pieceIndex", 0}, {"pieceColor", kKindColor}};
    // After an empty pick the index is still -1, so it is raised to 0 to match the replaced pick.
    kind = KindAt(gm_, std::max(index, 0));
    if (kind == nullptr) {
      Debugger::LogError("Board.RegenPiece : no piece kind " + std::to_string(index) + ".");
      return;
    }
    color = pick.contains("pieceColor") ? pick["pieceColor"] : 0;
    // Must come before the clamp, which would turn the marker 6 into colour 5.
    if (color == kKindColor) color = kind->GetColorIndex();
    color = std::clamp(color, 0, kMaxColor);
  }
  if (kind == nullptr) return;
  ResetPiece(kind, color);
  if (!piece_ || !piece_->GO()) return;
  rt::Object* view = piece_->GO().Get();
  const glm::vec3 scale = view->LocalScale();
  piece_->FixedPieceScale();
  // The cell stays in SWAP while the piece grows and returns to STABLE only in the completion
  // step, so code that waits for a stable cell waits for the growth too.
  SetState(STATE::SWAP);
  view->ScaleTo(scale, kRegrowSeconds).SetEase(rt::Ease::Linear).OnComplete([this, ticket = TakeTicket()] {
    if (!ticket.Valid()) return;
    SetState(STATE::STABLE);
    // Both checks are requested only now, when the piece has its full size and the cell is stable.
    IsNeedDropCheck = true;
    IsNeedMatchCheck = true;
  });
}

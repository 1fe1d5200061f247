// Gravity: the neighbours relative to the drop direction, the walks along fall chains and the fill
// of one cell in a refill pass (normal and reversed gravity).
#include <algorithm>
#include <utility>

#include <glm/geometric.hpp>

#include "app/debugger.h"
#include "match/board/board.h"
#include "match/board/board_internal.h"
#include "match/board/panel.h"
#include "match/elements/blocker_pieces.h"
#include "match/elements/creator_panels.h"
#include "match/elements/element_pieces.h"
#include "match/elements/panel_kinds.h"
#include "match/engine/game_manager.h"
#include "match/pieces/piece_kinds.h"

using board_internal::IsExactly;
using Kestrune::Diagnostics::Debugger;

namespace {

// A chain never holds more cells than the board; a longer walk means the level's fall
// directions or portals lead back into themselves.
constexpr int32_t kMaxWalk = GameManager::kCellCount;

Board* At(const GameManager* gm, int32_t x, int32_t y) { return gm != nullptr ? gm->Item(x, y) : nullptr; }

bool PanelIsStealable(const Board& bd) {
  return bd.Panel() != nullptr && bd.PND() != nullptr && bd.Panel()->IsStealable();
}
bool PanelIsFallable(const Board& bd) {
  return bd.Panel() != nullptr && bd.PND() != nullptr && bd.Panel()->IsFallable();
}

bool IsHole(const Board* bd) { return bd != nullptr && bd->PND() != nullptr && bd->PND()->Is<EmptyPanel>(); }

bool IsTopEnd(const PanelDefinition* pnd) {
  return IsExactly<EmptyPanel>(pnd) || IsExactly<CreatorPanel>(pnd) || IsExactly<CreatorSpiralPanel>(pnd) ||
         IsExactly<CreatorPiecePanel>(pnd);
}

bool IsBottomEnd(const PanelDefinition* pnd) {
  return IsTopEnd(pnd) || IsExactly<InvisibleObstructionPanel>(pnd);
}

}  // namespace

// Relative neighbours --------------------------------------------------------------------------------

Board* Board::GetTopBoard() const {
  if (PortalType == PORTAL_TYPE::OUT && gm_ != nullptr) return gm_->GetPortalOfTheOtherSide(*this);
  switch (dropDirection) {
    case QRV_DIRECTION::UP:
      return At(gm_, X(), Y() - 1);
    case QRV_DIRECTION::RIGHT:
      return At(gm_, X() - 1, Y());
    case QRV_DIRECTION::LEFT:
      return At(gm_, X() + 1, Y());
    default:
      return At(gm_, X(), Y() + 1);
  }
}

Board* Board::GetStealBottomBoard() const {
  switch (dropDirection) {
    case QRV_DIRECTION::UP:
      return At(gm_, X(), Y() + 1);
    case QRV_DIRECTION::RIGHT:
      return At(gm_, X() + 1, Y());
    case QRV_DIRECTION::LEFT:
      return At(gm_, X() - 1, Y());
    default:
      return At(gm_, X(), Y() - 1);
  }
}

Board* Board::GetBottomBoard() const {
  if (PortalType == PORTAL_TYPE::IN && gm_ != nullptr) return gm_->GetPortalOfTheOtherSide(*this);
  return GetStealBottomBoard();
}

Board* Board::GetTopLeftBoard() const {
  switch (dropDirection) {
    case QRV_DIRECTION::UP:
    case QRV_DIRECTION::LEFT:
      return At(gm_, X() + 1, Y() - 1);
    default:
      return At(gm_, X() - 1, Y() + 1);
  }
}

Board* Board::GetTopRightBoard() const {
  switch (dropDirection) {
    case QRV_DIRECTION::UP:
    case QRV_DIRECTION::RIGHT:
      return At(gm_, X() - 1, Y() - 1);
    default:
      return At(gm_, X() + 1, Y() + 1);
  }
}

Board* Board::GetBottomLeftBoard() const {
  switch (dropDirection) {
    case QRV_DIRECTION::UP:
    case QRV_DIRECTION::RIGHT:
      return At(gm_, X() + 1, Y() + 1);
    default:
      return At(gm_, X() - 1, Y() - 1);
  }
}

Board* Board::GetBottomRightBoard() const {
  switch (dropDirection) {
    case QRV_DIRECTION::UP:
    case QRV_DIRECTION::LEFT:
      return At(gm_, X() - 1, Y() + 1);
    default:
      return At(gm_, X() + 1, Y() - 1);
  }
}

Board* Board::GetRightBoard() const {
  switch (dropDirection) {
    case QRV_DIRECTION::UP:
      return At(gm_, X() - 1, Y());
    case QRV_DIRECTION::RIGHT:
      return At(gm_, X(), Y() - 1);
    case QRV_DIRECTION::LEFT:
      return At(gm_, X(), Y() + 1);
    default:
      return At(gm_, X() + 1, Y());
  }
}

Board* Board::GetLeftBoard() const {
  switch (dropDirection) {
    case QRV_DIRECTION::UP:
      return At(gm_, X() + 1, Y());
    case QRV_DIRECTION::RIGHT:
      return At(gm_, X(), Y() + 1);
    case QRV_DIRECTION::LEFT:
      return At(gm_, X(), Y() - 1);
    default:
      return At(gm_, X() - 1, Y());
  }
}

// Walks along the chains -----------------------------------------------------------------------------

Board* Board::GetStealTopBoard() const {
  Board* bd = GetTopBoard();
  for (int32_t steps = 0; IsHole(bd); ++steps) {
    if (steps >= kMaxWalk) {
      Debugger::Assert(false, "Board.GetStealTopBoard : the fall chain of " + pt_.ToString() + " loops.");
      return nullptr;
    }
    bd = bd->GetTopBoard();
  }
  return bd;
}

Board* Board::GetStealBottomBoard_test() const {
  Board* bd = GetBottomBoard();
  for (int32_t steps = 0; IsHole(bd); ++steps) {
    if (steps >= kMaxWalk) {
      Debugger::Assert(false,
                       "Board.GetStealBottomBoard_test : the fall chain of " + pt_.ToString() + " loops.");
      return nullptr;
    }
    bd = bd->GetBottomBoard();
  }
  return bd;
}

int32_t Board::BottomUnfilledCount() const {
  if (!PanelIsStealable(*this)) return 0;
  const std::vector<Board*>* ends = gm_ != nullptr ? &gm_->spawnableBottomBoards : nullptr;
  int32_t count = 0;
  int32_t steps = 0;
  for (Board* bd = GetBottomBoard(); bd != nullptr; bd = bd->GetBottomBoard()) {
    if (ends != nullptr && std::ranges::find(*ends, bd) != ends->end()) break;
    if (++steps > kMaxWalk) {
      Debugger::Assert(false, "Board.BottomUnfilledCount : the fall chain of " + pt_.ToString() + " loops.");
      break;
    }
    if (bd->IsFillable()) ++count;
    if (!PanelIsStealable(*bd) || !PanelIsFallable(*bd)) break;
  }
  return count;
}

int32_t Board::UpUnfilledCount() const {
  if (!PanelIsStealable(*this)) return 0;
  int32_t count = 0;
  const int32_t top = std::min(GameManager::reverseGravityY + 1, GameManager::HEIGHT - 1);
  for (int32_t y = Y() + 1; y <= top; ++y) {
    Board* bd = At(gm_, X(), y);
    if (bd == nullptr) break;
    if (bd->IsFillable()) ++count;
    if (!PanelIsStealable(*bd) || !PanelIsFallable(*bd)) break;
  }
  return count;
}

// Chain ends ---------------------------------------------------------------------------------------

std::vector<Board*> Board::GetSpawnableTopBoards() const {
  std::vector<Board*> result;
  std::string text = "TopBoard : ";
  for (int32_t x = 0; x < GameManager::WIDTH; ++x) {
    for (int32_t y = 0; y < GameManager::HEIGHT; ++y) {
      Board* bd = At(gm_, x, y);
      if (bd == nullptr || IsTopEnd(bd->PND())) continue;
      Board* top = bd->GetTopBoard();
      if ((top == nullptr || IsTopEnd(top->PND())) && std::ranges::find(result, bd) == result.end()) {
        result.push_back(bd);
        text += bd->PT().ToString() + ", ";
      }
    }
  }
  Debugger::Log(text);
  return result;
}

std::vector<Board*> Board::GetSpawnableBottomBoards() const {
  std::vector<Board*> result;
  for (int32_t x = 0; x < GameManager::WIDTH; ++x) {
    for (int32_t y = 0; y < GameManager::HEIGHT; ++y) {
      Board* bd = At(gm_, x, y);
      if (bd == nullptr || IsBottomEnd(bd->PND())) continue;
      Board* target = bd->GetStealBottomBoard();
      const bool end = target == nullptr || IsBottomEnd(target->PND()) ||
                       glm::length(GameManager::GetDropDirection(bd->dropDirection) +
                                   GameManager::GetDropDirection(target->dropDirection)) < 1e-4f;
      if (end && std::ranges::find(result, bd) == result.end()) result.push_back(bd);
    }
  }
  return result;
}

// The fill of one cell -----------------------------------------------------------------------------

Board* Board::GetSideBoardToSteal(Board* bd) const {
  if (bd == nullptr) return nullptr;
  Board* first = tryRightFirst ? bd->GetTopRightBoard() : bd->GetTopLeftBoard();
  Board* second = tryRightFirst ? bd->GetTopLeftBoard() : bd->GetTopRightBoard();
  tryRightFirst = !tryRightFirst;
  for (Board* side : {first, second}) {
    if (side != nullptr && side->IsStealable() && side->BottomUnfilledCount() == 0) return side;
  }
  return nullptr;
}

Board* Board::GetSideBoardToStealFromBottom(Board* bd) const {
  if (bd == nullptr) return nullptr;
  Board* first = tryRightFirst ? bd->BottomRight() : bd->BottomLeft();
  Board* second = tryRightFirst ? bd->BottomLeft() : bd->BottomRight();
  tryRightFirst = !tryRightFirst;
  for (Board* side : {first, second}) {
    if (side != nullptr && side->IsStealable() && side->UpUnfilledCount() == 0) return side;
  }
  return nullptr;
}

void Board::StartFall(bool isDropFromSide, bool reverse) {
  if (!piece_ || !piece_->GO()) return;
  BeginWork();
  Callback done = EndWork([this] { IsNeedMatchCheck = true; });
  if (reverse) {
    piece_->DropReverse(UpUnfilledCount() == 0, isDropFromSide, std::move(done));
  } else {
    piece_->Drop(BottomUnfilledCount() == 0, isDropFromSide, dropDirection, std::move(done));
  }
}

namespace {

// Whether the chain top at `bd` may spawn under the level's spawn lanes.
bool InSpawnLanes(const Board& bd, const Data::Level* level, bool reverse) {
  if (level == nullptr || !level->defaultSpawnColumn) return true;
  const std::vector<int32_t>& lanes = *level->defaultSpawnColumn;
  int32_t lane = -1;
  if (reverse) {
    lane = bd.X();
  } else if (bd.dropDirection == QRV_DIRECTION::UP || bd.dropDirection == QRV_DIRECTION::DOWN) {
    lane = bd.X();
  } else if (bd.dropDirection == QRV_DIRECTION::RIGHT || bd.dropDirection == QRV_DIRECTION::LEFT) {
    lane = bd.Y();
  }
  return lane >= 0 && std::ranges::find(lanes, lane) != lanes.end();
}

// The portal exit's copy of the entrance's piece: kind, colour, time-bomb counter and facing (a
// line cake keeps firing the way it points); the entrance's piece slides out of the board.
void CopyFromPortal(Board& exit, Board& entrance) {
  if (!entrance.IsFilled()) return;
  const std::shared_ptr<GamePiece> from = entrance.Piece();
  exit.SpawnPiece(from->PD(), from->ColorIndex());
  exit.Piece()->SetFallBackTime(from->FallBackTime());
  exit.Piece()->SetPieceDirection(static_cast<int32_t>(from->DirPiece));
  entrance.MoveOutPiece();
}

// What enters at a chain top: the kinds asked from the last of the table down (the table's order
// breaks ties), else a normal piece of the colour sequence. With `creatorsOnlySpiral`, spiral snow
// is skipped while it enters only through its creators.
std::pair<PieceDefinition*, int32_t> ChooseTopSpawn(GameManager* gm, Point pt, bool creatorsOnlySpiral) {
  if (gm == nullptr) return {nullptr, 0};
  auto* spiral = creatorsOnlySpiral ? board_internal::PieceKind<SpiralSnowPiece>(gm) : nullptr;
  for (auto it = gm->PieceTypes.rbegin(); it != gm->PieceTypes.rend(); ++it) {
    PieceDefinition* pd = *it;
    if (pd == nullptr || (spiral != nullptr && pd == spiral && spiral->HasCreatorSpiralPanel)) continue;
    if (PieceDefinition* answer = pd->GetSpawnableDefinition(pt)) return {answer, answer->GetColorIndex()};
  }
  return {board_internal::PieceKind<NormalPiece>(gm), gm->GetRandomColorIndex(-1)};
}

}  // namespace

bool Board::StealPiece(bool isCreatePieceInEmpty) {
  const bool wasStealed = IsStealed;
  IsNeedDropCheck = false;
  if (wasStealed) return false;
  IsStealed = true;
  Board* source = GetStealTopBoard();
  if (isCreatePieceInEmpty && state_ == STATE::WAIT_DESTROY &&
      std::ranges::find(droppingBds, this) == droppingBds.end()) {
    droppingBds.push_back(this);
  }
  if (!IsFillable() || (PND() != nullptr && PND()->Is<CreatorPieceGlassPanel>())) {
    if (source != nullptr) source->StealPiece(isCreatePieceInEmpty);
    return IsStealable();
  }
  bool isDropFromSide = false;
  if (source != nullptr) {
    if (!source->IsStealable() || !source->IsStable()) {
      const bool waits = source->StealPiece(isCreatePieceInEmpty);
      if (source->IsDropable() && waits) return true;
      source = GetSideBoardToSteal(this);
      if (source == nullptr) return false;
      isDropFromSide = true;
    }
    if (source->PND() != nullptr && source->PND()->Is<CreatorPanel>()) {
      SpawnFromCreator(*source, false);
      if (source->Panel() != nullptr) {
        if (rt::Ref<rt::Object> front = (*source->Panel())[BoardPanel::TYPE::FRONT]) {
          if (auto* view = front->Get<::Panel>()) view->SpinCreatorHandle();
        }
      }
    } else if (source->PortalType == PORTAL_TYPE::IN) {
      CopyFromPortal(*this, *source);
    } else if (source->IsFilled() && source->PD()->Is<CocoaMarshmallowPiece>()) {
      auto* marshmallow = dynamic_cast<CocoaMarshmallowPiece*>(source->PD());
      marshmallow->DropCocoaMarshmallow(*source, [this, ticket = TakeTicket()] {
        if (ticket.Valid()) IsNeedMatchCheck = true;
      });
      return true;
    } else {
      if (!source->IsStable()) return true;
      SetPiece(source->piece_);
      source->piece_.reset();
    }
  } else {
    if (!InSpawnLanes(*this, gm_ != nullptr ? gm_->CurrentLevel() : nullptr, false)) return false;
    const auto [kind, color] = ChooseTopSpawn(gm_, pt_, true);
    SpawnPiece(kind, color);
  }
  StartFall(isDropFromSide, false);
  return true;
}

bool Board::StealPieceFromBottom() {
  const bool wasStealed = IsStealed;
  IsNeedDropCheck = false;
  if (wasStealed) return false;
  IsStealed = true;
  Board* source = GetStealBottomBoard_test();
  if (!IsFillable()) {
    if (source != nullptr) source->StealPieceFromBottom();
    return IsStealable();
  }
  bool isDropFromSide = false;
  if (source != nullptr) {
    if (!source->IsStealable() || !source->IsStable()) {
      const bool waits = source->StealPieceFromBottom();
      if (source->IsDropable() && waits) return true;
      source = GetSideBoardToStealFromBottom(this);
      if (source == nullptr) return false;
      isDropFromSide = true;
    }
    if (source->PND() != nullptr && source->PND()->Is<CreatorPanel>()) {
      SpawnFromCreator(*source, true);
    } else if (source->PortalType == PORTAL_TYPE::IN) {
      CopyFromPortal(*this, *source);
    } else {
      if (!source->IsStable()) return true;
      SetPiece(source->piece_);
      source->piece_.reset();
    }
  } else {
    if (!InSpawnLanes(*this, gm_ != nullptr ? gm_->CurrentLevel() : nullptr, true)) return false;
    const auto [kind, color] = ChooseTopSpawn(gm_, pt_, false);
    SpawnPiece(kind, color);
  }
  StartFall(isDropFromSide, true);
  return true;
}

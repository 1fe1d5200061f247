// The conveyor step: after each player move every belt carries its pieces one cell on; the piece
// leaving an open belt slides off its end, and a copy of it enters a belt's first cell (its own,
// or the belt its end portal links to).
#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "app/pool/kx_pool.h"
#include "data/model.h"
#include "match/board/block.h"
#include "match/board/board.h"
#include "match/elements/belt_pumps.h"
#include "match/elements/element_records.h"
#include "match/elements/element_views.h"
#include "match/elements/panel_kinds.h"
#include "match/engine/game_manager.h"
#include "match/engine/pumps.h"
#include "runtime/core/log.h"
#include "runtime/tween/tween.h"
#include "runtime/tween/tween_engine.h"

namespace {

using Control = ConveyorControl;
using Info = ConveyorControl::Info;

constexpr float kMoveSeconds = 1.0f;
/// Entering and leaving pieces are drawn this far in front of the belt's own.
constexpr float kFrontZ = -3.0f;

std::shared_ptr<Info> InfoOf(const Board& bd) { return std::dynamic_pointer_cast<Info>(bd.ConveyorInfo()); }
bool IsBelt(const Board& bd) { return bd.IsConveyor() && InfoOf(bd) != nullptr; }

Conveyor* ViewOf(const Board& bd) {
  const rt::Ref<rt::Object>& view = bd.ConveyorView();
  return view ? view->Get<Conveyor>() : nullptr;
}

void LogBeltError(const GameManager& gm, const Board& at) {
  const Data::Level* level = gm.CurrentLevel();
  rt::log::Error("Conveyor error : {} at ({},{})", level ? level->GlobalIndex() : 0, at.X(), at.Y());
}

/// Appends the cells after `first` along their `Out` sides. The belt ends after an END cell, at
/// the board's edge, before a cell without a belt record, and before a cell already on a belt
/// (its own first cell closes a loop; any other is an error, like a cell without a record).
void Follow(const GameManager& gm, std::vector<Board*>& belt, std::set<Board*>& marked, bool isLoop) {
  for (Board* at = belt.front();;) {
    if (Control::GetType(*at) == Control::TYPE::END) return;
    Board* next = Control::GetNeighbor(*at, Control::GetOut(*at));
    if (next == nullptr) return;
    if (!IsBelt(*next) || marked.contains(next)) {
      if (!(isLoop && next == belt.front())) LogBeltError(gm, *next);
      return;
    }
    belt.push_back(next);
    marked.insert(next);
    at = next;
  }
}

std::shared_ptr<GamePiece> Empty(Board& bd) { return std::make_shared<GamePiece>(&bd); }

/// What a re-entering copy keeps of the piece that left: kind, colour, time-bomb counter, facing
/// and a chameleon's second colour. Read at once, before the leaving view goes back to the pool.
struct Leaver {
  PieceDefinition* pd = nullptr;
  int32_t colour = 0;
  int32_t fallBackTime = 0;
  PIECE_DIRECTION direction = PIECE_DIRECTION::NONE;
  std::optional<int32_t> nextColour;
};

std::optional<Leaver> Read(const std::shared_ptr<GamePiece>& piece) {
  if (!piece || piece->PD() == nullptr) return std::nullopt;
  Leaver out{piece->PD(), piece->ColorIndex(), piece->FallBackTime(), piece->DirPiece, std::nullopt};
  if (piece->GO())
    if (const Block* block = piece->GO()->Get<Block>(); block && block->myPieceType == PIECETYPE::CHAMELEON)
      out.nextColour = block->ChameleonNextIndex;
  return out;
}

/// A new piece like the leaver at the belt's entry, in front, with the belt's lights on.
void Enter(Board& bd, const Leaver& leaver) {
  auto piece = std::make_shared<GamePiece>(&bd, leaver.pd, leaver.colour);
  bd.SetPiece(piece);
  piece->SetFallBackTime(leaver.fallBackTime);
  if (leaver.direction != PIECE_DIRECTION::NONE)
    piece->SetPieceDirection(static_cast<int32_t>(leaver.direction));
  if (leaver.nextColour && piece->GO())
    if (Block* block = piece->GO()->Get<Block>()) block->ChameleonNextIndex = *leaver.nextColour;
  if (piece->GO()) {
    piece->SetPosition(Control::GetInPosition(bd));
    glm::vec3 local = piece->LocalPosition();
    local.z = kFrontZ;
    piece->SetLocalPosition(local);
  }
  if (Conveyor* view = ViewOf(bd)) view->SetLightIsOn(true);
}

}  // namespace

ConveyorPump::~ConveyorPump() {
  rt::TweenEngine::Kill(TimerId());
  AbandonLeaving();
}

std::string ConveyorPump::TimerId() const { return "ConveyorPump.Move"; }

void ConveyorPump::AbandonLeaving() {
  for (const rt::Ref<rt::Object>& view : leaving_)
    if (view) GamePiece::Abandon(view);
  leaving_.clear();
}

void ConveyorPump::ResetPump() {
  rt::TweenEngine::Kill(TimerId());
  AbandonLeaving();
  moveCount = 0;
  moved = false;
  UpdateConveyors();
}

void ConveyorPump::UpdateConveyors() {
  conveyors.clear();
  GameManager& gm = *GM();
  std::set<Board*> marked;
  for (const auto& cell : gm.boards) {
    if (!IsBelt(*cell) || Control::GetType(*cell) != Control::TYPE::BEGIN) continue;
    conveyors.push_back({cell.get()});
    marked.insert(cell.get());
  }
  for (auto& belt : conveyors) Follow(gm, belt, marked, false);
  for (const auto& cell : gm.boards) {
    if (!IsBelt(*cell) || marked.contains(cell.get())) continue;
    marked.insert(cell.get());
    conveyors.push_back({cell.get()});
    Follow(gm, conveyors.back(), marked, true);
  }
  // A belt of one cell would hand its piece to nobody; the level checker refuses such levels.
  std::erase_if(conveyors, [&](const std::vector<Board*>& belt) {
    if (belt.size() < 2) LogBeltError(gm, *belt.front());
    return belt.size() < 2;
  });
}

bool ConveyorPump::IsMovable(const std::vector<Board*>& cells) {
  return std::ranges::all_of(cells, [](const Board* bd) { return bd->PND() && bd->PND()->Is<BasicPanel>(); });
}

GamePump* ConveyorPump::Next() {
  GameManager& gm = *GM();
  if (moveCount > 0) return this;
  if (moved) {
    moved = false;
    return gm.chameleonPump;
  }
  if (conveyors.empty()) return gm.chameleonPump;
  if (!gm.IsAllBoardStable()) return this;

  std::vector<size_t> waiting;
  for (size_t i = 0; i < conveyors.size(); ++i) waiting.push_back(i);
  // The first belt's leaving piece, carried round a ring of linked belts, and whether it is set.
  std::shared_ptr<GamePiece> saved;
  bool savedSet = false;
  std::optional<size_t> chosen;
  while (!waiting.empty()) {
    const size_t current = chosen.value_or(waiting.front());
    std::erase(waiting, current);
    chosen.reset();
    const std::vector<Board*>& belt = conveyors[current];
    if (!IsMovable(belt)) continue;
    const bool isOpen = Control::GetType(*belt.front()) == Control::TYPE::BEGIN;
    std::shared_ptr<GamePiece> leaving;
    for (size_t i = belt.size(); i-- > 0;) {
      Board& bd = *belt[i];
      const Info& record = *InfoOf(bd);
      if (i == belt.size() - 1) {
        leaving = bd.Piece();
        if (!savedSet) saved = leaving;
        bd.SetPiece(belt[i - 1]->Piece());
        // On an open belt the leaving piece slides off the end; a loop carries it round.
        if (isOpen && leaving && leaving->PD() && leaving->GO()) {
          rt::Ref<rt::Object> view = leaving->GO();
          glm::vec3 local = view->LocalPosition();
          local.z = kFrontZ;
          view->SetLocalPosition(local);
          glm::vec3 out = Control::GetOutPosition(bd);
          out.z = view->Position().z;
          MovePieceAndRemove(view, out);
        }
        savedSet = true;
      } else if (i > 0) {
        bd.SetPiece(belt[i - 1]->Piece());
      } else if (record.Type != Control::TYPE::BEGIN) {
        bd.SetPiece(leaving ? leaving : Empty(bd));
        saved.reset();
        savedSet = false;
      } else if (record.PortalIndex == 0) {
        const auto leaver = Read(leaving);
        if (leaver)
          Enter(bd, *leaver);
        else
          bd.SetPiece(Empty(bd));
        saved.reset();
        savedSet = false;
      } else {
        // A linked belt that cannot move this time keeps its piece, so it sends none.
        auto partner = std::ranges::find_if(waiting, [&](size_t b) {
          return InfoOf(*conveyors[b].back())->PortalIndex == record.PortalIndex && IsMovable(conveyors[b]);
        });
        if (partner != waiting.end()) {
          chosen = *partner;
          const auto leaver = Read(conveyors[*partner].back()->Piece());
          if (leaver)
            Enter(bd, *leaver);
          else
            bd.SetPiece(Empty(bd));
        } else if (saved) {
          const auto leaver = Read(saved);
          if (leaver)
            Enter(bd, *leaver);
          else
            bd.SetPiece(Empty(bd));
          saved.reset();
          savedSet = false;
        } else {
          bd.SetPiece(Empty(bd));
        }
      }
      if (!bd.IsFilled()) {
        bd.IsNeedDropCheck = true;
      } else {
        bd.SetState(Board::STATE::SWAP);
        ++moveCount;
        if (rt::Ref<rt::Object> view = bd.Piece()->GO()) {
          // The shock wave's push would fight the belt's.
          rt::TweenEngine::Complete(view->InstanceId() + 1);
          rt::TweenEngine::Kill(view->InstanceId() + 2);
        }
        MovePieceToBoardCenter(bd);
      }
      if (Conveyor* view = ViewOf(bd)) view->Move(kMoveSeconds);
    }
  }
  if (moveCount > 0) {
    moved = true;
    return this;
  }
  return gm.chameleonPump;
}

void ConveyorPump::MovePieceAndRemove(rt::Ref<rt::Object> view, glm::vec3 position) {
  ++moveCount;
  view->MoveTo(position, kMoveSeconds).SetEase(rt::Ease::Linear);
  leaving_.push_back(view);
  rt::Tween timer = rt::tween::Sequence();
  timer.SetId(TimerId());
  timer.AppendInterval(kMoveSeconds);
  timer.AppendCallback([this, view] {
    std::erase(leaving_, view);
    if (view) GamePiece::Abandon(view);
    --moveCount;
  });
  timer.Play();
}

void ConveyorPump::MovePieceToBoardCenter(Board& bd) {
  if (rt::Ref<rt::Object> view = bd.Piece()->GO()) {
    glm::vec3 target = bd.Position();
    target.z = view->Position().z;
    view->MoveTo(target, kMoveSeconds).SetEase(rt::Ease::Linear);
  }
  rt::Tween timer = rt::tween::Sequence();
  timer.SetId(TimerId());
  timer.AppendInterval(kMoveSeconds);
  timer.AppendCallback([this, &bd] {
    if (bd.IsFilled()) {
      if (bd.Piece()->GO()) bd.Piece()->SetPosition(bd.Position());
      bd.IsNeedMatchCheck = true;
    }
    bd.SetState(Board::STATE::STABLE);
    if (Conveyor* view = ViewOf(bd)) view->SetLightIsOn(false);
    --moveCount;
  });
  timer.Play();
}

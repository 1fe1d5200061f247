// The switch: its cell record, its groups and the step that rotates each group's pieces one place
// after every player move.
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/debugger.h"
#include "match/board/board.h"
#include "match/board/board_panel.h"
#include "match/elements/belt_pumps.h"
#include "match/elements/panel_kinds.h"
#include "match/engine/game_manager.h"
#include "match/engine/pumps.h"
#include "runtime/tween/tween.h"
#include "runtime/tween/tween_engine.h"

using Kestrune::Diagnostics::Debugger;

namespace {

constexpr float kHalfMove = 0.3f;
constexpr float kShrunk = 0.01f;
constexpr int32_t kGroups = 6;
const glm::vec3 kFullTurn{0.0f, 0.0f, 360.0f};

bool IsSwitch(const Board& bd) { return bd.PND() != nullptr && bd.PND()->Is<SwitchPanel>(); }

std::shared_ptr<SwitchPanel::Info> InfoOf(const BoardPanel& bp) {
  return std::dynamic_pointer_cast<SwitchPanel::Info>(bp.info);
}

/// A whole number member of the record, or nothing.
std::optional<int32_t> Member(const nlohmann::json& j, const char* name) {
  auto it = j.find(name);
  if (it == j.end() || !it->is_number_integer()) return std::nullopt;
  return it->get<int32_t>();
}

}  // namespace

CellInfoPtr SwitchPanel::ConvertToPanelInfo(const std::string& data) {
  Debugger::Assert(!data.empty());
  if (data.empty()) return nullptr;
  const nlohmann::json j = nlohmann::json::parse(data, nullptr, false);
  const auto group = j.is_object() ? Member(j, "GroupIndex") : std::nullopt;
  const auto index = j.is_object() ? Member(j, "Index") : std::nullopt;
  if (!group || !index || *group < 1 || *group > kGroups) {
    Debugger::Assert(false, "SwitchPanel.ConvertToPanelInfo : no group 1 to 6 and index in " + data);
    return nullptr;
  }
  auto info = std::make_shared<Info>();
  info->GroupIndex = *group;
  info->Index = *index;
  return info;
}

int32_t SwitchPanel::GetGroupIndex(const BoardPanel& bp) {
  auto info = InfoOf(bp);
  return info ? info->GroupIndex : 0;
}

int32_t SwitchPanel::GetIndex(const BoardPanel& bp) {
  auto info = InfoOf(bp);
  return info ? info->Index : 0;
}

SwitchPump::~SwitchPump() { rt::TweenEngine::Kill(TimerId()); }

std::string SwitchPump::TimerId() const { return "SwitchPump.Move"; }

void SwitchPump::ResetPump() {
  rt::TweenEngine::Kill(TimerId());
  moveCount = 0;
  moved = false;
  UpdateSwitchGroups();
}

void SwitchPump::UpdateSwitchGroups() {
  switchGroups.clear();
  groupOrder.clear();
  for (const auto& cell : GM()->boards) {
    // A cell whose record did not parse belongs to no group.
    if (!IsSwitch(*cell) || !InfoOf(*cell->Panel())) continue;
    const int32_t group = SwitchPanel::GetGroupIndex(*cell->Panel());
    auto [it, isNew] = switchGroups.try_emplace(group);
    if (isNew) groupOrder.push_back(group);
    it->second.push_back(cell.get());
  }
  // This exchange sort fixes the order of cells with equal places; levels rely on it.
  for (auto& [group, cells] : switchGroups) {
    for (size_t i = 0; i + 1 < cells.size(); ++i)
      for (size_t j = i + 1; j < cells.size(); ++j)
        if (SwitchPanel::GetIndex(*cells[j]->Panel()) < SwitchPanel::GetIndex(*cells[i]->Panel()))
          std::swap(cells[i], cells[j]);
  }
}

GamePump* SwitchPump::Next() {
  GameManager& gm = *GM();
  if (moveCount > 0) return this;
  if (moved) {
    moved = false;
    return gm.conveyorPump;
  }
  if (switchGroups.empty()) return gm.conveyorPump;
  if (!gm.IsAllBoardStable()) return this;
  for (int32_t group : groupOrder) {
    // A boss, chocolate caramel or marshmallow may have replaced a switch since set-up: the
    // group rotates over the switches that remain.
    std::vector<Board*> cells;
    for (Board* bd : switchGroups[group])
      if (IsSwitch(*bd)) cells.push_back(bd);
    if (cells.empty()) continue;
    std::vector<std::shared_ptr<GamePiece>> pieces;
    for (Board* bd : cells) pieces.push_back(bd->Piece());
    for (size_t i = 0; i < cells.size(); ++i)
      MovePieceToBoardCenter(*cells[i], pieces[(i + cells.size() - 1) % cells.size()]);
    moveCount += static_cast<int32_t>(cells.size());
  }
  if (moveCount > 0) {
    moved = true;
    return this;
  }
  return gm.conveyorPump;
}

void SwitchPump::MovePieceToBoardCenter(Board& bd, std::shared_ptr<GamePiece> fromPiece) {
  bd.SetState(Board::STATE::SWAP);
  if (bd.IsFilled() && bd.Piece()->GO()) {
    rt::Object& view = *bd.Piece()->GO();
    view.RotateTo(kFullTurn, kHalfMove);
    view.ScaleTo(glm::vec3(kShrunk), kHalfMove).SetEase(rt::Ease::Linear);
  }
  // The move reports on a timer of the step's own, once, whatever becomes of the views.
  rt::Tween timer = rt::tween::Sequence();
  timer.SetId(TimerId());
  timer.AppendInterval(kHalfMove);
  timer.AppendCallback([&bd, fromPiece = std::move(fromPiece)] {
    bd.SetPiece(fromPiece);
    if (!bd.IsFilled() || !bd.Piece()->GO()) return;
    GamePiece& piece = *bd.Piece();
    rt::Object& view = *piece.GO();
    piece.SetPosition(bd.Position());
    view.RotateTo(kFullTurn, kHalfMove);
    view.ScaleTo(piece.orgScale, kHalfMove).SetEase(rt::Ease::Linear);
  });
  timer.AppendInterval(kHalfMove);
  timer.AppendCallback([this, &bd] {
    bd.IsNeedMatchCheck = true;
    bd.IsNeedDropCheck = true;
    bd.SetState(Board::STATE::STABLE);
    --moveCount;
  });
  timer.Play();
}

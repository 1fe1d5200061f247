// Caramel and the caramel factory: caramel loses a life per hit and, once a player move, spreads to
// one neighbouring plain cell unless some caramel was hit since the last spread.
#include <algorithm>
#include <map>

#include "app/debugger.h"
#include "app/sound/kx_sound_helper.h"
#include "app/tools/kx_random.h"
#include "match/board/board.h"
#include "match/board/board_panel.h"
#include "match/board/qrv_relay.h"
#include "match/board/qrv_utils.h"
#include "match/effects/effect_manager.h"
#include "match/elements/panel_kinds.h"
#include "match/engine/game_manager.h"
#include "match/engine/pumps.h"
#include "match/pieces/piece_kinds.h"

using Kestrune::Diagnostics::Debugger;

bool CaramelPanel::IsCreatedThisTurn = true;
int32_t CaramelPanel::DestroyedCount = 0;

namespace {

constexpr float kCaramelHitSeconds = 0.15f;
/// A factory's caramel has one life.
constexpr int32_t kFactoryCaramelDurability = 0;

}  // namespace

int32_t CaramelPanel::TotalCount() { return GetCount(nullptr); }

int32_t CaramelPanel::GetCount(const BoardPanel* exceptBoard) {
  const GameManager* gm = QRVUtils::GM;
  if (gm == nullptr) return 0;
  return static_cast<int32_t>(std::ranges::count_if(gm->boards, [exceptBoard](const auto& bd) {
    const BoardPanel* panel = bd->Panel();
    return panel != nullptr && panel != exceptBoard && panel->PND() != nullptr &&
           panel->PND()->Is<CaramelPanel>();
  }));
}

void CaramelPanel::OnHit(BoardPanel& /*bp*/) {
  ++DestroyedCount;
  KXSoundHelper::Play("honey_destroy");
}

float CaramelPanel::ShowHitEffect(BoardPanel& bp, int32_t /*matchColor*/) {
  if (EffectManager::ins != nullptr && bp.Owner() != nullptr)
    EffectManager::ins->CrushIncreaser(bp.Owner()->Position());
  return kCaramelHitSeconds;
}

void CaramelPanel::OnPanelDestroy(BoardPanel& bp) { QRVRelay::onChangeRemainCaramel(GetCount(&bp)); }

void CaramelPanel::OnPanelCreate(BoardPanel& /*bp*/) { QRVRelay::onChangeRemainCaramel(TotalCount()); }

// The caramel step -------------------------------------------------------------------------------------

void CaramelPump::ResetPump() {
  CaramelPanel::DestroyedCount = 0;
  CaramelPanel::IsCreatedThisTurn = true;
}

bool CaramelPump::IsProliferatableBoard(const Board* bd) {
  return bd != nullptr && bd->PND() != nullptr && bd->PND()->Is<BasicPanel>() && bd->PD() != nullptr &&
         bd->PD()->Is<NormalPiece>();
}

std::vector<Board*> CaramelPump::GetProliferatableBoards(Board* bd) {
  Debugger::Assert(bd != nullptr, "GameManager.GetProliferatableBoards : Board is null.");
  std::vector<Board*> out;
  if (bd == nullptr) return out;
  const bool source =
      bd->PND() != nullptr && (bd->PND()->Is<CaramelPanel>() || bd->PND()->Is<FactoryPanel>());
  Debugger::Assert(source, "GameManager.GetProliferatableBoards : Board is not Caramel.");
  for (Board* n : {bd->Top(), bd->Bottom(), bd->Left(), bd->Right()})
    if (IsProliferatableBoard(n)) out.push_back(n);
  return out;
}

GamePump* CaramelPump::Next() {
  GameManager& gm = *GM();
  if (CaramelPanel::IsCreatedThisTurn || CaramelPanel::DestroyedCount > 0) {
    CaramelPanel::IsCreatedThisTurn = false;
    CaramelPanel::DestroyedCount = 0;
    return gm.colorChangerPump;
  }
  // Candidate cells in the order they were found, each with the lives of the first caramel beside it.
  std::vector<std::pair<Board*, int32_t>> candidates;
  auto add = [&candidates](Board* cell, int32_t durability) {
    if (std::ranges::none_of(candidates, [cell](const auto& c) { return c.first == cell; }))
      candidates.emplace_back(cell, durability);
  };
  for (Board* caramel : gm.GetBoards<CaramelPanel>())
    for (Board* cell : GetProliferatableBoards(caramel)) add(cell, caramel->Panel()->Durability());
  for (Board* factory : gm.GetBoards<FactoryPanel>())
    for (Board* cell : GetProliferatableBoards(factory)) add(cell, kFactoryCaramelDurability);
  if (!candidates.empty()) {
    const auto& [cell, durability] =
        candidates[static_cast<size_t>(KXCommon::KXTool::Rand(0, static_cast<int32_t>(candidates.size())))];
    cell->RemovePiece();
    cell->CreateCaramel(durability);
    KXSoundHelper::Play("snowbaby");
    // The goal shows the new caramel at once, not only when the next one breaks.
    QRVRelay::onChangeRemainCaramel(CaramelPanel::TotalCount());
  }
  CaramelPanel::DestroyedCount = 0;
  return gm.colorChangerPump;
}

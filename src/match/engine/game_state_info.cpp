/*
 * Copies a running engine's numbers, goal counters and cells into the object in one constructor
 * pass; nothing here reads the engine afterwards.
 */
#include "match/engine/game_state_info.h"

#include "app/debugger.h"
#include "app/tools/kx_random.h"
#include "match/engine/game_manager.h"

GameStateInfo::GameStateInfo(const GameManager* gm) {
  Kestrune::Diagnostics::Debugger::Assert(gm != nullptr, "GameStateInfo.GameStateInfo : GameManager is null");
  // With no engine the fields keep their zero defaults and the cell list stays empty, so Item has
  // nothing to index.
  if (gm == nullptr) return;
  Seed = KXCommon::KXTool::Seed();
  Move = gm->Moves();
  Score = gm->Score();
  BossHealth = gm->BossHealth();
  PenguinMatchCount = gm->ClimberMatchCount;
  TreasureCounts.assign(gm->TreasureCounts.begin(), gm->TreasureCounts.end());
  JewelMatchCounts.assign(gm->JewelMatchCounts.begin(), gm->JewelMatchCounts.end());
  SpecialJewelCollectCounts.assign(gm->SpecialMatchCounts.begin(), gm->SpecialMatchCounts.end());
  BlockerCounts.assign(gm->BlockerCounts.begin(), gm->BlockerCounts.end());
  BoardStateInfos.reserve(GameManager::kCellCount);
  for (int32_t y = 0; y < GameManager::HEIGHT; ++y) {
    // x runs innermost because Item reads entry x + 9 * y: column 2 of row 1 is entry 11.
    for (int32_t x = 0; x < GameManager::WIDTH; ++x) BoardStateInfos.emplace_back(gm->Item(x, y));
  }
}

#pragma once
/// Drawn levels that count every special-piece use, and what they have counted.
#include <cstdint>
#include <vector>

#include "match/engine/game_manager.h"
#include "match/engine/goal_enums.h"
#include "match/engine/mission_collect_manager.h"
#include "match/support/drawn_level.h"

namespace test {

/// Seats a goal collector beside the level's engine that counts every special-piece use.
inline void CountSpecialGoals(Level& level) {
  level.data.isCollectBoosterGame = true;
  constexpr int32_t kMany = 999;
  level.data.specialPieces = std::vector<int32_t>(14, kMany);
  auto before = level.configure;
  level.configure = [before](GameManager& gm) {
    if (before) before(gm);
    MissionCollectManager::SetIns(gm.Obj().Add<MissionCollectManager>());
  };
}

/// The uses of `type` the level's engine has counted so far.
inline int32_t SpecialGoal(Level& level, SJ_COMBINE_TYPE type) {
  return level.GM().SpecialMatchCounts[static_cast<size_t>(type)];
}

}  // namespace test

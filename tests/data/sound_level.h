#pragma once
/// The smallest level that every level rule accepts, for the rules' tests to spoil: a board of plain
/// cells, 20 moves to collect 10 red and 10 blue pieces, three star thresholds and the colour weights
/// of five colours.
#include <cstdint>
#include <string>
#include <vector>

#include "data/level_codes.h"
#include "data/model.h"

namespace test {

inline Data::LevelParams SoundLevel() {
  Data::LevelParams l;
  l.panels = std::vector<std::int32_t>(81, 0);
  l.pieces = std::vector<std::int32_t>(81, 0);
  l.colors = std::vector<std::int32_t>(81, 0);
  l.allowedMoves = 20;
  l.isClearNormalBlockGame = true;
  l.numToGet = std::vector<std::int32_t>{10, 0, 0, 10, 0, 0};
  l.scoreToReach = std::vector<std::int32_t>{1000, 2000, 3000};
  l.hardProbability = std::vector<std::int32_t>{1, 1, 1, 1, 1, 0};
  return l;
}

/// The same board as a boss level, with no boss on it yet: full health 5, angry at 2, and the boss
/// throws one cell of snow in either mood.
inline Data::LevelParams SoundBossLevel() {
  Data::LevelParams l = SoundLevel();
  l.isClearNormalBlockGame = false;
  l.numToGet.reset();
  l.panelInfos = std::vector<std::string>(81);
  l.isBossGame = true;
  l.bossHealth = 5;
  l.bossAngryHealth = 2;
  l.bossAttackProbability = std::vector<std::int32_t>{2, Data::panel_code::kSnow, 0, 0, 10};
  l.bossAngryAttackProbability = l.bossAttackProbability;
  return l;
}

}  // namespace test

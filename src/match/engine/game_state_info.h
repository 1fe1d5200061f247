#pragma once
/// `GameStateInfo`: a snapshot of a running game: seed, moves, score, boss health, goal counters
/// and every cell. The lists are copies, so later play does not show in them. Nothing in the game
/// makes one; it is for tools and tests.
#include <cstdint>
#include <vector>

#include "match/board/board_state_info.h"

class GameManager;

class GameStateInfo {
 public:
  /// Asserts that an engine is given ("GameStateInfo.GameStateInfo : GameManager is null"), then
  /// copies from it; the cells row by row from the bottom.
  explicit GameStateInfo(const GameManager* gm);

  /// The snapshot of the cell at column x, row y.
  const BoardStateInfo& Item(int32_t x, int32_t y) const { return BoardStateInfos[x + 9 * y]; }

  int32_t Seed = 0;
  int32_t Move = 0;
  int64_t Score = 0;
  int32_t BossHealth = 0;
  int32_t PenguinMatchCount = 0;
  std::vector<int32_t> TreasureCounts;
  std::vector<int32_t> JewelMatchCounts;
  std::vector<int32_t> SpecialJewelCollectCounts;
  std::vector<int32_t> BlockerCounts;
  std::vector<BoardStateInfo> BoardStateInfos;
};

#pragma once
// Boss levels on drawn boards: a 7 x 7 board of plain pieces with a boss on it, and the helpers
// that play a counted move and read the boss.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/board/board.h"
#include "match/elements/boss/boss.h"
#include "match/elements/boss/boss_panels.h"
#include "match/elements/boss/boss_pump.h"
#include "match/engine/game_manager.h"
#include "match/engine/pumps.h"
#include "match/support/drawn_level.h"

namespace test {

inline constexpr int32_t kBoss1 = 40, kBoss2 = 41, kBoss3 = 42, kBoss4 = 43, kBoss5 = 44, kBoss6 = 45,
                         kCave = 11;
inline constexpr int32_t kSnowCode = 6;
inline constexpr int32_t kTimeBombCode = 14;
/// The piece code of the boss that stands on the board as a piece.
inline constexpr int32_t kBossPieceCode = 31;

/// Seven rows of seven plain pieces.
inline std::vector<std::string> Board7() { return std::vector<std::string>(7, "? ? ? ? ? ? ?"); }

class BossTest : public DrawnLevelTest {
 protected:
  void SetUp() override {
    DrawnLevelTest::SetUp();
    UseGameLooks();
  }
  /// A level of the 7 x 7 board with boss `code` at `at`, full health `health`, angry at `angry`,
  /// no throws unless the test gives a table.
  static void MakeBoss(Level& level, int32_t code, Point at, int32_t health = 5, int32_t angry = 2) {
    level.SetBoss(at, code, health, angry);
    level.data.bossAttackPerMove = 99;
    level.data.bossAngryAttackPerMove = 99;
    level.data.maxBossAttackCountOnScreen = 10;
  }
  /// A level whose boss is the piece on (3, 3), full health `health`, angry at `angry`, no throws.
  static void MakePieceBoss(Level& level, int32_t health = 5, int32_t angry = 2) {
    level.PieceAt({3, 3}, kBossPieceCode);
    level.data.isBossGame = true;
    level.data.bossHealth = health;
    level.data.bossAngryHealth = angry;
    level.data.bossAttackPerMove = 99;
    level.data.bossAngryAttackPerMove = 99;
  }
  /// A counted player move without a swap, and the turn it starts, to rest.
  static void Move(Level& level) {
    level.GM().OnPlayerMove();
    level.GM().SetPump(level.GM().dropPump);
    level.Settle();
  }
  static ::Boss& B() {
    EXPECT_NE(::Boss::Current(), nullptr);
    return *::Boss::Current();
  }
  /// One hit on the boss from a special piece far away (a forced hit from a point of its own).
  static void Strike(Level& level, Point cell, Point from) {
    Board::HitParams hit;
    hit.hitPoint = from;
    level.At(cell).Hit(hit);
    Turn(level);
  }
  /// The turn that a hit during a move is part of: the board falls and the boss step comes round.
  static void Turn(Level& level) {
    level.GM().SetPump(level.GM().dropPump);
    level.Settle();
  }
  static int Cells(Level& level, int32_t panelCode) {
    int n = 0;
    for (const auto& bd : level.GM().boards)
      if (bd->PND() && bd->PND() == level.GM().PanelTypes[static_cast<size_t>(panelCode)]) ++n;
    return n;
  }
};

}  // namespace test

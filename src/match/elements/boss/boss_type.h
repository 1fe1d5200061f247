#pragma once
/// `BOSS_TYPE`: which boss a boss level fights, and which boss a boss panel kind belongs to.
/// TREASURE is the cave's boss; BOSSWITCH the witch.
#include "match/board/enum_names.h"

#define PEBBLO_BOSS_TYPES(M) \
  M(NONE, 0)                 \
  M(TREASURE, 1)             \
  M(BOSS1, 2)                \
  M(BOSS2, 3)                \
  M(BOSS3, 4)                \
  M(BOSS4, 5)                \
  M(BOSS5, 6)                \
  M(BOSS6, 7)                \
  M(BOSSWITCH, 8)            \
  M(MAX_COUNT, 9)
PEBBLO_ENUM(BOSS_TYPE, PEBBLO_BOSS_TYPES)

#include <cstdint>

/// One attack row: what a boss throws. `isPiece` 1 is a piece of the piece kind table's entry
/// `number`, any other value a panel of the panel kind table's; `color` 0 draws a colour of the
/// level, otherwise it is the colour + 1; `strength` is a panel's durability (0 is one life). The
/// row of an empty or all-zero table is {1, -1, -1, -1}, which names no kind.
struct BossAttackInfo {
  int32_t isPiece = 1;
  int32_t number = -1;
  int32_t color = -1;
  int32_t strength = -1;
  bool operator==(const BossAttackInfo&) const = default;
};

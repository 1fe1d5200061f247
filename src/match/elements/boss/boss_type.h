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

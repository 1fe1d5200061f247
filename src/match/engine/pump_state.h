#pragma once
/// `PUMP_STATE`: which step of the turn loop a `GamePump` is. Each step class answers the member of
/// its own name.
#include "match/board/enum_names.h"

#define PEBBLO_PUMP_STATES(M) \
  M(IDLE, 0)                  \
  M(WAIT, 1)                  \
  M(SHUFFLE, 2)               \
  M(DROP, 3)                  \
  M(MATCH, 4)                 \
  M(PIE, 5)                   \
  M(TIMEBOMB, 6)              \
  M(CARAMEL, 7)               \
  M(CONVEYOR, 8)              \
  M(CHAMELEON, 9)             \
  M(PENGUIN_JUMP, 10)         \
  M(PENGUIN_SPAWN, 11)        \
  M(CLEAR, 12)                \
  M(FAIL, 13)                 \
  M(COLORCHANGER, 14)         \
  M(SWITCH, 15)               \
  M(GLAZER, 16)               \
  M(JAMJAR, 17)               \
  M(COOKIECUTTER, 18)         \
  M(PUZZLE, 19)               \
  M(BOSS, 20)                 \
  M(SPECIAL_OFFER, 21)
PEBBLO_ENUM(PUMP_STATE, PEBBLO_PUMP_STATES)

#pragma once
/// The kinds that goals count: blockers (`BLOCKER_TYPE`), sinkers (`SINKER_TYPE`) and uses of
/// special pieces (`SJ_COMBINE_TYPE`). Each indexes its counter array of the running game and its
/// target list of the level; its member names are goal slot names. MAX_COUNT is the number of
/// kinds, never a kind.
#include "match/board/enum_names.h"

/// The spiral snow piece is DEFAULT_BLOCKER, both jellyfish MULTI_BLOCKER_1, the chocolate caramel
/// INCREASER_HOLDER, the sugar cookie CHANGER_TO_NORMALBLOCK.
#define PEBBLO_BLOCKER_TYPES(M) \
  M(DEFAULT_BLOCKER, 0)         \
  M(MULTI_BLOCKER_1, 1)         \
  M(INCREASER_HOLDER, 2)        \
  M(CHANGER_TO_NORMALBLOCK, 3)  \
  M(MAX_COUNT, 4)
PEBBLO_ENUM(BLOCKER_TYPE, PEBBLO_BLOCKER_TYPES)

/// Pieces exist for SINKER_1 to SINKER_5; SINKER_6 is counted but no kind reports it.
#define PEBBLO_SINKER_TYPES(M) \
  M(SINKER_1, 0)               \
  M(SINKER_2, 1)               \
  M(SINKER_3, 2)               \
  M(SINKER_4, 3)               \
  M(SINKER_5, 4)               \
  M(SINKER_6, 5)               \
  M(MAX_COUNT, 6)
PEBBLO_ENUM(SINKER_TYPE, PEBBLO_SINKER_TYPES)

/// A special firing alone reports its single kind; a combination reports, as a rule, each piece's
/// single kind and then the pair's kind. The goal members BOOSTER_* of `MISSION_TYPE` follow this
/// order.
#define PEBBLO_SJ_COMBINE_TYPES(M) \
  M(LINE, 0)                       \
  M(LINES, 1)                      \
  M(LINE_BOMB, 2)                  \
  M(LINE_RAINBOW, 3)               \
  M(BOMB, 4)                       \
  M(BOMBS, 5)                      \
  M(BOMB_RAINBOW, 6)               \
  M(RAINBOW, 7)                    \
  M(RAINBOWS, 8)                   \
  M(X, 9)                          \
  M(LINE_X, 10)                    \
  M(BOMB_X, 11)                    \
  M(RAINBOW_X, 12)                 \
  M(XX, 13)                        \
  M(MAX_COUNT, 14)
PEBBLO_ENUM(SJ_COMBINE_TYPE, PEBBLO_SJ_COMBINE_TYPES)

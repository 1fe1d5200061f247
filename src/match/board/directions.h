#pragma once
/// The directions of the board: a cell's eight neighbours and the way pieces fall out of it
/// (`QRV_DIRECTION`), the facing of a directional piece (`PIECE_DIRECTION`, the same members), and
/// a cell's portal role (`PORTAL_TYPE`).
///
/// UP is y + 1 and RIGHT is x + 1. As a drop direction, a value names the way pieces leave the cell:
/// DOWN is ordinary gravity; level set-up stores only UP, RIGHT, DOWN or LEFT, and NONE is a cell
/// not yet set up.
#include "match/board/enum_names.h"

#define PEBBLO_DIRECTIONS(M) \
  M(NONE, 0)                 \
  M(UP, 1)                   \
  M(UPRIGHT, 2)              \
  M(RIGHT, 3)                \
  M(DOWNRIGHT, 4)            \
  M(DOWN, 5)                 \
  M(DOWNLEFT, 6)             \
  M(LEFT, 7)                 \
  M(UPLEFT, 8)               \
  M(MAX_COUNT, 9)
PEBBLO_ENUM(QRV_DIRECTION, PEBBLO_DIRECTIONS)
PEBBLO_ENUM(PIECE_DIRECTION, PEBBLO_DIRECTIONS)

/// IN: pieces leave the board through this cell; OUT: the paired cell where they come back.
#define PEBBLO_PORTAL_TYPES(M) \
  M(NONE, 0)                   \
  M(IN, 1)                     \
  M(OUT, 2)
PEBBLO_ENUM(PORTAL_TYPE, PEBBLO_PORTAL_TYPES)

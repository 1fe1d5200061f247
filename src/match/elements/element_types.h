#pragma once
/// The codes by which the quarters of a cake and a burst cake, and the colour pies, name their own
/// concrete kind (their kind's `CakeType()` and `PieType()`).
#include "match/board/enum_names.h"

/// A quarter's letter; the order is the game's own, not alphabetical.
#define PEBBLO_CAKE_TYPES(M) \
  M(C, 0)                    \
  M(D, 1)                    \
  M(B, 2)                    \
  M(A, 3)                    \
  M(MAX, 4)
PEBBLO_ENUM(CAKE_TYPE, PEBBLO_CAKE_TYPES)
PEBBLO_ENUM(BURST_CAKE_TYPE, PEBBLO_CAKE_TYPES)

/// How many slices a colour pie has.
#define PEBBLO_COLORPIE_TYPES(M) \
  M(FIVE, 0)                     \
  M(SIX, 1)
PEBBLO_ENUM(COLORPIE_TYPE, PEBBLO_COLORPIE_TYPES)

#pragma once
/// `LINE_EFFECT_TYPE`: the size of a line sweep: BIG stretches it three times along, SMALL thins it
/// to a fifth, NORMAL (and any other value) leaves it.
#include "match/board/enum_names.h"

#define PEBBLO_LINE_EFFECT_TYPES(M) \
  M(NORMAL, 0)                      \
  M(BIG, 1)                         \
  M(SMALL, 2)
PEBBLO_ENUM(LINE_EFFECT_TYPE, PEBBLO_LINE_EFFECT_TYPES)

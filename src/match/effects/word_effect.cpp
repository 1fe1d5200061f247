// The bonus-time banner's fields as its pool template names them.
#include "match/effects/board_decor.h"
#include "runtime/core/describe.h"

RT_DESCRIBE(WordEffect, KXRecycler) { d.Field("lollipop", &WordEffect::lollipop); }

#pragma once
/// `PoolAssets` and `UseGameLooks` are the drawn levels' (match/support/drawn_level.h).
#include "match/support/drawn_level.h"

#pragma once
/// The rainbow wave that a burst cake and a colour pie send when they explode: the square rings
/// around a centre cell are hit one after the other, as by a rainbow piece.
#include "match/board/board_fwd.h"
#include "runtime/core/task.h"

/// Shows the rainbow effect and plays "double_rainbow" at `centre`, then hits rings 1 to 8 around it
/// 0.35 s, 0.45 s, ... later (stopping at the first empty ring; cells holding the B, C or D quarter of
/// a burst cake are left out) with match colour 6 from `centre`; ends after the last delay. Nothing
/// without a centre or a running engine.
rt::Task RainbowWave(Board* centre);

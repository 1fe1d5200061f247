#pragma once
/// Small views the rules drive on the board: the dashed board outline (`DashBound`), the bonus-time
/// banner (`WordEffect`) and the turning picture of a rainbow piece (`Shining`).
#include "match/effects/dash_bound.h"
#include "match/effects/shining.h"
#include "match/effects/word_effect.h"

#pragma once
/// The board elements' own rules of `CheckLevel`, one function per group of elements, each
/// appending the problems it finds in the level, named by field and cell as `CheckLevel` names
/// them.
#include <vector>

#include "data/level_check.h"
#include "data/model.h"

namespace Data {

/// What no single element owns: the layer kinds' strengths within their skins, no kind without
/// behaviour, no goal that play never counts, at most four goal slots, and a supply on the board
/// (placed, spawned or created) for every counted goal.
void CheckMixedElements(const LevelParams& level, std::vector<LevelProblem>& problems);

}  // namespace Data

#pragma once
/// The board elements' own rules of `CheckLevel`, one function per group of elements; each appends
/// the problems it finds, naming the field and cell as `CheckLevel` does.
#include <vector>

#include "data/level_check.h"
#include "data/model.h"

namespace Data {

/// The hero's path and the spawners' limits: every path cell's neighbours agree with it, the path
/// runs from one start to one end, the hero stands on the start and nowhere else, and no enabled
/// blocker or time-bomb spawner asks for a minimum above its maximum.
void CheckPawsElements(const LevelParams& level, std::vector<LevelProblem>& problems);

}  // namespace Data

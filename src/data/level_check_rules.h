#pragma once
/// The board elements' own rules of a well-formed level, one function per family of elements; each
/// adds its problems to the list, naming the field and cell as `CheckLevel` does.
#include <vector>

#include "data/level_check.h"
#include "data/model.h"

namespace Data {

/// Portals, time bombs, jam jars, cookie cutters and hidden pictures: strengths and counters within
/// the kinds' range, a refillable plain cell above each jar and cutter, portals in pairs and no
/// gravity loop, pictures inside the board, disjoint and over an under layer.
void CheckJarsElements(const LevelParams& level, std::vector<LevelProblem>& problems);

}  // namespace Data

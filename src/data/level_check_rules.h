#pragma once
/// The board elements' own rules of a well-formed level, one function per family of elements; each
/// adds its problems to the list, naming the field and cell as `CheckLevel` does.
#include <vector>

#include "data/level_check.h"
#include "data/model.h"

namespace Data {

/// Creators, land, cakes, plates, colour pies and caramel: strengths within the kinds' lives, whole
/// cakes and plates, a pie's colours all in play, creators that feed a cell and have a positive
/// weight, gold only under land.
void CheckCakesElements(const LevelParams& level, std::vector<LevelProblem>& problems);

}  // namespace Data

#pragma once
/// The board elements' own rules of `CheckLevel`, one function per group of elements, each
/// appending the problems it finds in the level, named by field and cell as `CheckLevel` names
/// them.
#include <vector>

#include "data/level_check.h"
#include "data/model.h"

namespace Data {

/// Colour changers, switches, glazers and conveyor belts: strengths within the kinds' skins,
/// switch records and groups of two or more, belt records whose neighbours agree.
void CheckBeltsElements(const LevelParams& level, std::vector<LevelProblem>& problems);
/// Bosses: exactly one whole boss on exactly the boss levels, angry health below full health,
/// attack tables in rows of five with a positive weight and single-cell kinds, room for the bosses
/// that move or jump, and no multi-cell element, sinker or hero where a boss would land on it.
void CheckBossElements(const LevelParams& level, std::vector<LevelProblem>& problems);
/// Creators, land, cakes, plates, colour pies and caramel: strengths within the kinds' lives, whole
/// cakes and plates, a pie's colours all in play, creators that feed a cell and have a positive
/// weight, gold only under land.
void CheckCakesElements(const LevelParams& level, std::vector<LevelProblem>& problems);
/// The hero's path and the spawners' limits: every path cell's neighbours agree with it, the path
/// runs from one start to one end, the hero stands on the start and nowhere else, and no enabled
/// blocker or time-bomb spawner asks for a minimum above its maximum.
void CheckPawsElements(const LevelParams& level, std::vector<LevelProblem>& problems);
/// Portals, time bombs, jam jars, cookie cutters and hidden pictures: strengths and counters within
/// the kinds' range, a refillable plain cell above each jar and cutter, portals in pairs and no
/// gravity loop, pictures inside the board, disjoint and over an under layer.
void CheckJarsElements(const LevelParams& level, std::vector<LevelProblem>& problems);
/// What no single element owns: the layer kinds' strengths within their skins, no kind without
/// behaviour, no goal that play never counts, at most four goal slots, and a supply on the board
/// (placed, spawned or created) for every counted goal.
void CheckMixedElements(const LevelParams& level, std::vector<LevelProblem>& problems);

}  // namespace Data

#pragma once
/// What a level file shows, read kind by kind, for the designer and for the checks of the set as
/// it ships: which element kinds a level holds, its boss form, and what makes two boards the same.
#include <string>
#include <vector>

#include "data/model.h"

namespace tool::design {

/// The boss form on a level's board, as `BossNames` names it; empty for none.
std::string BossFormOf(const Data::LevelParams& level);

/// Every element kind a board can hold, each by its own name: each panel and piece kind the levels
/// place (creators, layers and blockers one by one), and the drawn features known by their fields.
/// The specials, which matches make, and the bosses are not among them.
const std::vector<std::string>& KindNames();

/// The element kinds of `KindNames` that a level holds: on its cells at the start, or coming in by
/// its spawn settings during play.
std::vector<std::string> KindsOf(const Data::LevelParams& level);

/// What makes two boards the same: the panel layout, every cell's panel kind.
std::string PanelLayoutOf(const Data::LevelParams& level);

}  // namespace tool::design

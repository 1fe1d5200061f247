#pragma once
/// The goals of a dressed board (`pebblo-tool levels design`): which goal kinds a board offers, and
/// which of them a level gets. An element's first and practice levels take the element's own goal;
/// other levels take the least used kinds the board offers, now and then a second one, so that no
/// goal kind holds more than a quarter of the set and red, yellow and blue come often for the daily
/// quests.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "campaign_schedule.h"
#include "data/model.h"
#include "level_plan.h"
#include "levels_design_dress.h"
#include "mixed_sketch.h"

namespace tool::design {

/// The colours the daily quests ask for: red, yellow, blue (COLOR_TYPE values).
inline constexpr std::array<int, 3> kQuestColours{0, 1, 3};

/// The booster gauge's daily quests ask for ten releases of the gauge in a day, or two in one
/// level; a gauge level releases it about once a game. So in the first stretch of the campaign,
/// from the first level after the lessons to `kGaugeRuleLast`, every `kGaugeWindow` levels in a row
/// hold at least `kGaugeLevelsInWindow` gauge levels: a day of some eighteen levels holds the ten.
inline constexpr int kGaugeWindow = 10, kGaugeLevelsInWindow = 5, kGaugeRuleLast = 300;

/// Whether `level` must have the gauge so that every window of the rule above that holds it keeps
/// enough gauge levels, the rule starting at `first`. `hasGauge` tells whether another level has
/// it, or nothing for one not made yet, which may still get it.
bool GaugeNeeded(int level, int first, const std::function<std::optional<bool>(int)>& hasGauge);

/// How many cells of a level's list hold a code from `lo` to `hi`; 0 for a list that is not there.
int CountCodes(const Data::field::Ints& cells, int lo, int hi);

/// The goals that show an element off, best first; none for an element that has no goal of its own.
std::vector<std::string> GoalsOfElement(std::string_view element);

/// Switches off every goal the placers may have switched on, but those that come with their
/// element (picture, paws, sinkers, boss).
void ClearGoals(Data::LevelParams& l);

/// The share of the levels so far that hold a goal kind, counting one more level that does.
using GoalShare = std::function<double(const std::string&)>;

/// Picks the goals of the dressed board `d` on plan `p` and switches them on; `lead` is the element
/// its first or practice levels show, if any. The goal kinds go into `d.goals`, "colour" first, then
/// the paws, sinker and picture goals that come with their elements.
void PickGoals(Dressed& d, const Plan& p, const std::optional<std::string>& lead, const Schedule& schedule,
               const GoalShare& share, mixed::Rng& rng);

}  // namespace tool::design

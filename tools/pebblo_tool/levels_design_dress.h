#pragma once
/// The dressing step of `pebblo-tool levels design`: which plan each level is drawn on, which
/// elements, boss and goals it gets, all before any play-testing.
///
/// The whole campaign up to the last level asked for is dressed in order from level 1 with one
/// random stream per level, so a level comes out the same whichever range is asked for. The levels
/// drawn by hand, and the lessons, count as the files they are: their goals towards each goal
/// kind's quarter, their boards towards the boards no later level may repeat. A plan is
/// chosen only when it has not been used in the 20 levels before (and fits what the level must
/// show), the elements are those the schedule has brought by then (an element's first level shows
/// it alone, the practice levels after it lead with it, later levels mix one or two), and the goals
/// are picked so that no goal kind holds more than a quarter of the designed levels, with red,
/// yellow, blue and the booster gauge coming often, for the daily quests.
///
/// The placers are the mixed boards' (mixed_sketch.h), held to the plan's slots; portals, belts
/// and the paws path are the ones the plan draws. A plan is drawn as it is or varied: mirrored, or
/// with a few of its plain cells cut away in mirror pairs (corners, notches), so that it gives a
/// board of its own each time it returns.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "campaign_schedule.h"
#include "data/model.h"
#include "level_kinds.h"
#include "level_plan.h"

namespace tool::design {

/// A plan never returns within this many levels.
inline constexpr int kPlanRest = 20;

/// One dressed level, before tuning.
struct Dressed {
  int number = 0;
  std::string plan;
  std::vector<std::string> elements;  // the elements placed, and the boss form's name
  std::vector<std::string> goals;     // the goal kinds switched on, "colour" first when it is one
  std::vector<int> goalColours;       // the colours a colour goal asks for (COLOR_TYPE values)
  bool pies = false;                  // pies need all six colours in play
  bool hard = false;
  bool shipped = false;  // a level drawn by hand or a lesson, taken as its file is
  Band band;
  Data::LevelParams level;
};

/// The goal kinds the dresser can switch on, in table order.
const std::vector<std::string>& GoalKinds();

/// The element that a plan mark or drawn feature stands for, for the schedule: every name the
/// schedule may introduce as an element.
const std::vector<std::string>& ElementNames();

/// The boss forms' names.
std::vector<std::string> BossNames();

/// The levels that are not dressed here, by number: those drawn by hand and the lessons, as their
/// files hold them.
using ShippedLevels = std::map<int, Data::LevelParams>;

/// Reads the hand-drawn levels and the lessons of `schedule` from `folder` (one N.txt a level); a
/// level without a file is left out. A file that does not read is an error naming it.
std::optional<ShippedLevels> ReadShippedLevels(const std::string& folder, const Schedule& schedule,
                                               std::string& error);

/// The goal kinds that a level switches on, as `GoalKinds` names them.
std::vector<std::string> GoalsOf(const Data::LevelParams& level);

/// The goal kinds that the rules and the bot can play, and that the campaign shows in at least ten
/// levels each.
const std::vector<std::string>& PlayedGoalKinds();

/// Whether a level's board could have been drawn on `plan`: as it is or mirrored, with the plan's
/// holes, some of its plain cells cut, and the plan's drawn features (portals, belts, paws path).
bool CouldBeDrawnOn(const Data::LevelParams& level, const Plan& plan);

/// A board's outline: which of its cells are playable, one mark a cell, read so that a board and its
/// mirror image share one. Every full 9 x 9 square has the same outline.
std::string OutlineOf(const Data::LevelParams& level);

/// Whether a level's outline could have been drawn on `plan`: the plan's holes, as it is or mirrored,
/// with some of its plain cells cut. What stands on the cells does not matter.
bool OutlineCouldBeCutFrom(const Data::LevelParams& level, const Plan& plan);

/// Dresses levels 1 .. `last` from `plans`. The lessons and the levels drawn by hand are taken from
/// `shipped` as they are (a hand level missing there is dressed, to stand in for it; a lesson is
/// left empty). The designed levels in `kept` are kept as they are too, so that the others are
/// dressed to fit among them: their goals count towards each kind's quarter, their boards are not
/// repeated, and every plan that could have drawn one rests the 20 levels before and after it.
/// No level shares its outline (`OutlineOf`) with another within 20, shipped, kept or dressed: a
/// plan whose outline, as drawn, mirrored or cut, could be that of a shipped or kept level rests
/// around it too.
/// Answers nothing, with `error` set, when some level finds no plan that fits it.
std::optional<std::vector<Dressed>> DressCampaign(const std::vector<Plan>& plans, const Schedule& schedule,
                                                  uint64_t seed, int last, const ShippedLevels& shipped,
                                                  std::string& error, const ShippedLevels& kept = {});

/// Reads the level files `numbers` of `folder` (one N.txt a level); a level without a file is left
/// out. A file that does not read is an error naming it.
std::optional<ShippedLevels> ReadLevelFiles(const std::string& folder, const std::vector<int>& numbers,
                                            std::string& error);

}  // namespace tool::design

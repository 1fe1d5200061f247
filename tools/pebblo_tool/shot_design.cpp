// `shot designed-N`: level N of the campaign as `levels design --games 0` dresses it (seed 1), on
// the play screen once its board has settled. The plans are read from assets/Data/plans below the
// working folder, as the design command reads them, and the levels drawn by hand from the level folder. A few
// levels are registered: each kind of plan's first showing and some ordinary ones, for the designer's contact
// sheets.
#include <fmt/format.h>

#include <array>

#include "campaign_schedule.h"
#include "data/model.h"
#include "level_plan.h"
#include "levels_design_dress.h"
#include "levels_design_tune.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "shot_board.h"
#include "shot_registry.h"

namespace tool {
namespace {

constexpr const char* kPlans = "assets/Data/plans";
constexpr const char* kSchedule = "assets/Data/plans/schedule.json";
constexpr const char* kLevels = "assets/Data/text/MASTER/split";
constexpr uint64_t kSeed = 1;
constexpr int kSettleSteps = 150;
constexpr std::array kShown{31, 39, 50, 57, 73, 81, 95, 116, 140, 150, 166, 190, 262, 333, 512, 777};

void Build(int number) {
  using namespace design;
  std::string error;
  auto schedule = Schedule::Load(kSchedule, error);
  std::vector<Plan> plans;
  const auto problems = ReadPlans(kPlans, plans);
  auto shipped = schedule ? ReadShippedLevels(kLevels, *schedule, error) : std::nullopt;
  auto dressed = shipped && problems.empty() ? DressCampaign(plans, *schedule, kSeed, number, *shipped, error)
                                             : std::nullopt;
  if (!dressed) {
    rt::log::Error("shot designed-{}: {}", number, !problems.empty() ? problems.front().Text() : error);
    return;
  }
  const Dressed& d = dressed->back();
  static Data::Level level;
  level.Params() = WithKnobs(d, StartKnobs(d, *schedule), *schedule);
  LoadShotData();
  StartPlayScreen(level, fmt::format("designed-{}", number));
  rt::Engine::Steps(kSettleSteps);
}

const bool kRegistered = [] {
  for (int n : kShown)
    RegisterShot({fmt::format("designed-{}", n),
                  fmt::format("level {} as the designer dresses it", n),
                  [n] { Build(n); },
                  {},
                  1});
  return true;
}();

}  // namespace
}  // namespace tool

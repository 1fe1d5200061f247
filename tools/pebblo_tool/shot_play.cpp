// `shot play`: the play screen on level 12 of the shipped level set (or its last, while it is shorter), as it
// stands once the board has settled: the lagoon behind the board, the goals, moves, score bar and
// boosters of the overlay over it.
#include <algorithm>

#include "data/model.h"
#include "runtime/core/log.h"
#include "shot_board.h"
#include "shot_registry.h"

namespace tool {
namespace {

constexpr int kShownLevel = 12;

void BuildPlay() {
  Data::Root* set = LoadShotData();
  if (!set) return;
  // Until the campaign is authored the set may hold fewer levels: then its last one is shown.
  Data::Level* level = set->GetLevelFromIndex(std::min(kShownLevel, set->TotalLevelCount()));
  if (!level) {
    rt::log::Error("shot play: the level set has no level");
    return;
  }
  // The screen itself with its overlay, set up and started as its entry does once the ribbon has
  // gone (the ribbon is drawn by its own shot).
  StartPlayScreen(*level, "play");
}

const ShotRegistrar kPlay{
    {"play", "the play screen on level 12 with its overlay, the board settled", BuildPlay, {}, 150}};

}  // namespace
}  // namespace tool

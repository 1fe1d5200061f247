// `shot play-boss`: the play screen on the snow boss's test level, the board settled after the
// boss's entrance: the boss over its cells, its face and health bar in the goal panel, a little of
// its health gone.
#include <fstream>
#include <memory>
#include <sstream>
#include <variant>

#include "data/level_json.h"
#include "data/model.h"
#include "match/board/qrv_utils.h"
#include "match/engine/game_manager.h"
#include "runtime/core/log.h"
#include "shot_board.h"
#include "shot_registry.h"

namespace tool {
namespace {

constexpr const char* kLevelFile = "tests/tools/levels_bosses/boss1_snow.txt";
constexpr int kHealthShown = 9;

std::unique_ptr<Data::Level> bossLevel;

void BuildPlayBoss() {
  Data::Root* set = LoadShotData();
  if (!set) return;
  std::ifstream in(kLevelFile, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  Data::LevelTextResult read = Data::ReadLevelText(text.str());
  if (!std::holds_alternative<std::unique_ptr<Data::Level>>(read)) {
    rt::log::Error("shot play-boss: cannot read {} (run from the repository's root)", kLevelFile);
    return;
  }
  bossLevel = std::move(std::get<std::unique_ptr<Data::Level>>(read));
  bossLevel->theme = set->GetLevelFromIndex(1) ? set->GetLevelFromIndex(1)->theme : nullptr;
  StartPlayScreen(*bossLevel, "play-boss");
  if (GameManager* gm = QRVUtils::GM) gm->SetBossHealth(kHealthShown, 0);
}

const ShotRegistrar kPlayBoss{
    {"play-boss", "the play screen on a snow boss level, the boss a little hurt", BuildPlayBoss, {}, 240}};

}  // namespace
}  // namespace tool

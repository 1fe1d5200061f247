// `shot play-boss`: the play screen on the snow boss's test level, the board settled after the
// boss's entrance: the boss over its cells, its face and health bar in the goal panel, a little of
// its health gone.
#include <fstream>
#include <memory>
#include <sstream>
#include <variant>

#include "app/scene/handlers.h"
#include "app/scene/scene.h"
#include "app/singleton.h"
#include "app/text/localization_manager.h"
#include "data/data_container.h"
#include "data/level_json.h"
#include "data/model.h"
#include "economy/pursewell_context.h"
#include "match/board/qrv_utils.h"
#include "match/engine/game_manager.h"
#include "play/play_scene_handler.h"
#include "runtime/assets/resources.h"
#include "runtime/assets/scene_loader.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/core/object.h"
#include "runtime/core/scene.h"
#include "runtime/draw/sprite_frame.h"
#include "runtime/store/prefs.h"
#include "shot_registry.h"

namespace tool {
namespace {

constexpr const char* kLanguage = "localization_en";
constexpr const char* kLevelSet = "MASTER";
constexpr const char* kLevelFile = "tests/tools/levels_bosses/boss1_snow.txt";
constexpr int kHealthShown = 9;

std::unique_ptr<Data::Level> bossLevel;

void BuildPlayBoss() {
  rt::Sprites::LoadAtlases((rt::Resources::Root() / "atlases").string(), false);
  rt::Prefs::OpenInMemory();
  PursewellContext::EnsureCreated();
  Singleton<LocalizationManager>::Instance().LoadData(kLanguage);
  DataContainer<Data::Root>::Reset();
  DataContainer<Data::Root>::SetPostfix(kLevelSet);
  Data::Root* set = DataContainer<Data::Root>::Data();
  if (!set) return;
  set->Initialize();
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
  rt::Scene* scene = rt::SceneLoader::Load(PlaySceneHandler::kSceneName);
  if (!scene) return;
  rt::Engine::SetActiveScene(*scene);
  Scene::Init();
  for (rt::Object* root : rt::Engine::Roots()) {
    if (root->Name() != Scene::kGameSceneName) continue;
    rt::Object* member = root->Find(PlaySceneHandler::kSceneName);
    if (!member) break;
    member->SetActive(true);
    PlaySceneHandler* handler = member->Get<PlaySceneHandler>();
    if (!handler) break;
    handler->ReadyGame(bossLevel.get());
    Scene::ShowOverlay(PlaySceneHandler::kOverlayName);
    Scene::SendMessage<IUIOverlay>("OnTopMissionUI", true, rt::Receiver::Optional);
    handler->StartGame();
    if (GameManager* gm = QRVUtils::GM) gm->SetBossHealth(kHealthShown, 0);
  }
}

const ShotRegistrar kPlayBoss{
    {"play-boss", "the play screen on a snow boss level, the boss a little hurt", BuildPlayBoss, {}, 240}};

}  // namespace
}  // namespace tool

// `shot play`: the play screen on level 12 of the shipped level set (or its last, while it is shorter), as it
// stands once the board has settled, with the localised loading tip and the lagoon behind the board.
#include <algorithm>
#include <any>

#include "app/scene/scene.h"
#include "app/singleton.h"
#include "app/text/localization_manager.h"
#include "data/data_container.h"
#include "data/model.h"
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
constexpr int kShownLevel = 12;

void BuildPlay() {
  rt::Sprites::LoadAtlases((rt::Resources::Root() / "atlases").string(), false);
  rt::Prefs::OpenInMemory();
  Singleton<LocalizationManager>::Instance().LoadData(kLanguage);
  DataContainer<Data::Root>::Reset();
  DataContainer<Data::Root>::SetPostfix(kLevelSet);
  Data::Root* set = DataContainer<Data::Root>::Data();
  if (!set) return;
  set->Initialize();
  // Until the campaign is authored the set may hold fewer levels: then its last one is shown.
  Data::Level* level = set->GetLevelFromIndex(std::min(kShownLevel, set->TotalLevelCount()));
  rt::Scene* scene = rt::SceneLoader::Load(PlaySceneHandler::kSceneName);
  if (!scene || !level) {
    rt::log::Error("shot play: {}", scene ? "the level set has no level" : "the play scene does not load");
    return;
  }
  rt::Engine::SetActiveScene(*scene);
  // The screen itself, set up and started as its entry does, without the overlay and the ribbon,
  // which are drawn by their own shots.
  for (rt::Object* root : rt::Engine::Roots()) {
    if (root->Name() != Scene::kGameSceneName) continue;
    rt::Object* member = root->Find(PlaySceneHandler::kSceneName);
    if (!member) break;
    member->SetActive(true);
    if (PlaySceneHandler* handler = member->Get<PlaySceneHandler>()) {
      handler->ReadyGame(level);
      handler->StartGame();
    }
  }
}

const ShotRegistrar kPlay{{"play", "the play screen on level 12, the board settled", BuildPlay, {}, 150}};

}  // namespace
}  // namespace tool

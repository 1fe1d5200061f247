// `shot play`: the play screen on level 12 of the shipped level set (or its last, while it is shorter), as it
// stands once the board has settled: the lagoon behind the board, the goals, moves, score bar and
// boosters of the overlay over it.
#include <algorithm>
#include <any>

#include "app/scene/handlers.h"
#include "app/scene/scene.h"
#include "app/singleton.h"
#include "app/text/localization_manager.h"
#include "data/data_container.h"
#include "data/model.h"
#include "economy/pursewell_context.h"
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
  PursewellContext::EnsureCreated();  // the wallet, whose counts the booster buttons show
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
  Scene::Init();  // the framework learns the screen's members, as a change of screen makes it
  // The screen itself with its overlay, set up and started as its entry does once the ribbon has
  // gone (the ribbon is drawn by its own shot).
  for (rt::Object* root : rt::Engine::Roots()) {
    if (root->Name() != Scene::kGameSceneName) continue;
    rt::Object* member = root->Find(PlaySceneHandler::kSceneName);
    if (!member) break;
    member->SetActive(true);
    PlaySceneHandler* handler = member->Get<PlaySceneHandler>();
    if (!handler) break;
    // Ready first: the overlay takes the shown level number from the level in play when it opens.
    handler->ReadyGame(level);
    Scene::ShowOverlay(PlaySceneHandler::kOverlayName);
    Scene::SendMessage<IUIOverlay>("OnTopMissionUI", true, rt::Receiver::Optional);
    handler->StartGame();
  }
}

const ShotRegistrar kPlay{
    {"play", "the play screen on level 12 with its overlay, the board settled", BuildPlay, {}, 150}};

}  // namespace
}  // namespace tool

// The element shots' common start: the game's data, then the play screen on the shot's board.
#include "shot_board.h"

#include <any>
#include <string>
#include <vector>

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

namespace tool {
namespace {

constexpr const char* kLanguage = "localization_en";
constexpr const char* kLevelSet = "MASTER";
constexpr int kColours = 6;
constexpr int kMoves = 20;

}  // namespace

void ShotLevelDefaults(Data::Level& level) {
  level.startPieces = std::vector<bool>(kShotCells, true);
  level.hardProbability = std::vector<int32_t>(kColours, 1);
  level.allowedMoves = kMoves;
  level.scoreToReach = std::vector<int32_t>{1000, 2000, 3000};
}

Data::Root* LoadShotData() {
  rt::Sprites::LoadAtlases((rt::Resources::Root() / "atlases").string(), false);
  rt::Prefs::OpenInMemory();
  PursewellContext::EnsureCreated();
  Singleton<LocalizationManager>::Instance().LoadData(kLanguage);
  DataContainer<Data::Root>::Reset();
  DataContainer<Data::Root>::SetPostfix(kLevelSet);
  Data::Root* set = DataContainer<Data::Root>::Data();
  if (set) set->Initialize();
  return set;
}

void StartPlayScreen(Data::Level& level, std::string_view shot) {
  rt::Scene* scene = rt::SceneLoader::Load(PlaySceneHandler::kSceneName);
  if (!scene) {
    rt::log::Error("shot {}: the play scene does not load", shot);
    return;
  }
  rt::Engine::SetActiveScene(*scene);
  Scene::Init();
  for (rt::Object* root : rt::Engine::Roots()) {
    if (root->Name() != Scene::kGameSceneName) continue;
    rt::Object* member = root->Find(PlaySceneHandler::kSceneName);
    if (!member) break;
    member->SetActive(true);
    PlaySceneHandler* handler = member->Get<PlaySceneHandler>();
    if (!handler) break;
    // Ready first, as the screen's entry does: the overlay takes the shown level number from the
    // level in play when it opens.
    handler->ReadyGame(&level);
    Scene::ShowOverlay(PlaySceneHandler::kOverlayName);
    Scene::SendMessage<IUIOverlay>("OnTopMissionUI", true, rt::Receiver::Optional);
    handler->StartGame();
  }
}

}  // namespace tool

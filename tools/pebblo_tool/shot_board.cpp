// The element shots' common start: the game's data, then the play screen on the shot's board.
#include "shot_board.h"

#include <any>
#include <string>
#include <vector>

#include "app/scene/handlers.h"
#include "app/scene/scene.h"
#include "data/data_container.h"
#include "data/model.h"
#include "editor/editor_app.h"
#include "play/play_scene_handler.h"
#include "runtime/assets/scene_loader.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/core/object.h"
#include "runtime/core/scene.h"

namespace tool {
namespace {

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
  // The same content, loaded the same way, as the editor's window loads before it tries a level.
  return Editor::LoadEditorContent(false) ? DataContainer<Data::Root>::Data() : nullptr;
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

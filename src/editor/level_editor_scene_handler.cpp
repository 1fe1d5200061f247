#include "editor/level_editor_scene_handler.h"

#include "app/scene/scene.h"
#include "economy/screen_params.h"
#include "editor/editor_session.h"
#include "runtime/core/describe.h"
#include "runtime/core/log.h"

namespace {

LevelEditorSceneHandler*& EnteredOne() {
  static LevelEditorSceneHandler* entered = nullptr;
  return entered;
}

}  // namespace

RT_DESCRIBE(LevelEditorSceneHandler, rt::Component) {
  d.Message("DoDataExchange", &LevelEditorSceneHandler::DoDataExchange);
  d.Message("OnEnterScene", &LevelEditorSceneHandler::OnEnterScene);
  d.Message("OnLeaveScene", &LevelEditorSceneHandler::OnLeaveScene);
}

LevelEditorSceneHandler* LevelEditorSceneHandler::Entered() { return EnteredOne(); }

void LevelEditorSceneHandler::OnEnterScene(const std::any&) {
  EnteredOne() = this;
  // Back from a try: the session still holds the level as it was being edited.
  if (Editor::EditorSession* session = Editor::EditorSession::Get()) session->trying = false;
}

void LevelEditorSceneHandler::OnLeaveScene() {
  if (EnteredOne() == this) EnteredOne() = nullptr;
}

void LevelEditorSceneHandler::OnDestroy() { OnLeaveScene(); }

void LevelEditorSceneHandler::PlayLevel() {
  Editor::EditorSession* session = Editor::EditorSession::Get();
  if (!session) return;
  session->trying = true;
  Data::Level* level = &session->TrialLevel();
  Scene::ChangeEngineScene(Economy::kPlayScene, Economy::kPlayScene, level, Economy::kLoadingScene);
}

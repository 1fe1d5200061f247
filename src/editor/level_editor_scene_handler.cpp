/*
 * Tracks which editor member is entered, paces the level keys and starts a try of the session's
 * level. `PlayLevel` marks the session as trying and takes the lesson query out of the match hooks
 * before it changes scene; entering the editor again undoes both.
 */
#include "editor/level_editor_scene_handler.h"

#include <optional>
#include <utility>

#include "app/scene/scene.h"
#include "economy/screen_params.h"
#include "editor/editor_session.h"
#include "match/engine/play_hooks.h"
#include "runtime/core/describe.h"
#include "runtime/core/log.h"

namespace {

LevelEditorSceneHandler*& EnteredOne() {
  static LevelEditorSceneHandler* entered = nullptr;
  return entered;
}

using LessonQuery = decltype(MatchHooks::tutorialAvailable);

/// The game's lesson query, held while a level is tried: the lessons script moves on the shipped
/// boards, and on a designer's board the taught swap may be no move at all.
std::optional<LessonQuery>& HeldLessons() {
  static std::optional<LessonQuery> held;
  return held;
}

void HoldLessons() {
  // A second hold without a release would overwrite the saved query with the null one set below,
  // and the lessons would be lost.
  if (HeldLessons()) return;
  HeldLessons() = std::move(MatchHooks::Instance().tutorialAvailable);
  MatchHooks::Instance().tutorialAvailable = nullptr;
}

void ReleaseLessons() {
  if (!HeldLessons()) return;
  MatchHooks::Instance().tutorialAvailable = std::move(*HeldLessons());
  HeldLessons().reset();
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
  ReleaseLessons();
}

void LevelEditorSceneHandler::OnLeaveScene() {
  // A member that leaves or is destroyed late must not clear the entry of another that has entered
  // since.
  if (EnteredOne() == this) EnteredOne() = nullptr;
}

void LevelEditorSceneHandler::OnDestroy() { OnLeaveScene(); }

int LevelEditorSceneHandler::TrackingKeyboardInput(int held, float seconds) {
  if (held == 0) {
    isClicked = needContinuousKey = false;
    inputHoldSec = 0;
    heldStep_ = 0;
    return 0;
  }
  if (!isClicked || held != heldStep_) {
    isClicked = true;
    needContinuousKey = false;
    inputHoldSec = 0;
    heldStep_ = held;
    return held;
  }
  inputHoldSec += seconds;
  if (inputHoldSec < KEYBOARD_INPUT_DELAY) return 0;
  needContinuousKey = true;
  // Subtracting keeps the time left over, so repeats do not drift with the frame length. At 0.25 s
  // a frame, the second frame after the press reaches 0.5, steps, and carries 0.1 on.
  inputHoldSec -= KEYBOARD_INPUT_DELAY;
  return held;
}

void LevelEditorSceneHandler::PlayLevel() {
  Editor::EditorSession* session = Editor::EditorSession::Get();
  if (!session) return;
  session->trying = true;
  HoldLessons();
  // The scene change is given a pointer into the session, not a copy of the level.
  Data::Level* level = &session->TrialLevel();
  Scene::ChangeEngineScene(Economy::kPlayScene, Economy::kPlayScene, level, Economy::kLoadingScene);
}

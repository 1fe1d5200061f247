#pragma once
/// `LevelEditorSceneHandler`: the member "LevelEditorScene" of the engine scene of that name, where
/// the designer edits the session's level (editor_session.h). The editor's window draws the grid,
/// the palette and the inspector while this member is entered; the play scene comes back here
/// through `PlaySceneHandler::CallEditScene` with the level that was tried.
#include <any>
#include <array>

#include "app/scene/handlers.h"
#include "runtime/core/component.h"

class LevelEditorSceneHandler : public rt::Component, public IGameScene {
  RT_COMPONENT(LevelEditorSceneHandler)
 public:
  static constexpr const char* kSceneName = "LevelEditorScene";
  static constexpr std::array<int, 2> boardSize{9, 9};
  /// The grid's cell pitch, in pixels of a 1080-wide screen.
  static constexpr float CELL_GAP_DISTANCE = 66.6f;

  /// The entered editor member, or null while another scene is shown.
  static LevelEditorSceneHandler* Entered();

  void DoDataExchange() override {}
  void OnEnterScene(const std::any& param) override;
  void OnLeaveScene() override;

  /// Tries the open level in the real play scene, as the game will play it but with no lesson: the
  /// game's lessons are held until the editor is entered again.
  void PlayLevel();

 protected:
  void OnDestroy() override;
};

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
  /// The grid's columns and rows.
  static constexpr std::array<int, 2> boardSize{9, 9};
  /// The distance between neighbouring cells on screen, in pixels; the grid is drawn closer only
  /// when the window leaves it less room.
  static constexpr float CELL_GAP_DISTANCE = 66.6f;
  /// How long a level key is held before it repeats, and then the time between its repeats.
  static constexpr float KEYBOARD_INPUT_DELAY = 0.4f;

  /// The held level key has acted on its press.
  bool isClicked = false;
  /// The held level key has been held past `KEYBOARD_INPUT_DELAY` and repeats.
  bool needContinuousKey = false;
  /// Seconds since the held level key last acted.
  float inputHoldSec = 0;
  /// One frame of the previous and next keys: `held` is -1 while previous is held, +1 for next and 0
  /// for neither, `seconds` the frame's length. Answers the step to take in this frame: `held` on
  /// the press, and again every `KEYBOARD_INPUT_DELAY` once the key has been held that long; else 0.
  /// Changing from one key to the other is a new press.
  int TrackingKeyboardInput(int held, float seconds);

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

 private:
  int heldStep_ = 0;
};

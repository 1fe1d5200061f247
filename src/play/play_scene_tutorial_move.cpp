// The board's slide between two scripted stages of a tutorial level: out (down or left), the next
// stage set up while it is off screen, and back in from the other side, then play without a ribbon.
#include <glm/geometric.hpp>

#include "app/debugger.h"
#include "match/engine/game_manager.h"
#include "play/play_scene_handler.h"
#include "runtime/core/object.h"
#include "runtime/core/time.h"

namespace {

/// How far the board slides off screen, and how close counts as arrived.
constexpr float kSlideDistance = 20.0f;
constexpr float kArrival = 0.1f;
/// The slide is a little faster than the camera's own moves.
constexpr float kExtraSlideSpeed = 5.0f;

}  // namespace

void PlaySceneHandler::NextTutorialStage(Data::Level* level) {
  currentLevel = level ? level : currentLevel;
  nextStage_ = level;
  rt::Object* board = gmObject.Get();
  if (!board) return;
  bTutorialBoardMove = true;
  if (GameManager* gm = Engine()) gm->bSpecialTutorial_Stage = true;
  if (rt::Object* mask = topMask.Get()) mask->SetActive(false);
  stepBoardAction = 0;
  glm::vec3 p = board->LocalPosition();
  Destination_Board_Bottom = p - glm::vec3(0.0f, kSlideDistance, 0.0f);
  Destination_Board_Top = p + glm::vec3(0.0f, kSlideDistance, 0.0f);
  Destination_Board_Left = p - glm::vec3(kSlideDistance, 0.0f, 0.0f);
  Destination_Board_Right = p + glm::vec3(kSlideDistance, 0.0f, 0.0f);
  Destination_Board = Typetutorialmove == TUTORIAL_MOVE_STATE::RIGHIT_AND_LEFT ? Destination_Board_Left
                                                                               : Destination_Board_Bottom;
}

void PlaySceneHandler::Update() {
  if (bTutorialBoardMove) UpdateTutorialBoardMove(rt::time::Delta());
  if (cameraFlyIn_) StartActionScene_Update();
}

void PlaySceneHandler::UpdateTutorialBoardMove(float deltaTime) {
  rt::Object* board = gmObject.Get();
  if (!board) {
    bTutorialBoardMove = false;
    return;
  }
  glm::vec3 p = board->LocalPosition();
  glm::vec3 to = Destination_Board - p;
  float distance = glm::length(to);
  float step = (fObjMovSpeed + kExtraSlideSpeed) * deltaTime;
  board->SetLocalPosition(distance <= step ? Destination_Board : p + to / distance * step);
  if (glm::length(Destination_Board - board->LocalPosition()) >= kArrival) return;

  GameManager* gm = Engine();
  switch (stepBoardAction) {
    case 0: {
      if (gm) gm->bSpecialTutorial_Stage = true;
      stepBoardAction = 1;
      board->SetLocalPosition(Typetutorialmove == TUTORIAL_MOVE_STATE::RIGHIT_AND_LEFT
                                  ? Destination_Board_Right
                                  : Destination_Board_Top);
      Destination_Board = Orgin_Board;
      Data::Level* level = nextStage_;
      Kestrune::Diagnostics::Debugger::Assert(level != nullptr,
                                              "PlaySceneHandler.Tutorial_ResetGame : Level is null.");
      if (level) {
        currentLevel = level;
        ReadyGame(level);
      }
      break;
    }
    case 1:
      stepBoardAction = 2;
      break;
    default:
      stepBoardAction = 0;
      bTutorialBoardMove = false;
      if (rt::Object* mask = topMask.Get()) mask->SetActive(true);
      if (gm) gm->bSpecialTutorial_Stage = false;
      StartGame();
      break;
  }
}

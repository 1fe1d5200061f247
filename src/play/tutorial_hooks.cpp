/*
 * Calls through to whatever the tutorials plugged into one shared set of hooks, testing each slot
 * first because calling an empty `std::function` throws. Plugging in means assigning the members
 * of `Instance()`.
 */
#include "play/tutorial_hooks.h"

TutorialHooks& TutorialHooks::Instance() {
  static TutorialHooks hooks;
  return hooks;
}

void TutorialHooks::Reset() { Instance() = TutorialHooks{}; }

bool TutorialHooks::IsActive() { return Instance().isActive && Instance().isActive(); }

void TutorialHooks::SetCamPos(glm::vec3 camPos) {
  if (Instance().setCamPos) Instance().setCamPos(camPos);
}

void TutorialHooks::ShowCurtain() {
  if (Instance().showCurtain) Instance().showCurtain();
}

std::optional<KXCommon::Point> TutorialHooks::SpotlightCell() {
  return Instance().spotlightCell ? Instance().spotlightCell() : std::nullopt;
}

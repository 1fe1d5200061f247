#include "play/tutorial_hooks.h"

TutorialHooks& TutorialHooks::Instance() {
  static TutorialHooks hooks;
  return hooks;
}

void TutorialHooks::Reset() { Instance() = {}; }

bool TutorialHooks::IsActive() {
  const auto& fn = Instance().isActive;
  return fn && fn();
}

void TutorialHooks::SetCamPos(glm::vec3 camPos) {
  if (const auto& fn = Instance().setCamPos) fn(camPos);
}

void TutorialHooks::ShowCurtain() {
  if (const auto& fn = Instance().showCurtain) fn();
}

std::optional<KXCommon::Point> TutorialHooks::SpotlightCell() {
  const auto& fn = Instance().spotlightCell;
  return fn ? fn() : std::nullopt;
}

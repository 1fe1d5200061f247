/*
 * Gives the rules and the play screen small functions that forward to TutorialOverlayHandler, so
 * that both reach the overlay through their hook objects.
 */
#include "tutorial/tutorial_wiring.h"

#include "match/engine/play_hooks.h"
#include "play/tutorial_hooks.h"
#include "runtime/core/object.h"
#include "tutorial/tutorial_overlay_handler.h"

namespace tutorial {

void PlugTutorials() {
  MatchHooks& rules = MatchHooks::Instance();
  rules.tutorialAvailable = [](int32_t stage, int32_t step) {
    return TutorialOverlayHandler::GetAvailable(stage, step);
  };
  rules.tutorialActivate = [](const std::string& id) { TutorialOverlayHandler::Activate(id); };
  rules.tutorialDeactivate = [] { TutorialOverlayHandler::Deactivate(); };
  // Shared by both hook objects, so they agree: an overlay must exist and be active together with
  // its parents.
  auto isActive = [] {
    TutorialOverlayHandler* t = TutorialOverlayHandler::instance.Get();
    return t && t->Obj().ActiveInHierarchy();
  };
  rules.tutorialActive = isActive;
  TutorialHooks& play = TutorialHooks::Instance();
  play.isActive = isActive;
  play.setCamPos = [](glm::vec3 camPos) { TutorialOverlayHandler::camPos = camPos; };
  play.showCurtain = [] {
    // With no overlay, or no curtain on it, the call does nothing.
    if (TutorialOverlayHandler* t = TutorialOverlayHandler::instance.Get())
      if (rt::Object* c = t->curtain.Get()) c->SetActive(true);
  };
  play.spotlightCell = [] { return TutorialOverlayHandler::SpotlightCell(); };
}

void UnplugTutorials() {
  // Empties just the four rule hooks set above, while the play hooks are reset as a whole.
  MatchHooks& rules = MatchHooks::Instance();
  rules.tutorialAvailable = nullptr;
  rules.tutorialActivate = nullptr;
  rules.tutorialDeactivate = nullptr;
  rules.tutorialActive = nullptr;
  TutorialHooks::Reset();
}

}  // namespace tutorial

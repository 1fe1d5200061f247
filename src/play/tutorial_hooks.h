#pragma once
/// `TutorialHooks`: what the play screen needs of the tutorials (tutorial/, a floor above), which
/// plug themselves in at start-up.
///
/// Asking for a tutorial and switching one on or off go through the rules' hooks, which the same
/// tutorials plug in (`MatchHooks::tutorialAvailable`, `tutorialActivate`, `tutorialDeactivate`,
/// match/engine/play_hooks.h); these are the rest. The popup "HowToPlayPopup" opens by name and needs
/// no hook.
///
/// Every hook may be empty, and then answers as if no tutorial were running: not active, no
/// spotlight, nothing written or shown. `Reset` empties them all (a test's fresh game).
#include <functional>
#include <optional>

#include <glm/vec3.hpp>

#include "app/tools/point.h"

struct TutorialHooks {
  /// The overlay "TutorialOverlay" is up (its object active).
  std::function<bool()> isActive;
  /// Tells the overlay where the play screen framed the board (the overlay's static camera position).
  std::function<void(glm::vec3 camPos)> setCamPos;
  /// Shows the overlay's curtain again (after the pause popup, which covered it, has closed).
  std::function<void()> showCurtain;
  /// The one cell that the current tutorial phase spotlights, when the phase spotlights exactly
  /// one; the hammer accepts only that cell while the overlay is up.
  std::function<std::optional<KXCommon::Point>()> spotlightCell;

  static bool IsActive();
  static void SetCamPos(glm::vec3 camPos);
  static void ShowCurtain();
  static std::optional<KXCommon::Point> SpotlightCell();

  /// The hooks the running game uses.
  static TutorialHooks& Instance();
  static void Reset();
};

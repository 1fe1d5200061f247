#pragma once
/// `MatchHooks`: what the rules need of the floors above them, which plug themselves in. The play
/// screen (play/) answers for the booster in hand, the overlay's camera and goal bar and the scripted
/// tutorial stages; the tutorials (tutorial/) for their conditions. The rules never include those
/// folders.
///
/// Every hook may be empty: then the rules act as if no screen were there (no booster in hand, no
/// tutorial, positions unchanged), which is how tests and the bot run the rules alone. `Reset`
/// empties them all.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "match/board/game_item.h"

class TimeOrMove;

struct MatchHooks {
  // Play overlay -------------------------------------------------------------------------------------
  /// The in-play booster in hand.
  std::function<GAME_ITEM()> equipment;
  /// Shows or hides the bottom goal bar (bonus time hides it before the win).
  std::function<void(bool visible)> onBottomMissionUI;
  /// The change-lollipop swap completed: the overlay takes the item from the wallet.
  std::function<void()> useChangeLollipop;
  /// A board world position in the overlay camera's space (the gauge's flights).
  std::function<glm::vec3(glm::vec3 world)> boardToOverlay;
  /// Where the goal icon that the last collected item flew to stands, in the overlay camera's
  /// space (a found line picture's own flight ends there); none while the overlay has no such icon.
  std::function<std::optional<glm::vec3>()> goalIconPosition;
  /// The overlay's moves counter, from which bonus time's line pieces fly in.
  std::function<TimeOrMove*()> moveRoot;

  // Play scene ---------------------------------------------------------------------------------------
  /// Empty top rows of the current layout (limits the reverse-gravity divider).
  std::function<int32_t()> topEmptyCount;
  /// Makes `level` the scene's current level and starts the scripted board move into it.
  std::function<void(int32_t level)> nextTutorialStage;

  // Tutorials ----------------------------------------------------------------------------------------
  /// The first tutorial condition met for a stage and step, if any.
  std::function<std::optional<std::string>(int32_t stage, int32_t step)> tutorialAvailable;
  std::function<void(const std::string& condId)> tutorialActivate;
  std::function<void()> tutorialDeactivate;
  /// A lesson is on screen: the rules show no hint of their own meanwhile.
  std::function<bool()> tutorialActive;

  /// The hooks the running game uses.
  static MatchHooks& Instance();
  static void Reset();
};

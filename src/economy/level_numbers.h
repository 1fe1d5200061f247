#pragma once
/// The level number that the player sees, shared by the lobby, the play screen and its popups.
///
/// The first nine global levels are three scripted tutorial levels of three stages each, shown as
/// 1, 2, 1, 2, 3, 2, 3, 4, 3; from global level 10 on the shown number is the global one less six.
/// Global indices are 1-based over all themes (`Data::Level::GlobalIndex`).

namespace Economy {

/// The shown number of global level `globalIndex`: g - 2 * (g / 3) below 10, else g - 6. The game
/// never asks for 0 or less; such an index gives the same formula's value, unchecked.
constexpr int subtutoriallevel(int globalIndex) {
  constexpr int kFirstPlainLevel = 10;
  constexpr int kTutorialStages = 6;
  return globalIndex < kFirstPlainLevel ? globalIndex - 2 * (globalIndex / 3) : globalIndex - kTutorialStages;
}

}  // namespace Economy

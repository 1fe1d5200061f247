#pragma once
/// `Kestrune::Promotion::AdAudio`: the pause of all game sound while a full-screen advert is up.
///
/// The engine's audio has no listener pause of its own yet; the sound floor plugs one in through
/// `SetPauseHook`. Until then the pause state is kept here alone, so that a unit still restores
/// the state it found when its advert closes.
#include <functional>

namespace Kestrune::Promotion {

class AdAudio {
 public:
  /// Whether all game sound is paused.
  static bool Paused();
  /// Pauses or resumes all game sound.
  static void SetPaused(bool paused);
  /// Where the pause goes: the engine's listener pause.
  static void SetPauseHook(std::function<void(bool paused)> hook);
  /// Not paused, no hook (a test's fresh game).
  static void Reset();
};

}  // namespace Kestrune::Promotion

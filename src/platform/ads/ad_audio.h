#pragma once
/// `Kestrune::Promotion::AdAudio`: the pause of all game sound while a full-screen advert is up. It
/// silences the engine's sound device (the music goes on underneath) and keeps the state, so that a
/// unit restores the state it found when its advert closes.

namespace Kestrune::Promotion {

class AdAudio {
 public:
  /// Whether all game sound is paused.
  static bool Paused();
  /// Pauses or resumes all game sound.
  static void SetPaused(bool paused);
  /// Not paused (a test's fresh game).
  static void Reset();
};

}  // namespace Kestrune::Promotion

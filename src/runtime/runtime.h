#pragma once
/// Starting and stopping the engine layer as a whole: where the assets are, sound, the random
/// streams, and the per-step work of the modules that hang on the frame loop (HTTP polling in the
/// input phase, sound after the late callbacks, the preference store in the saving phase).
#include <cstdint>
#include <filesystem>
#include <optional>

#include "runtime/audio/device.h"

namespace rt {

struct RuntimeOptions {
  /// Nothing is drawn or sounded; sizes, lengths and "is it playing" still answer.
  bool headless = false;
  /// The assets folder; empty for the default (see `Resources::Root`).
  std::filesystem::path assets;
  /// How sound is made when not headless.
  audio::Mode audio = audio::Mode::Output;
  /// Seeds both random streams; without one they are seeded from the system (and the seed logged).
  std::optional<uint64_t> seed;
};

class Runtime {
 public:
  static void Start(const RuntimeOptions& options);
  /// Tears everything down; a test may start again after.
  static void Stop();
  static bool Headless();
  /// Makes the game headless, or not, with no restart: for a process that steps the engine
  /// without `Start` (the play-test bot's table). `Start` and `Stop` set it anew.
  static void SetHeadless(bool headless);
  /// Asks the frame loop's driver to end the game as closing the window does (the quit button).
  static void RequestQuit();
  /// True once a quit was asked for since the last `Start` (`Stop` forgets it).
  static bool QuitRequested();
};

}  // namespace rt

#pragma once
/// A fresh game with a loopback sound device and a bank of sine tones written for the test, so
/// that what the sound front end plays can be heard: every step renders one block of the mix.
#include <filesystem>
#include <string>

#include "app/sound/kx_sound.h"
#include "support/engine_fixture.h"

namespace test {

class SoundTest : public EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Steps the game `n` times, rendering each step; answers the RMS of the last block.
  float Frames(int n = 1);
  /// Steps for `seconds` of game time.
  float For(double seconds);
  /// Sources of a clip that are playing with a volume above 0: the copies heard.
  static int Heard(std::string_view clip);
  static KXSound::ClipInfo& Info(std::string_view clip);

  std::filesystem::path root_, oldRoot_;
};

}  // namespace test

#pragma once
/// `KXSoundHelper`: the front end through which the game plays every sound by clip name. It keeps
/// the player's sound settings in the preference store and hands each request to the bank
/// (`KXSound`), effects at the effects volume and music at the music volume.
///
/// | key                  | stored as | default | meaning                                |
/// |----------------------|-----------|---------|----------------------------------------|
/// | "Sound.enableSFX"    | int       | 1       | effects are played (on when stored 1)  |
/// | "Sound.enableBGM"    | int       | 1       | music is played (on when stored 1)     |
/// | "Sound.volumeMaster" | float     | 1.0     | the device's global volume             |
/// | "Sound.volumeSFX"    | float     | 1.0     | the volume every effect is played at   |
/// | "Sound.volumeBGM"    | float     | 1.0     | the volume music is played at          |
///
/// The settings are read once, at the first use of the front end with a bank (again for the new
/// bank of a fresh game); every setter acts only on a changed value, writes it and saves the store.
/// Unknown clips fail as the bank's requests do. Main thread only.
#include <string_view>

class KXSoundHelper {
 public:
  /// Plays an effect at the effects volume; nothing while effects are off.
  static void Play(std::string_view clipName, bool loop = false, float pitch = 1.0f);
  /// Plays music on a channel at the music volume; nothing while music is off.
  static void PlayBGM(std::string_view clipName, int channel = 0, bool loop = true, bool useFade = true);
  static void StopBGM(int channel = 0, bool useFade = true, float fadeTime = 0.5f);
  static void StopBGMAll(bool useFade = true);
  /// Stops every sounding source of a clip, whatever the switches say.
  static void Stop(std::string_view clipName);
  static void StopAll();
  static bool IsPlaying(std::string_view clipName);
  static void SetMaxChannelForClip(std::string_view clipName, int maxChn);

  static bool EnableSFX();
  /// Effects already sounding go on.
  static void SetEnableSFX(bool enable);
  static bool EnableBGM();
  /// Switching off fades every music channel out; switching on starts nothing.
  static void SetEnableBGM(bool enable);
  static float VolumeMaster();
  static void SetVolumeMaster(float volume);
  static float VolumeSFX();
  static void SetVolumeSFX(float volume);
  static float VolumeBGM();
  static void SetVolumeBGM(float volume);
};

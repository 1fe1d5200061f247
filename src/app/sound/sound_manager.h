#pragma once
/// `SoundManager`: the older sound player kept beside the sound bank. One component (a singleton)
/// with a shared list of players, the first `BGMChannelCount` of them made for music at creation,
/// and the static front `Sound` with effects and music switches of its own, stored under the same
/// two preference keys as the sound bank's ("Sound.enableSFX", "Sound.enableBGM"). Nothing in the
/// game calls `Sound`; the component acts only where a scene carries it.
///
/// Players live under the root object "+SoundManager". Effects take the first silent player from
/// index 2 on (whatever `BGMChannelCount` is), or a new one. Music changes on a channel fade out,
/// pause and fade in (sequence "BGM_Fade" + channel); a clip that the channel already plays is left
/// alone. The desktop has no music player of its own to give way to, as with the sound bank. An
/// unknown clip name is a warning and nothing more.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/singleton.h"
#include "runtime/core/ref.h"

namespace rt {
class AudioSource;
class Object;
namespace audio {
class Clip;
}
}  // namespace rt

class SoundManager : public SingletonComponent<SoundManager> {
  RT_COMPONENT(SoundManager)
 public:
  static constexpr float kFadeOut = 0.5f;
  static constexpr float kFadeGap = 0.3f;
  static constexpr float kFadeIn = 0.5f;
  static constexpr int kFirstEffectPlayer = 2;

  std::vector<std::string> clips;  // clip names; none is a warning and no players
  int BGMChannelCount = 1;

  void Play(std::string_view soundName, float volume = 1.0f, float pitch = 1.0f, bool loop = false);
  void PlayBGM(std::string_view soundName, float volume = 1.0f, int channel = 0, bool loop = true,
               bool useFade = true);
  void Stop(std::string_view soundName);
  void StopBGM();
  bool IsPlaySound(std::string_view soundName) const;
  bool IsExistSound(std::string_view soundName) const;
  void SetBGMVolume(float volume);
  rt::AudioSource* CreateAudioSource();
  rt::AudioSource* GetSoundPlayer();

  const std::vector<rt::Ref<rt::AudioSource>>& soundPlayers() const { return soundPlayers_; }
  const std::vector<int>& bgmChannels() const { return bgmChannels_; }

 protected:
  void Init() override;

 private:
  std::map<std::string, std::shared_ptr<const rt::audio::Clip>, std::less<>> audioClips_;
  std::vector<rt::Ref<rt::AudioSource>> soundPlayers_;
  rt::Ref<rt::Object> sounds_;
  std::vector<int> bgmChannels_;
};

/// The static front of `SoundManager`. Each operation asserts that there is an instance (the
/// singleton makes a temporary one when the scene has none). `Play` runs only with effects on and
/// `PlayBGM` only with music on; the rest run whatever the switches say.
class Sound {
 public:
  static void Play(std::string_view soundName, float volume = 1.0f, float pitch = 1.0f, bool loop = false);
  static void PlayBGM(std::string_view soundName, float volume = 1.0f, int channel = 0, bool loop = true,
                      bool useFade = true);
  static void StopByName(std::string_view soundName);
  static void Stop(std::string_view soundName);
  static void StopBGM();
  static bool IsPlaySound(std::string_view soundName);
  /// The listener's global volume.
  static void SetVolume(float vol);
  static void SetBGMVolume(float volume);

  static bool EnableSFX();
  /// Stores the switch and saves it.
  static void SetEnableSFX(bool on);
  static bool EnableBGM();
  /// Stores the switch, stops the music when off, and saves it (also when unchanged).
  static void SetEnableBGM(bool on);

  /// Reads the switches again on next use, for a fresh game in the same process.
  static void Reset();
};

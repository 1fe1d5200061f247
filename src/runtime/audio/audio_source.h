#pragma once
/// The engine's sound: one output device for the game, clips by name, and `AudioSource`, the
/// component that plays a clip on an object.
///
/// Headless and on a machine without sound the device is silent: nothing is heard, but clip
/// lengths, "is it playing" and playback times answer as if it were.
#include <filesystem>
#include <memory>
#include <string>

#include "runtime/audio/clip.h"
#include "runtime/audio/device.h"
#include "runtime/audio/voice.h"
#include "runtime/core/component.h"

namespace rt {

class Audio {
 public:
  /// Opens the game's device (replacing an earlier one) and its clip bank under `assetsRoot`.
  static void Open(const audio::DeviceOptions& options, const std::filesystem::path& assetsRoot);
  /// Closes the device; voices made from it go quiet. Opened again on demand as a silent device.
  static void Close();
  static audio::Device& Device();
  /// The clip of that name (`sounds/<name>.ogg` or `.wav`), or null after an error naming it.
  static std::shared_ptr<const audio::Clip> Clip(std::string_view name);
  /// Advances the device by one step; the frame loop calls it.
  static void Update(double seconds);
};

class AudioSource : public Component {
  RT_COMPONENT(AudioSource)
 public:
  const std::string& ClipName() const { return clipName_; }
  /// Answers false (after an error naming the clip) when there is no such clip.
  bool SetClip(const std::string& name);
  float Volume() const { return volume_; }
  void SetVolume(float v);
  float Pitch() const { return pitch_; }
  void SetPitch(float p);
  bool Loop() const { return loop_; }
  void SetLoop(bool loop);
  /// A muted source plays on, unheard; its volume is kept for when it is unmuted.
  bool Mute() const { return mute_; }
  void SetMute(bool mute);

  void Play();
  void Stop();
  void Pause();
  void Unpause();
  bool IsPlaying() const;
  double Time() const;
  void SetTime(double seconds);
  /// Length of the clip in seconds; 0 without one.
  double Length() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void EnsureVoice();
  std::string clipName_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  bool mute_ = false;
  bool playOnEnable_ = false;
  std::shared_ptr<const audio::Clip> clip_;
  audio::Voice voice_;
  bool hasVoice_ = false;
};

}  // namespace rt

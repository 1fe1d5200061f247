#pragma once
/// One sound that the game plays and controls: an effect, a music channel, a loop.
///
/// A voice is made by a `Device` and holds a clip (shared with other voices), a volume, a pitch
/// and whether it loops. It keeps its own clock, so "is it playing" and "how far along" answer the
/// same whether the device sounds, renders into memory or is silent; the device advances that
/// clock in `Device::Update`. Voices are cheap: make one for each thing that plays and keep it.
/// Destroying a voice stops it. A voice that outlives its device, or a default-made one, answers
/// like a stopped voice and plays nothing.
///
/// Main thread only, like the device that made it.
#include <memory>

namespace rt::audio {

class Clip;
class Device;

namespace detail {
struct VoiceState;
}

class Voice {
 public:
  /// A voice of no device: it keeps its settings but never plays.
  Voice();
  ~Voice();
  Voice(Voice&&) noexcept;
  Voice& operator=(Voice&&) noexcept;
  Voice(const Voice&) = delete;
  Voice& operator=(const Voice&) = delete;

  /// Sets what it plays, stopping what it played. nullptr (a clip that failed to load) leaves a
  /// voice that plays nothing.
  void SetClip(std::shared_ptr<const audio::Clip> clip);
  const std::shared_ptr<const audio::Clip>& Clip() const;

  /// 0 is silent, 1 is the clip as recorded; clamped to 0..1. Applies at once, also while playing.
  void SetVolume(float volume);
  float Volume() const;
  /// Playback speed and pitch together: 2 plays an octave up in half the time. Clamped to
  /// 1/64..16; a value that is not a number is ignored.
  void SetPitch(float pitch);
  float Pitch() const;
  /// A looping voice starts over at the end of its clip until stopped.
  void SetLoop(bool loop);
  bool Loop() const;

  /// Starts the clip from its beginning, also when already playing or paused. Does nothing with
  /// no clip.
  void Play();
  /// Stops and goes back to the beginning.
  void Stop();
  /// Holds a playing voice where it is; `Unpause` carries on from there. Either does nothing in
  /// the wrong state.
  void Pause();
  void Unpause();

  /// True from `Play` until stopped or, unless looping, until the clip has played out. False while
  /// paused.
  bool IsPlaying() const;
  bool IsPaused() const;

  /// Seconds into the clip; 0 when stopped. Setting it moves a playing or paused voice (a one-shot
  /// is held inside its clip, a looping one wraps around); a stopped voice ignores it, since
  /// `Play` always starts at 0.
  double Time() const;
  void SetTime(double seconds);
  /// The clip's length in seconds at pitch 1; 0 with no clip.
  double Length() const;

 private:
  friend class Device;
  explicit Voice(std::unique_ptr<detail::VoiceState> state);

  std::unique_ptr<detail::VoiceState> state_;
};

}  // namespace rt::audio

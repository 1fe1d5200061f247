#pragma once
/// Sounds that templates carry themselves, tied to the game's sound settings and to animations.
///
/// `AudioObserver` sits beside an audio source of a template (not one of the sound bank's) and
/// mutes or scales it by three global values: a volume rate, an effects switch and a music switch.
/// The source counts as effects unless `sfx` is false. Its own volume is read once, when the
/// observer is created; it then plays at that volume times the rate while its switch is on, and
/// muted at volume 0 while it is off. The global values start at rate 1 with both switches on,
/// live for the run, are stored nowhere, and are apart from the sound bank's own switches. An
/// observer on an object without an audio source does nothing.
///
/// `AnimationSound` lets an animation play a sound of the bank by name at a keyed moment: the
/// animation sends it the message "Play" with the clip name.
#include <string>

#include "runtime/core/component.h"
#include "runtime/core/event.h"

namespace rt {
class AudioSource;
class UiButton;
}  // namespace rt

class AudioObserver : public rt::Component {
  RT_COMPONENT(AudioObserver)
 public:
  /// Sets the volume rate; raises `onChangeVolumeRate` only when it changed.
  static void SetVolume(float volumeRate = 1.0f);
  static void SetSFX(bool on);
  static void SetBGM(bool on);
  static float VolumeRate() { return _volumeRate; }

  static rt::Event<>& onChangeVolumeRate();
  static rt::Event<bool>& onChangeSFX();
  static rt::Event<bool>& onChangeBGM();

  /// Back to rate 1 with both switches on and no listeners, for a fresh game in the same process.
  static void Reset();

  bool sfx = true;
  float Volume() const { return _volume; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Apply();

  static inline float _volumeRate = 1.0f;
  static inline bool _sfx = true;
  static inline bool _bgm = true;
  float _volume = 1.0f;
};

/// The observer of the source's object, added when there is none.
AudioObserver* RegisterAudioObserver(rt::AudioSource& source);
/// Gives the button `buttonPressedSound` when it has no press sound of its own, gives its object
/// an audio source when it has none, and answers the object's observer (added when there is none).
AudioObserver* RegisterAudioObserver(rt::UiButton& button, const std::string& buttonPressedSound);

class AnimationSound : public rt::Component {
  RT_COMPONENT(AnimationSound)
 public:
  /// Plays the clip once through the sound bank, which obeys its effects switch and volume.
  void Play(std::string _sound);
};

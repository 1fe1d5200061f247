// Template sounds under the global volume rate and switches, and sounds keyed in animations.
#include "app/sound/audio_observer.h"

#include "app/sound/kx_sound_helper.h"
#include "runtime/audio/audio_source.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/ui/ui_button.h"

namespace {

struct Events {
  rt::Event<> rate;
  rt::Event<bool> sfx, bgm;
};

// A function-local static is built on the first call, so the events exist however early a caller
// asks for them.
Events& TheEvents() {
  static Events events;
  return events;
}

}  // namespace

RT_DESCRIBE(AudioObserver, rt::Component) { d.Field("sfx", &AudioObserver::sfx); }

rt::Event<>& AudioObserver::onChangeVolumeRate() { return TheEvents().rate; }
rt::Event<bool>& AudioObserver::onChangeSFX() { return TheEvents().sfx; }
rt::Event<bool>& AudioObserver::onChangeBGM() { return TheEvents().bgm; }

void AudioObserver::SetVolume(float volumeRate) {
  // An exact comparison: repeating the current rate raises nothing, so no observer recomputes its
  // volume.
  if (volumeRate == _volumeRate) return;
  _volumeRate = volumeRate;
  onChangeVolumeRate().Raise();
}

void AudioObserver::SetSFX(bool on) {
  // The new value is stored before the event is raised, because `Apply` reads the static when the
  // handlers run.
  _sfx = on;
  onChangeSFX().Raise(on);
}

void AudioObserver::SetBGM(bool on) {
  _bgm = on;
  onChangeBGM().Raise(on);
}

// Observers still alive lose their subscriptions here, and since no event is raised their sources
// stay as last applied.
void AudioObserver::Reset() {
  _volumeRate = 1.0f;
  _sfx = _bgm = true;
  TheEvents().rate.Clear();
  TheEvents().sfx.Clear();
  TheEvents().bgm.Clear();
}

void AudioObserver::Awake() {
  onChangeVolumeRate().Subscribe(this, [this] { Apply(); });
  // The switches are static; each handler stores what it receives, as every observer does.
  onChangeSFX().Subscribe(this, [this](bool on) {
    _sfx = on;
    Apply();
  });
  onChangeBGM().Subscribe(this, [this](bool on) {
    _bgm = on;
    Apply();
  });
  // This must come before `Apply`, which overwrites the source's volume; read afterwards, an
  // already scaled or zeroed value would become the base.
  if (auto* source = Obj().Get<rt::AudioSource>()) _volume = source->Volume();
  Apply();
}

void AudioObserver::OnDestroy() {
  // The handlers capture `this`, so they must not outlive the component.
  onChangeVolumeRate().UnsubscribeAll(this);
  onChangeSFX().UnsubscribeAll(this);
  onChangeBGM().UnsubscribeAll(this);
}

void AudioObserver::Apply() {
  auto* source = Obj().Get<rt::AudioSource>();
  if (!source) return;
  bool audible = sfx ? _sfx : _bgm;
  // Computed from the stored base, so repeated calls do not compound: a base of 0.8 at rate 0.5
  // gives 0.4 however often this runs.
  source->SetVolume(audible ? _volume * _volumeRate : 0.0f);
  source->SetMute(!audible);
}

AudioObserver* RegisterAudioObserver(rt::AudioSource& source) {
  auto* observer = source.Obj().Get<AudioObserver>();
  return observer ? observer : source.Obj().Add<AudioObserver>();
}

AudioObserver* RegisterAudioObserver(rt::UiButton& button, const std::string& buttonPressedSound) {
  if (button.PressSound().empty() && !buttonPressedSound.empty()) button.SetPressSound(buttonPressedSound);
  // The source goes on before the observer, whose `Awake` looks for it to read the base volume.
  if (!button.Obj().Get<rt::AudioSource>()) button.Obj().Add<rt::AudioSource>();
  auto* observer = button.Obj().Get<AudioObserver>();
  return observer ? observer : button.Obj().Add<AudioObserver>();
}

RT_DESCRIBE(AnimationSound, rt::Component) { d.Message("Play", &AnimationSound::Play); }

void AnimationSound::Play(std::string _sound) { KXSoundHelper::Play(_sound, false, 1.0f); }

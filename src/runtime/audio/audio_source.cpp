/*
 * Keeps the game's one device and clip bank behind the static `Audio` functions, and plays each
 * AudioSource through a voice made on its first Play. The component's fields are the lasting
 * record of its settings: setters store the value and pass it on if there is a voice, and
 * EnsureVoice copies them over when it makes one. The device is also made on demand, as a silent
 * one, when nothing has opened it.
 */
#include "runtime/audio/audio_source.h"

#include <algorithm>

#include "runtime/assets/resources.h"
#include "runtime/audio/clip_bank.h"
#include "runtime/core/describe.h"
#include "runtime/core/log.h"
#include "runtime/core/object.h"

namespace rt {
namespace {

struct State {
  std::unique_ptr<audio::Device> device;
  std::unique_ptr<audio::ClipBank> bank;
  // Outlives Close, so that a device reopened on demand finds the same sounds.
  std::filesystem::path root;
};

State& S() {
  static State s;
  return s;
}

}  // namespace

void Audio::Open(const audio::DeviceOptions& options, const std::filesystem::path& assetsRoot) {
  auto& s = S();
  s.bank.reset();
  s.device = std::make_unique<audio::Device>(options);
  s.root = assetsRoot;
  // Built after the device, whose running mode decides whether clips are decoded or only measured.
  s.bank = std::make_unique<audio::ClipBank>(assetsRoot, s.device->ClipsNeed());
}

void Audio::Close() {
  S().bank.reset();
  S().device.reset();
}

audio::Device& Audio::Device() {
  auto& s = S();
  if (!s.device) {
    audio::DeviceOptions silent;
    silent.mode = audio::Mode::Silent;
    // The sounds sit beside the other assets, wherever the process was started from.
    Open(silent, s.root.empty() ? Resources::Root() : s.root);
  }
  return *s.device;
}

std::shared_ptr<const audio::Clip> Audio::Clip(std::string_view name) {
  // Called for its side effect: it makes sure the bank exists, since Open creates both.
  Device();
  return S().bank->Load(name);
}

void Audio::Update(double seconds) {
  // Does not open a device, so stepping a game that has used no sound creates nothing.
  if (S().device) S().device->Update(seconds);
}

RT_DESCRIBE(AudioSource, Component) {
  d.Property("clip", &AudioSource::ClipName, &AudioSource::SetClip);
  d.Property("volume", &AudioSource::Volume, &AudioSource::SetVolume);
  d.Property("pitch", &AudioSource::Pitch, &AudioSource::SetPitch);
  d.Property("loop", &AudioSource::Loop, &AudioSource::SetLoop);
  d.Property("mute", &AudioSource::Mute, &AudioSource::SetMute);
  d.Field("playOnEnable", &AudioSource::playOnEnable_);
}

void AudioSource::EnsureVoice() {
  if (hasVoice_) return;
  voice_ = Audio::Device().CreateVoice();
  hasVoice_ = true;
  voice_.SetVolume(mute_ ? 0.0f : volume_);
  voice_.SetPitch(pitch_);
  voice_.SetLoop(loop_);
  if (clip_) voice_.SetClip(clip_);
}

// The name is kept even when loading fails, and the voice then gets a null clip in place of its
// old one.
bool AudioSource::SetClip(const std::string& name) {
  clipName_ = name;
  clip_ = name.empty() ? nullptr : Audio::Clip(name);
  if (hasVoice_) voice_.SetClip(clip_);
  return name.empty() || clip_ != nullptr;
}

void AudioSource::SetVolume(float v) {
  volume_ = std::clamp(v, 0.0f, 1.0f);
  // While muted, the voice gets 0 and only the field changes: 0.6 set under mute is heard once
  // SetMute(false) sends it.
  if (hasVoice_) voice_.SetVolume(mute_ ? 0.0f : volume_);
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  if (hasVoice_) voice_.SetVolume(mute_ ? 0.0f : volume_);
}

void AudioSource::SetPitch(float p) {
  pitch_ = p;
  if (hasVoice_) voice_.SetPitch(p);
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  if (hasVoice_) voice_.SetLoop(loop);
}

void AudioSource::Play() {
  EnsureVoice();
  voice_.Play();
}

void AudioSource::Stop() {
  if (hasVoice_) voice_.Stop();
}

void AudioSource::Pause() {
  if (hasVoice_) voice_.Pause();
}

void AudioSource::Unpause() {
  if (hasVoice_) voice_.Unpause();
}

bool AudioSource::IsPlaying() const { return hasVoice_ && voice_.IsPlaying(); }
double AudioSource::Time() const { return hasVoice_ ? voice_.Time() : 0; }

void AudioSource::SetTime(double seconds) {
  // Before the first Play there is no voice, and the time is not remembered.
  if (hasVoice_) voice_.SetTime(seconds);
}

double AudioSource::Length() const { return clip_ ? clip_->Length() : 0; }

void AudioSource::OnEnable() {
  // The clip test keeps a source without one from creating a voice.
  if (playOnEnable_ && clip_) Play();
}

void AudioSource::OnDisable() {
  // A source on an inactive object is silent, as a player expects of a hidden screen.
  Stop();
}

}  // namespace rt

/*
 * Clamps and stores a voice's settings, and passes its playback calls to the engine that lists it.
 * Both sides work on one heap-allocated state, so the getters read what the engine last wrote
 * there. With a null engine, settings are still kept but playback calls do nothing.
 */
#include "runtime/audio/voice.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "runtime/audio/clip.h"
#include "runtime/audio/engine.h"

namespace rt::audio {
namespace {

// The lower bound stays above zero because a pitch of 0 would stop a virtual voice's clock, and a
// one-shot would never end.
constexpr float kMinPitch = 1.0f / 64;
constexpr float kMaxPitch = 16.0f;

}  // namespace

Voice::Voice() : state_(std::make_unique<detail::VoiceState>()) {}
Voice::Voice(std::unique_ptr<detail::VoiceState> state) : state_(std::move(state)) {}

Voice::~Voice() {
  if (state_ && state_->engine) state_->engine->Remove(*state_);
}

// The state keeps its address, so the engine's pointer to it stays valid. The source voice gets a
// fresh state, as the methods dereference state_ unchecked.
Voice::Voice(Voice&& other) noexcept
    : state_(std::exchange(other.state_, std::make_unique<detail::VoiceState>())) {}

Voice& Voice::operator=(Voice&& other) noexcept {
  if (this != &other) {
    // The engine holds a raw pointer to the old state, so it must forget it before the next line
    // frees it.
    if (state_->engine) state_->engine->Remove(*state_);
    state_ = std::exchange(other.state_, std::make_unique<detail::VoiceState>());
  }
  return *this;
}

void Voice::SetClip(std::shared_ptr<const audio::Clip> clip) {
  // Stopping comes first so that no source or frame position of the old clip carries over to the
  // new one.
  if (state_->engine) state_->engine->Stop(*state_);
  state_->clip = std::move(clip);
}

const std::shared_ptr<const audio::Clip>& Voice::Clip() const { return state_->clip; }

void Voice::SetVolume(float volume) {
  if (std::isnan(volume)) return;
  state_->volume = std::clamp(volume, 0.0f, 1.0f);
  if (state_->engine) state_->engine->Apply(*state_);
}

float Voice::Volume() const { return state_->volume; }

void Voice::SetPitch(float pitch) {
  if (std::isnan(pitch)) return;
  state_->pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
  if (state_->engine) state_->engine->Apply(*state_);
}

float Voice::Pitch() const { return state_->pitch; }

void Voice::SetLoop(bool loop) {
  state_->loop = loop;
  if (state_->engine) state_->engine->Apply(*state_);
}

bool Voice::Loop() const { return state_->loop; }

void Voice::Play() {
  if (state_->engine) state_->engine->Play(*state_);
}

void Voice::Stop() {
  if (state_->engine) state_->engine->Stop(*state_);
}

void Voice::Pause() {
  if (state_->engine) state_->engine->Pause(*state_);
}

void Voice::Unpause() {
  if (state_->engine) state_->engine->Unpause(*state_);
}

bool Voice::IsPlaying() const { return state_->state == detail::PlayState::Playing; }
bool Voice::IsPaused() const { return state_->state == detail::PlayState::Paused; }

double Voice::Time() const {
  if (!state_->clip) return 0;
  // This is time within the clip, not time elapsed: at pitch 2, half a second of playing reads as
  // 1.
  return state_->frame / state_->clip->SampleRate();
}

void Voice::SetTime(double seconds) {
  if (state_->engine && state_->clip) state_->engine->Seek(*state_, seconds * state_->clip->SampleRate());
}

double Voice::Length() const { return state_->clip ? state_->clip->Length() : 0; }

}  // namespace rt::audio

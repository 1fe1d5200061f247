/*
 * Keeps the clock of each listed voice and shares the backend's sources out among them. Play marks
 * a voice as playing and asks Bind for a source; a voice that gets none still plays and counts its
 * own time. Update reads positions through Sync or moves them on through Advance, then offers
 * sources to playing voices that lack one. Only Bind sets a voice's source, and only with a
 * backend, so code that finds a source uses backend_ without a null check.
 */
#include "runtime/audio/engine.h"

#include <algorithm>
#include <cmath>

#include "runtime/audio/clip.h"
#include "runtime/core/log.h"

namespace rt::audio::detail {
namespace {

/// Steps of 1/60 s are 800 frames at 48 kHz, but not exactly in binary: a step that falls short by
/// a rounding error still renders its whole last frame.
constexpr double kFrameSlack = 1e-6;

}  // namespace

Engine::Engine(const DeviceOptions& options) : mode_(options.mode) {
  const int maxSources = std::max(0, options.maxSources);
  if (mode_ == Mode::Output) {
    backend_ = AlBackend::OpenOutput(options.outputName, maxSources);
  } else if (mode_ == Mode::Loopback) {
    rate_ = options.loopbackRate;
    backend_ = AlBackend::OpenLoopback(rate_, maxSources);
  }
  // Loopback mode implies a backend from here on: Update renders through it without a null check.
  if (mode_ != Mode::Silent && !backend_) {
    mode_ = Mode::Silent;
    rate_ = 0;
  }
}

Engine::~Engine() {
  // Voices may outlive the engine, so each is left stopped with a null engine, which Voice tests
  // before calling in.
  for (VoiceState* voice : voices_) {
    if (voice->source) backend_->Release(*voice->source);
    voice->source.reset();
    voice->state = PlayState::Stopped;
    voice->frame = 0;
    voice->engine = nullptr;
  }
}

void Engine::SetMasterVolume(float volume) {
  if (std::isnan(volume)) return;
  master_ = std::clamp(volume, 0.0f, 1.0f);
  if (backend_) backend_->SetListenerVolume(silenced_ ? 0.0f : master_);
}

void Engine::SetSilenced(bool silenced) {
  silenced_ = silenced;
  if (backend_) backend_->SetListenerVolume(silenced_ ? 0.0f : master_);
}

void Engine::Add(VoiceState& voice) {
  voice.engine = this;
  voices_.push_back(&voice);
}

void Engine::Remove(VoiceState& voice) {
  Stop(voice);
  std::erase(voices_, &voice);
  voice.engine = nullptr;
}

void Engine::Play(VoiceState& voice) {
  if (voice.source) {
    backend_->Release(*voice.source);
    voice.source.reset();
  }
  if (!voice.clip) return;
  voice.state = PlayState::Playing;
  voice.frame = 0;
  Bind(voice);
}

void Engine::Stop(VoiceState& voice) {
  if (voice.source) backend_->Release(*voice.source);
  voice.source.reset();
  voice.state = PlayState::Stopped;
  voice.frame = 0;
}

void Engine::Pause(VoiceState& voice) {
  if (voice.state != PlayState::Playing) return;
  if (voice.source) {
    // An output device plays on between steps: hold the voice where it has really got to.
    Sync(voice);
    // Sync stops a one-shot that has played out and rewinds it. Marking it Paused after that would
    // let Unpause play it again from frame 0.
    if (voice.state != PlayState::Playing) return;
    backend_->Pause(*voice.source);
  }
  voice.state = PlayState::Paused;
}

void Engine::Unpause(VoiceState& voice) {
  if (voice.state != PlayState::Paused) return;
  voice.state = PlayState::Playing;
  if (voice.source) {
    backend_->Resume(*voice.source);
  } else {
    Bind(voice);
  }
}

void Engine::Seek(VoiceState& voice, double frame) {
  if (voice.state == PlayState::Stopped || !voice.clip || std::isnan(frame)) return;
  const auto frames = static_cast<double>(voice.clip->Frames());
  // std::fmod keeps the sign of its first argument: in a looping clip of 100 frames, -10 stays -10
  // and the added length makes it 90. A one-shot is held at frame 99 at most.
  if (voice.loop) {
    frame = std::fmod(frame, frames);
    if (frame < 0) frame += frames;
  } else {
    frame = std::clamp(frame, 0.0, frames - 1);
  }
  voice.frame = frame;
  if (voice.source) backend_->Seek(*voice.source, static_cast<std::int64_t>(frame));
}

void Engine::Apply(VoiceState& voice) {
  if (voice.source) backend_->Apply(*voice.source, voice.Settings());
}

void Engine::Update(double seconds) {
  if (!(seconds > 0)) seconds = 0;
  if (mode_ == Mode::Loopback) {
    // At 22050 frames per second a step of 1/60 s wants 367.5 frames: 367 are rendered and 0.5 is
    // carried, so the next step renders 368.
    const double wanted = seconds * rate_ + carriedFrames_;
    const double frames = std::max(0.0, std::floor(wanted + kFrameSlack));
    carriedFrames_ = wanted - frames;
    block_.assign(static_cast<std::size_t>(frames) * Device::kLoopbackChannels, 0.0f);
    backend_->Render(block_);
  }
  for (VoiceState* voice : voices_) {
    if (voice->state != PlayState::Playing) continue;
    if (voice->source) {
      Sync(*voice);
    } else {
      Advance(*voice, seconds);
    }
  }
  if (!backend_) return;
  // This pass runs after all clocks have moved, so a source released by a voice that ended above
  // can be handed on in the same step.
  for (VoiceState* voice : voices_) {
    if (voice->state == PlayState::Playing && !voice->source) Bind(*voice);
  }
  backend_->DropUnusedBuffers();
}

bool Engine::Bind(VoiceState& voice) {
  if (!backend_ || !voice.clip || !voice.clip->IsDecoded()) return false;
  const std::optional<int> source = backend_->Acquire();
  if (!source) return false;
  if (!backend_->Start(*source, voice.clip, voice.Settings(), static_cast<std::int64_t>(voice.frame)))
    return false;
  if (voice.state == PlayState::Paused) backend_->Pause(*source);
  voice.source = source;
  return true;
}

void Engine::Sync(VoiceState& voice) {
  const SourceStatus status = backend_->Status(*voice.source);
  if (!status.playing) {
    Stop(voice);
  } else {
    voice.frame = static_cast<double>(status.frame);
  }
}

void Engine::Advance(VoiceState& voice, double seconds) {
  const auto frames = static_cast<double>(voice.clip->Frames());
  // At 48000 Hz and pitch 2, a step of 1/60 s adds 1600 frames. A looping clip of 48000 frames at
  // 47500 reaches 49100 and wraps to 1100, keeping the overshoot.
  voice.frame += seconds * voice.pitch * voice.clip->SampleRate();
  if (voice.frame < frames) return;
  if (voice.loop) {
    voice.frame = std::fmod(voice.frame, frames);
  } else {
    Stop(voice);
  }
}

}  // namespace rt::audio::detail

/*
 * Passes the public device calls on to the engine, which holds the mixing state, and measures the
 * loudness of sample blocks. A voice's state is created here and registered with the engine before
 * the Voice takes ownership.
 */
#include "runtime/audio/device.h"

#include <cmath>

#include "runtime/audio/engine.h"

namespace rt::audio {

// Peak ignores sign, and rms is the root of the mean square: 0.6 and -0.8 give 0.8 and about
// 0.707. An empty span returns default levels, avoiding a division by zero.
Levels Measure(std::span<const float> samples) {
  Levels levels;
  if (samples.empty()) return levels;
  double squares = 0;
  for (float sample : samples) {
    levels.peak = std::max(levels.peak, std::abs(sample));
    squares += static_cast<double>(sample) * sample;
  }
  levels.rms = static_cast<float>(std::sqrt(squares / static_cast<double>(samples.size())));
  return levels;
}

Device::Device(const DeviceOptions& options) : engine_(std::make_unique<detail::Engine>(options)) {}
Device::~Device() = default;

Mode Device::RunningMode() const { return engine_->RunningMode(); }

ClipData Device::ClipsNeed() const {
  return engine_->RunningMode() == Mode::Silent ? ClipData::LengthOnly : ClipData::Samples;
}

Voice Device::CreateVoice() {
  auto state = std::make_unique<detail::VoiceState>();
  engine_->Add(*state);
  // Moving the pointer leaves the state at the same address, so the reference given to Add still
  // names it.
  return Voice(std::move(state));
}

void Device::SetMasterVolume(float volume) { engine_->SetMasterVolume(volume); }
float Device::MasterVolume() const { return engine_->MasterVolume(); }
void Device::SetSilenced(bool silenced) { engine_->SetSilenced(silenced); }
bool Device::Silenced() const { return engine_->Silenced(); }

void Device::Update(double seconds) { engine_->Update(seconds); }

int Device::LoopbackRate() const { return engine_->Rate(); }
std::span<const float> Device::LastBlock() const { return engine_->LastBlock(); }

}  // namespace rt::audio

#pragma once
/// What a device is: the voices it made, their clocks, and the backend that sounds them (none when
/// silent). Internal to the audio folder; `Device` and `Voice` are its public faces.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "runtime/audio/al_backend.h"
#include "runtime/audio/device.h"

namespace rt::audio::detail {

enum class PlayState { Stopped, Playing, Paused };

class Engine;

/// A voice's settings and clock. The engine refers to it by address, so it is kept on the heap
/// and a `Voice` moves only the pointer.
struct VoiceState {
  Engine* engine = nullptr;  // null for a voice of no device, or once its device is gone
  std::shared_ptr<const Clip> clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  PlayState state = PlayState::Stopped;
  double frame = 0;           // position in the clip's frames
  std::optional<int> source;  // absent while virtual or stopped

  SourceSettings Settings() const { return {volume, pitch, loop}; }
};

class Engine {
 public:
  explicit Engine(const DeviceOptions& options);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Mode RunningMode() const { return mode_; }
  int Rate() const { return rate_; }
  std::span<const float> LastBlock() const { return block_; }
  float MasterVolume() const { return master_; }
  void SetMasterVolume(float volume);
  bool Silenced() const { return silenced_; }
  void SetSilenced(bool silenced);

  void Add(VoiceState& voice);
  /// Stops the voice and forgets it.
  void Remove(VoiceState& voice);

  void Play(VoiceState& voice);
  void Stop(VoiceState& voice);
  void Pause(VoiceState& voice);
  void Unpause(VoiceState& voice);
  void Seek(VoiceState& voice, double frame);
  /// Passes changed volume, pitch or loop to the voice's source.
  void Apply(VoiceState& voice);

  void Update(double seconds);

 private:
  /// Gives a playing or paused voice a source at its current frame, if one is free.
  bool Bind(VoiceState& voice);
  /// Reads a sounding voice's source; ends the voice if the source has played out.
  void Sync(VoiceState& voice);
  /// Moves a virtual voice's clock on by `seconds`.
  void Advance(VoiceState& voice, double seconds);

  Mode mode_;
  int rate_ = 0;
  std::unique_ptr<AlBackend> backend_;
  std::vector<VoiceState*> voices_;  // in the order they were made
  std::vector<float> block_;
  double carriedFrames_ = 0;
  float master_ = 1;
  bool silenced_ = false;
};

}  // namespace rt::audio::detail

#pragma once
/// The device's side of OpenAL: one context, a pool of sources and a buffer for each clip that has
/// sounded. Internal to the audio folder; the engine above it keeps all game-facing state.
///
/// Sources are addressed by their index in the pool. Every call makes this backend's context the
/// current one first, so two devices in one process (as in tests) do not disturb each other.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace rt::audio {
class Clip;
}

namespace rt::audio::detail {

struct SourceSettings {
  float volume = 1;
  float pitch = 1;
  bool loop = false;
};

struct SourceStatus {
  /// False once the source has played out (a one-shot at its end).
  bool playing = false;
  /// Frames into the clip.
  std::int64_t frame = 0;
};

class AlBackend {
 public:
  /// Opens the named output device, or the default one. Answers nullptr with a warning line when
  /// there is no device or it fails to open.
  static std::unique_ptr<AlBackend> OpenOutput(const std::optional<std::string>& name, int maxSources);
  /// Opens a device that renders stereo float samples at `rate` on demand. Answers nullptr with an
  /// error line when the library lacks loopback rendering.
  static std::unique_ptr<AlBackend> OpenLoopback(int rate, int maxSources);
  ~AlBackend();
  AlBackend(const AlBackend&) = delete;
  AlBackend& operator=(const AlBackend&) = delete;

  /// A free source, made when needed; nullopt when the pool is at its limit.
  std::optional<int> Acquire();
  /// Stops the source, detaches its clip and frees it.
  void Release(int source);
  /// Starts `clip` on the source at `frame`. False, after an error line, when the clip could not be
  /// given to the device; the source is then left free.
  bool Start(int source, const std::shared_ptr<const Clip>& clip, const SourceSettings& settings,
             std::int64_t frame);
  void Apply(int source, const SourceSettings& settings);
  void Pause(int source);
  void Resume(int source);
  void Seek(int source, std::int64_t frame);
  SourceStatus Status(int source);

  void SetListenerVolume(float volume);
  /// Loopback only: mixes `frames` frames into `out` (interleaved stereo, 2 floats a frame).
  void Render(std::span<float> out);
  /// Frees the buffers of clips that nobody holds any more.
  void DropUnusedBuffers();

 private:
  struct Impl;
  explicit AlBackend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace rt::audio::detail

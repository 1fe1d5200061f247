#pragma once
/// The game's sound output, and the clock that its voices keep.
///
/// A device is opened once and makes every voice. It runs in one of three modes:
/// - `Output` sounds through the default output device (or a named one). Its voices follow the
///   sound card, so their time is real time, read at each `Update`. When there is no device, or it
///   cannot be opened, the device says so in one warning line and runs `Silent`.
/// - `Silent` sounds nothing and decodes nothing; it is headless play. Voices still play: each
///   answers "playing" until its clip's length has passed by the steps given to `Update`.
/// - `Loopback` mixes into memory instead of a sound card, one block for each `Update`, so a test
///   can hear what plays. Its time advances only as it renders, so it is deterministic.
///
/// The frame loop calls `Update` once per fixed step. In every mode, what a voice answers
/// (playing, time) changes only in `Update` and in calls made on that voice.
///
/// At most `DeviceOptions::maxSources` voices sound at once. A voice that starts beyond that plays
/// virtually, silent but keeping time like a voice of a silent device. The first `Update` that
/// finds a source free hands it on, in the order voices were made; the voice joins at the time it
/// has reached, faded in over one step so that it does not click.
///
/// Main thread only.
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "runtime/audio/clip.h"
#include "runtime/audio/voice.h"

namespace rt::audio {

namespace detail {
class Engine;
}

enum class Mode { Output, Silent, Loopback };

struct DeviceOptions {
  Mode mode = Mode::Output;
  /// `Output` only: the output device to open, by the name the system gives it; the default
  /// device when absent.
  std::optional<std::string> outputName = std::nullopt;
  /// `Loopback` only: frames per second of the rendered mix.
  int loopbackRate = 48000;
  /// How many voices sound at once, at most.
  int maxSources = 64;
};

/// The loudest sample and the root mean square of a stretch of samples. A full-scale sine has a
/// peak of 1 and an RMS of 1/sqrt(2).
struct Levels {
  float peak = 0;
  float rms = 0;
};
Levels Measure(std::span<const float> samples);

class Device {
 public:
  /// Opens a device in `options.mode`. An output that cannot be opened gives a silent device and a
  /// warning; a loopback device that cannot be made (a library without it) gives a silent device
  /// and an error.
  explicit Device(const DeviceOptions& options = {});
  ~Device();
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  /// The mode it runs in: `Silent` after a failed open, whatever was asked.
  Mode RunningMode() const;
  /// What clips loaded for this device need to keep: a silent device never decodes.
  ClipData ClipsNeed() const;

  /// A new, stopped voice with no clip.
  Voice CreateVoice();

  /// The volume of everything, 0..1 (clamped); 1 when opened.
  void SetMasterVolume(float volume);
  float MasterVolume() const;
  /// Silences everything while set, as while a full-screen advert is up, and gives the master
  /// volume back afterwards; voices go on playing meanwhile. `MasterVolume` is unchanged.
  void SetSilenced(bool silenced);
  bool Silenced() const;

  /// Advances every playing voice by `seconds` (negative or not-a-number counts as 0): a loopback
  /// device first renders that much of the mix into `LastBlock`, then voices read where their
  /// sources are; voices without a source count the time themselves.
  void Update(double seconds);

  /// `Loopback` only, else 0: frames per second of the rendered mix.
  int LoopbackRate() const;
  /// Channels of the rendered mix: interleaved left, right.
  static constexpr int kLoopbackChannels = 2;
  /// `Loopback` only, else empty: the samples that the last `Update` rendered. Whole frames
  /// are rendered for each step, carrying the fraction to the next one.
  std::span<const float> LastBlock() const;

 private:
  std::unique_ptr<detail::Engine> engine_;
};

}  // namespace rt::audio

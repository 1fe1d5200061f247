#pragma once
/// A sound read from a file: its length and, when something will play it, its decoded samples.
///
/// Clips are shared and immutable once loaded; a voice holds the clip it plays, so a clip lives as
/// long as anyone may still sound it. Any format the sound-file library reads will do; the game's
/// assets are Ogg Vorbis and WAV, mono or stereo, at whatever rate they were made (the device
/// resamples while mixing).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace rt::audio {

/// What a load keeps. Headless play only asks how long clips are, and a length is in the header:
/// `LengthOnly` never decodes.
enum class ClipData { Samples, LengthOnly };

class Clip {
 public:
  /// Reads the file at `path`. A missing, unreadable or malformed file, one with more than two
  /// channels, or one that holds no sound is an error line naming the file, and answers nullptr.
  static std::shared_ptr<const Clip> Load(const std::filesystem::path& path,
                                          ClipData data = ClipData::Samples);

  /// The file it came from, for messages.
  const std::string& Source() const { return source_; }
  /// Length in seconds at pitch 1; always positive.
  double Length() const { return static_cast<double>(frames_) / sampleRate_; }
  /// Frames (one sample per channel) and frames per second.
  std::int64_t Frames() const { return frames_; }
  int SampleRate() const { return sampleRate_; }
  /// 1 (mono) or 2 (stereo, interleaved left first).
  int Channels() const { return channels_; }

  /// True when the samples were decoded (a `ClipData::Samples` load).
  bool IsDecoded() const { return !samples_.empty(); }
  /// Interleaved 16-bit samples, `Frames() * Channels()` of them; empty unless decoded.
  const std::vector<std::int16_t>& Samples() const { return samples_; }

  /// A number no other clip in this run has: caches keyed by clip use it in place of an address.
  std::uint64_t Serial() const { return serial_; }

 private:
  Clip() = default;

  std::string source_;
  std::int64_t frames_ = 0;
  int sampleRate_ = 0;
  int channels_ = 0;
  std::vector<std::int16_t> samples_;
  std::uint64_t serial_ = 0;
};

}  // namespace rt::audio

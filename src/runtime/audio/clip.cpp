/*
 * Reads a sound file through libsndfile into a Clip that does not change afterwards. Load checks
 * what the header says before it allocates or decodes anything, and a failure at any step is
 * logged and answered with null.
 */
#include "runtime/audio/clip.h"

#include <sndfile.h>

#include <atomic>
#include <climits>

#include "runtime/core/log.h"

namespace rt::audio {
namespace {

/// The device takes a clip's bytes as one signed 32-bit size.
constexpr std::int64_t kMaxSamples = INT_MAX / static_cast<std::int64_t>(sizeof(std::int16_t));

// Lets the unique_ptr in Load close the file on every return path.
struct FileCloser {
  void operator()(SNDFILE* file) const { sf_close(file); }
};

// Atomic, so loads on different threads cannot draw the same number. Counting starts at 1, leaving
// 0 for a clip not yet numbered.
std::uint64_t NextSerial() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

}  // namespace

std::shared_ptr<const Clip> Clip::Load(const std::filesystem::path& path, ClipData data) {
  const std::string name = path.string();
  SF_INFO info{};
  std::unique_ptr<SNDFILE, FileCloser> file{sf_open(name.c_str(), SFM_READ, &info)};
  if (!file) {
    log::Error("audio: cannot read clip {}: {}", name, sf_strerror(nullptr));
    return nullptr;
  }
  if (info.channels < 1 || info.channels > 2) {
    log::Error("audio: clip {} has {} channels; clips are mono or stereo", name, info.channels);
    return nullptr;
  }
  if (info.samplerate <= 0 || info.frames <= 0) {
    log::Error("audio: clip {} holds no sound", name);
    return nullptr;
  }
  // Dividing the limit avoids overflow in frames times channels. For stereo it is 1073741823 / 2 =
  // 536870911 frames.
  if (info.frames > kMaxSamples / info.channels) {
    log::Error("audio: clip {} is too long to play ({} frames)", name,
               static_cast<std::int64_t>(info.frames));
    return nullptr;
  }

  std::shared_ptr<Clip> clip{new Clip};
  clip->source_ = name;
  clip->sampleRate_ = info.samplerate;
  clip->channels_ = info.channels;
  clip->frames_ = info.frames;
  clip->serial_ = NextSerial();
  if (data == ClipData::Samples) {
    clip->samples_.resize(static_cast<std::size_t>(info.frames * info.channels));
    sf_count_t read = sf_readf_short(file.get(), clip->samples_.data(), info.frames);
    if (read <= 0) {
      log::Error("audio: cannot decode clip {}: {}", name, sf_strerror(file.get()));
      return nullptr;
    }
    // A truncated file decodes to less than its header promised; what was read is the clip.
    clip->frames_ = read;
    // Keeps samples equal to frames times channels: 600 stereo frames read of 1000 promised leave
    // 1200 samples.
    clip->samples_.resize(static_cast<std::size_t>(read * info.channels));
  }
  return clip;
}

}  // namespace rt::audio

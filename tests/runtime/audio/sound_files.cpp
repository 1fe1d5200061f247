/*
 * Makes sound files for the audio tests in a fresh temporary folder and removes the folder with
 * the object. Tones are computed as sines and encoded by libsndfile, while raw bytes are written
 * as they are, for damaged files. A failure to make the folder or to write a tone throws, so a
 * test does not go on without its sound.
 */
#include "runtime/audio/sound_files.h"

#include <sndfile.h>
#include <stdlib.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace test {

SoundFolder::SoundFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "pebblo-audio-XXXXXX").string();
  // mkdtemp replaces the X's in place, so it needs a writable buffer, and the real name can be
  // read from `pattern` only afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a folder for test sounds");
  root_ = pattern;
  std::filesystem::create_directories(root_ / "sounds");
}

SoundFolder::~SoundFolder() {
  std::error_code ignored;
  // The overload with an error code is used because a destructor must not let an exception out.
  std::filesystem::remove_all(root_, ignored);
}

std::filesystem::path SoundFolder::WriteTone(const std::string& name, const Tone& tone) {
  const bool ogg = tone.format == SoundFormat::Ogg;
  std::filesystem::path path = root_ / "sounds" / (name + (ogg ? ".ogg" : ".wav"));
  std::filesystem::create_directories(path.parent_path());
  SF_INFO info{};
  info.samplerate = tone.rate;
  info.channels = tone.channels;
  info.format = ogg ? (SF_FORMAT_OGG | SF_FORMAT_VORBIS) : (SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  SNDFILE* file = sf_open(path.string().c_str(), SFM_WRITE, &info);
  if (file == nullptr)
    throw std::runtime_error("cannot write " + path.string() + ": " + sf_strerror(nullptr));
  // Rounded, since the product may fall just below a whole number and cutting it off would lose a
  // frame.
  const auto frames = static_cast<sf_count_t>(std::lround(tone.seconds * tone.rate));
  std::vector<float> samples(static_cast<std::size_t>(frames * tone.channels));
  for (sf_count_t i = 0; i < frames; ++i) {
    const double phase = 2 * std::numbers::pi * tone.hertz * static_cast<double>(i) / tone.rate;
    for (int c = 0; c < tone.channels; ++c)
      samples[static_cast<std::size_t>(i * tone.channels + c)] =
          tone.amplitude * static_cast<float>(std::sin(phase));
  }
  const sf_count_t written = sf_writef_float(file, samples.data(), frames);
  // Closed before the check, so the file is not left open when that throws.
  sf_close(file);
  if (written != frames) throw std::runtime_error("short write to " + path.string());
  return path;
}

std::filesystem::path SoundFolder::WriteBytes(const std::string& file, const std::string& bytes) {
  std::filesystem::path path = root_ / "sounds" / file;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

}  // namespace test

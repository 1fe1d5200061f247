/*
 * Builds a small world in which sound can be measured: it writes sine tones and a settings file to
 * a temporary directory, points the resources there and opens a loopback device. Tests then
 * advance time with `Frames` or `For`, which step the game and the mixer together and return the
 * level of the last block. `Heard` and `Info` look at the bank's sources instead of the mix.
 * `TearDown` puts back the resource root that `SetUp` saved.
 */
#include "sound_fixture.h"

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <vector>

#include "runtime/assets/resources.h"
#include "runtime/audio/audio_source.h"
#include "runtime/core/engine.h"
#include "runtime/core/time.h"
#include "runtime/store/prefs.h"

namespace fs = std::filesystem;

namespace test {
namespace {

constexpr int kRate = 48000;

struct ToneFile {
  const char* name;
  double seconds;
  double hertz;
};
/// Two pieces of music, a short click and a longer pop; all at the same amplitude.
constexpr ToneFile kTones[] = {{"theme", 3, 440}, {"lobby", 3, 660}, {"click", 0.1, 880}, {"pop", 1, 550}};
// Up to four copies in phase fit into full scale: 4 × 0.25 = 1.
constexpr float kAmplitude = 0.25f;

// Writes the bytes in the host's order, while WAV is little-endian, so a little-endian host is
// assumed. Callers name `T`, because it sets the field's width.
template <class T>
void Put(std::ofstream& out, T v) {
  out.write(reinterpret_cast<const char*>(&v), sizeof v);
}

// Writes 16-bit mono PCM, 2 bytes a frame. The 0.1 s click has 4800 frames, so 9600 bytes of data
// and a RIFF size of 36 + 9600 = 9636.
void WriteWav(const fs::path& path, const ToneFile& tone) {
  const auto frames = static_cast<uint32_t>(tone.seconds * kRate);
  std::ofstream out(path, std::ios::binary);
  out.write("RIFF", 4);
  Put<uint32_t>(out, 36 + frames * 2);
  out.write("WAVEfmt ", 8);
  Put<uint32_t>(out, 16);
  Put<uint16_t>(out, 1);
  Put<uint16_t>(out, 1);
  Put<uint32_t>(out, kRate);
  Put<uint32_t>(out, kRate * 2);
  Put<uint16_t>(out, 2);
  Put<uint16_t>(out, 16);
  out.write("data", 4);
  Put<uint32_t>(out, frames * 2);
  for (uint32_t i = 0; i < frames; ++i)
    Put<int16_t>(out, static_cast<int16_t>(32767 * kAmplitude *
                                           std::sin(2 * std::numbers::pi * tone.hertz * i / kRate)));
}

}  // namespace

void SoundTest::SetUp() {
  EngineTest::SetUp();
  // The process id keeps test processes running side by side out of each other's files.
  root_ = fs::temp_directory_path() / ("pebblo-sound-" + std::to_string(::getpid()));
  fs::create_directories(root_ / "sounds");
  fs::create_directories(root_ / "settings");
  for (const ToneFile& t : kTones) WriteWav(root_ / "sounds" / (std::string(t.name) + ".wav"), t);
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // bank reads it.
  std::ofstream(root_ / "settings/KXSoundSettings.yaml") << "warnOnSkip: true\n"
                                                            "audioClips: [theme, lobby, click, pop]\n";
  oldRoot_ = rt::Resources::Root();
  rt::Resources::SetRoot(root_);
  rt::Resources::ClearCache();
  rt::Audio::Open({.mode = rt::audio::Mode::Loopback, .loopbackRate = kRate}, root_);
  rt::Prefs::OpenInMemory();
}

void SoundTest::TearDown() {
  // The game goes first, while the device and the store it uses are still open.
  EngineTest::TearDown();
  rt::Audio::Close();
  rt::Prefs::Close();
  rt::Resources::SetRoot(oldRoot_);
  rt::Resources::ClearCache();
  fs::remove_all(root_);
}

float SoundTest::Frames(int n) {
  float rms = 0;
  for (int i = 0; i < n; ++i) {
    // Step before mixing, so that a sound started in this step is already in the block measured.
    rt::Engine::Step();
    rt::Audio::Update(rt::time::kStep);
    rms = rt::audio::Measure(rt::Audio::Device().LastBlock()).rms;
  }
  return rms;
}

float SoundTest::For(double seconds) {
  return Frames(static_cast<int>(std::lround(seconds / rt::time::kStep)));
}

int SoundTest::Heard(std::string_view clip) {
  int n = 0;
  for (const auto& s : Info(clip).Sources())
    if (s->IsPlaying() && s->Volume() > 0) ++n;
  return n;
}

// The clip has to be in the bank, and the bank loaded.
KXSound::ClipInfo& SoundTest::Info(std::string_view clip) {
  return *KXSound::Instance().FindClipInfoByName(clip);
}

}  // namespace test

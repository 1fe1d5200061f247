// Clips from files: lengths with and without decoding, the bank's lookup by name, and files that
// are missing, damaged or named out of bounds.
#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/audio/clip.h"
#include "runtime/audio/clip_bank.h"
#include "runtime/audio/device.h"
#include "runtime/audio/sound_files.h"
#include "support/expect_errors.h"

namespace {

using rt::audio::Clip;
using rt::audio::ClipBank;
using rt::audio::ClipData;
using test::SoundFormat;

TEST(Clip, ReadsLengthAndLayoutWithOrWithoutDecoding) {
  test::SoundFolder folder;
  struct Case {
    SoundFormat format;
    double seconds;
    int rate;
    int channels;
  };
  for (Case c : {Case{SoundFormat::Wav, 0.5, 48000, 1}, Case{SoundFormat::Wav, 0.3, 22050, 2},
                 Case{SoundFormat::Ogg, 1.25, 44100, 1}, Case{SoundFormat::Ogg, 0.4, 48000, 2}}) {
    const auto path = folder.WriteTone(
        "tone", {.seconds = c.seconds, .rate = c.rate, .channels = c.channels, .format = c.format});
    SCOPED_TRACE(path.filename().string() + " at " + std::to_string(c.rate) + " Hz");
    for (ClipData data : {ClipData::Samples, ClipData::LengthOnly}) {
      auto clip = Clip::Load(path, data);
      ASSERT_NE(clip, nullptr);
      // The length must come out the same from a decoded clip and from one that was only measured,
      // so both pass through the same checks up to the sample data.
      EXPECT_NEAR(clip->Length(), c.seconds, 1e-3);
      EXPECT_EQ(clip->SampleRate(), c.rate);
      EXPECT_EQ(clip->Channels(), c.channels);
      EXPECT_EQ(clip->Source(), path.string());
      EXPECT_EQ(clip->IsDecoded(), data == ClipData::Samples);
      if (data == ClipData::LengthOnly) continue;
      // Samples are counted per channel: 0.3 s at 22050 Hz is 6615 frames, and in stereo 13230
      // samples.
      ASSERT_EQ(clip->Samples().size(), static_cast<std::size_t>(clip->Frames() * c.channels));
      const auto [low, high] = std::minmax_element(clip->Samples().begin(), clip->Samples().end());
      // Samples are 16-bit, so 32767 is full scale, and 0.5 is the default amplitude of a Tone.
      // The margin leaves room for Vorbis, which does not give back the exact samples.
      EXPECT_NEAR(*high / 32767.0, 0.5, 0.03) << "decoded at the amplitude written";
      EXPECT_NEAR(*low / 32767.0, -0.5, 0.03);
    }
    std::filesystem::remove(path);
  }
}

TEST(Clip, EachLoadIsItsOwnClip) {
  test::SoundFolder folder;
  const auto path = folder.WriteTone("tone", {});
  auto a = Clip::Load(path);
  auto b = Clip::Load(path);
  ASSERT_TRUE(a && b);
  // Clip::Load shares nothing between calls, even for the same path. Sharing by name is the bank's
  // work.
  EXPECT_NE(a->Serial(), b->Serial());
}

TEST(ClipBank, FindsClipsByNameOncePreferringOgg) {
  test::SoundFolder folder;
  // The two files differ in length so that the clip's length tells which of them was read.
  folder.WriteTone("both", {.seconds = 0.3, .format = SoundFormat::Ogg});
  folder.WriteTone("both", {.seconds = 0.6, .format = SoundFormat::Wav});
  // This name exists as WAV alone, which covers the case where there is no Ogg file to prefer.
  folder.WriteTone("effect", {.seconds = 0.2});
  folder.WriteTone("ui/click", {.seconds = 0.1, .format = SoundFormat::Ogg});
  ClipBank bank{folder.Root(), ClipData::LengthOnly};

  auto both = bank.Load("both");
  ASSERT_NE(both, nullptr);
  EXPECT_NEAR(both->Length(), 0.3, 1e-3) << "the Ogg file wins";
  EXPECT_EQ(bank.Load("both"), both) << "loaded once";
  ASSERT_NE(bank.Load("effect"), nullptr);
  EXPECT_NEAR(bank.Load("effect")->Length(), 0.2, 1e-3);
  ASSERT_NE(bank.Load("ui/click"), nullptr);
  EXPECT_NEAR(bank.Load("ui/click")->Length(), 0.1, 1e-3);

  bank.Clear();
  // The old clip is still held by `both`, so its address cannot be reused and a differing pointer
  // does prove a new clip.
  EXPECT_NE(bank.Load("both"), both) << "a cleared bank reads again";
}

TEST(ClipBank, AClipThatCannotBeHadIsOneErrorNamingItAndNoClip) {
  test::SoundFolder folder;
  folder.WriteBytes("garbage.wav", "RIFF\x10\0\0\0WAVEjunk that is no sound at all");
  folder.WriteBytes("noise.ogg", std::string(4096, '\x5a'));
  folder.WriteBytes("empty.wav", "");
  // The file is really there, so "../sounds/outside" leads to an existing clip. Getting none shows
  // that the name itself is refused.
  folder.WriteTone("outside", {});
  folder.WriteTone("surround", {.channels = 3});
  // Zero seconds gives a well-formed file without a single frame, which counts as a failure and
  // not as an empty clip.
  folder.WriteTone("hush", {.seconds = 0});
  struct Case {
    std::string name;
    std::string named;  // what the error line must contain
  };
  for (const Case& c :
       {Case{"missing", "sounds/missing.ogg"}, Case{"garbage", "garbage.wav"}, Case{"noise", "noise.ogg"},
        Case{"empty", "empty.wav"}, Case{"surround", "surround.wav"}, Case{"hush", "hush.wav"},
        Case{"../sounds/outside", "../sounds/outside"}, Case{"/etc/passwd", "/etc/passwd"},
        Case{"a//b", "a//b"}, Case{"", "''"}}) {
    SCOPED_TRACE("clip '" + c.name + "'");
    ClipBank bank{folder.Root(), ClipData::Samples};
    // The device is made before errors are collected, so the count below covers the bank's errors
    // alone.
    rt::audio::Device device{{.mode = rt::audio::Mode::Loopback}};
    test::ExpectErrors expect;
    EXPECT_EQ(bank.Load(c.name), nullptr);
    // This has to be an assertion that ends the test, since the next line reads the first error.
    ASSERT_EQ(expect.Errors().size(), 1u);
    EXPECT_TRUE(expect.Saw(c.named)) << expect.Errors()[0];
    EXPECT_EQ(bank.Load(c.name), nullptr);
    EXPECT_EQ(expect.Errors().size(), 1u) << "a failure is reported once";

    rt::audio::Voice voice = device.CreateVoice();
    // The bank's null goes straight into the voice, as a caller that does not check would do it.
    // The voice then behaves as one without a clip: it does not start, has no length and adds
    // nothing to the mix.
    voice.SetClip(bank.Load(c.name));
    voice.Play();
    device.Update(1.0 / 60);
    EXPECT_FALSE(voice.IsPlaying());
    EXPECT_EQ(voice.Length(), 0);
    EXPECT_EQ(rt::audio::Measure(device.LastBlock()).peak, 0);
  }
}

}  // namespace

// What a loopback device really mixes: levels of rendered blocks while voices play, stop, change
// clip, and run out of sources.
#include <gtest/gtest.h>

#include <memory>

#include "runtime/audio/clip_bank.h"
#include "runtime/audio/device.h"
#include "runtime/audio/sound_files.h"

namespace {

using rt::audio::Clip;
using rt::audio::ClipBank;
using rt::audio::ClipData;
using rt::audio::Device;
using rt::audio::Measure;
using rt::audio::Mode;
using rt::audio::Voice;

// At 48000 Hz a step of 1/60 s is exactly 800 frames, so no fraction of a frame is carried from
// one block to the next.
constexpr double kStep = 1.0 / 60;
constexpr int kRate = 48000;
/// A 0.5-amplitude sine mixed at the centre is far above this; a stopped mix is at 0.
constexpr float kAudible = 0.05f;
// Levels between this and kAudible satisfy neither check, so a half-faded sound cannot pass for
// silence or for playing.
constexpr float kSilent = 1e-4f;

class Loopback : public testing::Test {
 protected:
  // The number of sources is a parameter so that a derived fixture can run short of them.
  explicit Loopback(int maxSources = 64)
      : device_({.mode = Mode::Loopback, .loopbackRate = kRate, .maxSources = maxSources}) {}

  // The bank keeps the first clip it reads under a name, so a test that wants a different tone
  // must give it a different name.
  std::shared_ptr<const Clip> Tone(const std::string& name, test::Tone tone) {
    folder_.WriteTone(name, tone);
    return bank_.Load(name);
  }

  Voice Start(const std::shared_ptr<const Clip>& clip, float volume = 1) {
    Voice voice = device_.CreateVoice();
    voice.SetClip(clip);
    voice.SetVolume(volume);
    voice.Play();
    return voice;
  }

  /// Renders one step and answers its RMS.
  float Step() {
    device_.Update(kStep);
    return Measure(device_.LastBlock()).rms;
  }
  /// Renders `steps` steps and answers the RMS of the last, which is clear of any start ramp.
  float Settled(int steps = 2) {
    // The level of every step but the last is thrown away. With the default of two, the block in
    // which a voice starts or changes is skipped and the next one is judged.
    float rms = 0;
    for (int i = 0; i < steps; ++i) rms = Step();
    return rms;
  }

  test::SoundFolder folder_;
  // Built from folder_, so it has to be declared after it.
  ClipBank bank_{folder_.Root(), ClipData::Samples};
  Device device_;
};

TEST_F(Loopback, AVoiceIsHeardWhilePlayingAndNotAfterStop) {
  ASSERT_EQ(device_.RunningMode(), Mode::Loopback);
  auto clip = Tone("a440", {.seconds = 1});
  Voice voice = device_.CreateVoice();
  voice.SetClip(clip);
  EXPECT_LT(Step(), kSilent) << "nothing plays yet";
  // A block is counted in samples, not frames: 800 frames times the number of channels.
  EXPECT_EQ(device_.LastBlock().size(), static_cast<std::size_t>(kRate / 60 * Device::kLoopbackChannels));

  voice.Play();
  EXPECT_GT(Step(), kAudible);
  EXPECT_GT(Step(), kAudible);
  voice.Stop();
  EXPECT_FALSE(voice.IsPlaying());
  EXPECT_LT(Step(), kSilent);
  // The peak is checked too, because a short click at the cut could hardly be seen in the RMS of a
  // whole block.
  EXPECT_LT(Measure(device_.LastBlock()).peak, kSilent);
}

TEST_F(Loopback, VoiceAndMasterVolumesScaleTheAmplitude) {
  auto clip = Tone("a440", {.seconds = 2});
  float reference = 0;
  {
    // The voice lives in its own block so that it is gone before the next one is measured;
    // otherwise its sound would be added to the levels below. The voices in the loop end with each
    // round for the same reason.
    Voice voice = Start(clip);
    reference = Settled();
  }
  ASSERT_GT(reference, kAudible);
  struct Case {
    float voice, master, ratio;
  };
  // The two volumes multiply: 0.5 for the voice and 0.5 for the master leave 0.25 of the
  // reference.
  for (Case c : {Case{0.5f, 1, 0.5f}, Case{1, 0.5f, 0.5f}, Case{0.5f, 0.5f, 0.25f}, Case{0.25f, 1, 0.25f},
                 Case{0, 1, 0}, Case{1, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << "voice " << c.voice << ", master " << c.master);
    device_.SetMasterVolume(c.master);
    Voice voice = Start(clip, c.voice);
    EXPECT_NEAR(Settled() / reference, c.ratio, 0.02);
  }
  // The last case left the master volume at 0, which would silence the checks that follow.
  device_.SetMasterVolume(1);

  Voice voice = Start(clip);
  EXPECT_NEAR(Settled() / reference, 1, 0.02);
  voice.SetVolume(0.5f);
  EXPECT_NEAR(Settled() / reference, 0.5, 0.02) << "a volume change applies while playing";
}

TEST_F(Loopback, SilencingMutesEverythingAndGivesTheMasterVolumeBack) {
  auto clip = Tone("a440", {.seconds = 3});
  device_.SetMasterVolume(0.5f);
  Voice voice = Start(clip);
  float half = Settled();
  ASSERT_GT(half, kAudible);
  device_.SetSilenced(true);
  EXPECT_LT(Settled(), kSilent);
  EXPECT_TRUE(voice.IsPlaying()) << "the voices go on underneath";
  device_.SetMasterVolume(0.8f);  // a settings change meanwhile is kept, not heard
  EXPECT_LT(Settled(), kSilent);
  EXPECT_FLOAT_EQ(device_.MasterVolume(), 0.8f);
  device_.SetSilenced(false);
  // The level was taken at a master volume of 0.5 and is now heard at 0.8, so the ratio is 0.8 /
  // 0.5 = 1.6.
  EXPECT_NEAR(Settled() / half, 1.6f, 0.04f);
  device_.SetMasterVolume(1);
}

TEST_F(Loopback, TwoVoicesSum) {
  // Half the usual amplitude, so that two voices in phase add up to 0.5 and stay well below full
  // scale.
  auto clip = Tone("a440", {.seconds = 1, .amplitude = 0.25f});
  Voice first = Start(clip);
  const float one = Settled();
  Voice second = Start(clip);
  // The first voice is two steps ahead, and 440 Hz makes 14 2/3 cycles in 1/30 s. Two equal sines
  // two thirds of a cycle apart sum to the level of one, not two, so the ratio below needs this
  // restart.
  first.Play();  // back in phase with the second
  EXPECT_NEAR(Settled() / one, 2, 0.04);
  first.Stop();
  EXPECT_NEAR(Settled() / one, 1, 0.02);
}

TEST_F(Loopback, ALoopingVoiceKeepsSoundingPastItsLength) {
  auto clip = Tone("short", {.seconds = 0.25});
  Voice voice = device_.CreateVoice();
  voice.SetClip(clip);
  voice.SetLoop(true);
  voice.Play();
  // The clip lasts 15 steps, so 60 steps cross its end four times. It holds 110 whole cycles of
  // 440 Hz, so the wave joins up at each wrap.
  for (int step = 0; step < 60; ++step) {
    const float rms = Step();
    ASSERT_TRUE(voice.IsPlaying()) << "step " << step;
    ASSERT_GT(rms, kAudible) << "step " << step;
    // The time wraps to 0 and is not seen resting at the full length.
    ASSERT_LT(voice.Time(), voice.Length());
  }
  EXPECT_NEAR(voice.Time(), 0.0, 1e-6) << "one second is four whole loops";
}

TEST_F(Loopback, AOneShotFallsSilentWhenItEnds) {
  auto clip = Tone("half", {.seconds = 0.5});
  Voice voice = Start(clip);
  // Half a second is 30 steps. The first 29 must sound, and the two after them carry the voice
  // past its end, wherever in the 30th step that falls.
  for (int step = 0; step < 29; ++step) EXPECT_GT(Step(), kAudible) << "step " << step;
  Settled(2);
  EXPECT_FALSE(voice.IsPlaying());
  EXPECT_LT(Step(), kSilent);
}

TEST_F(Loopback, ChangingTheClipStopsTheOldOne) {
  auto loud = Tone("loud", {.seconds = 2, .amplitude = 0.5f});
  auto quiet = Tone("quiet", {.seconds = 2, .hertz = 660, .amplitude = 0.1f});
  Voice music = Start(loud);
  const float loudLevel = Settled();
  music.SetClip(quiet);
  // Setting another clip on a playing voice stops it; it has to be started again.
  EXPECT_FALSE(music.IsPlaying());
  EXPECT_LT(Step(), kSilent);
  music.Play();
  // 0.1 against 0.5 is a ratio of 0.2. Anything left of the loud tone would push the level out of
  // the narrow margin.
  EXPECT_NEAR(Settled() / loudLevel, 0.2, 0.01) << "only the new clip sounds";
}

TEST_F(Loopback, PausedVoicesAreSilentAndResume) {
  auto clip = Tone("a440", {.seconds = 1});
  Voice voice = Start(clip);
  const float level = Settled();
  voice.Pause();
  EXPECT_LT(Settled(), kSilent);
  voice.Unpause();
  EXPECT_NEAR(Settled() / level, 1, 0.02);
}

TEST(LoopbackDevices, TwoDevicesMixApart) {
  test::SoundFolder folder;
  ClipBank bank{folder.Root(), ClipData::Samples};
  folder.WriteTone("a440", {.seconds = 1});
  Device heard{{.mode = Mode::Loopback}};
  Device quiet{{.mode = Mode::Loopback}};
  Voice voice = heard.CreateVoice();
  Voice idle = quiet.CreateVoice();
  voice.SetClip(bank.Load("a440"));
  idle.SetClip(bank.Load("a440"));
  voice.Play();
  idle.Play();
  // Stopping the voice of one device must not touch the other, and the other's sound must not leak
  // into this one. Both are updated in turn below so that a shared mix would show.
  idle.Stop();
  for (int i = 0; i < 2; ++i) {
    quiet.Update(kStep);
    heard.Update(kStep);
  }
  EXPECT_GT(Measure(heard.LastBlock()).rms, kAudible);
  EXPECT_LT(Measure(quiet.LastBlock()).rms, kSilent);
}

// With one source, whichever voice starts second has none to play on.
class LoopbackWithOneSource : public Loopback {
 protected:
  LoopbackWithOneSource() : Loopback(1) {}
};

TEST_F(LoopbackWithOneSource, AVoiceBeyondTheLimitKeepsTimeAndSoundsWhenASourceFrees) {
  auto music = Tone("music", {.seconds = 4});
  // Half the amplitude of the music, so the effect on its own measures 0.5 of musicLevel.
  auto effect = Tone("effect", {.seconds = 0.5, .amplitude = 0.25f});
  Voice first = Start(music);
  const float musicLevel = Settled();
  Voice second = Start(effect);
  constexpr int kVirtualSteps = 12;
  for (int step = 0; step < kVirtualSteps; ++step) {
    EXPECT_NEAR(Step() / musicLevel, 1, 0.02) << "the effect is virtual";
    EXPECT_TRUE(second.IsPlaying());
  }
  // Time runs on without a source: 12 steps are 0.2 s into the effect.
  EXPECT_NEAR(second.Time(), kVirtualSteps * kStep, 1e-6);

  first.Stop();
  EXPECT_LT(Step(), kSilent) << "the freed source is handed over after this step's mix";
  const float joining = Step() / musicLevel;
  EXPECT_GT(joining, 0.1) << "joining midway fades in over one step";
  EXPECT_LT(joining, 0.5);
  EXPECT_NEAR(Step() / musicLevel, 0.5, 0.02) << "now the effect sounds in full";
  // The three steps since the stop count as well, the silent one included: 15 steps are 0.25 s.
  EXPECT_NEAR(second.Time(), (kVirtualSteps + 3) * kStep, 1e-6) << "from where it had got to";

  // Starts at the 15 steps already played, so the final number is counted from the start of the
  // effect: 0.5 s is 30 steps. The bound of 60 ends the loop if the voice does not stop.
  int step = kVirtualSteps + 3;
  while (second.IsPlaying() && step < 60) {
    Step();
    ++step;
  }
  EXPECT_NEAR(step, 30, 1) << "it ends when it would have without the limit";
}

TEST(AudioLifetime, AVoiceOutlivesItsDevice) {
  test::SoundFolder folder;
  folder.WriteTone("a440", {});
  ClipBank bank{folder.Root(), ClipData::Samples};
  // Held by pointer so that the device can be destroyed while the voice is still in scope.
  auto device = std::make_unique<Device>(rt::audio::DeviceOptions{.mode = Mode::Loopback});
  Voice voice = device->CreateVoice();
  voice.SetClip(bank.Load("a440"));
  voice.Play();
  device->Update(kStep);
  device.reset();
  EXPECT_FALSE(voice.IsPlaying());
  // Calls on a voice whose device is gone have no effect, whereas its length is still known
  // because it comes from the clip.
  voice.Play();
  voice.SetTime(0.1);
  EXPECT_FALSE(voice.IsPlaying());
  EXPECT_DOUBLE_EQ(voice.Length(), 0.5);
}

}  // namespace

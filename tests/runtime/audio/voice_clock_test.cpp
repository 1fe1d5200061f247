// A voice answers "is it playing" and "how far along" the same way whether its device renders
// into memory or is silent: each test runs on both, and one runs the same script on both at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "runtime/audio/clip_bank.h"
#include "runtime/audio/device.h"
#include "runtime/audio/sound_files.h"
#include "support/expect_errors.h"

namespace {

using rt::audio::Clip;
using rt::audio::ClipBank;
using rt::audio::ClipData;
using rt::audio::Device;
using rt::audio::Mode;
using rt::audio::Voice;

constexpr double kStep = 1.0 / 60;
// Fine enough to tell single frames apart: one frame at 48000 Hz is about 2e-5 s.
constexpr double kTimeTolerance = 1e-6;

/// Steps until a voice stops playing, at most `limit`.
int StepsUntilStopped(Device& device, const Voice& voice, int limit = 600) {
  // An answer equal to `limit` can mean that the voice was still playing, so callers compare with
  // a number well below it.
  int steps = 0;
  while (voice.IsPlaying() && steps < limit) {
    device.Update(kStep);
    ++steps;
  }
  return steps;
}

// The mode is the test parameter, so each test has to hold for a device that renders and for one
// that merely counts time.
class VoiceClock : public testing::TestWithParam<Mode> {
 protected:
  // A name is read once by the bank. Writing another tone under a name already loaded changes the
  // file but not the clip that comes back.
  std::shared_ptr<const Clip> Tone(const std::string& name, double seconds, int rate = 48000) {
    folder_.WriteTone(name, {.seconds = seconds, .rate = rate});
    return bank_.Load(name);
  }
  Voice Start(const std::shared_ptr<const Clip>& clip, float pitch = 1, bool loop = false) {
    Voice voice = device_.CreateVoice();
    voice.SetClip(clip);
    voice.SetPitch(pitch);
    voice.SetLoop(loop);
    voice.Play();
    return voice;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) device_.Update(kStep);
  }

  test::SoundFolder folder_;
  Device device_{{.mode = GetParam()}};
  // Members are built in the order declared: the bank needs the folder's path and the device's
  // answer on whether samples are wanted, so it comes last.
  ClipBank bank_{folder_.Root(), device_.ClipsNeed()};
};

TEST_P(VoiceClock, RunsInTheModeAsked) {
  EXPECT_EQ(device_.RunningMode(), GetParam());
  EXPECT_EQ(device_.ClipsNeed(), GetParam() == Mode::Silent ? ClipData::LengthOnly : ClipData::Samples);
  auto clip = Tone("a", 0.5);
  EXPECT_EQ(clip->IsDecoded(), GetParam() != Mode::Silent) << "a silent device decodes nothing";
  Voice voice = Start(clip);
  device_.Update(kStep);
  EXPECT_EQ(device_.LastBlock().empty(), GetParam() == Mode::Silent) << "a silent device renders nothing";
}

TEST_P(VoiceClock, AOneShotEndsWhenItsLengthHasPlayedAtItsPitch) {
  struct Case {
    double seconds;
    int rate;
    float pitch;
  };
  for (Case c : {Case{0.5, 48000, 1}, Case{0.5, 48000, 2}, Case{0.5, 48000, 0.5f}, Case{0.3, 44100, 1},
                 Case{0.3, 22050, 2}}) {
    SCOPED_TRACE(testing::Message() << c.seconds << " s at " << c.rate << " Hz, pitch " << c.pitch);
    // The rate is part of the name because the bank keeps clips by name. The three cases at 48000
    // Hz share one clip, which is right as they all last 0.5 s.
    auto clip = Tone("clip" + std::to_string(c.rate), c.seconds, c.rate);
    Voice voice = Start(clip, c.pitch);
    EXPECT_TRUE(voice.IsPlaying());
    EXPECT_DOUBLE_EQ(voice.Length(), c.seconds) << "length is at pitch 1";
    // The steps needed, rounded up: 0.3 s at pitch 2 lasts 0.15 s, which is 9 steps. The small
    // amount taken off keeps a quotient a hair above a whole number from being rounded up to one
    // step more.
    const int expected = static_cast<int>(std::ceil(c.seconds / c.pitch / kStep - 1e-9));
    Steps(expected / 2);
    EXPECT_TRUE(voice.IsPlaying());
    // Time is measured in the clip, not on the clock: at pitch 0.5, 30 steps take 0.5 s but reach
    // only 0.25 s.
    EXPECT_NEAR(voice.Time(), expected / 2 * kStep * c.pitch, kStep * c.pitch);
    // The steps already made are added to those still needed, so the total is compared with the
    // whole length.
    EXPECT_NEAR(expected / 2 + StepsUntilStopped(device_, voice), expected, 1) << "within one step";
    EXPECT_FALSE(voice.IsPlaying());
    EXPECT_EQ(voice.Time(), 0) << "a voice that ended is back at its start";
  }
}

TEST_P(VoiceClock, ALoopingVoicePlaysOnAndWraps) {
  Voice voice = Start(Tone("quarter", 0.25), 1, true);
  Steps(75);  // 1.25 s: five loops
  EXPECT_TRUE(voice.IsPlaying());
  // Being just short of the end, near 0.25, would fail here: after whole loops the time has to
  // have wrapped.
  EXPECT_NEAR(voice.Time(), 0, kTimeTolerance);
  Steps(6);
  EXPECT_NEAR(voice.Time(), 0.1, kTimeTolerance);
  voice.SetLoop(false);
  // The voice is 0.1 s into a clip of 0.25 s, and the remaining 0.15 s are 9 steps.
  EXPECT_NEAR(StepsUntilStopped(device_, voice), 9, 1) << "dropping the loop ends it at the end of this pass";
}

TEST_P(VoiceClock, PauseHoldsTheTimeAndUnpauseGoesOn) {
  Voice voice = Start(Tone("a", 0.5));
  Steps(10);
  voice.Pause();
  EXPECT_FALSE(voice.IsPlaying());
  EXPECT_TRUE(voice.IsPaused());
  const double held = voice.Time();
  EXPECT_NEAR(held, 10 * kStep, kTimeTolerance);
  Steps(60);
  // Exact equality: a paused voice must not gain even a rounding error, however many steps go by.
  EXPECT_DOUBLE_EQ(voice.Time(), held);
  voice.Pause();  // no effect while paused
  voice.Unpause();
  EXPECT_TRUE(voice.IsPlaying());
  Steps(5);
  EXPECT_NEAR(voice.Time(), held + 5 * kStep, kTimeTolerance);
  // 10 steps were played before the pause and 5 after it, which leaves 15 of 30; the 60 paused
  // steps do not count.
  EXPECT_NEAR(StepsUntilStopped(device_, voice), 15, 1);

  voice.Unpause();  // no effect while stopped
  EXPECT_FALSE(voice.IsPlaying());
}

TEST_P(VoiceClock, PlayRestartsAndStopRewinds) {
  Voice voice = Start(Tone("a", 0.5));
  Steps(20);
  voice.Play();
  EXPECT_EQ(voice.Time(), 0);
  EXPECT_NEAR(StepsUntilStopped(device_, voice), 30, 1) << "a restart plays the whole clip again";

  voice.Play();
  Steps(10);
  voice.Pause();
  voice.Play();
  EXPECT_TRUE(voice.IsPlaying()) << "Play also restarts a paused voice";
  EXPECT_EQ(voice.Time(), 0);
  voice.Stop();
  EXPECT_FALSE(voice.IsPlaying());
  EXPECT_FALSE(voice.IsPaused());
  EXPECT_EQ(voice.Time(), 0);
}

TEST_P(VoiceClock, SetTimeMovesAPlayingVoice) {
  auto clip = Tone("a", 0.5);
  Voice oneShot = Start(clip);
  oneShot.SetTime(0.4);
  EXPECT_NEAR(oneShot.Time(), 0.4, kTimeTolerance);
  // 0.1 s is left after the jump, which is 6 steps.
  EXPECT_NEAR(StepsUntilStopped(device_, oneShot), 6, 1);

  Voice looping = Start(clip, 1, true);
  // Past the end the length is taken off, 0.6 - 0.5 = 0.1; before the start it is added, -0.1 +
  // 0.5 = 0.4.
  looping.SetTime(0.6);
  EXPECT_NEAR(looping.Time(), 0.1, kTimeTolerance) << "a looping voice wraps";
  looping.SetTime(-0.1);
  EXPECT_NEAR(looping.Time(), 0.4, kTimeTolerance);

  Voice held = Start(clip);
  held.SetTime(7);
  EXPECT_LT(held.Time(), 0.5) << "a one-shot is held inside its clip";
  EXPECT_TRUE(held.IsPlaying());
  // The voice is held so close to its end that a single step finishes it.
  EXPECT_LE(StepsUntilStopped(device_, held), 1);

  Voice paused = Start(clip);
  paused.Pause();
  // A paused voice, unlike a stopped one, does take a new time and goes on from there: 0.25 s are
  // left, or 15 steps.
  paused.SetTime(0.25);
  paused.Unpause();
  EXPECT_NEAR(StepsUntilStopped(device_, paused), 15, 1);

  Voice stopped = device_.CreateVoice();
  stopped.SetClip(clip);
  stopped.SetTime(0.25);
  EXPECT_EQ(stopped.Time(), 0) << "a stopped voice stays at its start";
}

TEST_P(VoiceClock, AVoiceWithoutAClipPlaysNothing) {
  Voice voice = device_.CreateVoice();
  voice.Play();
  voice.SetTime(0.1);
  voice.Pause();
  voice.Unpause();
  Steps(2);
  EXPECT_FALSE(voice.IsPlaying());
  EXPECT_EQ(voice.Time(), 0);
  EXPECT_EQ(voice.Length(), 0);

  // A default-made voice has no device to keep its time, so it cannot play, but it holds the clip
  // and can still tell the length.
  Voice detached;  // of no device
  detached.SetClip(Tone("a", 0.5));
  detached.Play();
  EXPECT_FALSE(detached.IsPlaying());
  EXPECT_DOUBLE_EQ(detached.Length(), 0.5);
}

INSTANTIATE_TEST_SUITE_P(Modes, VoiceClock, testing::Values(Mode::Loopback, Mode::Silent),
                         [](const testing::TestParamInfo<Mode>& info) {
                           // Becomes part of the test's name, for which GoogleTest takes letters,
                           // digits and underscores.
                           return info.param == Mode::Loopback ? "Loopback" : "Silent";
                         });

/// One voice's answers at every step of a script.
struct Trace {
  // One entry for each step, taken after the device was updated; `time` runs in parallel, so the
  // same index means the same step in both.
  std::vector<bool> playing;
  std::vector<double> time;
};

TEST(SilentAndLoopback, AnswerAlikeStepByStep) {
  test::SoundFolder folder;
  folder.WriteTone("short", {.seconds = 0.25});
  folder.WriteTone("long", {.seconds = 0.7, .rate = 44100});
  Device loopback{{.mode = Mode::Loopback}};
  Device silent{{.mode = Mode::Silent}};
  // Each device gets the kind of clip it needs, so the comparison also covers lengths read without
  // decoding.
  ClipBank decoded{folder.Root(), ClipData::Samples};
  ClipBank headers{folder.Root(), ClipData::LengthOnly};

  struct Script {
    std::string clip;
    float pitch;
    bool loop;
    std::map<int, std::function<void(Voice&)>> at;  // step → what is done then
  };
  // Each script changes state within the 120 steps. The second one, for example, plays 0.7 s at
  // pitch 2, which is 21 steps: 7 before the pause at step 10, and the other 14 from step 20, so
  // it ends at about step 34.
  const std::vector<Script> scripts = {
      {"short", 1, false, {{0, [](Voice& v) { v.Play(); }}, {40, [](Voice& v) { v.Play(); }}}},
      {"long",
       2,
       false,
       {{3, [](Voice& v) { v.Play(); }},
        {10, [](Voice& v) { v.Pause(); }},
        {20, [](Voice& v) { v.Unpause(); }}}},
      {"long",
       0.75f,
       true,
       {{0, [](Voice& v) { v.Play(); }},
        {50, [](Voice& v) { v.SetTime(0.65); }},
        {80, [](Voice& v) { v.SetLoop(false); }}}},
      {"short",
       1.5f,
       true,
       {{5, [](Voice& v) { v.Play(); }},
        {30, [](Voice& v) { v.SetPitch(0.5f); }},
        {70, [](Voice& v) { v.Stop(); }},
        {75, [](Voice& v) { v.Play(); }}}},
  };
  // Long enough for the third script: when its loop is dropped at step 80 it is about 0.325 s into
  // the clip, and the last 0.375 s at pitch 0.75 take 30 more steps.
  constexpr int kSteps = 120;

  // Plays all scripts together on one device, so the voices also must not disturb each other. Both
  // runs go through this same code and differ in nothing but the device and the bank.
  auto run = [&](Device& device, ClipBank& bank) {
    std::vector<Voice> voices;
    for (const Script& script : scripts) {
      voices.push_back(device.CreateVoice());
      voices.back().SetClip(bank.Load(script.clip));
      voices.back().SetPitch(script.pitch);
      voices.back().SetLoop(script.loop);
    }
    std::vector<Trace> traces(scripts.size());
    for (int step = 0; step < kSteps; ++step) {
      // What a script does at a step comes before the update, so the answers recorded for that
      // step already include it.
      for (std::size_t i = 0; i < scripts.size(); ++i)
        if (auto it = scripts[i].at.find(step); it != scripts[i].at.end()) it->second(voices[i]);
      device.Update(kStep);
      for (std::size_t i = 0; i < scripts.size(); ++i) {
        traces[i].playing.push_back(voices[i].IsPlaying());
        traces[i].time.push_back(voices[i].Time());
      }
    }
    return traces;
  };
  const std::vector<Trace> heard = run(loopback, decoded);
  const std::vector<Trace> counted = run(silent, headers);

  std::vector<double> lengths;
  // Kept for the comparison of times below, which needs to know where each clip wraps.
  for (const Script& script : scripts) lengths.push_back(headers.Load(script.clip)->Length());
  for (std::size_t i = 0; i < scripts.size(); ++i) {
    const Trace& a = heard[i];
    const Trace& b = counted[i];
    int changes = 0;
    for (int step = 0; step < kSteps; ++step) {
      // Changes are counted on the silent run, the same one that decides which steps are excused
      // from the comparison.
      if (step > 0 && b.playing[step] != b.playing[step - 1]) ++changes;
      // The two may disagree only on the step where the silent voice changes.
      const bool nearChange = (step > 0 && b.playing[step] != b.playing[step - 1]) ||
                              (step + 1 < kSteps && b.playing[step + 1] != b.playing[step]);
      if (!nearChange) {
        EXPECT_EQ(a.playing[step], b.playing[step]) << "voice " << i << ", step " << step;
      }
      // Times are compared only where both play, since a voice that has ended answers 0 while the
      // other may still be near its end.
      if (a.playing[step] && b.playing[step]) {
        // Measured around the loop: just before the end and just after the start are close.
        const double apart = std::abs(a.time[step] - b.time[step]);
        // With a length of 0.7, times of 0.6998 and 0.0001 are 0.6997 apart directly but only
        // 0.0003 around the loop, so they count as equal.
        EXPECT_LT(std::min(apart, lengths[i] - apart), 1e-3) << "voice " << i << ", step " << step;
      }
    }
    // Without this, a voice that did not start on either device would agree at every step and
    // prove nothing.
    EXPECT_GE(changes, 1) << "voice " << i << " changed state during its script";
  }
}

TEST(SilentFallback, AnOutputThatCannotOpenPlaysSilentlyWithAWarning) {
  test::ExpectErrors expect;
  Device device{{.mode = Mode::Output, .outputName = "no such output"}};
  EXPECT_EQ(device.RunningMode(), Mode::Silent);
  // Falling back is reported as a warning and not as an error, because the device remains usable.
  EXPECT_TRUE(expect.Errors().empty());
  // Has to end the test when it fails, as the next line reads the first warning.
  ASSERT_EQ(expect.Warnings().size(), 1u);
  EXPECT_NE(expect.Warnings()[0].find("no such output"), std::string::npos);

  test::SoundFolder folder;
  folder.WriteTone("a", {.seconds = 0.5});
  // Asked after the fallback, so the bank follows the mode the device really runs in and not the
  // one requested.
  ClipBank bank{folder.Root(), device.ClipsNeed()};
  Voice voice = device.CreateVoice();
  voice.SetClip(bank.Load("a"));
  voice.Play();
  // Time still passes without an output: 0.5 s are 30 steps, the same as on a device that was
  // silent from the start.
  EXPECT_NEAR(StepsUntilStopped(device, voice), 30, 1);
}

}  // namespace

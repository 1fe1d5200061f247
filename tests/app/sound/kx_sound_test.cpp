// The sound front end heard through a loopback device: effects and their caps, music changes and
// stops, and the settings in the preference store.
#include <gtest/gtest.h>

#include <string>

#include "app/sound/kx_sound.h"
#include "app/sound/kx_sound_helper.h"
#include "runtime/assets/resources.h"
#include "runtime/audio/audio_source.h"
#include "runtime/core/engine.h"
#include "runtime/core/value.h"
#include "runtime/store/prefs.h"
#include "sound_fixture.h"
#include "support/expect_errors.h"

namespace {

/// A mix at 0 is below this; one tone of the test bank is far above it.
constexpr float kSilent = 1e-4f;

// Tests measure loudness relative to one copy of a clip, so they do not depend on the absolute
// level that the mix gives a tone.
class Sound : public test::SoundTest {
 protected:
  /// The level of one copy of a clip playing alone at full volume.
  float OneCopy(const char* clip) {
    // `Info` dereferences the bank's entry, so the bank has to be loaded first; the tests call
    // this before anything else has touched the front end.
    KXSound::Instance().Initialize();
    Info(clip).Play(1, true);
    float level = Frames(3);
    Info(clip).Stop();
    // Clears the measured copy out of the mix, so that the test itself starts from silence.
    Frames(2);
    return level;
  }
};

}  // namespace

TEST_F(Sound, ChannelCapsLimitTheCopiesHeardAtOnce) {
  const float one = OneCopy("pop");
  // The level is a divisor below; near 0 the ratios would mean nothing.
  ASSERT_GT(one, 0.05f);
  struct Case {
    int cap, plays, sources, heard;
    bool warned;
  };
  // Cap 0 sets no limit, so two plays give two copies. With cap 1 the second of two plays is
  // skipped with a warning, and with cap 2 the third of three. Cap 3 with a single play has three
  // sources but one copy heard: setting a cap makes the sources in advance.
  for (const Case& c :
       {Case{0, 2, 2, 2, false}, Case{1, 2, 1, 1, true}, Case{2, 3, 2, 2, true}, Case{3, 1, 3, 1, false}}) {
    SCOPED_TRACE(testing::Message() << "cap " << c.cap << ", " << c.plays << " plays");
    // A case needs a new bank, since sources and caps outlast a play. The first `TearDown` here
    // closes what the framework set up, and the framework's own closes the last case, so the calls
    // stay paired.
    TearDown();
    SetUp();
    test::ExpectErrors log;
    KXSoundHelper::SetMaxChannelForClip("pop", c.cap);
    for (int i = 0; i < c.plays; ++i) KXSoundHelper::Play("pop");
    const float level = Frames(3);
    EXPECT_EQ(static_cast<int>(Info("pop").Sources().size()), c.sources);
    EXPECT_EQ(Heard("pop"), c.heard);
    // The copies start in the same frame and are the same sine in phase, so their amplitudes add:
    // two copies measure 2 times one copy, not √2 times as unrelated sounds would.
    EXPECT_NEAR(level / one, c.heard, 0.05) << "copies started together add up";
    const bool warned = !log.Warnings().empty();
    EXPECT_EQ(warned, c.warned);
    if (warned)
      EXPECT_NE(log.Warnings().front().find("KXSoundHelper : ChannelCount(" + std::to_string(c.cap) +
                                            ") for clip[pop] exceeded. skipping.."),
                std::string::npos);
  }
  // The last case, cap 3, is still set up here. Sources are numbered from 0, so the third is
  // `pop_2`.
  EXPECT_EQ(Info("pop").Sources().back()->Obj().Name(), "pop_2");
  EXPECT_EQ(Info("pop").Sources().front()->Obj().Parent(), KXSound::Instance().SoundParent());
}

TEST_F(Sound, ACapNeverRemovesSourcesAndAFinishedOneShotStillCounts) {
  for (int i = 0; i < 5; ++i) KXSoundHelper::Play("pop");
  KXSoundHelper::SetMaxChannelForClip("pop", 2);
  // A cap below the number of sources in use is accepted, but the five copies already started keep
  // sounding.
  EXPECT_EQ(Info("pop").Sources().size(), 5u);
  EXPECT_EQ(Heard("pop"), 5);

  KXSoundHelper::Play("click");
  // The click lasts 0.1 s, so it is over well before this returns.
  For(0.5);
  EXPECT_EQ(Heard("click"), 0);
  EXPECT_TRUE(KXSoundHelper::IsPlaying("click")) << "it ended by itself and keeps its volume";
  KXSoundHelper::Stop("click");
  // `IsPlaying` goes by the volume, and stopping a source that has already ended leaves its volume
  // alone. `StopAll` below does clear the answer for the copies of `pop` that still sound.
  EXPECT_TRUE(KXSoundHelper::IsPlaying("click"));

  KXSoundHelper::StopAll();
  EXPECT_FALSE(KXSoundHelper::IsPlaying("pop"));
  EXPECT_LT(Frames(2), kSilent);
}

TEST_F(Sound, SwitchedOffEffectsAreNotPlayedButStillStop) {
  KXSoundHelper::Play("pop");
  KXSoundHelper::SetEnableSFX(false);
  // The fallback is the opposite of the expected value, so a setting that was never written would
  // fail here.
  EXPECT_EQ(rt::Prefs::Get().GetInt("Sound.enableSFX", 1), 0);
  KXSoundHelper::Play("theme");
  EXPECT_FALSE(KXSoundHelper::IsPlaying("theme"));
  EXPECT_GT(Frames(2), 0.05f) << "what sounded goes on";
  KXSoundHelper::Stop("pop");
  EXPECT_LT(Frames(2), kSilent);
}

TEST_F(Sound, UnknownClipsAreReportedAndPlayNothing) {
  test::ExpectErrors log;
  KXSoundHelper::Play("nope");
  KXSoundHelper::PlayBGM("nope");
  EXPECT_FALSE(KXSoundHelper::IsPlaying("nope"));
  EXPECT_TRUE(log.Saw("Can't_found_audio_clip_-_nope"));
  EXPECT_TRUE(log.Saw("KXSound.PlayBGM fail : clip not found nope"));
  // A request for an unknown clip leaves the channel without a clip; it does not fail half-way.
  EXPECT_EQ(KXSound::Instance().ClipForBGM(0), nullptr);
  EXPECT_LT(Frames(2), kSilent);
}

TEST_F(Sound, AMusicChangeFadesOutPausesAndStartsTheNewClip) {
  const float one = OneCopy("theme");
  KXSoundHelper::PlayBGM("theme");
  EXPECT_NEAR(Frames(2) / one, 1, 0.05) << "nothing was playing: at once, at full volume";
  KXSoundHelper::PlayBGM("lobby");
  // The steps add up to times after the request: 0.25 s is inside the fade, 0.6 s in the pause,
  // 0.9 s in the new clip and 1.4 s after the old source has stopped.
  const float fading = For(0.25);
  EXPECT_GT(fading, kSilent);
  EXPECT_LT(fading / one, 0.6);
  EXPECT_LT(For(0.35), kSilent) << "0.6 s: the pause";
  EXPECT_EQ(Heard("lobby"), 0);
  EXPECT_NEAR(For(0.3) / one, 1, 0.05) << "0.9 s: the new clip, at full volume";
  EXPECT_EQ(Heard("lobby"), 1);
  EXPECT_TRUE(Info("theme").Sources().front()->IsPlaying()) << "silent, but stopped only at 1.3 s";
  For(0.5);
  EXPECT_FALSE(Info("theme").Sources().front()->IsPlaying());
  EXPECT_EQ(Heard("lobby"), 1);
}

TEST_F(Sound, StoppingMusicWithAndWithoutFade) {
  const float one = OneCopy("theme");
  KXSoundHelper::PlayBGM("theme", 0, true, false);
  Frames(2);
  KXSoundHelper::StopBGM(0, true, 0.5f);
  // Half-way through the 0.5 s fade the music is still audible; the next 0.3 s reach 0.55 s, just
  // past its end.
  EXPECT_GT(For(0.25) / one, 0.1);
  For(0.3);
  EXPECT_FALSE(KXSound::Instance().IsPlayingBGM(0));
  EXPECT_LT(Frames(1), kSilent);
  EXPECT_EQ(KXSound::Instance().ClipForBGM(0), &Info("theme")) << "the channel keeps its clip";

  KXSoundHelper::PlayBGM("theme", 0, true, false);
  EXPECT_GT(Frames(2), 0.05f);
  KXSoundHelper::StopBGM(0, false);
  EXPECT_LT(Frames(1), kSilent);
}

TEST_F(Sound, ChannelsBelowTheFirstRequestedStayEmpty) {
  // Asking for channel 2 first makes the channels below it exist as well; channel 1 gets its clip
  // next and channel 0 never does.
  KXSoundHelper::PlayBGM("theme", 2);
  KXSoundHelper::PlayBGM("lobby", 1, true, false);
  Frames(2);
  EXPECT_TRUE(KXSound::Instance().IsPlayingBGM(2));
  EXPECT_FALSE(KXSound::Instance().IsPlayingBGM(0));
  // A channel number past the last one is answered with false, not an error.
  EXPECT_FALSE(KXSound::Instance().IsPlayingBGM(7));
  test::ExpectErrors log;
  KXSoundHelper::StopBGMAll(true);
  // The error for the empty channel does not end the loop over the channels: 1 and 2 are stopped
  // all the same.
  EXPECT_EQ(log.Errors().size(), 1u) << "channel 0 has no clip";
  For(0.6);
  EXPECT_FALSE(KXSound::Instance().IsPlayingBGM(1));
  EXPECT_FALSE(KXSound::Instance().IsPlayingBGM(2));
  EXPECT_LT(Frames(1), kSilent);
}

TEST_F(Sound, SwitchingMusicOffAndOnSoonAfterPlaysItOnce) {
  const float one = OneCopy("theme");
  KXSoundHelper::PlayBGM("theme");
  Frames(5);
  KXSoundHelper::SetEnableBGM(false);
  EXPECT_EQ(rt::Prefs::Get().GetInt("Sound.enableBGM", 1), 0);
  KXSoundHelper::PlayBGM("lobby");
  For(0.2);
  EXPECT_EQ(KXSound::Instance().ClipForBGM(0), &Info("theme")) << "no music is asked for while off";
  KXSoundHelper::SetEnableBGM(true);
  KXSoundHelper::PlayBGM("theme");
  // The waits add up, so the level is checked at 0.1, 0.6, 1.6 and 3.1 s after the restart. A stop
  // left over from switching off would show as a drop or a second copy, and the last check lies
  // past the 3 s length of the clip, so the music has to loop.
  for (double t : {0.1, 0.5, 1.0, 1.5}) {
    SCOPED_TRACE(testing::Message() << "after " << t << " s");
    EXPECT_NEAR(For(t) / one, 1, 0.05);
    EXPECT_EQ(Heard("theme"), 1);
  }
}

TEST_F(Sound, AStopDuringAChangeCancelsTheNewClip) {
  struct Case {
    const char* how;
    void (*stop)();
  };
  for (const Case& c : {Case{"stop without fade", [] { KXSoundHelper::StopBGM(0, false); }},
                        Case{"stop with fade", [] { KXSoundHelper::StopBGM(0, true, 0.5f); }},
                        Case{"music switched off", [] { KXSoundHelper::SetEnableBGM(false); }}}) {
    SCOPED_TRACE(c.how);
    TearDown();
    SetUp();
    KXSoundHelper::PlayBGM("theme");
    Frames(5);
    KXSoundHelper::PlayBGM("lobby");
    // At this point the old music has faded out but still runs silently, and the new clip has not
    // begun: both are pending when the stop arrives.
    For(0.6);
    c.stop();
    // Goes on to 2.1 s after the change, past the moments when the new clip would have started and
    // the old one would have been stopped.
    For(1.5);
    EXPECT_EQ(Heard("lobby"), 0);
    EXPECT_EQ(Heard("theme"), 0);
    EXPECT_FALSE(Info("theme").Sources().front()->IsPlaying());
    EXPECT_FALSE(KXSound::Instance().IsPlayingBGM(0));
    EXPECT_LT(Frames(1), kSilent);
  }
}

TEST_F(Sound, AskingForThePlayingClipAgainLeavesItPlayingOnce) {
  const float one = OneCopy("theme");
  KXSoundHelper::PlayBGM("theme");
  Frames(5);
  KXSoundHelper::PlayBGM("theme");
  // Asking for the same clip still runs the whole change, with its fade and its pause, so there is
  // silence here.
  EXPECT_LT(For(0.6), kSilent);
  // Checks at 0.9, 1.4 and 2.4 s. The one at 1.4 s matters most: the late stop of the old music
  // comes at 1.3 s and must not hit the new music, which is the same clip.
  for (double t : {0.3, 0.5, 1.0}) {
    SCOPED_TRACE(testing::Message() << "after " << t << " s more");
    EXPECT_NEAR(For(t) / one, 1, 0.05);
    EXPECT_EQ(Heard("theme"), 1);
  }
}

TEST_F(Sound, AChangeCutShortByAnotherStopsTheOldMusic) {
  const float one = OneCopy("theme");
  KXSoundHelper::PlayBGM("theme");
  Frames(5);
  KXSoundHelper::PlayBGM("lobby");
  For(0.2);
  KXSoundHelper::PlayBGM("pop");
  // No frame has passed since the request, so the third `PlayBGM` itself stops the old source
  // instead of leaving it to a later step.
  EXPECT_FALSE(Info("theme").Sources().front()->IsPlaying()) << "the interrupted fade's old clip";
  EXPECT_EQ(Heard("lobby"), 0) << "the interrupted change never starts its clip";
  For(1.0);
  EXPECT_EQ(Heard("pop"), 1);
  EXPECT_EQ(Heard("lobby"), 0);
  // The tones share one amplitude, so the level of `theme` also serves as the measure for `pop`.
  EXPECT_NEAR(Frames(1) / one, 1, 0.05);
}

TEST_F(Sound, SettingsAreReadOnceAndWrittenOnChange) {
  rt::PrefStore& prefs = rt::Prefs::Get();
  // Written before the first call to the front end, which reads its settings when it is first
  // used.
  prefs.SetInt("Sound.enableBGM", 0);
  prefs.SetFloat("Sound.volumeSFX", 0.5f);
  prefs.SetFloat("Sound.volumeMaster", 0.8f);
  EXPECT_FALSE(KXSoundHelper::EnableBGM());
  EXPECT_TRUE(KXSoundHelper::EnableSFX());
  EXPECT_FLOAT_EQ(KXSoundHelper::VolumeSFX(), 0.5f);
  // The master volume goes to the device, while the effects volume is applied to the single
  // sources.
  EXPECT_FLOAT_EQ(rt::Audio::Device().MasterVolume(), 0.8f);
  KXSoundHelper::PlayBGM("theme");
  EXPECT_FALSE(KXSoundHelper::IsPlaying("theme"));

  KXSoundHelper::Play("pop");
  EXPECT_FLOAT_EQ(Info("pop").Sources().front()->Volume(), 0.5f);
  KXSoundHelper::SetVolumeSFX(0.25f);
  // The setter also reaches sources that exist already, not only later plays.
  EXPECT_FLOAT_EQ(Info("pop").Sources().front()->Volume(), 0.25f);
  KXSoundHelper::SetEnableBGM(true);
  KXSoundHelper::PlayBGM("theme");
  KXSoundHelper::SetVolumeBGM(0.4f);
  EXPECT_FLOAT_EQ(KXSound::Instance().VolumeOfBGM(), 0.4f);
  KXSoundHelper::SetVolumeMaster(0.6f);
  EXPECT_FLOAT_EQ(rt::Audio::Device().MasterVolume(), 0.6f);
  EXPECT_EQ(prefs.GetInt("Sound.enableBGM", 0), 1);
  EXPECT_FLOAT_EQ(prefs.GetFloat("Sound.volumeSFX"), 0.25f);
  EXPECT_FLOAT_EQ(prefs.GetFloat("Sound.volumeBGM"), 0.4f);
  EXPECT_FLOAT_EQ(prefs.GetFloat("Sound.volumeMaster"), 0.6f);
  EXPECT_FALSE(prefs.HasUncommittedChanges()) << "every setter saves";
}

// Does without the fixture on purpose of its subject: the fixture would replace the resource root
// with its four test tones, and here the real settings and clips are read. The silent mode needs
// no sound hardware.
TEST(SoundAssets, TheShippedBankKnowsEveryListedClip) {
  rt::Engine::Reset();
  rt::Audio::Open({.mode = rt::audio::Mode::Silent}, rt::Resources::Root());
  const rt::Value* settings = rt::Resources::LoadValue("settings/KXSoundSettings.yaml");
  ASSERT_NE(settings, nullptr);
  const rt::Value* clips = settings->Find("audioClips");
  ASSERT_TRUE(clips && clips->AsList());
  KXSound& bank = KXSound::Instance();
  bank.Initialize();
  for (const rt::Value& clip : *clips->AsList())
    EXPECT_NE(bank.FindClipInfoByName(*clip.AsString()), nullptr);
  // Without a lower bound, an empty or cut-off list would pass the loop above.
  EXPECT_GT(clips->AsList()->size(), 50u);
  rt::Engine::Reset();
  rt::Audio::Close();
}

// The older sound player: its players, its music channels and the `Sound` front's switches.
#include "app/sound/sound_manager.h"

#include <gtest/gtest.h>

#include "runtime/audio/audio_source.h"
#include "runtime/core/object.h"
#include "runtime/store/prefs.h"
#include "sound_fixture.h"
#include "support/expect_errors.h"

namespace {

// The front keeps its switches in static state, so it is reset around the tests. In `SetUp` this
// comes after the base has opened an empty preference store, so that nothing from an earlier test
// is read.
class SoundManagerTest : public test::SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    Sound::Reset();
  }
  void TearDown() override {
    Sound::Reset();
    SoundTest::TearDown();
  }
  static SoundManager* Make(std::vector<std::string> clips, int bgmChannels = 1) {
    rt::Object* o = rt::Object::Create("sound");
    // The manager builds its players from `clips` and `BGMChannelCount` when it wakes, so both
    // have to be set while the object is inactive.
    o->SetActive(false);
    auto* m = o->Add<SoundManager>();
    m->clips = std::move(clips);
    m->BGMChannelCount = bgmChannels;
    o->SetActive(true);
    return m;
  }
  static std::vector<std::string> All() { return {"theme", "lobby", "click", "pop"}; }
  static int IndexOf(SoundManager& m, rt::AudioSource* p) {
    for (std::size_t i = 0; i < m.soundPlayers().size(); ++i)
      if (m.soundPlayers()[i].Get() == p) return static_cast<int>(i);
    return -1;
  }
};

// With one music channel, effects make players 1 and 2, and from then on reuse from index 2: the
// player at index 1 is never taken again.
TEST_F(SoundManagerTest, EffectsReuseSilentPlayersFromTheThirdOn) {
  SoundManager* m = Make(All());
  // Only the music channel has a player at first; players for effects are made on demand.
  ASSERT_EQ(m->soundPlayers().size(), 1U);
  EXPECT_EQ(m->bgmChannels(), std::vector<int>{0});
  m->Play("pop");
  m->Play("pop");
  ASSERT_EQ(m->soundPlayers().size(), 3U);
  // Longer than the 1 s of `pop`, so both effect players are silent again.
  For(1.2);
  EXPECT_FALSE(m->IsPlaySound("pop"));
  EXPECT_EQ(IndexOf(*m, m->GetSoundPlayer()), 2);
  // The first click takes player 2 again; the second finds that one busy and makes player 3, which
  // brings the count to 4.
  m->Play("click");
  m->Play("click");
  EXPECT_EQ(m->soundPlayers().size(), 4U);
  EXPECT_TRUE(m->IsPlaySound("click"));
  // One call by name silences both copies.
  m->Stop("click");
  EXPECT_FALSE(m->IsPlaySound("click"));
  EXPECT_EQ(m->soundPlayers()[0]->Obj().Parent()->Name(), "+SoundManager");
}

TEST_F(SoundManagerTest, MusicFadesBetweenClipsAndLeavesTheSameClipAlone) {
  SoundManager* m = Make(All());
  m->PlayBGM("theme", 0.8f);
  auto* bgm = m->soundPlayers()[0].Get();
  // The fade-in starts from 0 and reaches the requested 0.8 within 0.6 s.
  EXPECT_EQ(bgm->Volume(), 0.0f);
  For(0.6);
  EXPECT_FLOAT_EQ(bgm->Volume(), 0.8f);
  // A request for the clip already playing is dropped whole, its new volume included, whatever the
  // last argument says.
  m->PlayBGM("theme", 0.3f);
  m->PlayBGM("theme", 0.3f, 0, true, false);
  EXPECT_FLOAT_EQ(bgm->Volume(), 0.8f);

  m->PlayBGM("lobby", 0.5f);
  For(0.6);
  // A channel has a single player here, so the change fades it out, swaps the clip and fades in
  // again. At 0.6 s the old clip is still loaded but almost silent; at 1.4 s the new one is at its
  // volume.
  EXPECT_EQ(bgm->ClipName(), "theme");
  EXPECT_LT(bgm->Volume(), 0.05f);
  For(0.8);
  EXPECT_EQ(bgm->ClipName(), "lobby");
  EXPECT_FLOAT_EQ(bgm->Volume(), 0.5f);

  m->StopBGM();
  For(0.6);
  EXPECT_FALSE(bgm->IsPlaying());
}

TEST_F(SoundManagerTest, UnknownClipsAndMissingChannelsOnlyHoldItBack) {
  SoundManager* m = Make(All());
  {
    // The log lives in its own block, so the two expected warnings are not mixed with those of the
    // later calls.
    test::ExpectErrors log;
    m->Play("nope");
    m->PlayBGM("nope");
    EXPECT_EQ(log.Warnings().size(), 2U);
  }
  EXPECT_FALSE(m->IsExistSound("nope"));
  {
    test::ExpectErrors log;
    m->PlayBGM("theme", 1, 3);  // no player on channel 3
    EXPECT_TRUE(log.Saw("bgm_is_null"));
  }
}

TEST_F(SoundManagerTest, WithoutClipsThereIsAWarningAndNoPlayers) {
  test::ExpectErrors log;
  // The warning comes while the manager wakes, so the log has to exist before this line.
  SoundManager* m = Make({});
  EXPECT_EQ(log.Warnings().size(), 1U);
  EXPECT_TRUE(m->soundPlayers().empty());
}

TEST_F(SoundManagerTest, TheFrontsSwitchesAreStoredAndGateOnlyPlaying) {
  SoundManager* m = Make(All());
  rt::Prefs::Get().SetInt("Sound.enableSFX", 0);
  // The reset in `SetUp` came before the setting was written; another one makes the front read the
  // store again.
  Sound::Reset();
  EXPECT_FALSE(Sound::EnableSFX());
  EXPECT_TRUE(Sound::EnableBGM());
  Sound::Play("pop");
  EXPECT_FALSE(Sound::IsPlaySound("pop"));

  Sound::SetEnableSFX(true);
  EXPECT_EQ(rt::Prefs::Get().GetInt("Sound.enableSFX", 0), 1);
  Sound::Play("pop");
  EXPECT_TRUE(Sound::IsPlaySound("pop"));
  Sound::StopByName("pop");
  EXPECT_FALSE(Sound::IsPlaySound("pop"));

  Sound::PlayBGM("theme", 1, 0, true, false);
  EXPECT_TRUE(m->soundPlayers()[0]->IsPlaying());
  Sound::SetEnableBGM(false);
  EXPECT_EQ(rt::Prefs::Get().GetInt("Sound.enableBGM", 1), 0);
  // Switching music off also ends what is playing, and the wait leaves time for a fade.
  For(0.6);
  EXPECT_FALSE(m->soundPlayers()[0]->IsPlaying());
  Sound::PlayBGM("theme", 1, 0, true, false);
  EXPECT_FALSE(m->soundPlayers()[0]->IsPlaying());
  // The volume reaches the channel's player even while music is off and the player is stopped.
  Sound::SetBGMVolume(0.25f);
  EXPECT_FLOAT_EQ(m->soundPlayers()[0]->Volume(), 0.25f);
}

}  // namespace

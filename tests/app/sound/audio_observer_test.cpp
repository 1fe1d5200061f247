// Template sounds under the global volume rate and switches; animation-keyed sounds.
#include "app/sound/audio_observer.h"

#include <gtest/gtest.h>

#include "app/sound/kx_sound_helper.h"
#include "runtime/audio/audio_source.h"
#include "runtime/core/object.h"
#include "runtime/ui/ui_button.h"
#include "sound_fixture.h"

namespace {

// The rate and the switches are static, so they are reset on both sides of a test; otherwise a
// test that turns effects off would mute the sources of the next one.
class AudioObserverTest : public test::SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    AudioObserver::Reset();
  }
  void TearDown() override {
    AudioObserver::Reset();
    SoundTest::TearDown();
  }
  // A template's own source at `volume`, observed as effects or music.
  static rt::AudioSource* Source(float volume, bool sfx) {
    rt::Object* o = rt::Object::Create("speaker");
    // Inactive while it is built: `sfx` has to be set before the observer wakes, because it
    // decides which switch mutes the source.
    o->SetActive(false);
    auto* source = o->Add<rt::AudioSource>();
    source->SetVolume(volume);
    o->Add<AudioObserver>()->sfx = sfx;
    o->SetActive(true);
    return source;
  }
};

TEST_F(AudioObserverTest, AnEffectMadeWhileEffectsAreOffIsMutedAndComesBackAtItsOwnVolume) {
  AudioObserver::SetSFX(false);
  auto* effect = Source(0.8f, true);
  auto* music = Source(0.6f, false);
  // Nothing toggles the switch after the source is made, so the observer has to apply the current
  // state when it wakes, not only when an event arrives.
  EXPECT_TRUE(effect->Mute());
  EXPECT_EQ(effect->Volume(), 0.0f);
  EXPECT_FALSE(music->Mute());
  EXPECT_FLOAT_EQ(music->Volume(), 0.6f);

  AudioObserver::SetVolume(0.5f);
  AudioObserver::SetSFX(true);
  EXPECT_FALSE(effect->Mute());
  // The source's own volume survives the mute and is multiplied by the rate on return: 0.8 × 0.5 =
  // 0.4, and for the music 0.6 × 0.5 = 0.3.
  EXPECT_FLOAT_EQ(effect->Volume(), 0.4f);
  EXPECT_FLOAT_EQ(music->Volume(), 0.3f);

  AudioObserver::SetBGM(false);
  EXPECT_TRUE(music->Mute());
  EXPECT_FALSE(effect->Mute());
}

TEST_F(AudioObserverTest, TheRateRaisesItsEventOnlyWhenItChanges) {
  int raised = 0;
  auto sub = AudioObserver::onChangeVolumeRate().Subscribe([&] { ++raised; });
  // After the reset the rate is already 1, so this is no change.
  AudioObserver::SetVolume(1.0f);
  EXPECT_EQ(raised, 0);
  AudioObserver::SetVolume(0.7f);
  AudioObserver::SetVolume(0.7f);
  EXPECT_EQ(raised, 1);
}

TEST_F(AudioObserverTest, ObserversLeaveTheEventsWhenDestroyedAndOneWithoutASourceDoesNothing) {
  auto* lonely = rt::Object::Create("silent")->Add<AudioObserver>();
  auto* source = Source(1.0f, true);
  // Both observers listen, even the one without a source, so its handler does run below and has to
  // cope with having nothing to mute.
  EXPECT_EQ(AudioObserver::onChangeSFX().ListenerCount(), 2U);
  AudioObserver::SetSFX(false);  // the observer without a source shrugs
  EXPECT_TRUE(source->Mute());
  rt::Object::Destroy(&lonely->Obj());
  rt::Object::Destroy(&source->Obj());
  // Lets the destruction take effect before the listeners are counted.
  Frames(1);
  EXPECT_EQ(AudioObserver::onChangeSFX().ListenerCount(), 0U);
  EXPECT_EQ(AudioObserver::onChangeVolumeRate().ListenerCount(), 0U);
  EXPECT_EQ(AudioObserver::onChangeBGM().ListenerCount(), 0U);
}

TEST_F(AudioObserverTest, RegisteringFindsOrAddsTheObserverAndGivesAButtonItsPressSound) {
  auto* source = rt::Object::Create("speaker")->Add<rt::AudioSource>();
  AudioObserver* first = RegisterAudioObserver(*source);
  EXPECT_EQ(RegisterAudioObserver(*source), first);

  auto* button = rt::Object::Create("button")->Add<rt::UiButton>();
  AudioObserver* observer = RegisterAudioObserver(*button, "click");
  ASSERT_NE(observer, nullptr);
  EXPECT_EQ(button->PressSound(), "click");
  // The button was made without a source; registering it added one.
  ASSERT_NE(button->Obj().Get<rt::AudioSource>(), nullptr);
  EXPECT_EQ(RegisterAudioObserver(*button, "pop"), observer);
  EXPECT_EQ(button->PressSound(), "click");  // its own sound stays
}

TEST_F(AudioObserverTest, AnAnimationPlaysItsSoundThroughTheBankUnlessEffectsAreOff) {
  auto* keyed = rt::Object::Create("animated")->Add<AnimationSound>();
  keyed->Obj().SendMessage("Play", std::string("click"));
  Frames(1);
  EXPECT_EQ(Heard("click"), 1);
  Frames(20);
  // This is the front end's switch, not `AudioObserver::SetSFX`: an animation's sound goes through
  // the bank and obeys the bank's settings.
  KXSoundHelper::SetEnableSFX(false);
  keyed->Play("pop");
  Frames(1);
  EXPECT_EQ(Heard("pop"), 0);
}

}  // namespace

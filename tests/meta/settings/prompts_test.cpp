// The settings, the prompt chain (having fun, rate, feedback, thank you) and the notice of the day, in
// the shipped lobby.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/scene/scene.h"
#include "app/sound/kx_sound_helper.h"
#include "app/widgets/slide_switch.h"
#include "data/records.h"
#include "economy/game_record.h"
#include "economy/tln_alarm.h"
#include "meta/reward/support/reward_lobby.h"
#include "meta/services/support_desk.h"
#include "meta/settings/having_fun_popup_handler.h"
#include "meta/settings/prompt_chain.h"
#include "meta/settings/setting_popup_handler.h"
#include "runtime/services/clock.h"
#include "runtime/store/prefs.h"

namespace reward_test {
namespace {

using Settings::PromptChain;
using namespace std::chrono;

/// The customer-support service, counting what it is asked.
class CountingDesk : public Services::SupportDesk {
 public:
  bool Install(const std::string&, const std::string&, const std::string&,
               const std::map<std::string, std::string>&) override {
    return true;
  }
  // Each call replaces the whole map, so a test sees the metadata of the latest call.
  void SetUserMetadata(const std::map<std::string, std::string>& m) override { metadata = m; }
  void ShowFAQs() override { ++help; }
  void ShowConversation() override {}
  // Counts ShowFAQs alone. ShowConversation leaves it as it is, so a count of 1 also tells which
  // of the two pages was asked for.
  int help = 0;
  std::map<std::string, std::string> metadata;
};

TEST(PromptChain, OnlyAThreePartTextSetsTheFollowOnFlags) {
  struct Case {
    std::any param;
    bool ready, quest, next;
  };
  // The text must have exactly three parts, and a part counts only when it reads "True": the
  // lower-case "true" gives false while its neighbours still count. Two or four parts, an empty
  // parameter or a number leave all three flags false.
  const std::vector<Case> cases = {
      {std::string("True,False,True"), true, false, true},
      {std::string("True,True,False"), true, true, false},
      {std::string("true,True,True"), false, true, true},
      {std::string("True,True"), false, false, false},
      {std::string("True,True,True,True"), false, false, false},
      {std::any(), false, false, false},
      {42, false, false, false},
  };
  for (const Case& c : cases) {
    const PromptChain chain = PromptChain::Parse(c.param);
    EXPECT_EQ(chain.canShowReadyPopup, c.ready);
    EXPECT_EQ(chain.canShowDailyQuestPopup, c.quest);
    EXPECT_EQ(chain.canShowNextLevelPopup, c.next);
  }
}

class PromptsTest : public RewardLobbyTest {
 protected:
  void SetUp() override {
    RewardLobbyTest::SetUp();
    // The counting desk is in place before the lobby is entered, so whatever the lobby asks of the
    // service from its first frame on reaches it.
    Services::SupportDesk::Set(std::make_unique<CountingDesk>());
    Enter();
  }
  void TearDown() override {
    Services::SupportDesk::Reset();
    RewardLobbyTest::TearDown();
  }
  // The unchecked cast holds because SetUp installs a CountingDesk; use it only between SetUp and
  // TearDown.
  static CountingDesk& Desk() { return *static_cast<CountingDesk*>(Services::SupportDesk::Instance()); }
  static bool Rated() { return Economy::GameRecord()->Rated; }
};

TEST_F(PromptsTest, HavingFunLeadsToTheRatingThenThanksAndMarksTheGameRated) {
  // One minute before midnight makes the added minute carry into the date: 23:59 on the 28th is
  // stored as 00:00:00 on the 29th.
  rt::Clocks::SetFakeNow(sys_days{year{2026} / 12 / 28} + hours(23) + minutes(59));
  Open("HavingFunPopup", std::string("True,False,False"));
  EXPECT_EQ(rt::Prefs::Get().GetString("SEEN_HAVINGFUN_TIME"), "12/29/2026 00:00:00") << "one minute later";
  // The two presses lead to different popups, Yes to RatePopup and No to SendFeedbackPopup, so the
  // single entry on the stack shows which of them was taken.
  Tap("HavingFunPopup", "Yes");
  Tap("HavingFunPopup", "No");
  For(1.2);
  EXPECT_EQ(Stack(), std::vector<std::string>{"RatePopup"}) << "only the first press counts";
  Tap("RatePopup", "Rate");
  For(1.2);
  EXPECT_EQ(TopPopup(), "ThankyouPopup");
  EXPECT_TRUE(Rated());
  Tap("ThankyouPopup", "OK");
  For(1.5);
  // "True,False,False": the map's ready popup follows.
  EXPECT_EQ(TopPopup(), "LevelReadyPopup");
}

TEST_F(PromptsTest, ARatedGameSkipsTheThanksAndNoOnTheRatingGoesOnOnlyForTheNextLevel) {
  // With the game already rated, Rate passes over ThankyouPopup and goes directly to what the
  // parameter asks for, here the ready popup of its first part.
  Economy::GameRecord()->Rated = true;
  Open("RatePopup", std::string("True,False,False"));
  Tap("RatePopup", "Rate");
  For(1.5);
  EXPECT_EQ(TopPopup(), "LevelReadyPopup") << "straight to what follows";
  Scene::ClosePopup("LevelReadyPopup");
  For(1);

  // The text is the same as for the Rate press above. Its third part, the next-level flag, is
  // False, so No ends the chain although the ready flag is True.
  Open("RatePopup", std::string("True,False,False"));
  Tap("RatePopup", "No");
  For(1.5);
  EXPECT_EQ(TopPopup(), "") << "no goes on only when the next level is to start";
}

TEST_F(PromptsTest, FeedbackOpensTheHelpPagesAndPressesBeforeTheShowEndsAreIgnored) {
  // Shown directly and not with Open, which would let the show run to its end. The press has to
  // fall two frames into it.
  ASSERT_TRUE(Scene::ShowPopup("HavingFunPopup"));
  Step(2);
  Handler<HavingFunPopupHandler>("HavingFunPopup").OnClickNO();
  For(0.8);
  EXPECT_EQ(TopPopup(), "HavingFunPopup") << "not yet shown in full";
  // The early press was dropped and not queued: the popup is still on top after its show. The same
  // button works now.
  Tap("HavingFunPopup", "No");
  For(1.2);
  EXPECT_EQ(TopPopup(), "SendFeedbackPopup");
  Tap("SendFeedbackPopup", "Yes");
  For(1.2);
  EXPECT_EQ(Desk().help, 1);
  EXPECT_EQ(TopPopup(), "ThankyouPopup");
  // The chain began without a parameter, so its follow-on flags are all false and closing the
  // thanks leaves no popup open.
  Scene::Escape();
  For(1.2);
  EXPECT_EQ(TopPopup(), "") << "from a chest nothing follows";
  EXPECT_EQ(Desk().metadata.count("adid"), 1u);
}

TEST_F(PromptsTest, TheSwitchesStoreTheSettingsAndOnlyTurningEffectsOnClicks) {
  // The effects have to be on before the popup opens, since the switch is expected to start in the
  // on position. The setting is static and is turned off again at the end of the test.
  KXSoundHelper::SetEnableSFX(true);
  Open("SettingPopup");
  auto& settings = Handler<SettingPopupHandler>("SettingPopup");
  ASSERT_TRUE(settings.sfx.Get()->IsOn());

  // Silences whatever is still playing, so that a "button_click" found below can only come from
  // the presses that follow.
  KXSoundHelper::StopAll();
  Tap("SettingPopup", "Sfx/Touch");
  For(0.5);
  EXPECT_FALSE(KXSoundHelper::EnableSFX());
  EXPECT_FALSE(KXSoundHelper::IsPlaying("button_click"));
  Tap("SettingPopup", "Sfx/Touch");
  // Checked right after the press, with no wait, so that a short click sound cannot have ended
  // before it is looked for.
  EXPECT_TRUE(KXSoundHelper::EnableSFX());
  EXPECT_TRUE(KXSoundHelper::IsPlaying("button_click"));
  For(0.5);

  ASSERT_TRUE(TLNAlarm::HasReceiveNotification());
  Tap("SettingPopup", "Notification/Touch");
  For(0.5);
  EXPECT_FALSE(TLNAlarm::HasReceiveNotification());
  EXPECT_FALSE(settings.notification.Get()->IsOn());
  Tap("SettingPopup", "Notification/Touch");
  For(0.5);
  EXPECT_TRUE(TLNAlarm::HasReceiveNotification());

  Tap("SettingPopup", "Support");
  EXPECT_EQ(Desk().help, 1);
  KXSoundHelper::SetEnableSFX(false);
}

TEST_F(PromptsTest, TheNoticeShowsOnceADayByTheDayOfTheMonth) {
  noticeShownToday = false;
  struct Case {
    sys_days shown, entered;
    bool again;
  };
  // Only the day numbers are compared, and for being different, not for being later. From 31 May
  // to 1 June the number falls and the notice shows again; from 5 March to 5 April a month has
  // passed but both are day 5, so it stays away.
  const std::vector<Case> cases = {
      {sys_days{year{2026} / 5 / 31}, sys_days{year{2026} / 5 / 31}, false},
      {sys_days{year{2026} / 5 / 31}, sys_days{year{2026} / 6 / 1}, true},
      {sys_days{year{2026} / 3 / 5}, sys_days{year{2026} / 4 / 5}, false},
      {sys_days{year{2026} / 3 / 5}, sys_days{year{2026} / 4 / 6}, true},
  };
  for (const Case& c : cases) {
    rt::Clocks::SetFakeNow(c.shown + hours(9));
    Open("ImportantNoticePopup");
    Tap("ImportantNoticePopup", "OK");
    For(1);
    rt::Clocks::SetFakeNow(c.entered + hours(10));
    // Closing and showing the overlay again stands for a new entry to the lobby, which is where
    // the notice is decided on.
    Scene::CloseOverlay("WorldOverlay");
    Scene::ShowOverlay("WorldOverlay");
    For(1);
    EXPECT_EQ(TopPopup(), c.again ? "ImportantNoticePopup" : "");
    // Takes the notice away again, so the next case starts with no popup open.
    if (c.again) {
      Scene::Escape();
      For(1);
    }
  }
}

}  // namespace
}  // namespace reward_test

// The world overlay's daily spin button on the injected clock: which button an entry shows, the
// countdown to the next free turn and its end, the popup it opens; the effect pop; and the ad-free
// offer that a closed full-screen ad may bring.
#include <gtest/gtest.h>

#include <date/date.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/director_statics.h"
#include "app/scene/scene.h"
#include "data/records.h"
#include "economy/game_record.h"
#include "economy/wallet.h"
#include "meta/map/support/lobby_fixture.h"
#include "meta/map/world_map_scene_handler.h"
#include "meta/overlay/world_overlay_handler.h"
#include "meta/reward/daily_spin_popup_handler.h"
#include "meta/shop/ad_free_popup_handler.h"
#include "platform/ads/ad_manager.h"
#include "platform/context.h"
#include "platform/platform_context.h"
#include "runtime/core/object.h"
#include "runtime/services/clock.h"
#include "runtime/services/formats.h"
#include "runtime/store/prefs.h"
#include "runtime/text/label.h"
#include "support/video_ads.h"

namespace lobby_test {
namespace {

using namespace std::chrono;

// The path is relative to the overlay's own object, and Spin() adds the part's name to it.
constexpr const char* kSpin = "MainPage/DailySpin/";

// Each test first stores what the overlay will read (the next turn's time, the level, the static
// flags), then enters the lobby and looks at which parts are active. The fake clock does not
// advance with the frames, so a test that wants a countdown to move sets the time with Later() and
// then runs frames with For().
class OverlayDailySpin : public LobbyTest {
 protected:
  // The alarm, first reward and video flags are static and outlive a lobby, so each test starts by
  // setting them to known values.
  void SetUp() override {
    LobbyTest::SetUp();
    rt::Clocks::SetUtcOffset(hours(0));
    rt::Clocks::UseFake(date::sys_days{date::year{2026} / 12 / 1} + hours(10));
    DailySpinPopupHandler::isAlarm = true;
    WorldOverlayHandler::didGetFirstReward = false;
    DirectorStatics::isViewDailyAD = false;
  }
  void TearDown() override {
    videos.reset();
    WorldOverlayHandler::didGetFirstReward = false;
    DailySpinPopupHandler::isAlarm = true;
    LobbyTest::TearDown();
    rt::Clocks::Reset();
  }
  /// Below level 19, where no offer opens by itself.
  void EnterAtLevel(int level) {
    // The level has to be in the record before Enter(), since the overlay chooses its buttons on
    // entry.
    Economy::GameRecord()->CurrentClearLevel = level;
    Enter();
  }
  // A part that does not exist counts as not shown. Only the part's own switch is read, so
  // "TurnOn/Alarm" can be on while its parent "TurnOn" is off.
  static bool Spin(const std::string& part) {
    rt::Object* o = Overlay().Obj().Find(kSpin + part);
    return o && o->ActiveSelf();
  }
  static std::string SpinTime() { return Overlay().nextDailySpinTime.Get()->Text(); }
  // The stored time is local wall time, counted from the fake now.
  static void NextFreeTurnIn(seconds s) {
    rt::Prefs::Get().SetString(
        "dailyRewardDate",
        rt::formats::FormatDate(rt::Clocks::LocalNow().Wall() + s, rt::formats::DateFormat::SlashedDateTime));
  }
  // This moves the clock only; the labels change once frames are run afterwards.
  static void Later(seconds s) { rt::Clocks::SetFakeNow(rt::Clocks::UtcNow() + s); }
  void VideoReady(bool ready) {
    if (!videos) videos = std::make_unique<test::VideoAds>();
    videos->SetReady(ready);
    Step();
  }

  std::unique_ptr<test::VideoAds> videos;
};

TEST_F(OverlayDailySpin, LockedUpToLevel13) {
  // Level 13 is the last locked one; the next test takes the first open one.
  EnterAtLevel(13);
  EXPECT_TRUE(Spin("Locked"));
  EXPECT_FALSE(Spin("Spin"));
  EXPECT_FALSE(Spin("SpinAD"));
}

TEST_F(OverlayDailySpin, TheSpinButtonFromLevel14) {
  EnterAtLevel(14);
  EXPECT_FALSE(Spin("Locked"));
  EXPECT_TRUE(Spin("Spin"));
  EXPECT_FALSE(Spin("SpinAD"));
  // Showing the ordinary spin button does not use up the video turn.
  EXPECT_FALSE(DirectorStatics::isViewDailyAD);
  // No turn taken yet: one is free, and flagged.
  EXPECT_TRUE(Spin("TurnOn"));
  EXPECT_FALSE(Spin("TurnOff"));
  EXPECT_TRUE(Spin("TurnOn/Alarm"));
}

TEST_F(OverlayDailySpin, NoSpinButtonsOnTheFirstRunAfterInstall) {
  rt::Object* holder = rt::Object::Create("Platform");
  auto* platform = holder->Add<Kestrune::PlatformContext>();
  // The platform must be in the context before the lobby is entered, because the first-run flag
  // decides the buttons then. Level 15 would otherwise show the spin button.
  Kestrune::Context::KXPlatform = platform;
  platform->isFirstRun = true;
  EnterAtLevel(15);
  EXPECT_FALSE(Spin("Locked"));
  EXPECT_FALSE(Spin("Spin"));
  EXPECT_FALSE(Spin("SpinAD"));
}

TEST_F(OverlayDailySpin, AWaitingTurnCountsDownAndLightsTheButtonWhenDue) {
  NextFreeTurnIn(hours(1) + seconds(5));
  // The alarm is off at the start, so finding it on at the end shows that the countdown switched
  // it on.
  DailySpinPopupHandler::isAlarm = false;
  EnterAtLevel(15);
  EXPECT_TRUE(Spin("TurnOff"));
  EXPECT_FALSE(Spin("TurnOn"));
  EXPECT_FALSE(Spin("TurnOn/Alarm"));
  EXPECT_EQ(SpinTime(), "01:00:05");
  // One hour and five seconds less six seconds leaves 3599 seconds, shown as 00:59:59.
  Later(seconds(6));
  For(1.1);
  EXPECT_EQ(SpinTime(), "00:59:59");

  // In all 3606 of the 3605 seconds have passed, so the turn is one second overdue.
  Later(hours(1));
  For(1.1);
  EXPECT_TRUE(Spin("TurnOn"));
  EXPECT_FALSE(Spin("TurnOff"));
  EXPECT_TRUE(Spin("TurnOn/Alarm"));
  EXPECT_TRUE(DailySpinPopupHandler::isAlarm);
}

TEST_F(OverlayDailySpin, AnUnreadableNextTurnCountsAsDue) {
  rt::Prefs::Get().SetString("dailyRewardDate", "tomorrow-ish");
  // Here the turn is due from the start and no countdown runs, so nothing raises the alarm flag
  // and the mark stays off.
  DailySpinPopupHandler::isAlarm = false;
  EnterAtLevel(15);
  EXPECT_TRUE(Spin("TurnOn"));
  EXPECT_FALSE(Spin("TurnOff"));
  EXPECT_FALSE(Spin("TurnOn/Alarm")) << "the mark follows the popup's alarm flag";
}

TEST_F(OverlayDailySpin, ANextTurnSpoiltDuringTheCountdownEndsItAsDue) {
  NextFreeTurnIn(hours(2));
  DailySpinPopupHandler::isAlarm = false;
  EnterAtLevel(15);
  ASSERT_TRUE(Spin("TurnOff"));
  // The stored time is read again while the countdown runs, so spoiling it takes effect at the
  // next tick. Ending a countdown this way raises the alarm, unlike an unreadable time found on
  // entry.
  rt::Prefs::Get().SetString("dailyRewardDate", "junk");
  For(1.1);
  EXPECT_TRUE(Spin("TurnOn"));
  EXPECT_FALSE(Spin("TurnOff"));
  EXPECT_TRUE(DailySpinPopupHandler::isAlarm);
}

TEST_F(OverlayDailySpin, AfterAClaimedPrizeTheVideoTurnTakesThePlaceOfTheSpinWhileAVideoCanBeShown) {
  // The video turn is only on offer after a prize has been claimed, so the flag is set before
  // entry.
  WorldOverlayHandler::didGetFirstReward = true;
  VideoReady(true);
  EnterAtLevel(15);
  EXPECT_TRUE(Spin("SpinAD"));
  EXPECT_FALSE(Spin("Spin"));

  VideoReady(false);
  // The buttons are chosen again by this call. With no video ready it falls back to the ordinary
  // spin and marks the video turn as used.
  Overlay().ActivateDailySpin();
  EXPECT_TRUE(Spin("Spin"));
  EXPECT_FALSE(Spin("SpinAD"));
  EXPECT_TRUE(DirectorStatics::isViewDailyAD) << "no video to offer counts as used";

  // The mark is one way: a video that becomes ready later does not bring the video button back.
  VideoReady(true);
  Overlay().ActivateDailySpin();
  EXPECT_TRUE(Spin("Spin")) << "the video turn was used up";
}

TEST_F(OverlayDailySpin, TheButtonOpensTheWheelAndItsCloseRedoesTheTimeDisplay) {
  EnterAtLevel(15);
  Press("UIOverlay/WorldOverlay/MainPage/DailySpin/Spin");
  ASSERT_EQ(TopPopup(), "DailySpinPopup");
  // The popup gets time to finish opening before it is closed.
  For(1);
  // A turn taken meanwhile: the next is 18 hours away once the popup closes.
  NextFreeTurnIn(hours(18));
  // The overlay reads the stored time again on closing, and the clock stands still, so the label
  // shows exactly 18 hours.
  ASSERT_TRUE(Scene::ClosePopup("DailySpinPopup"));
  For(1);
  ASSERT_EQ(TopPopup(), "");
  EXPECT_TRUE(Spin("TurnOff"));
  EXPECT_EQ(SpinTime(), "18:00:00");

  // Not while the map moves.
  WorldMapSceneHandler::isMove = true;
  // The handler is called directly, so it is the handler itself that must refuse while the map
  // moves.
  Overlay().OnClickDailySpin();
  For(0.5);
  EXPECT_EQ(TopPopup(), "");
  // The flag is static and would block the button in later tests if left on.
  WorldMapSceneHandler::isMove = false;
}

TEST_F(OverlayDailySpin, TheEffectPopBouncesThenFliesInFrontOfItsTargetAndHides) {
  EnterAtLevel(15);
  rt::Object* coin = rt::Object::Create("Coin");
  coin->SetPosition({1, 2, 0});
  rt::Object* target = rt::Object::Create("Counter");
  target->SetPosition({-4, 10, 0});
  int done = 0;
  WorldOverlayHandler::ShowEffectPop(coin, target, [&] { ++done; });
  // After one second the coin has come to rest 0.7 to the left of and 0.3 below its start at (1,
  // 2).
  For(1.0);
  EXPECT_NEAR(coin->Position().x, 0.3f, 0.05f);
  EXPECT_NEAR(coin->Position().y, 1.7f, 0.05f) << "landed after its bounce";
  EXPECT_TRUE(coin->ActiveSelf());
  For(1.1);
  EXPECT_NEAR(coin->Position().x, -4.0f, 1e-3f);
  EXPECT_NEAR(coin->Position().y, 10.0f, 1e-3f);
  // The target lies at depth 0, so the coin ends three units in front of it. It is then switched
  // off, and the callback has run once.
  EXPECT_NEAR(coin->Position().z, -3.0f, 1e-3f);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(coin->ActiveSelf());
}

TEST_F(OverlayDailySpin, AClosedFullScreenAdAtTheRightMomentQueuesTheAdFreeOffer) {
  // An ad controller that counts closed ads and serves none (it is never woken).
  rt::Object* holder = rt::Object::Create("Ads");
  holder->SetActive(false);
  AdManager* ads = holder->Add<AdManager>();
  Kestrune::Context::AdManager = ads;
  EnterAtLevel(15);
  Data::GameDataRecord* record = Economy::GameRecord();
  // With no showings counted yet, these impression counts bring no offer, while a count of 2 does.
  for (const int count : {1, 3, 4, 6}) {
    ads->SetImpressionCount(count);
    EXPECT_FALSE(ADFreePopupHandler::IsChanceOfADFreePopup()) << count;
  }
  ads->SetImpressionCount(2);
  EXPECT_TRUE(ADFreePopupHandler::IsChanceOfADFreePopup());
  record->ADFreeTotalExposeCount = 3;
  EXPECT_FALSE(ADFreePopupHandler::IsChanceOfADFreePopup()) << "shown three times already";
  // Two earlier showings are the most that still allow another; the one below makes it three.
  record->ADFreeTotalExposeCount = 2;

  // Firing the event by hand plays the part of a full-screen ad that has just closed.
  ads->OnClosed.Fire(AdManager::AdType::INTERSTITIAL);
  For(1);
  ASSERT_EQ(TopPopup(), "ADFreePopup");
  EXPECT_EQ(record->ADFreeTotalExposeCount, 3);
  EXPECT_FALSE(rt::Prefs::Get().GetString(ADFreePopupHandler::kViewTimeKey).empty());
  rt::Object* popup = Scene::CurrentPopup();
  // Two clicks with no frame between them must still give a single item.
  popup->SendMessage("OnClickBuy");
  popup->SendMessage("OnClickBuy");
  EXPECT_EQ(Kestrune::Wallet::GetItemCount("adsfree"), 1) << "bought once";
  EXPECT_FALSE(popup->Find("Body/Buy")->ActiveSelf());
  EXPECT_TRUE(popup->Find("Body/Bought")->ActiveSelf());
  EXPECT_EQ(TopPopup(), "ADFreePopup") << "it stays open";
  popup->SendMessage("OnClickClose");
  For(1);

  // Ads removed: never again.
  ads->SetImpressionCount(5);
  // The showings go back to 0, so the limit of three cannot be what keeps the popup away.
  record->ADFreeTotalExposeCount = 0;
  ads->OnClosed.Fire(AdManager::AdType::INTERSTITIAL);
  For(1);
  EXPECT_EQ(TopPopup(), "");
}

}  // namespace
}  // namespace lobby_test

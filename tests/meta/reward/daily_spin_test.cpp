// The daily spin wheel: its odds, its turn, and the popup as the lobby ships it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <optional>
#include <string>

#include "app/director_statics.h"
#include "app/scene/scene.h"
#include "economy/wallet.h"
#include "meta/overlay/world_overlay_handler.h"
#include "meta/reward/daily_spin_popup_handler.h"
#include "meta/reward/daily_spin_rules.h"
#include "meta/reward/support/reward_lobby.h"
#include "runtime/core/object.h"
#include "runtime/services/clock.h"
#include "runtime/services/formats.h"
#include "runtime/services/random.h"
#include "runtime/store/prefs.h"
#include "runtime/text/label.h"
#include "support/video_ads.h"

namespace reward_test {
namespace {

using Rules = Reward::DailySpinRules;
using namespace std::chrono;

constexpr const char* kSpin = "DailySpinPopup";
// Preference that holds the moment of the next free spin, written as text.
constexpr const char* kDateKey = "dailyRewardDate";

// Draws run from 0 to 9999, and a segment wins when the running weight is greater than the draw.
// Segment 0 weighs 1408 and so takes 0 to 1407; 1408 already belongs to segment 1. The last one
// takes 9856 to 9999, a weight of 144.
TEST(DailySpinRules, ADrawPicksTheFirstSegmentWhoseRunningWeightExceedsIt) {
  const Rules::Wheel wheel = Rules::SegmentsFor(0);
  EXPECT_EQ(Rules::TotalWeight(wheel), 10000);
  struct Case {
    int draw, segment;
  };
  for (const Case c : {Case{0, 0}, Case{Rules::kFirstTurnDraw, 0}, Case{1407, 0}, Case{1408, 1},
                       Case{9855, 6}, Case{9856, 7}, Case{9999, 7}}) {
    SCOPED_TRACE(c.draw);
    EXPECT_EQ(Rules::SegmentOfDraw(wheel, c.draw), c.segment);
  }
}

// Item name and count are joined for comparison, so "coin25" is 25 coins. Indices 24 and 25 stand
// on either side of segment 2's change to a booster, 29 and 30 on either side of segment 6's.
// Segments 0 and 7 stay the same throughout.
TEST(DailySpinRules, ThePrizesFollowThePlayersLevel) {
  struct Case {
    int index;
    std::string segment2, segment6;
  };
  for (const Case& c : {Case{24, "coin25", "coin80"}, Case{25, "extra_move1", "coin80"},
                        Case{29, "extra_move1", "coin80"}, Case{30, "extra_move1", "rainbow1"}}) {
    SCOPED_TRACE(c.index);
    const Rules::Wheel w = Rules::SegmentsFor(c.index);
    EXPECT_EQ(w[2].itemId + std::to_string(w[2].count), c.segment2);
    EXPECT_EQ(w[6].itemId + std::to_string(w[6].count), c.segment6);
    EXPECT_EQ(w[0].itemId + std::to_string(w[0].count), "infinity_heart30");
    EXPECT_EQ(w[7].itemId + std::to_string(w[7].count), "coin99");
  }
  // Lives are labelled in minutes, other prizes with an "x" and their count.
  EXPECT_EQ(Rules::IconText("store_hart2", 30), "30m");
  EXPECT_EQ(Rules::IconText("store_coin2", 5), "x5");
}

// The rotation is one full turn plus the forward way from the current angle to the target. From 10
// to 90 that is 360 + 80 = 440, and from 350 to 0 it is 360 + 10 = 370. From 10 to 0 the forward
// way is 350, which makes 710.
TEST(DailySpinRules, TheWheelTurnsForwardOnceOrTwiceOntoItsTarget) {
  EXPECT_FLOAT_EQ(Rules::TotalRotation(10, 0), 710);
  EXPECT_FLOAT_EQ(Rules::TotalRotation(10, 90), 440);
  EXPECT_FLOAT_EQ(Rules::TotalRotation(350, 0), 370);
  EXPECT_FLOAT_EQ(Rules::Progress(0, 0, 2.6f), 0);
  EXPECT_FLOAT_EQ(Rules::Progress(1, 0, 2.6f), 1);
  // Half of the time must cover more than half of the way.
  EXPECT_GT(Rules::Progress(0.5f, 0, 2.6f), 0.5f) << "it slows down";
  // The pointer rests at 0, swings to -63 at 28.2 degrees and is on its way back at 33. The
  // pattern repeats every 45 degrees, so 85 reads like 40.
  EXPECT_FLOAT_EQ(Rules::PointerAngle(10), 0);
  EXPECT_FLOAT_EQ(Rules::PointerAngle(28.2f), -63);
  EXPECT_NEAR(Rules::PointerAngle(33), -54, 1e-4);
  EXPECT_FLOAT_EQ(Rules::PointerAngle(45 + 40), 0);
}

TEST(DailySpinRules, TheCountdownShowsDaysOnlyWhenAWholeDayRemainsAndNeverGoesBelowZero) {
  EXPECT_EQ(Rules::CountdownText(hours(17) + minutes(59) + seconds(59)), "17:59:59");
  // 26 hours are one whole day and 2 hours, so the day part appears; just under 18 hours it is
  // left out.
  EXPECT_EQ(Rules::CountdownText(hours(26)), "1days 02:00:00");
  EXPECT_EQ(Rules::CountdownText(seconds(0)), "00:00:00");
  EXPECT_EQ(Rules::CountdownText(seconds(-5)), "00:00:00");
}

class DailySpinTest : public RewardLobbyTest {
 protected:
  void SetUp() override {
    RewardLobbyTest::SetUp();
    Enter();
  }
  static DailySpinPopupHandler& Spin() { return Handler<DailySpinPopupHandler>(kSpin); }
  static void StoreNextSpin(system_clock::time_point at) {
    rt::Prefs::Get().SetString(kDateKey,
                               rt::formats::FormatDate(at, rt::formats::DateFormat::SlashedDateTime));
  }
  // Empty when the stored text does not parse. Tests that dereference it directly rely on a
  // readable time having been stored before.
  static std::optional<system_clock::time_point> NextSpin() {
    return rt::formats::ParseDate(rt::Prefs::Get().GetString(kDateKey),
                                  rt::formats::DateFormat::SlashedDateTime);
  }
  /// Presses stop and lets the wheel slow down and the prize show.
  void SpinToTheEnd() {
    Tap(kSpin, "Stop");
    // The duration is read after the tap, once the turn has started. The added second leaves room
    // for the prize to show.
    For(Spin()._TotalTime + 1.0);
  }
};

// The odds popup is what the player is told; the wheel's draws must land in those proportions.
TEST_F(DailySpinTest, TheWheelsPrizesFollowTheOddsItShows) {
  // The odds are read without opening their popup: Popup finds it by name under the popup window,
  // shown or not.
  rt::Object* odds = Popup("OddsPopup");
  const Rules::Wheel wheel = Rules::SegmentsFor(0);
  std::array<double, Rules::MAX_COUNT> shown{};
  for (int i = 0; i < Rules::MAX_COUNT; ++i) {
    rt::Object* chance = odds->Find("Body/Row" + std::to_string(i) + "/Chance");
    ASSERT_NE(chance, nullptr);
    const std::string text = chance->Get<rt::Label>()->Text();
    // "14.08%" loses its last character and becomes the share 0.1408. The line below checks the
    // same text against the weight, 1408 / 100 with two decimals.
    shown[static_cast<size_t>(i)] = std::stod(text.substr(0, text.size() - 1)) / 100.0;
    EXPECT_EQ(text, rt::formats::FormatFixed(wheel[static_cast<size_t>(i)].weight / 100.0, 2) + "%");
  }

  // Seeding fixes the sequence of draws, so the count of hits does not vary from run to run.
  rt::Random::SeedAll(12);
  constexpr int kDraws = 200000;
  std::array<int, Rules::MAX_COUNT> hits{};
  for (int n = 0; n < kDraws; ++n)
    ++hits[static_cast<size_t>(
        Rules::SegmentOfDraw(wheel, rt::Random::Rules().Range(0, Rules::TotalWeight(wheel))))];
  for (int i = 0; i < Rules::MAX_COUNT; ++i) {
    const double p = shown[static_cast<size_t>(i)];
    // The standard deviation of a binomial count. For a share of 0.1408 about 28160 hits are
    // expected with a sigma near 156, so the count may be off by about 778.
    const double sigma = std::sqrt(kDraws * p * (1 - p));
    SCOPED_TRACE(i);
    EXPECT_NEAR(hits[static_cast<size_t>(i)], kDraws * p, 5 * sigma);
  }
}

TEST_F(DailySpinTest, TheFirstTurnPaysUnlimitedLivesAndTheNextIsFreeIn18Hours) {
  Open(kSpin, false);
  EXPECT_EQ(Spin().State(), DailySpinPopupHandler::SpinState::Available);
  EXPECT_TRUE(Visible(kSpin, "Stop"));
  // The fixture sets this to true, so false here shows that the popup cleared it for a spin that
  // is ready.
  EXPECT_FALSE(DailySpinPopupHandler::isAlarm);
  EXPECT_EQ(Label(kSpin, "Wheel/Item0/Count"), "30m");

  const int hearts = Kestrune::Wallet::GetItemCount("infinity_heart");
  Tap(kSpin, "Stop");
  EXPECT_EQ(Spin().State(), DailySpinPopupHandler::SpinState::Spinning);
  EXPECT_FALSE(Visible(kSpin, "Stop"));
  EXPECT_FALSE(Visible(kSpin, "Close"));
  // Stops shortly after the turn ends. The prize is paid and saved at this point, before Claim is
  // visible or tapped.
  For(Spin()._TotalTime + 0.2);
  EXPECT_EQ(Spin().State(), DailySpinPopupHandler::SpinState::Revealed);
  EXPECT_NEAR(std::fmod(Spin().wheel.Get()->LocalEuler().z, 360.0f), 0, 0.01f)
      << "segment 0 under the pointer";
  EXPECT_EQ(Kestrune::Wallet::GetItemCount("infinity_heart"), hearts + 30);
  EXPECT_EQ(StoredCount("infinity_heart"), hearts + 30) << "the prize is saved with the next spin's time";
  ASSERT_TRUE(NextSpin().has_value());
  // The clock moves with the frames after the time is stored, so the 18 hours are compared with
  // two seconds of slack.
  EXPECT_NEAR(duration<double>(*NextSpin() - rt::Clocks::LocalNow().Wall()).count(), 18 * 3600.0, 2.0);
  EXPECT_TRUE(DailySpinPopupHandler::isAlarm);
  EXPECT_EQ(Label(kSpin, "Prize/Pop/Count"), "30m");

  For(0.8);
  EXPECT_TRUE(Visible(kSpin, "Claim"));
  Tap(kSpin, "Claim");
  // The second tap comes right after the first and must neither pay nor disturb the close.
  Tap(kSpin, "Claim");
  For(1);
  EXPECT_FALSE(Scene::IsPopupOpen(kSpin));
  // Claiming sets this flag, which the video turn depends on.
  EXPECT_TRUE(WorldOverlayHandler::didGetFirstReward);
}

TEST_F(DailySpinTest, ADoubleTappedStopPaysOnce) {
  // A stored time in the past makes the turn free without it being the first one, so the prize is
  // not fixed to unlimited lives.
  StoreNextSpin(rt::Clocks::LocalNow().Wall() - hours(1));
  Open(kSpin, false);
  const int coins = Kestrune::Wallet::GetItemCount("coin");
  const int hearts = Kestrune::Wallet::GetItemCount("infinity_heart");
  const int hammers = Kestrune::Wallet::GetItemCount("hammer");
  Spin().OnClickStop();
  Spin().OnClickStop();
  Tap(kSpin, "Stop");
  For(Spin()._TotalTime + 1.0);
  // Stop and claim are called again after the reveal, when neither may pay a second time.
  Spin().OnClickStop();
  Spin().OnClickReward();
  // Adds up the gains of the three items this wheel can pay. One turn adds exactly one entry of
  // the list below, while 99 coins paid twice would read 198.
  const int gained = (Kestrune::Wallet::GetItemCount("coin") - coins) +
                     (Kestrune::Wallet::GetItemCount("infinity_heart") - hearts) +
                     (Kestrune::Wallet::GetItemCount("hammer") - hammers);
  const std::array<int, 8> prizes = {30, 5, 25, 8, 1, 12, 80, 99};
  EXPECT_NE(std::find(prizes.begin(), prizes.end(), gained), prizes.end()) << gained << " is one prize";
}

TEST_F(DailySpinTest, ReopenedASecondAfterATurnItCountsDownAndTheCloseButtonIsTheWayOut) {
  Open(kSpin, false);
  SpinToTheEnd();
  For(1);
  Tap(kSpin, "Claim");
  For(1);
  const auto next = *NextSpin();
  // Going back 18 hours from the next spin gives the moment it was counted from. One second after
  // that, 17:59:59 is left.
  rt::Clocks::SetFakeNow(next - hours(18) + seconds(1));
  Open(kSpin, false);
  EXPECT_EQ(Spin().State(), DailySpinPopupHandler::SpinState::Countdown);
  EXPECT_EQ(Label(kSpin, "Timer/Time"), "17:59:59");
  EXPECT_FALSE(Visible(kSpin, "Stop"));
  EXPECT_TRUE(Visible(kSpin, "Close"));
  EXPECT_TRUE(DailySpinPopupHandler::isAlarm);
  Scene::Escape();
  For(1);
  EXPECT_FALSE(Scene::IsPopupOpen(kSpin));
}

// The countdown used to pick the state again as soon as its hours, minutes and seconds read 0; with
// the free moment not yet past, the state was the countdown again, which ran at once, and so on.
TEST_F(DailySpinTest, TheCountdownEndsOnlyOnceTheFreeMomentHasPassed) {
  struct Case {
    const char* what;
    system_clock::duration ahead;
    const char* shown;
  };
  for (const Case& c : {Case{"due this very second", seconds(0), "00:00:00"},
                        Case{"two whole days", hours(48), "2days 00:00:00"}}) {
    SCOPED_TRACE(c.what);
    // Cuts the fraction so the case starts on a whole second, then adds one so that the fake clock
    // does not go back.
    const auto now = floor<seconds>(rt::Clocks::LocalNow().Wall()) + seconds(1);
    rt::Clocks::SetFakeNow(now);
    StoreNextSpin(now + c.ahead);
    Open(kSpin, false);
    EXPECT_EQ(Spin().State(), DailySpinPopupHandler::SpinState::Countdown);
    EXPECT_EQ(Label(kSpin, "Timer/Time").substr(0, std::string(c.shown).size()), c.shown);
    // The clock jumps one second past the free moment while the popup stays open. The frames that
    // follow let the countdown notice it and offer the turn.
    rt::Clocks::SetFakeNow(now + c.ahead + seconds(1));
    For(1.2);
    EXPECT_EQ(Spin().State(), DailySpinPopupHandler::SpinState::Available)
        << "the turn came while it was open";
    EXPECT_TRUE(Visible(kSpin, "Stop"));
    Spin().OnClosePopup();
    For(1);
  }
}

TEST_F(DailySpinTest, AnUnreadableNextSpinTimeMakesATurnFree) {
  // Text that is no date and a month of 13 both fail to parse. The popup then treats the turn as
  // free and does not lock the player out.
  for (const char* stored : {"soon", "2026/13/01 00:00:00", ""}) {
    SCOPED_TRACE(stored);
    rt::Prefs::Get().SetString(kDateKey, stored);
    Open(kSpin, false);
    EXPECT_EQ(Spin().State(), DailySpinPopupHandler::SpinState::Available);
    Spin().OnClosePopup();
    For(1);
  }
}

TEST_F(DailySpinTest, TheVideoTurnComesOnlyAfterAClaimedPrizeAndOncePerRun) {
  test::VideoAds videos;
  videos.SetReady(true);
  Step();
  StoreNextSpin(rt::Clocks::LocalNow().Wall() + hours(3));
  Open(kSpin, false);
  EXPECT_EQ(Spin().State(), DailySpinPopupHandler::SpinState::Countdown) << "no prize claimed yet";
  EXPECT_FALSE(Visible(kSpin, "Video"));
  Spin().OnClosePopup();
  For(1);

  // Set directly to stand for an earlier claimed prize, without playing a turn first. The next
  // spin is still hours ahead, so this flag is what changes the state from the countdown to the
  // video turn.
  WorldOverlayHandler::didGetFirstReward = true;
  Open(kSpin, false);
  EXPECT_EQ(Spin().State(), DailySpinPopupHandler::SpinState::VideoTurn);
  EXPECT_TRUE(Visible(kSpin, "Video"));
  // This moment is about three hours ahead. A turn that restarts the wait stores one about 18
  // hours ahead, which has to be later.
  const auto before = *NextSpin();
  Tap(kSpin, "Video");
  EXPECT_EQ(videos.Shown(), 1);
  // The wheel turns once the video is finished; the turn is then marked as used in
  // DirectorStatics::isViewDailyAD.
  videos.Finish(true);
  Step();
  EXPECT_TRUE(DirectorStatics::isViewDailyAD);
  For(Spin()._TotalTime + 1.5);
  EXPECT_GT(*NextSpin(), before) << "a video turn also restarts the 18 hours";
  Tap(kSpin, "Claim");
  For(1);

  // The prize flag is still set, but the used video turn now leads back to the countdown.
  Open(kSpin, false);
  EXPECT_EQ(Spin().State(), DailySpinPopupHandler::SpinState::Countdown) << "one video turn a run";
}

}  // namespace
}  // namespace reward_test

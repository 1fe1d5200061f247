// The timed offers' schedule on the injected clock: windows, pauses, purchases, the starter pack's two
// backgrounds, unreadable stored times and the countdown text.
#include <gtest/gtest.h>

#include <date/date.h>

#include <chrono>
#include <string>

#include "meta/offers/offer_schedule.h"
#include "runtime/services/clock.h"
#include "runtime/services/formats.h"
#include "runtime/store/prefs.h"
#include "support/engine_fixture.h"

namespace {

using namespace std::chrono;
using Offers::TimePoint;

// Tests run on a frozen clock with in-memory preferences, so an offer's state comes only from the
// end, purchase and seen times stored during the test. The queries under test also write: asking
// whether a window remains may store a new end, so the order of the calls matters.
class OfferSchedule : public test::EngineTest {
 protected:
  // A zero UTC offset makes local and UTC time read alike, so the expected stamps do not depend on
  // the machine's time zone.
  void SetUp() override {
    EngineTest::SetUp();
    rt::Prefs::OpenInMemory();
    rt::Clocks::SetUtcOffset(hours(0));
    rt::Clocks::UseFake(start_);
  }
  // The clock is static state, so it is reset here or the fake time would carry over into later
  // tests.
  void TearDown() override {
    rt::Prefs::Close();
    rt::Clocks::Reset();
    EngineTest::TearDown();
  }
  // Offsets count from start_, not from the last call, so a test can also move the clock back.
  void At(seconds sinceStart) { rt::Clocks::SetFakeNow(start_ + sinceStart); }
  // The default "NONE" tells a key that was never written from one that holds text.
  static std::string Stored(const char* key) { return rt::Prefs::Get().GetString(key, "NONE"); }
  static std::string Stamp(seconds sinceStart) {
    return rt::formats::FormatDate(start_ + sinceStart, rt::formats::DateFormat::Stamp);
  }
  static inline const TimePoint start_ = date::sys_days{date::year{2026} / 12 / 1} + hours(10);
};

TEST_F(OfferSchedule, AWindowOfThreeDaysThenAPauseOfThreeThenANewWindowWithTheOtherBackground) {
  // With no end stored, this first question opens the window itself: it stores an end three days
  // on and the first background.
  EXPECT_TRUE(Offers::IsRemainStarterPackButton());
  EXPECT_EQ(Stored("StarterPackEndTime"), Stamp(days(3)));
  EXPECT_EQ(Offers::GetStarterBgType(), "BG_TYPE_1");
  EXPECT_STREQ(Offers::StarterPackPopupName(), "StarterPackPopup");

  // The end is exclusive: one second before day 3 the button still shows, at day 3 it is gone.
  At(days(3) - seconds(1));
  EXPECT_TRUE(Offers::IsRemainStarterPackButton());
  At(days(3));
  EXPECT_FALSE(Offers::IsRemainStarterPackButton()) << "the pause begins at the end";
  At(days(6) - seconds(1));
  EXPECT_FALSE(Offers::IsRemainStarterPackButton());
  // The old end was day 3, so the pause runs to 3 + 3 = 6. Asking at day 6 opens a window to day
  // 9, renews the seen time and swaps the background, and with it the popup's name.
  At(days(6));
  EXPECT_TRUE(Offers::IsRemainStarterPackButton());
  EXPECT_EQ(Stored("StarterPackEndTime"), Stamp(days(9)));
  EXPECT_EQ(Stored("StarterPackPopupSawTime"), Stamp(days(6)));
  EXPECT_STREQ(Offers::StarterPackPopupName(), "StarterPackBPopup");

  for (const Offers::OfferKeys* offer :
       {&Offers::kSpecialOffer, &Offers::kCoinsSale, &Offers::kSpecialBundle}) {
    // With no end stored, each offer opens at day 10 until 13, pauses until 16, then opens until
    // 16 + 3 = 19.
    rt::Prefs::Get().DeleteKey(offer->endTime);
    At(days(10));
    EXPECT_TRUE(Offers::IsRemainWindow(*offer)) << offer->endTime;
    At(days(13));
    EXPECT_FALSE(Offers::IsRemainWindow(*offer)) << offer->endTime;
    At(days(16));
    EXPECT_TRUE(Offers::IsRemainWindow(*offer)) << offer->endTime;
    EXPECT_EQ(Stored(offer->endTime), Stamp(days(19)));
  }
}

TEST_F(OfferSchedule, TheStarterPackIsAvailableForThreeDaysAfterItWasSeenAndNeverAfterAPurchase) {
  EXPECT_TRUE(Offers::IsAvailableStarterPack()) << "never seen";
  // Storing the time directly stands for the player having seen the popup now.
  Offers::WriteTime("StarterPackPopupSawTime", Offers::Now());
  At(days(3) - hours(1));
  EXPECT_TRUE(Offers::IsAvailableStarterPack());
  At(days(3));
  EXPECT_FALSE(Offers::IsAvailableStarterPack());

  // The clock goes back to the moment the popup was seen, when the time rule alone would allow the
  // pack, so only the purchase count can refuse it.
  At(seconds(0));
  Offers::AddCount("StarterPackBuyCount");
  EXPECT_FALSE(Offers::IsAvailableStarterPack());
}

TEST_F(OfferSchedule, APurchasePausesThreeDaysThenOneWindowToSixDaysThenTheOrdinaryRule) {
  const Offers::OfferKeys& sale = Offers::kCoinsSale;
  // This opens an ordinary window to day 3. At day 1 it would still be running, so the refusal
  // after the purchase comes from the purchase alone.
  EXPECT_TRUE(Offers::IsRemainWindow(sale));
  At(days(1));
  Offers::WriteTime(sale.buyTime, Offers::Now());
  EXPECT_FALSE(Offers::IsRemainWindow(sale));
  At(days(4));
  EXPECT_FALSE(Offers::IsRemainWindow(sale)) << "the pause lasts to the purchase + 3 days";
  // Unlike the ordinary pause, which is over at its exact end, this one includes its last moment,
  // so the window opens only a second later.
  At(days(4) + seconds(1));
  EXPECT_TRUE(Offers::IsRemainWindow(sale));
  // The end counts from the purchase, 1 + 6 = 7, and not from the call that opened the window.
  EXPECT_EQ(Stored(sale.endTime), Stamp(days(7)));
  At(days(7) - seconds(1));
  EXPECT_TRUE(Offers::IsRemainWindow(sale));

  // Once that window is over, the offer pauses like any other rather than staying "open" for ever with
  // an end in the past.
  At(days(7));
  EXPECT_FALSE(Offers::IsRemainWindow(sale));
  At(days(9));
  EXPECT_FALSE(Offers::IsRemainWindow(sale));
  At(days(10));
  // The end at day 7 plus three days of pause gives day 10. The purchase time is still stored but
  // no longer counts, and the new end is 10 + 3 = 13.
  EXPECT_TRUE(Offers::IsRemainWindow(sale));
  EXPECT_EQ(Stored(sale.endTime), Stamp(days(13)));
  EXPECT_GT(Offers::EndOrDefault(sale, 2, false), Offers::Now());
}

TEST_F(OfferSchedule, AnUnreadableStoredTimeReadsAsNone) {
  // The texts include one cut short, one with month 13 and one with a minus sign in front.
  for (const char* text : {"garbage", "2026120110", "20261301100000", "", "-20261201100000"}) {
    rt::Prefs::Get().SetString("SpeicalofferSaleEndTime", text);
    // The purchase time is spoilt too: it must count as no purchase, or the offer would not open
    // below.
    rt::Prefs::Get().SetString("SpeicalofferSaleBuyTime", text);
    EXPECT_FALSE(Offers::ReadTime("SpeicalofferSaleEndTime").has_value()) << text;
    EXPECT_TRUE(Offers::IsRemainWindow(Offers::kSpecialOffer)) << text;
    // The clock stays at the start for each text, so the fresh end that replaces it is day 3 every
    // time.
    EXPECT_EQ(Stored("SpeicalofferSaleEndTime"), Stamp(days(3))) << "a fresh window for " << text;

    rt::Prefs::Get().SetString("StarterPackPopupSawTime", text);
    EXPECT_TRUE(Offers::IsAvailableStarterPack()) << text;
  }
}

TEST_F(OfferSchedule, TheCountdownCountsHoursOverWholeDaysAndStopsAtZero) {
  const TimePoint now = Offers::Now();
  // Days are folded into the hours: 24 + 2 gives 26.
  EXPECT_EQ(Offers::Countdown(now + days(1) + hours(2) + minutes(3) + seconds(4), now), "26:03:04");
  EXPECT_EQ(Offers::Countdown(now + days(2) + minutes(5), now), "48:05:00");
  EXPECT_EQ(Offers::Countdown(now - seconds(5), now), "00:00:00");
  // Whole days in the past must not show up as negative hours.
  EXPECT_EQ(Offers::Countdown(now - days(2), now), "00:00:00");
}

TEST_F(OfferSchedule, APopupThatFindsNoEndStoresItsOwnDefault) {
  // The last argument says whether the default is stored. The coin sale's popup default is two
  // days, shorter than the three that IsRemainWindow gives.
  EXPECT_EQ(Offers::EndOrDefault(Offers::kCoinsSale, Offers::kCoinsSale.popupDays, true), start_ + days(2));
  EXPECT_EQ(Stored("CoinsSaleEndTime"), Stamp(days(2)));
  // Without storing, the caller gets the computed end and the key stays absent.
  EXPECT_EQ(Offers::EndOrDefault(Offers::kSpecialOffer, 3, false), start_ + days(3));
  EXPECT_EQ(Stored("SpeicalofferSaleEndTime"), "NONE");
}

}  // namespace

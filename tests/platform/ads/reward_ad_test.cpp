// The daily gate in front of rewarded videos.
#include <chrono>

#include "platform/ads/ad_fixture.h"
#include "platform/ads/ad_manager.h"
#include "platform/ads/reward_ad.h"
#include "runtime/services/clock.h"
#include "runtime/services/reachability.h"
#include "runtime/store/prefs.h"

namespace ads_test {
namespace {

// The manager is made and the ads are loaded before each test body, so every test begins with a
// video ready to be offered.
class RewardAdTest : public AdTest {
 protected:
  void SetUp() override {
    AdTest::SetUp();
    MakeManager();
    LoadAll();
  }
  /// Watches one video to its end (or closes it early) and answers what the callback got.
  std::optional<bool> Watch(bool toTheEnd) {
    // Stays empty until the callback runs, so a callback that never came can be told from one that
    // answered false.
    std::optional<bool> got;
    RewardAd::ShowVideoAds("LifePopup", [&](bool r) { got = r; });
    // The events follow the order of a real viewing, with the reward before the close. The first
    // Step delivers the answer. Loaded and the second Step then make the next video ready, without
    // which a second Watch would have nothing to show.
    service->video->Opening();
    if (toTheEnd) service->video->Reward();
    service->video->Closed();
    Step();
    service->video->Loaded();
    Step();
    return got;
  }
  static std::string Day() { return rt::Prefs::Get().GetString(RewardAd::kDayKey, "NONE"); }
  static int Count() { return rt::Prefs::Get().GetInt(RewardAd::kCountKey); }
};

TEST_F(RewardAdTest, SixRewardsADayAndTheNextLocalDayStartsAgain) {
  EXPECT_TRUE(RewardAd::IsAdInterstitialReward("LifePopup"));  // the first test ever only stores the day
  EXPECT_EQ(Day(), "2026/12/29");                              // 22:00 UTC is 07:00 the next day at +9
  // The limit is 6, so the gate is still open before the sixth video, with 5 counted, and shut
  // once the count reads 6.
  for (int i = 0; i < RewardAd::TORAL_ADREWARD; ++i) {
    ASSERT_TRUE(RewardAd::IsAdInterstitialReward("LifePopup")) << i;
    EXPECT_EQ(Watch(true), true);
  }
  EXPECT_EQ(Count(), 6);
  EXPECT_FALSE(RewardAd::IsAdInterstitialReward("LifePopup"));

  // The clock goes from 07:00 on the 29th to 00:00 on the 30th local time. The gate call itself
  // notices the new day, stores it and puts the count back to 0.
  rt::Clocks::SetFakeNow(rt::Clocks::UtcNow() + std::chrono::hours(17));  // local midnight has passed
  EXPECT_TRUE(RewardAd::IsAdInterstitialReward("LifePopup"));
  EXPECT_EQ(Day(), "2026/12/30");
  EXPECT_EQ(Count(), 0);

  rt::Clocks::SetFakeNow(rt::Clocks::UtcNow() - std::chrono::hours(48));  // set back: the day stays
  EXPECT_TRUE(RewardAd::IsAdInterstitialReward("LifePopup"));
  EXPECT_EQ(Day(), "2026/12/30");
}

TEST_F(RewardAdTest, AStoredDayThatIsNoDateCountsAsAnEarlierDay) {
  // A count of 6 would shut the gate if the stored text were taken for today.
  rt::Prefs::Get().SetString(RewardAd::kDayKey, "yesterday-ish");
  rt::Prefs::Get().SetInt(RewardAd::kCountKey, 6);
  EXPECT_TRUE(RewardAd::IsAdInterstitialReward("LifePopup"));
  EXPECT_EQ(Day(), "2026/12/29");
  EXPECT_EQ(Count(), 0);
}

TEST_F(RewardAdTest, NothingIsCountedWithoutTheRewardOrWithoutANetwork) {
  EXPECT_EQ(Watch(false), false);
  EXPECT_EQ(Count(), 0);

  // Cleared by hand after the first viewing, so the last check proves that the offline call showed
  // nothing.
  service->video->shown = false;
  rt::Reachability::Set(rt::Reach::None);
  EXPECT_FALSE(RewardAd::IsAdInterstitialReward("LifePopup"));
  std::optional<bool> got;
  RewardAd::ShowVideoAds("LifePopup", [&](bool r) { got = r; });
  EXPECT_EQ(got, false);  // at once
  EXPECT_FALSE(service->video->shown);
}

TEST_F(RewardAdTest, NoOfferUntilTheNextVideoHasLoaded) {
  RewardAd::ShowVideoAds("LifePopup", nullptr);
  service->video->Opening();
  service->video->Closed();
  Step();
  // No reward was counted, so the missing video alone closes the gate here.
  EXPECT_FALSE(RewardAd::IsAdInterstitialReward("LifePopup"));
  service->video->Loaded();
  Step();
  EXPECT_TRUE(RewardAd::IsAdInterstitialReward("LifePopup"));
}

}  // namespace
}  // namespace ads_test

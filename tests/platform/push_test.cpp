/*
 * Follows a push message from its raw data through Push::Msg to the handlers and on to the gift
 * wallet. The fixture's wallet knows one item and records each gain as text instead of crediting a
 * player. Messages may come in on any thread, but handlers run only when Drain empties the main
 * thread's queue. Data that makes no proper gift is stopped on the way there.
 */
#include "platform/push.h"

#include <thread>

#include <gtest/gtest.h>

#include "platform/gift_wallet.h"
#include "platform/platform_fixture.h"
#include "runtime/store/prefs.h"
#include "support/expect_errors.h"

namespace {

using KXCommon::Push;

class PushMessages : public platform_test::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    Kestrune::GiftWallet wallet;
    wallet.findItem = [](std::string_view id) -> std::optional<Kestrune::GiftWallet::Item> {
      if (id == "coin") return Kestrune::GiftWallet::Item{"coin", "Coin"};
      return std::nullopt;
    };
    // Captures the fixture, so the wallet must not outlive it: TearDown resets the wallet before
    // anything else.
    wallet.gain = [this](std::string_view id, int count, std::string_view) {
      gains.push_back(std::string(id) + " " + std::to_string(count));
    };
    wallet.save = [] { return true; };
    Kestrune::GiftWallet::Set(std::move(wallet));
  }
  void TearDown() override {
    Kestrune::GiftWallet::Reset();
    PlatformTest::TearDown();
  }
  static std::map<std::string, std::string> Gift(std::string item, std::optional<std::string> amount) {
    std::map<std::string, std::string> data{
        {"title", "A gift"}, {"desc", "For you"}, {"item", std::move(item)}};
    // Without an amount the key is left out altogether, which is a different case from an amount
    // that cannot be read.
    if (amount) data["amount"] = *amount;
    return data;
  }
  std::vector<std::string> gains;
};

TEST_F(PushMessages, OnlyAKnownItemWithAPositiveAmountMakesAGift) {
  Push::Msg good = Push::Msg::From(Gift("coin", "100"));
  EXPECT_FALSE(good.IsWrong());
  EXPECT_EQ(good.amount, 100);
  struct Case {
    std::string item;
    std::optional<std::string> amount;
    const char* assertion;  // none for a message that is only incomplete
  };
  // The whole text must be a number, so "12abc" is not taken as 12. 99999999999 is beyond a 32-bit
  // int, whose largest value is 2147483647, and is reported as an overflow and not as a bad
  // format. A missing amount makes the message wrong too, but names no assertion to look for.
  for (const Case& c : {Case{"coin", "0", "item_amount_<=_0"}, Case{"coin", "-5", "item_amount_<=_0"},
                        Case{"coin", "abc", "wrong_format"}, Case{"coin", "12abc", "wrong_format"},
                        Case{"coin", "99999999999", "overflow"}, Case{"coin", std::nullopt, nullptr},
                        Case{"gem", "5", "itemKey_is_wrong"}}) {
    test::ExpectErrors errors;
    EXPECT_TRUE(Push::Msg::From(Gift(c.item, c.amount)).IsWrong()) << c.amount.value_or("none");
    if (c.assertion) EXPECT_TRUE(errors.Saw(c.assertion)) << c.amount.value_or("none");
  }
}

TEST_F(PushMessages, AGiftFromTheServicesThreadIsDeliveredOnTheMainThread) {
  std::vector<Push::Msg> got;
  std::thread::id mainThread = std::this_thread::get_id(), deliveredOn;
  Push::AddMessageHandler([&](const Push::Msg& m) {
    got.push_back(m);
    deliveredOn = std::this_thread::get_id();
    // The gain is the handler's doing: it passes the message on, which ends in the wallet's gain
    // with "coin" and 30.
    Push::ProcessGainItem(m);
  });
  std::thread([] {
    Push::OnPushMessageReceived(
        {.data = Gift("coin", "30"), .notificationTitle = {}, .notificationBody = {}});
    Push::OnPushMessageReceived({});  // no data: ignored
  }).join();
  EXPECT_TRUE(got.empty());
  Drain();
  // An ASSERT, since the later checks mean nothing if no message arrived. The message without data
  // added none.
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(deliveredOn, mainThread);
  EXPECT_EQ(gains, std::vector<std::string>{"coin 30"});
  {
    test::ExpectErrors errors;
    Push::ProcessMessageData(Gift("coin", "-1"));
    EXPECT_TRUE(errors.Saw("Message_is_wrong_format"));
  }
  EXPECT_EQ(got.size(), 1u);
}

TEST_F(PushMessages, TheSwitchIsStoredAndOffWhenAbsent) {
  EXPECT_EQ(Push::GetNotificationValue(), "0");
  platform_test::Analytics& analytics = UseAnalytics();
  Push::SetEnable(true);
  EXPECT_EQ(rt::Prefs::Get().GetInt("push_noti"), 1);
  EXPECT_EQ(analytics.properties, std::vector<std::string>{"noti=1"});
  // Drops the cached switch, so the next read has to find the stored 1.
  Restart();
  EXPECT_TRUE(Push::Enable());

  device->country = "DE";  // no terms agreed: the property is a record of the player
  Push::SetEnable(false);
  EXPECT_EQ(analytics.properties.size(), 1u);
}

TEST_F(PushMessages, TheStandAloneImplementationDeliversAnEmptyMessage) {
  auto dummy = std::make_unique<KXCommon::PushServiceDummyImpl>();
  // UseImpl takes over ownership, but the object stays where it is, so the raw pointer can still
  // drive it afterwards.
  KXCommon::PushServiceDummyImpl* raw = dummy.get();
  raw->DoAction();  // no handler yet: nothing, not even its log line
  Push::UseImpl(std::move(dummy));
  raw->Subscribe("news");
  raw->UnSubscribe("news");
  // Unsubscribing keeps the topic in the map and marks it false instead of erasing it.
  EXPECT_EQ(raw->topics, (std::map<std::string, bool>{{"news", false}}));
  int delivered = 0;
  Push::AddMessageHandler([&delivered](const Push::Msg&) { ++delivered; });
  raw->DoAction();
  Drain();
  EXPECT_EQ(delivered, 0) << "a message without data is no gift";
}

}  // namespace

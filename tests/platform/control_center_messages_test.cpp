// What the control centre does with one message: the alert, the grant, the used-mark.
#include <gtest/gtest.h>

#include "platform/control_center.h"
#include "services_fixture.h"
#include "support/expect_errors.h"

namespace {

using Kestrune::ControlCenter;
using Msg = ControlCenter::Msg;

// The title is fixed because most tests do not look at it. The optional fields let a case leave
// one out entirely, which is not the same as sending an empty text.
Msg Message(std::string idx, std::optional<std::string> desc, std::optional<std::string> item,
            std::optional<std::string> amount) {
  Msg m;
  m.idx = std::move(idx);
  m.title = "Hello";
  m.desc = std::move(desc);
  m.item = std::move(item);
  m.amount = std::move(amount);
  return m;
}

// Adds a fake wallet, plugged in after the base set-up, whose counts, gains and saves show what a
// message really granted.
class MessagesTest : public test::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    wallet_.Plug();
  }

  // Shows the message, presses "OK" from the device's thread and lets the main thread act on it.
  void ShowAndPressOk(const Msg& msg) {
    std::size_t before = device_->alerts.size();
    ControlCenter::ShowAlert(msg);
    // A refused message shows no alert, so there is nothing to answer, and the test goes on to
    // check what was left behind.
    if (device_->alerts.size() == before) return;
    device_->Answer(true);
    Step(2);
  }

  test::FakeWallet wallet_;
};

TEST_F(MessagesTest, TheAlertShowsWhatTheMessageGrants) {
  struct Case {
    Msg msg;
    const char* body;
  } cases[] = {
      {Message("a", "Thanks%20for%20playing+today", std::nullopt, std::nullopt), "Thanks for playing today"},
      {Message("b", "", "gamemoney", "100"), "coin x 100"},
      {Message("c", "For%20you", "heart", " +3 "), "For you\nheart x 3"},
      {Message("d", std::nullopt, "coin", "7"), "Coin x 7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(*c.msg.idx);
    // Emptied per case, so index 0 is the alert of the message just shown.
    device_->alerts.clear();
    ShowAndPressOk(c.msg);
    ASSERT_EQ(device_->alerts.size(), 1u);
    EXPECT_EQ(device_->alerts[0].title, "Hello");
    EXPECT_EQ(device_->alerts[0].message, c.body);
    EXPECT_EQ(device_->alerts[0].button, "OK");
    // The notice without an item is marked as used too, once the player has pressed OK.
    EXPECT_EQ(rt::Prefs::Get().GetInt(*c.msg.idx), 1);
  }
  ASSERT_EQ(wallet_.gains.size(), 3u);  // the notice grants nothing
  EXPECT_EQ(wallet_.counts["heart"], 3);
  // One save for each of the three messages that carry an item.
  EXPECT_EQ(wallet_.saves, 3);
}

TEST_F(MessagesTest, APackageGrantsItsRewardsTimesTheAmount) {
  ShowAndPressOk(Message("p1", "", "bundle_pkg", "2"));
  ASSERT_EQ(wallet_.gains.size(), 2u);
  EXPECT_EQ(wallet_.gains[0].id, "coin");
  // The amount multiplies each reward in the package: 2 packages of 500 coins and 1 heart give
  // 1000 and 2.
  EXPECT_EQ(wallet_.gains[0].count, 1000);
  EXPECT_EQ(wallet_.gains[1].id, "heart");
  EXPECT_EQ(wallet_.gains[1].count, 2);
  // The source of a gain is "ControlCenter_" followed by the idx, which ties each grant to its
  // message.
  EXPECT_EQ(wallet_.gains[1].where, "ControlCenter_p1");
  // Both rewards of the package are covered by a single save.
  EXPECT_EQ(wallet_.saves, 1);
  EXPECT_EQ(rt::Prefs::Get().GetInt("p1"), 1);
}

TEST_F(MessagesTest, MessagesThatCannotBeGrantedStayUnmarked) {
  // Collects the expected errors of all three messages, which are looked for at the end.
  test::ExpectErrors errors;
  ShowAndPressOk(Message("unknown", "", "diamond", "5"));  // not in the catalogue: no alert
  ShowAndPressOk(Message("nan", "", "coin", "five"));      // no number: no alert
  EXPECT_TRUE(device_->alerts.empty());
  ShowAndPressOk(Message("zero", "", "coin", "0"));  // shown, but neither granted nor marked
  EXPECT_EQ(device_->alerts.size(), 1u);
  EXPECT_TRUE(wallet_.gains.empty());
  // An unmarked message can still be offered by a later fetch, so a failed grant must leave no key
  // behind.
  for (const char* idx : {"unknown", "nan", "zero"}) EXPECT_FALSE(rt::Prefs::Get().HasKey(idx)) << idx;
  EXPECT_TRUE(errors.Saw("inventory_item_not_found_diamond"));
  EXPECT_TRUE(errors.Saw("ControlCenter.ShowMessage amount is no number"));
  EXPECT_TRUE(errors.Saw("amount_is_Zero"));
}

TEST_F(MessagesTest, ACancelledAlertLeavesTheMessageForALaterFetch) {
  ControlCenter::ShowAlert(Message("later", "", "coin", "5"));
  // Closing the alert without OK neither grants nor marks anything.
  device_->Answer(false);
  Step(2);
  EXPECT_TRUE(wallet_.gains.empty());
  EXPECT_FALSE(rt::Prefs::Get().HasKey("later"));
}

TEST_F(MessagesTest, AGrantNeverTakesAnItemBelowZeroOrPastWhatTheWalletCounts) {
  // Hearts start 647 below the 32-bit maximum of 2147483647, so adding 2000 would overflow.
  wallet_.counts = {{"coin", 30}, {"heart", 2147483000}};
  // The message names the item "huge_pkg" as in the catalogue, while the shop lists its contents
  // under "huge", without the ending.
  wallet_.shop["huge"] = {{"coin", 2000000000}};
  wallet_.catalogue["huge_pkg"] = "Huge";
  test::ExpectErrors errors;  // a negative amount still raises its assertions
  // UseMessage grants directly, without an alert or a step. 30 minus 100 would be -70, so the
  // count stops at 0.
  ControlCenter::UseMessage(Message("neg", "", "coin", "-100"));
  EXPECT_EQ(wallet_.counts["coin"], 0);
  ControlCenter::UseMessage(Message("big", "", "heart", "2000"));
  // The cap is one below the 32-bit maximum, and the count rests there whatever the surplus was.
  EXPECT_EQ(wallet_.counts["heart"], 2147483646);
  ControlCenter::UseMessage(Message("pkg", "", "huge_pkg", "3"));  // 3 x 2000000000 does not wrap
  // The product is 6000000000, far beyond 32 bits. It has to be computed in a wider type and then
  // capped, or it would turn into some other number.
  EXPECT_EQ(wallet_.counts["coin"], 2147483646);
  // A grant that was cut down still counts as used, so the message does not come back.
  for (const char* idx : {"neg", "big", "pkg"}) EXPECT_EQ(rt::Prefs::Get().GetInt(idx), 1) << idx;
}

TEST_F(MessagesTest, AMessageMayMarkOnlyAKeyOfItsOwn) {
  // Keys that already hold something else. Marking a message writes the number 1 under its idx,
  // which would overwrite this progress.
  rt::Prefs::Get().SetString("themes.0.levels.1", R"({"stars":3})");
  rt::Prefs::Get().SetString("progress_note", "kept");
  rt::Prefs::Get().SetInt("used-before", 1);
  test::ExpectErrors errors;
  ControlCenter::Data data;
  // Ten messages that differ only in their idx: absent, empty, reserved names, keys that hold
  // text, one already used, and one that is new and acceptable.
  for (std::optional<std::string> idx :
       {std::optional<std::string>(), std::optional<std::string>(""),
        std::optional<std::string>("wallet_inventory"), std::optional<std::string>("GDPR_Agreed"),
        std::optional<std::string>("Profile.userLv"), std::optional<std::string>("KX_ALARM_daily"),
        std::optional<std::string>("themes.0.levels.1"), std::optional<std::string>("progress_note"),
        std::optional<std::string>("used-before"), std::optional<std::string>("fresh")}) {
    Msg m = Message("", "Free coins", "gamemoney", "10");
    // Set afterwards, since the helper takes a plain string and could not express an absent idx.
    m.idx = idx;
    data.message.push_back(m);
  }
  ControlCenter::ValidateMessage(data);
  // ValidateMessage edits the list in place and takes out what it refuses.
  ASSERT_EQ(data.message.size(), 1u);
  EXPECT_EQ(data.message[0].idx, "fresh");
  EXPECT_EQ(errors.Errors().size(), 8u);  // one assertion each; the used one is only logged

  // The other doors refuse them too: a push message, and a message used directly.
  ControlCenter::OnPushMessageReceived(
      {std::map<std::string, std::string>{
           {"idx", "GDPR_Agreed"}, {"title", "t"}, {"desc", "d"}, {"item", "coin"}, {"amount", "1"}},
       std::nullopt, std::nullopt});
  ControlCenter::UseMessage(Message("wallet_inventory", "", "coin", "1"));
  Step(2);
  EXPECT_TRUE(device_->alerts.empty());
  EXPECT_TRUE(wallet_.gains.empty());
  EXPECT_FALSE(rt::Prefs::Get().HasKey("GDPR_Agreed"));
  EXPECT_FALSE(rt::Prefs::Get().HasKey("wallet_inventory"));
  EXPECT_EQ(rt::Prefs::Get().GetString("progress_note"), "kept");
  // The push message and the direct use add one error each to the 8 from before.
  EXPECT_EQ(errors.Errors().size(), 10u);
}

TEST_F(MessagesTest, APushMessageIsHandledOnTheMainThread) {
  std::thread([] {
    // No data map here, only a title and a body. The body is decoded like a description, so
    // "A%20present" becomes "A present".
    ControlCenter::OnPushMessageReceived({std::nullopt, std::string("Hi"), std::string("A%20present")});
  }).join();
  // The message only waits in line at this point. The alert appears with the next step, on the
  // main thread.
  EXPECT_TRUE(device_->alerts.empty());  // not on the service's thread
  Step(1);
  ASSERT_EQ(device_->alerts.size(), 1u);
  EXPECT_EQ(device_->alerts[0].title, "Hi");
  EXPECT_EQ(device_->alerts[0].message, "A present");
  device_->Answer(true);
  Step(2);
  // A push message without an idx of its own is marked under the fixed key "pushmessage".
  EXPECT_EQ(rt::Prefs::Get().GetInt("pushmessage"), 1);

  // A used idx does not stop a push message; one without a title is dropped; so is one with nothing.
  device_->alerts.clear();
  std::map<std::string, std::string> gift = {
      {"idx", "pushmessage"}, {"title", "Gift"}, {"desc", ""}, {"item", "coin"}, {"amount", "4"}};
  ControlCenter::OnPushMessageReceived({gift, std::nullopt, std::nullopt});
  gift.erase("title");
  ControlCenter::OnPushMessageReceived({gift, std::nullopt, std::nullopt});
  ControlCenter::OnPushMessageReceived({});
  // Three messages were handed in and a single step handles them all, which leaves the one alert
  // of the complete gift.
  Step(1);
  ASSERT_EQ(device_->alerts.size(), 1u);
  EXPECT_EQ(device_->alerts[0].message, "Coin x 4");
}

TEST_F(MessagesTest, AUsedMessageIsNotOfferedAgain) {
  // "g1" counts as used through this stored number and is dropped without an error. "g3" has
  // nothing to show or give and raises one, so only "g2" remains.
  rt::Prefs::Get().SetInt("g1", 1);
  test::ExpectErrors errors;  // g3 has neither item nor description
  // Parsing already runs the check on the messages, so callers get a list with the refused ones
  // removed.
  std::optional<ControlCenter::Data> data = ControlCenter::ParseControlCenterInfo(
      R"({"userLv":1024,"message":[{"idx":"g1","desc":"old"},{"idx":"g2","desc":"new"},{"idx":"g3"}]})");
  EXPECT_EQ(errors.Errors().size(), 1u);
  ASSERT_TRUE(data);
  ASSERT_EQ(data->message.size(), 1u);
  EXPECT_EQ(data->message[0].idx, "g2");
}

TEST_F(MessagesTest, AnAcknowledgementCarriesTheAdvertisingIdAndTheIdx) {
  Msg m = Message("ack-1", "Hi", std::nullopt, std::nullopt);
  // The pairs are compared by position, so their order is part of what is tested.
  auto pairs = ControlCenter::AckParams(m);
  ASSERT_EQ(pairs.size(), 3u);
  EXPECT_EQ(pairs[0], (std::pair<std::string, std::string>{"protocolVer", "2.1"}));
  EXPECT_EQ(pairs[1].first, "aid");
  EXPECT_EQ(pairs[1].second, Kestrune::Profile::ADID());
  EXPECT_EQ(pairs[2], (std::pair<std::string, std::string>{"idx", "ack-1"}));
}

}  // namespace

namespace {

// Keeps the handlers it is given, so a test can deliver a message the way the service would.
// Topics and tokens are ignored.
class FakePush : public Kestrune::PushService {
 public:
  std::vector<MessageHandler> handlers;
  void Subscribe(std::string_view) override {}
  void Unsubscribe(std::string_view) override {}
  int AddMessageHandler(MessageHandler handler) override {
    handlers.push_back(std::move(handler));
    // The ids start at 1, being the number of handlers after the new one was added.
    return static_cast<int>(handlers.size());
  }
  void RemoveMessageHandler(int) override {}
  int AddTokenReceived(TokenHandler) override { return 0; }
};

TEST_F(MessagesTest, PushMessagesAreTakenOnceTheServicesCheckHasAnswered) {
  // The test keeps its own share of the pointer, so it can reach the handlers after the service
  // has been installed.
  auto push = std::make_shared<FakePush>();
  Kestrune::PushService::Install(push);
  ControlCenter::GetControlCenterInfo();  // its first use; no server is set, so nothing is sent
  Step(3);
  // The first use must not subscribe yet: three steps pass without a handler, and one is added
  // only after the check has answered.
  EXPECT_TRUE(push->handlers.empty());
  ServicesChecked(true);
  Step(2);
  ASSERT_EQ(push->handlers.size(), 1u);
  // Delivered from another thread as a real service may do. The join ends the call before the step
  // that shows the alert.
  std::thread([&] { push->handlers[0]({std::nullopt, std::string("News"), std::string("Hello")}); }).join();
  Step(1);
  ASSERT_EQ(device_->alerts.size(), 1u);
  EXPECT_EQ(device_->alerts[0].title, "News");
  // The installed service is global, so it is taken out again to keep this fake from reaching
  // later tests.
  Kestrune::PushService::Install(nullptr);
}

}  // namespace

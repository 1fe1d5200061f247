/*
 * Checks how lives refill with time, how unlimited lives are lengthened and end, what a start
 * charges for a level left unplayed to its end, and how a time server's answer becomes a clock
 * offset. LivesTest holds the clock at one evening moment and moves it with Advance, so stamps and
 * countdowns can be compared exactly. State lives in the wallet's heart count and in stored
 * preference keys; Restart keeps the preferences and makes the statics, the context and the level
 * set anew. One test talks to a real socket on the loopback interface.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <date/date.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/tools/assert_text.h"
#include "data/data_container.h"
#include "data/model.h"
#include "data/records.h"
#include "economy/economy_fixture.h"
#include "economy/game_record.h"
#include "economy/heart_system.h"
#include "economy/infinity_heart.h"
#include "economy/store_service.h"
#include "economy/wallet.h"
#include "platform/profile.h"
#include "platform/service_settings.h"
#include "runtime/core/engine.h"
#include "runtime/core/object.h"
#include "runtime/services/formats.h"
#include "runtime/services/http_client.h"
#include "runtime/store/prefs.h"
#include "support/expect_errors.h"

namespace {

using namespace std::chrono_literals;
using Kestrune::Wallet;
using TimePoint = rt::Clocks::TimePoint;

// A late evening, so that a charge runs across midnight.
const TimePoint kStart = date::sys_days{date::year{2026} / 12 / 28} + 23h + 50min;

// Same text form as the stored times, so expectations compare as plain strings.
std::string Stamp(TimePoint t) { return rt::formats::FormatDate(t, rt::formats::DateFormat::Stamp); }

class LivesTest : public test::EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    // The clock is faked before the context is made, so that start-up already sees the fixed
    // moment.
    rt::Clocks::UseFake(kStart);
    // A zero offset keeps the results the same in whatever time zone the tests run.
    rt::Clocks::SetUtcOffset(0s);
    InstallLevelSet();
    MakeContext();
  }

  // Writes the count directly instead of going through Gain, so it is not reported to analytics
  // and is stored only at the next save, such as the one at quit.
  static void SetHearts(int n) { Wallet::Get("heart")->count = n; }
  static int Hearts() { return Wallet::GetItemCount("heart"); }
  // The fallback text tells a key that was not written from one that holds "NONE".
  static std::string Stored(std::string_view key) { return rt::Prefs::Get().GetString(key, "(absent)"); }
  static void Store(std::string_view key, std::string_view text) { rt::Prefs::Get().SetString(key, text); }
  // A negative duration sets the clock back.
  static void Advance(rt::Clocks::TimePoint::duration d) { rt::Clocks::SetFakeNow(rt::Clocks::UtcNow() + d); }

  // Makes the lives component and runs its first frame and the refill's short waits.
  void StartLives() {
    HeartSystem::CreateOnce();
    Step(12);
  }
  // One second of real time: one refill tick.
  void Tick() { Step(61); }
  // The app ends and starts again: the wallet is saved at quit, the level set and lives are made anew.
  void Restart() {
    // Quit is sent while the context and the lives still exist, because that is when the wallet is
    // saved.
    rt::Engine::BroadcastQuit();
    // Only marked here; the frame that DropContext runs removes the lives together with the
    // context, before CreateOnce is called again.
    if (rt::Object* lives = rt::Engine::FindObject(HeartSystem::kObjectName)) rt::Object::Destroy(lives);
    DropContext();
    // Drops the values held in memory, so the new start has to rely on the preferences.
    HeartSystem::ResetStatics();
    InstallLevelSet();
    MakeContext();
    StartLives();
  }
};

TEST_F(LivesTest, TheRefillGivesALifeForEveryTwentyMinutesUpToFive) {
  struct Case {
    const char* what;
    int hearts;
    // No value stores "NONE", which means that no charge is running.
    std::optional<std::chrono::minutes> startedAgo;
    int after;
    std::string stored;
    std::string shown;
  };
  // At twenty minutes a life, 45 minutes give two lives and leave 5 minutes over, so the stored
  // start moves to 5 minutes ago and 15:00 is left. From three lives the same two reach five, the
  // leftover is dropped and the key becomes "NONE". Seven lives are kept, as the limit of five
  // binds the refill and not rewards.
  const std::vector<Case> cases = {
      {"two lives, 45 minutes charged", 2, 45min, 4, Stamp(kStart - 5min), "15:00"},
      {"three lives, 45 minutes charged", 3, 45min, 5, "NONE", "FULL"},
      {"no life after a day away", 0, 24h, 5, "NONE", "FULL"},
      {"a part charged life keeps its progress", 4, 5min, 4, Stamp(kStart - 5min), "15:00"},
      {"a new charge starts now", 4, std::nullopt, 4, Stamp(kStart), "20:00"},
      {"more than five from rewards", 7, std::nullopt, 7, "NONE", "FULL"},
  };
  // Each case sets both the count and the stored time, so nothing carries over from the case
  // before. Refill is called directly, without the lives component.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetHearts(c.hearts);
    Store(HeartSystem::kSaveHeartTimeKey, c.startedAgo ? Stamp(kStart - *c.startedAgo) : "NONE");
    HeartSystem::Refill();
    EXPECT_EQ(Hearts(), c.after);
    EXPECT_EQ(Stored(HeartSystem::kSaveHeartTimeKey), c.stored);
    EXPECT_EQ(HeartSystem::GetHeartTime(), c.shown);
  }
  EXPECT_EQ(Stamp(kStart - 5min), "20261228234500") << "the stored form of a moment";
}

TEST_F(LivesTest, TheCountdownShowsMinutesAndSecondsOnly) {
  // 65 minutes are 3900 seconds; with the full hour taken off, 300 are left, both in the text and
  // in RemainSecond.
  HeartSystem::chargeMinutesTime = 65;
  SetHearts(1);
  HeartSystem::Refill();
  EXPECT_EQ(HeartSystem::GetHeartTime(), "05:00") << "1 h 5 min to go";
  EXPECT_EQ(HeartSystem::RemainSecond(), 300);
}

TEST_F(LivesTest, LivesRefillAcrossARestartAndMidnight) {
  SetHearts(3);
  StartLives();
  EXPECT_EQ(Stored(HeartSystem::kSaveHeartTimeKey), "20261228235000");
  EXPECT_EQ(HeartSystem::GetHeartTime(), "20:00");

  // The charge began at 23:50. Thirty minutes pay for one life, the next charge counts from 00:10,
  // and at 00:20 ten of its twenty minutes remain.
  Advance(30min);  // 00:20 the next day
  Restart();
  EXPECT_EQ(Hearts(), 4);
  EXPECT_EQ(Stored(HeartSystem::kSaveHeartTimeKey), "20261229001000");
  EXPECT_EQ(HeartSystem::GetHeartTime(), "10:00");
  EXPECT_EQ(HeartSystem::RemainSecond(), 600);

  // At 00:30 the second charge is complete. The fifth life ends charging, so no new start time is
  // stored.
  Advance(10min);
  Tick();
  EXPECT_EQ(Hearts(), 5);
  EXPECT_EQ(Stored(HeartSystem::kSaveHeartTimeKey), "NONE");
  EXPECT_EQ(HeartSystem::GetHeartTime(), "FULL");
  Restart();
  EXPECT_EQ(Hearts(), 5) << "saved by the refill";
}

TEST_F(LivesTest, AClockSetBackStartsTheChargeAgainFromNow) {
  SetHearts(3);
  Store(HeartSystem::kSaveHeartTimeKey, Stamp(kStart - 10min));
  StartLives();
  EXPECT_EQ(HeartSystem::GetHeartTime(), "10:00");

  // The charge started at 23:40 and the clock now says 20:50.
  Advance(-3h);
  Tick();
  EXPECT_EQ(Hearts(), 3) << "no life for the lost time";
  EXPECT_EQ(Stored(HeartSystem::kSaveHeartTimeKey), Stamp(rt::Clocks::UtcNow()))
      << "the charge would start in the future, so it starts again now";
  EXPECT_EQ(HeartSystem::RemainSecond(), 20 * 60);
  // Nineteen minutes are not enough and the twentieth gives the life, which shows that the charge
  // counts from the moment the clock was found set back.
  Advance(19min);
  Tick();
  EXPECT_EQ(Hearts(), 3);
  Advance(1min);
  Tick();
  EXPECT_EQ(Hearts(), 4);
}

TEST_F(LivesTest, AnUnreadableStoredTimeCountsAsNone) {
  SetHearts(2);
  // Both texts are dates in other forms than the fourteen digits of a stamp. The refill treats the
  // first as no charge and writes the present moment over it.
  Store(HeartSystem::kSaveHeartTimeKey, "28.12.2026 23:00:00");
  Store(HeartSystem::kEndInfinityKey, "12/29/2026 1:00:00 AM");
  HeartSystem::Refill();
  EXPECT_EQ(Hearts(), 2);
  EXPECT_EQ(Stored(HeartSystem::kSaveHeartTimeKey), Stamp(kStart));
  EXPECT_FALSE(HeartSystem::IsInfinityHeart());
  // The argument is in minutes. The unreadable end is ignored, so the hour counts from now: 23:50
  // becomes 00:50 the next day.
  HeartSystem::AddInfinityHeart(60);
  EXPECT_EQ(Stored(HeartSystem::kEndInfinityKey), "20261229005000");
}

TEST_F(LivesTest, UnlimitedLivesAreLengthenedWhileOnAndStartAnewWhenOver) {
  EXPECT_FALSE(HeartSystem::IsInfinityHeart());
  HeartSystem::AddInfinityHeart(120);
  Advance(30min);
  EXPECT_EQ(HeartSystem::GetHeartTime(), "01:30:00");
  // Added to the end already stored and not to the present: 120 + 120 minutes from the start, of
  // which 30 have passed, leaves 03:30:00.
  HeartSystem::AddInfinityHeart(120);
  EXPECT_EQ(Stored(HeartSystem::kEndInfinityKey), Stamp(kStart + 240min));
  EXPECT_EQ(HeartSystem::GetHeartTime(), "03:30:00");
  EXPECT_EQ(HeartSystem::GetHeartCount(), "--");

  // Stops half a second before the end, to pin down both sides of the boundary.
  Advance(210min - 500ms);
  EXPECT_TRUE(HeartSystem::IsInfinityHeart()) << "half a second is still time left";
  EXPECT_EQ(HeartSystem::GetHeartCount(), "--");
  Advance(500ms);
  EXPECT_FALSE(HeartSystem::IsInfinityHeart()) << "ends exactly at its end";
  EXPECT_EQ(HeartSystem::GetHeartCount(), "5");
  // Hours are not wrapped into days, so 25 hours read as 25:00:00. The old time is over, so this
  // one counts from now.
  HeartSystem::AddInfinityHeart(25 * 60);
  EXPECT_EQ(HeartSystem::GetHeartTime(), "25:00:00");
}

TEST_F(LivesTest, AShopItemOfUnlimitedLivesTurnsIntoUnlimitedTime) {
  // This subscription joins the wallet to the lives: the gain of 120 `infinity_heart` reaches
  // Economy::OnChangeItem, which spends it and adds two hours of unlimited time.
  auto sub = Wallet::itemChangedCallback().Subscribe(Economy::OnChangeItem);
  StoreService::ProcessBuyItem(context->GetShopItemByID("heart2h"), {});
  EXPECT_TRUE(HeartSystem::IsInfinityHeart());
  EXPECT_EQ(Stored(HeartSystem::kEndInfinityKey), Stamp(kStart + 2h));
  EXPECT_EQ(Wallet::GetItemCount("infinity_heart"), 0) << "spent inside the gain";
  // The stored text must not hold the 120 minutes either, or a restart would find them unspent.
  EXPECT_EQ(StoredWallet().find(R"("infinity_heart",120)"), std::string::npos);
}

TEST_F(LivesTest, StartingChargesTheLifeOfALevelThePreviousRunLeft) {
  struct Case {
    const char* what;
    int hearts;
    bool playing, cheat;
    int after;
    bool playingAfter;
  };
  // Only the first case takes a life and clears the playing mark. With no life to take, or with
  // the cheat switch on, the mark stays set and the count is unchanged.
  const std::vector<Case> cases = {
      {"a level was left", 3, true, false, 2, false},
      {"no life to take", 0, true, false, 0, true},
      {"the cheat switch is on", 3, true, true, 3, true},
      {"no level was left", 3, false, false, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetHearts(c.hearts);
    Wallet::Save();
    Economy::SetPlaying(c.playing);
    Kestrune::Profile::SetRunUserLv(c.cheat ? std::optional<int>(Kestrune::Profile::ENABLE_CHEAT)
                                            : std::nullopt);
    Restart();
    EXPECT_EQ(Hearts(), c.after);
    EXPECT_EQ(Economy::IsPlaying(), c.playingAfter);
    // The record and the wallet as a kill right now would leave them.
    EXPECT_NE(Stored("wallet_inventory").find("\"heart\"," + std::to_string(c.after)), std::string::npos)
        << Stored("wallet_inventory");
    // A new level set discards the record in memory, so the second look at IsPlaying proves that
    // the mark itself was stored.
    InstallLevelSet();
    EXPECT_EQ(Economy::IsPlaying(), c.playingAfter);
  }
  // The fixture does not reset this profile value, so the test clears it itself.
  Kestrune::Profile::SetRunUserLv(std::nullopt);
}

TEST_F(LivesTest, AWonLevelCostsNoLifeAtTheNextStart) {
  SetHearts(4);
  Economy::SetPlaying(true);
  // Clears the playing mark, so the next start finds no level to charge for.
  HeartSystem::OnLevelCleared();
  Restart();
  EXPECT_EQ(Hearts(), 4);
  EXPECT_FALSE(Economy::IsPlaying());
}

TEST_F(LivesTest, StartAndQuitAreReportedWithTheCount) {
  SetHearts(3);
  StartLives();
  rt::Engine::BroadcastQuit();
  // Compares the whole list, so an extra report would fail too. These names lack the wallet prefix
  // and are recorded as name and values; SetHearts adds no line of its own.
  EXPECT_EQ(reports, (std::vector<std::string>{"HeartStart 3", "HeartQuit 3"}));
}

TEST_F(LivesTest, TheTimeServersAnswerSetsTheOffsetOnlyWhenItIsExact) {
  rt::HttpReply reply;
  reply.done = true;
  reply.status = 200;
  // One digit short, a trailing line break, separators, and a month 13: the body must be exactly
  // fourteen digits that form a real date.
  for (const char* bad : {"2026122900000", "20261229000000\n", "2026-12-29 00:00:00", "20261329000000", ""}) {
    reply.body = bad;
    EXPECT_FALSE(HeartSystem::TakeServerTime(reply)) << bad;
  }
  // A well-formed body is still refused when the status is not 200, and the offset stays at zero.
  reply.body = "20261229000000";
  reply.status = 503;
  EXPECT_FALSE(HeartSystem::TakeServerTime(reply));
  EXPECT_FALSE(HeartSystem::isSuccessServerTime);
  EXPECT_EQ(HeartSystem::gapTotalSeconds, 0);

  reply.status = 200;
  EXPECT_TRUE(HeartSystem::TakeServerTime(reply));
  EXPECT_TRUE(HeartSystem::isSuccessServerTime);
  // Midnight is ten minutes after the fake 23:50. The server time is then the local clock plus
  // this gap.
  EXPECT_EQ(HeartSystem::gapTotalSeconds, 600);
  EXPECT_EQ(HeartSystem::GetServerTime(), kStart + 10min);
}

/// A time server on the loopback interface that answers one request with `stamp`, and keeps the
/// request line it was sent.
class OneShotTimeServer {
 public:
  explicit OneShotTimeServer(std::string stamp) {
    // The port in the zeroed address is 0, so the system picks a free one and getsockname reads it
    // back. Listening starts before the thread does, so a client can connect as soon as the
    // constructor returns.
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof at;
    ::bind(listener_, reinterpret_cast<sockaddr*>(&at), size);
    ::listen(listener_, 1);
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&at), &size);
    port_ = ntohs(at.sin_port);
    thread_ = std::thread([this, stamp] {
      // Blocks until a client connects or the destructor shuts the listener down; the latter gives
      // a negative result and ends the thread.
      const int peer = ::accept(listener_, nullptr, nullptr);
      if (peer < 0) return;
      char buffer[1024];
      const ssize_t got = ::recv(peer, buffer, sizeof buffer, 0);
      if (got > 0) {
        const std::string text(buffer, static_cast<size_t>(got));
        // Written before the reply is sent, which is why a reader has to wait for the reply.
        requestLine_ = text.substr(0, text.find("\r\n"));
      }
      const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(stamp.size()) +
                                "\r\nConnection: close\r\n\r\n" + stamp;
      ::send(peer, reply.data(), reply.size(), 0);
      ::close(peer);
    });
  }
  ~OneShotTimeServer() {
    ::shutdown(listener_, SHUT_RDWR);
    ::close(listener_);
    // Joined in the destructor's body, while the members the thread uses are still alive. The
    // shutdown above wakes a waiting accept on Linux, so this returns even if nobody connected.
    thread_.join();
  }
  std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_); }
  /// Read only after the reply has arrived.
  const std::string& RequestLine() const { return requestLine_; }

 private:
  int listener_ = -1;
  int port_ = 0;
  std::string requestLine_;
  std::thread thread_;
};

// The time server is one of our own: its address is a setting, and with none nothing is asked.
TEST_F(LivesTest, TheLivesAskTheTimeServerOfTheSettings) {
  OneShotTimeServer server(Stamp(kStart + 5min));
  Kestrune::ServiceSettings settings;
  settings.serverTime = server.Address();
  // Has to come before CreateOnce, because the lives ask for the time when they start.
  Kestrune::ServiceSettings::Set(settings);
  HeartSystem::CreateOnce();
  // The frame limit turns a missing answer into a failed assertion instead of an endless wait.
  for (int frame = 0; frame < 600 && !HeartSystem::isSuccessServerTime; ++frame) {
    rt::Http::Poll();  // the running game polls once a frame; this test's engine does not
    Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Reset ahead of the ASSERT, which would leave the test at once on failure and let the address
  // reach later tests.
  Kestrune::ServiceSettings::Reset();
  ASSERT_TRUE(HeartSystem::isSuccessServerTime);
  EXPECT_EQ(server.RequestLine(), "GET /api/time.php HTTP/1.1");
  // The server's stamp is five minutes ahead of the fake clock; one second of difference is
  // allowed.
  EXPECT_NEAR(HeartSystem::gapTotalSeconds, 300, 1);
}

TEST_F(LivesTest, TheLastPlayableLevelIsTheSetsSizeUntilTheCampaignIsComplete) {
  EXPECT_EQ(Economy::LastPlayableLevel(), 3);
  // The result is the smaller of the set's size and 906: 3 stays 3, 1000 is cut to 906, and 906
  // itself passes unchanged.
  InstallLevelSet(1000);
  EXPECT_EQ(Economy::LastPlayableLevel(), 906);
  InstallLevelSet(906);
  EXPECT_EQ(Economy::LastPlayableLevel(), 906);
}

}  // namespace

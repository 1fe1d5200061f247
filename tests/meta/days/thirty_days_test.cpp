// Thirty days of a player's life on the injected clock, with the game stopped and started again twice a
// day, killed now and then (also in the middle of a turn of the wheel and right after a purchase), and
// the device clock set back and forward. Each session of the table below says what the player must
// find on entering the lobby and what then happens; the wallet is checked against a ledger of every
// prize and purchase after each session and after each start, so that a reward lost or paid twice
// shows at once.
#include <gtest/gtest.h>

#include <date/date.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/director_statics.h"
#include "app/scene/scene.h"
#include "data/records.h"
#include "economy/game_record.h"
#include "economy/heart_system.h"
#include "economy/inventory_item.h"
#include "economy/shop_item.h"
#include "economy/wallet.h"
#include "meta/days/support/restarting_lobby.h"
#include "meta/offers/offer_popup_handlers.h"
#include "meta/overlay/world_overlay_handler.h"
#include "meta/quest/daily_quest.h"
#include "meta/quest/daily_quest_kinds.h"
#include "meta/quest/daily_quest_manager.h"
#include "meta/quest/daily_quest_popup_handler.h"
#include "meta/quest/quest_boss.h"
#include "meta/quest/quest_boss_reward_popup.h"
#include "meta/quest/quest_item.h"
#include "meta/reward/daily_spin_popup_handler.h"
#include "meta/reward/daily_spin_rules.h"
#include "meta/shop/shop_purchase.h"
#include "runtime/core/object.h"
#include "runtime/services/clock.h"
#include "runtime/services/random.h"
#include "runtime/store/prefs.h"

namespace days_test {
namespace {

using namespace std::chrono;
using Ledger = std::map<std::string, int>;
using Rules = Reward::DailySpinRules;

constexpr const char* kSpin = "DailySpinPopup";
constexpr const char* kNextSpinKey = "dailyRewardDate";
constexpr int kLevel = 25;
/// The wheel's draws and the quests' kinds of the run; another seed plays another month.
constexpr std::uint64_t kSeed = 30;
/// Put into the day's quest counters after each session; a new quest day clears it.
constexpr int kMarker = 7;
/// Day 0 is Monday 4 January 2027; the device keeps UTC.
const sys_days kDay0 = date::sys_days{date::year{2027} / 1 / 4};

/// How the session begins.
enum class Start {
  Quit,         ///< the player closed the game after the last session and opens it now
  Kill,         ///< the game was killed in the lobby after the last session
  KillInLevel,  ///< the game was killed after the first move of a level
  Killed,       ///< the session before killed it (see `Spin` and `Act`); it starts again at once
  Same,         ///< the run goes on, with no new entry into the lobby
};

/// What becomes of a free turn of the wheel.
enum class Spin {
  Claim,         ///< stop and claim, each pressed twice
  Watch,         ///< the same, with what a kill would leave looked at after every frame
  KillOnReveal,  ///< the game is killed right after the frame that shows the prize
  KillMidTurn,   ///< the game is killed halfway through the turn
};

/// What the player does after the turn.
enum class Act {
  None,
  BuyAndKill,  ///< buys the offer in the popup that opened (two taps), and the game dies a frame later
  Buy,         ///< buys it (two taps)
  UseLives,    ///< loses every life
  Lives,       ///< loses every life, then waits 45 and 100 minutes for them
};

struct Session {
  int day;         // real day
  int clockDay;    // the day on the device's clock
  const char* at;  // "HH:MM" on the device's clock; null: the moment the session before ended
  Start start;
  /// The offer button on entry, whose popup opens by itself: 'S' the starter pack (first background),
  /// 'B' the starter pack (second background), 'O' the special offer, '-' none.
  char offer;
  int lives;  // at entry
  bool newQuestDay;
  bool freeTurn;
  const char* countdown = nullptr;  // the wheel's countdown starts so when no turn is free
  Spin spin = Spin::Claim;
  Act act = Act::None;
};

// Sessions are at 07:30 and 19:00 plus a minute a day, so that no window of three days ends within a
// few seconds of an entry. Expected events: the starter pack's windows open on days 0 and 6 (the second
// background) and 12; its purchase on day 12 moves the overlay to the special offer, whose window opens
// at once and again on day 18, is bought then, pauses three days, shows to purchase + 6 days, pauses
// three days and opens again on day 27. The free turn comes 18 hours after the last one. The quest day
// changes at the first entry at or after 08:00.
// clang-format off
const std::vector<Session> kSessions = {
  {0, 0, "07:30", Start::Quit, 'S', 5, true, true},
  {0, 0, "19:00", Start::Quit, 'S', 5, true, false, nullptr, Spin::Claim, Act::Lives},
  {1, 1, "07:31", Start::Quit, 'S', 5, false, true},
  {1, 1, "19:01", Start::Quit, 'S', 5, true, false, nullptr, Spin::Claim, Act::Lives},
  {2, 2, "07:32", Start::Quit, 'S', 5, false, true},
  {2, 2, "19:02", Start::Quit, 'S', 5, true, false},
  {3, 3, "07:33", Start::Kill, '-', 5, false, true, nullptr, Spin::KillOnReveal},
  {3, 3, nullptr, Start::Killed, '-', 5, false, false, "17:59:"},
  {3, 3, "19:03", Start::Quit, '-', 5, true, false, nullptr, Spin::Claim, Act::Lives},
  {4, 4, "07:34", Start::Quit, '-', 5, false, true},
  {4, 4, "19:04", Start::Quit, '-', 5, true, false},
  {5, 5, "07:35", Start::Quit, '-', 5, false, true, nullptr, Spin::Watch},
  {5, 5, "19:05", Start::Quit, '-', 5, true, false, nullptr, Spin::Claim, Act::Lives},
  {6, 6, "07:36", Start::Quit, 'B', 5, false, true},
  {6, 6, "19:06", Start::Quit, 'B', 5, true, false},
  {7, 7, "07:37", Start::Quit, 'B', 5, false, true},
  {7, 7, "19:07", Start::Quit, 'B', 5, true, false, nullptr, Spin::Claim, Act::Lives},
  {8, 8, "07:38", Start::Quit, 'B', 5, false, true, nullptr, Spin::KillMidTurn},
  {8, 8, nullptr, Start::Killed, 'B', 5, false, true},
  {8, 8, "19:08", Start::Quit, 'B', 5, true, false},
  {9, 9, "07:39", Start::Quit, '-', 5, false, true},
  {9, 9, "19:09", Start::Quit, '-', 5, true, false},
  {10, 10, "07:40", Start::Quit, '-', 5, false, true, nullptr, Spin::Claim, Act::UseLives},
  // The clock set back two days: the starter pack's last window is open again on the device's clock,
  // the wheel waits for its 18 hours on that clock, no quest day starts, and the life being charged
  // starts charging again rather than wait until the device's clock has caught up.
  {10, 8, "19:10", Start::Quit, 'B', 0, false, false, "2days 06:", Spin::Claim, Act::Lives},
  // Set right: the quest day missed on day 10 starts at the first entry.
  {11, 11, "07:41", Start::Quit, '-', 5, true, true},
  {11, 11, "19:11", Start::Quit, '-', 5, true, false},
  {12, 12, "07:42", Start::Quit, 'S', 5, false, true, nullptr, Spin::Claim, Act::BuyAndKill},
  {12, 12, nullptr, Start::Killed, 'O', 5, false, true},
  {12, 12, "19:12", Start::Quit, 'O', 5, true, false, nullptr, Spin::Claim, Act::Lives},
  {13, 13, "07:43", Start::Quit, 'O', 5, false, true},
  {13, 13, "19:13", Start::Quit, 'O', 5, true, false},
  {14, 14, "07:44", Start::Quit, 'O', 5, false, true},
  {14, 14, "19:14", Start::Quit, 'O', 5, true, false},
  {15, 15, "07:45", Start::Quit, '-', 5, false, true},
  {15, 15, "19:15", Start::Kill, '-', 5, true, false, nullptr, Spin::Claim, Act::Lives},
  {16, 16, "07:46", Start::Quit, '-', 5, false, true},
  {16, 16, "19:16", Start::Quit, '-', 5, true, false},
  {17, 17, "07:47", Start::Quit, '-', 5, false, true},
  {17, 17, "19:17", Start::Quit, '-', 5, true, false},
  {18, 18, "07:48", Start::Quit, 'O', 5, false, true, nullptr, Spin::Claim, Act::Buy},
  {18, 18, "19:18", Start::Quit, '-', 5, true, false},
  {19, 19, "07:49", Start::Quit, '-', 5, false, true},
  {19, 19, "19:19", Start::Quit, '-', 5, true, false},
  {20, 20, "07:50", Start::Quit, '-', 5, false, true},
  {20, 20, "19:20", Start::Quit, '-', 5, true, false, nullptr, Spin::Claim, Act::Lives},
  // Killed in a level overnight: one life is charged at the start, once.
  {21, 21, "07:51", Start::KillInLevel, 'O', 4, false, true},
  {21, 21, "19:21", Start::Quit, 'O', 5, true, false},
  {22, 22, "07:52", Start::Quit, 'O', 5, false, true},
  // The clock set forward to tomorrow morning: a turn, and a quest day; then set right, the wheel
  // waits 18 hours from the forward clock's turn, and nothing is paid again.
  {22, 23, "07:00", Start::Quit, 'O', 5, true, true},
  {22, 22, "19:30", Start::Same, ' ', 5, false, false, "1days 05:", Spin::Claim, Act::Lives},
  {23, 23, "07:53", Start::Quit, 'O', 5, false, false, "17:0"},
  {23, 23, "19:23", Start::Quit, 'O', 5, true, false},
  {24, 24, "07:54", Start::Quit, '-', 5, false, true},
  {24, 24, "19:24", Start::Quit, '-', 5, true, false},
  {25, 25, "07:55", Start::Quit, '-', 5, false, true},
  {25, 25, "19:25", Start::Quit, '-', 5, true, false},
  {26, 26, "07:56", Start::Quit, '-', 5, false, true},
  {26, 26, "19:26", Start::Quit, '-', 5, true, false, nullptr, Spin::Claim, Act::Lives},
  {27, 27, "07:57", Start::Kill, 'O', 5, false, true},
  {27, 27, "19:27", Start::Quit, 'O', 5, true, false},
  {28, 28, "07:58", Start::Quit, 'O', 5, false, true},
  {28, 28, "19:28", Start::Quit, 'O', 5, true, false},
  {29, 29, "07:59", Start::Quit, 'O', 5, false, true},
  {29, 29, "19:29", Start::Quit, 'O', 5, true, false, nullptr, Spin::Claim, Act::Lives},
};
// clang-format on

/// Items whose counts differ; lives are left out, they come and go with the clock.
std::string Diff(const Ledger& want, const Ledger& got) {
  std::map<std::string, std::pair<int, int>> both;
  for (const auto& [id, n] : want) both[id].first = n;
  for (const auto& [id, n] : got) both[id].second = n;
  std::string out;
  for (const auto& [id, n] : both)
    if (id != HeartSystem::kHeartItem && n.first != n.second)
      out += id + ": " + std::to_string(n.first) + " wanted, " + std::to_string(n.second) + " found; ";
  return out;
}

class ThirtyDays : public RestartingLobbyTest {
 protected:
  void SetUp() override {
    RestartingLobbyTest::SetUp();
    rt::Random::SeedAll(kSeed);
    Economy::GameRecord()->CurrentClearLevel = kLevel;
    Economy::SaveGameRecord();
    // Enough coins that a bought starter pack leads to the special offer.
    Kestrune::Wallet::Gain("coin", 100);
    Kestrune::Wallet::Save();
    Step();
    ledger_ = WalletNow();
  }

  static DailySpinPopupHandler& Wheel() { return Handler<DailySpinPopupHandler>(kSpin); }
  static int Lives() { return Kestrune::Wallet::GetItemCount(HeartSystem::kHeartItem); }
  static bool Button(const char* name) {
    rt::Object* o = Overlay().Obj().Find(std::string("MainPage/Offers/") + name);
    return o && o->ActiveSelf();
  }
  static OfferPopupHandler& Offer(const std::string& popup) {
    rt::Object* o = Popup(popup);
    if (popup == "SpecialOfferPopup") return *o->Get<SpecialOfferPopupHandler>();
    return *o->Get<StarterPackPopupHandler>();
  }
  static std::string PopupOf(char offer) {
    switch (offer) {
      case 'S':
        return "StarterPackPopup";
      case 'B':
        return "StarterPackBPopup";
      case 'O':
        return "SpecialOfferPopup";
      default:
        return "";
    }
  }

  /// Stops and starts the game as the session says, sets the clock and enters the lobby; `beforeEntry`
  /// runs just before the entry.
  void Begin(const Session& s, const std::function<void()>& beforeEntry = {});
  void CheckEntry(const Session& s);
  /// Plays the free turn; false when the game was killed during it.
  bool Turn(const Session& s);
  void Buy(const std::string& popup);
  void LoseEveryLife();

  Ledger ledger_;
};

void ThirtyDays::Begin(const Session& s, const std::function<void()>& beforeEntry) {
  if (s.start == Start::KillInLevel) {
    Economy::SetPlaying(true);
    Step();
  }
  if (s.start == Start::Quit) Restart(Stop::Quit);
  if (s.start == Start::Kill || s.start == Start::KillInLevel) Restart(Stop::Kill);
  if (s.start != Start::Same) EXPECT_EQ(Diff(ledger_, WalletNow()), "") << "the wallet at the start";
  if (s.at) {
    int hh = 0, mm = 0;
    ASSERT_EQ(std::sscanf(s.at, "%d:%d", &hh, &mm), 2);
    rt::Clocks::SetFakeNow(kDay0 + days(s.clockDay) + hours(hh) + minutes(mm));
  }
  if (beforeEntry) beforeEntry();
  if (s.start != Start::Same) Enter();
}

void ThirtyDays::CheckEntry(const Session& s) {
  EXPECT_EQ(Lives(), s.lives);
  if (s.start == Start::KillInLevel) EXPECT_FALSE(Economy::IsPlaying());
  if (s.start == Start::Same) return;

  EXPECT_EQ(Button("StarterPack"), s.offer == 'S' || s.offer == 'B');
  EXPECT_EQ(Button("SpecialOffer"), s.offer == 'O');
  EXPECT_FALSE(Button("CoinsSale"));
  EXPECT_EQ(TopPopup(), PopupOf(s.offer));

  const Data::GameDataRecord* record = Economy::GameRecord();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->Quest_DailyClearLevel == 0, s.newQuestDay) << "a new quest day clears the counters";
  if (s.newQuestDay) {
    // The next quest day is the next 08:00 on the device's clock.
    const auto now = rt::Clocks::LocalNow().Wall();
    sys_days next = floor<days>(now);
    if (now - next >= hours(8)) next += days(1);
    const date::year_month_day ymd{next};
    const std::vector<std::int32_t> want = {static_cast<int>(ymd.year()),
                                            static_cast<int>(unsigned(ymd.month())),
                                            static_cast<int>(unsigned(ymd.day())), 8};
    EXPECT_EQ(record->Quest_nextRefreshTime.value_or(std::vector<std::int32_t>{}), want);
  }
}

bool ThirtyDays::Turn(const Session& s) {
  const std::string before = rt::Prefs::Get().GetString(kNextSpinKey);
  Tap(kSpin, "Stop");
  Wheel().OnClickStop();
  const int segment = Wheel().mForceReward;
  EXPECT_GE(segment, 0);
  EXPECT_LT(segment, Rules::MAX_COUNT);
  if (segment < 0 || segment >= Rules::MAX_COUNT) return true;
  const Rules::Segment prize = Rules::SegmentsFor(kLevel)[static_cast<size_t>(segment)];
  const int storedBefore = WalletStored()[prize.itemId];

  const int limit = static_cast<int>((Wheel()._TotalTime + 3) * 60);
  const int killAt = static_cast<int>(Wheel()._TotalTime / 2 * 60);
  bool revealed = false;
  for (int frame = 0; frame < limit; ++frame) {
    if (s.spin == Spin::KillMidTurn && frame == killAt) {
      EXPECT_EQ(Wheel().State(), DailySpinPopupHandler::SpinState::Spinning);
      Restart(Stop::Kill);
      return false;
    }
    Step();
    if (s.spin == Spin::Watch) {
      // What a kill after this frame leaves: the prize and the next free turn both, or neither.
      const int stored = WalletStored()[prize.itemId];
      const bool moved = rt::Prefs::Get().GetString(kNextSpinKey) != before;
      const bool consistent = moved ? stored == storedBefore + prize.count : stored == storedBefore;
      EXPECT_TRUE(consistent) << "frame " << frame << ": " << prize.itemId << " stored " << stored
                              << ", next turn " << (moved ? "moved" : "not moved");
      if (!consistent) break;
    }
    if (!revealed && Wheel().State() == DailySpinPopupHandler::SpinState::Revealed) {
      revealed = true;
      ledger_[prize.itemId] += prize.count;
      EXPECT_EQ(Diff(ledger_, WalletStored()), "") << "the prize is saved in the frame that shows it";
      if (s.spin == Spin::KillOnReveal) {
        Restart(Stop::Kill);
        return false;
      }
      if (s.spin != Spin::Watch) break;
    }
  }
  EXPECT_TRUE(revealed);
  For(1.0);
  Tap(kSpin, "Claim");
  Tap(kSpin, "Claim");
  For(1.0);
  EXPECT_FALSE(Scene::IsPopupOpen(kSpin));
  EXPECT_EQ(Diff(ledger_, WalletNow()), "") << "one prize for one turn";
  return true;
}

void ThirtyDays::Buy(const std::string& popup) {
  const Kestrune::ShopItem* item =
      Shop::FindShopItem(popup == "SpecialOfferPopup" ? "speicialofferbundle" : "startersbundle");
  ASSERT_NE(item, nullptr);
  const Ledger before = WalletNow();
  Offer(popup).OnClickBuy();
  Offer(popup).OnClickBuy();
  Step();
  const Ledger after = WalletNow();
  std::map<std::string, int> gained;
  for (const Kestrune::ShopItem::Package& p : item->rewards) {
    if (p.IsInfinite()) {
      EXPECT_GT(static_cast<unsigned>(after.at(p.itemId)),
                static_cast<unsigned>(Kestrune::InventoryItem::kMaxFinite));
      ledger_[p.itemId] = after.at(p.itemId);
    } else {
      gained[p.itemId] += p.count;
    }
  }
  for (const auto& [id, n] : gained) {
    EXPECT_EQ(after.at(id) - before.at(id), n) << id << ": the bundle is paid once";
    ledger_[id] += n;
  }
  EXPECT_EQ(Diff(ledger_, after), "");
  EXPECT_EQ(Diff(ledger_, WalletStored()), "") << "the purchase is saved in its frame";
}

void ThirtyDays::LoseEveryLife() {
  if (const int lives = Lives(); lives > 0) {
    Kestrune::Wallet::Use(HeartSystem::kHeartItem, lives);
    Kestrune::Wallet::Save();
  }
  For(1.2);
  EXPECT_EQ(Lives(), 0);
}

TEST_F(ThirtyDays, EverythingComesWhenItShouldAndIsPaidOnce) {
  for (const Session& s : kSessions) {
    SCOPED_TRACE(testing::Message() << "day " << s.day << " at " << (s.at ? s.at : "once more")
                                    << " (clock day " << s.clockDay << ")");
    Begin(s);
    if (HasFatalFailure()) return;
    CheckEntry(s);

    const std::string popup = PopupOf(s.offer);
    if (s.act == Act::BuyAndKill || s.act == Act::Buy) {
      ASSERT_FALSE(popup.empty());
      Buy(popup);
      if (s.act == Act::BuyAndKill) {
        Restart(Stop::Kill);
        continue;
      }
      For(1.0);
      EXPECT_FALSE(Button(s.offer == 'O' ? "SpecialOffer" : "StarterPack")) << "bought: the button goes";
    } else if (!popup.empty() && TopPopup() == popup) {
      Offer(popup).OnClickClose();
      For(1.0);
    }
    EXPECT_EQ(TopPopup(), "");

    Open(kSpin, false);
    EXPECT_EQ(Wheel().State() == DailySpinPopupHandler::SpinState::Available, s.freeTurn);
    if (s.freeTurn) {
      if (!Turn(s)) continue;
    } else {
      EXPECT_EQ(Wheel().State(), DailySpinPopupHandler::SpinState::Countdown);
      if (s.countdown)
        EXPECT_EQ(Label(kSpin, "Timer/Time").rfind(s.countdown, 0), 0u) << Label(kSpin, "Timer/Time");
      Wheel().OnClosePopup();
      For(1.0);
    }

    if (s.act == Act::UseLives || s.act == Act::Lives) LoseEveryLife();
    if (s.act == Act::Lives) {
      rt::Clocks::SetFakeNow(rt::Clocks::UtcNow() + minutes(45));
      For(1.2);
      EXPECT_EQ(Lives(), 2) << "a life every 20 minutes";
      EXPECT_NE(rt::Prefs::Get().GetString(HeartSystem::kSaveHeartTimeKey), HeartSystem::kNone);
      rt::Clocks::SetFakeNow(rt::Clocks::UtcNow() + minutes(55));
      For(1.2);
      EXPECT_EQ(Lives(), HeartSystem::kFullHearts) << "and no more than five";
      EXPECT_EQ(rt::Prefs::Get().GetString(HeartSystem::kSaveHeartTimeKey), HeartSystem::kNone);
    }

    Economy::GameRecord()->Quest_DailyClearLevel = kMarker;
    Economy::SaveGameRecord();
    Step();
    EXPECT_EQ(Diff(ledger_, WalletStored()), "") << "everything paid is saved";
  }
}

// The quest day: three quests met, claimed (each pressed twice) and the chest opened (twice), with the
// game killed after every frame of the chest's opening, restarted the same morning, the clock set
// back a day, and new quest days at 08:00 sharp and two days later.
TEST_F(ThirtyDays, TheDaysQuestsAndTheirChestPayOncePerQuestDay) {
  struct QuestSession {
    int clockDay;
    const char* at;
    enum Start start;
    bool newQuestDay;  // and so three quests to claim and a chest to open
  };
  const std::vector<QuestSession> sessions = {
      {0, "09:00", Start::Quit, true},  {0, "09:30", Start::Kill, false}, {1, "07:59", Start::Quit, false},
      {0, "12:00", Start::Quit, false}, {1, "08:00", Start::Quit, true},  {3, "10:00", Start::Kill, true},
  };
  for (const QuestSession& q : sessions) {
    SCOPED_TRACE(testing::Message() << "clock day " << q.clockDay << " at " << q.at);
    bool refreshed = false;
    Begin({.day = q.clockDay,
           .clockDay = q.clockDay,
           .at = q.at,
           .start = q.start,
           .offer = ' ',
           .lives = 0,
           .newQuestDay = q.newQuestDay,
           .freeTurn = false,
           .countdown = nullptr,
           .spin = Spin::Claim,
           .act = Act::None},
          [&refreshed] {
            // The day as the overlay refreshes it on entry, and its quests met, as after a few levels.
            const auto before = Economy::GameRecord()->Quest_nextRefreshTime;
            DirectorStatics::currentPlayedLevelIndex = kLevel;  // as the overlay's entry sets it
            DailyQuestManager::RefreshDailyQuest();
            refreshed = Economy::GameRecord()->Quest_nextRefreshTime != before;
            for (DailyQuest* quest : DailyQuestManager::DailyQuests()) {
              const auto& info = dynamic_cast<DailyQuestKind&>(*quest).Info();
              Economy::GameRecord()->*(info.counter) = info.goal;
            }
            Economy::SaveGameRecord();
          });
    if (HasFatalFailure()) return;
    EXPECT_EQ(refreshed, q.newQuestDay);
    for (int n = 0; n < 3 && !TopPopup().empty(); ++n) {
      Scene::ClosePopup(TopPopup());
      For(1.0);
    }
    Scene::SendMessage<WorldOverlayHandler>("SetSlide", std::string(WorldOverlayHandler::kTabDailyQuest));
    For(1.0);
    if (TopPopup() == DailyQuestPopupHandler::kPopupName) {
      Scene::ClosePopup(DailyQuestPopupHandler::kPopupName);
      For(1.0);
    }

    rt::Object* page = Overlay().Obj().Find("QuestPage");
    ASSERT_NE(page, nullptr);
    const std::vector<QuestItem*> rows = page->Find("Rows")->GetAllInChildren<QuestItem>();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(QuestBoss::State(), q.newQuestDay ? QuestBoss::kPlaying : QuestBoss::kClaimed);
    for (QuestItem* row : rows) {
      const bool claimable = row->Obj().Find("PlayingUI/ClaimBtn")->ActiveInHierarchy();
      EXPECT_EQ(claimable, q.newQuestDay);
      if (!claimable) continue;
      const std::string item = row->rewardItemName;
      const int count = row->rewardCount;
      row->OnClickGet();
      row->OnClickGet();
      Step();
      if (item != HeartSystem::kHeartItem) ledger_[item] += count;
      EXPECT_EQ(Diff(ledger_, WalletStored()), "") << "the claim of " << item << " is saved in its frame";
    }
    EXPECT_EQ(QuestBoss::State(), q.newQuestDay ? QuestBoss::kAchieved : QuestBoss::kClaimed);
    if (!q.newQuestDay) continue;

    QuestBoss* chest = page->Find("Chest")->Get<QuestBoss>();
    const int coins = WalletStored()["coin"];
    chest->OnClickGet();
    chest->OnClickGet();
    // What a kill after each frame leaves: a chest marked opened holds its 40 coins in the wallet.
    for (int frame = 0; frame < 90; ++frame) {
      const bool opened = rt::Prefs::Get().GetInt(QuestBoss::Key) == QuestBoss::kClaimed;
      EXPECT_TRUE(!opened || WalletStored()["coin"] >= coins + 40)
          << "frame " << frame << ": opened, coins not saved";
      if (opened && WalletStored()["coin"] < coins + 40) break;
      Step();
    }
    ASSERT_EQ(TopPopup(), QuestBossRewardPopup::kPopupName);
    for (const QuestBossRewardPopup::Item& got :
         Handler<QuestBossRewardPopup>(QuestBossRewardPopup::kPopupName).currentItems)
      if (!got.itemName.empty() && got.itemName != HeartSystem::kHeartItem)
        ledger_[got.itemName] += got.itemCount;
    EXPECT_EQ(Diff(ledger_, WalletStored()), "") << "one chest, paid once and saved";
    Scene::ClosePopup(QuestBossRewardPopup::kPopupName);
    For(1.0);
    EXPECT_TRUE(Stack().empty());
  }
}

}  // namespace
}  // namespace days_test

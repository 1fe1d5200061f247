/*
 * Checks the player's wallet: its starting counts, its stored text, gaining and using items, and
 * the events and reports these cause. The static Wallet calls pass through to a current
 * WalletInstance, which MakeContext creates and loads from the stored text. Subscriptions do not
 * need a current wallet and can be made before it exists. A count that is negative or equal to
 * 2147483647 means endless, and much of the arithmetic tested here keeps finite counts away from
 * those values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/tools/assert_text.h"
#include "economy/economy_fixture.h"
#include "economy/wallet.h"
#include "economy/wallet_instance.h"
#include "runtime/store/prefs.h"
#include "support/expect_errors.h"

namespace {

using Kestrune::InventoryItem;
using Kestrune::Wallet;

class WalletTest : public test::EconomyTest {
 protected:
  // "id:count" for every item the wallet holds, in inventory order.
  static std::vector<std::string> Contents() {
    std::vector<std::string> out;
    // inventory() is null while there is no current wallet, so a test has to create the context
    // before it calls this.
    for (auto& item : *Wallet::inventory()) out.push_back(item->id + ":" + std::to_string(item->count));
    return out;
  }
};

TEST_F(WalletTest, ANewPlayerHoldsEveryConsumableItemAtItsStartingCount) {
  MakeContext();
  EXPECT_TRUE(Wallet::IsValid());
  // The order is that of the catalogue. adsfree is in the catalogue too, but it is not consumable
  // and so gets no entry until it is gained.
  EXPECT_EQ(Contents(), (std::vector<std::string>{"coin:50", "heart:5", "hammer:0", "rainbow:0",
                                                  "infinity_heart:0", "star:2147483647"}));
  EXPECT_TRUE(Wallet::Get("star")->IsInfinite());
  EXPECT_EQ(Wallet::Get("adsfree"), nullptr);
  // Asking for the count of an item that is not held gives 0 and adds no entry.
  EXPECT_EQ(Wallet::GetItemCount("adsfree"), 0);
  EXPECT_EQ(Wallet::Get("Coin"), nullptr) << "ids are compared with their case";
}

TEST_F(WalletTest, TheStoredTextAlternatesIdsAndCountsInInventoryOrder) {
  test::Catalogue two;
  // With just two items in the catalogue the whole stored text can be compared, not only its
  // beginning.
  two.items = {{"coin", "Coins", 120, true, false}, {"heart", "Lives", 5, true, false}};
  MakeContext(two);
  ASSERT_TRUE(Wallet::Save());
  EXPECT_EQ(StoredWallet(), R"(["coin",120,"heart",5])");
}

TEST_F(WalletTest, ASavedWalletLoadsBackWithGainedItemsAndEndlessCounts) {
  MakeContext();
  Wallet::Gain("adsfree", 1, "iap");
  Wallet::Gain("coin", 70, "earn");
  Wallet::Use("heart", 2);
  // Written straight into the item, because Gain and Use do not take a finite count below zero.
  // The value is stored and loaded as -5, not turned into 2147483647.
  Wallet::Get("hammer")->count = -5;
  Wallet::Save();
  EXPECT_EQ(
      StoredWallet(),
      R"(["coin",120,"heart",3,"hammer",-5,"rainbow",0,"infinity_heart",0,"star",2147483647,"adsfree",1])");
  // Dropping the context makes the next MakeContext build a new wallet, which can know these
  // counts only from the stored text.
  DropContext();

  MakeContext();
  EXPECT_EQ(Contents(), (std::vector<std::string>{"coin:120", "heart:3", "hammer:-5", "rainbow:0",
                                                  "infinity_heart:0", "star:2147483647", "adsfree:1"}));
  EXPECT_TRUE(Wallet::Get("hammer")->IsInfinite());
}

TEST_F(WalletTest, LoadingRaisesItemChangedForEachStoredPairThenLoadingDone) {
  StoreWallet(R"(["heart",2,"adsfree",1])");
  std::vector<std::string> seen;
  // Loading happens inside MakeContext, so listeners that want its events must subscribe before
  // it.
  auto changed = Wallet::itemChangedCallback().Subscribe(
      [&](const InventoryItem& item, int count) { seen.push_back(item.id + " " + std::to_string(count)); });
  auto done = Wallet::loadingDoneCallback().Subscribe([&] { seen.push_back("done"); });
  MakeContext();
  // Only stored pairs raise an event, with the stored count as the amount. Items that keep their
  // starting count, such as coin, stay silent.
  EXPECT_EQ(seen, (std::vector<std::string>{"heart 2", "adsfree 1", "done"}));
}

// Each stored text loads what it can; the counts that stay are the new player's.
TEST_F(WalletTest, BadStoredPairsAreWarnedAboutAndDroppedWhileTheRestLoads) {
  struct Case {
    const char* stored;
    int coins, hearts;
    std::vector<std::string> warnings;
  };
  // A bad pair costs only itself, and reading goes on with the next one: in [12,7,"heart",2] the
  // first pair is dropped and heart still becomes 2. Text that does not parse, or is not a list,
  // is refused as a whole with a single warning. 4294967296 and -2147483649 lie outside the 32-bit
  // range and are dropped, not cut to fit.
  const std::vector<Case> cases = {
      {R"(["coin",7,"gems",3,"heart",2])", 7, 2, {"Wallet.Load ItemID Not Found : gems"}},
      {R"(["coin",7,"heart"])", 7, 5, {"an id without a count"}},
      {R"([12,7,"heart",2])", 50, 2, {"its id is not a text"}},
      {R"(["coin",1.5,"heart",2])", 50, 2, {"not a 32-bit whole number"}},
      {R"(["coin","9","heart",2])", 50, 2, {"not a 32-bit whole number"}},
      {R"(["coin",4294967296,"heart",-2147483649])",
       50,
       5,
       {"not a 32-bit whole number", "not a 32-bit whole number"}},
      {R"(["coin",null,"heart",2])", 50, 2, {"not a 32-bit whole number"}},
      {R"({"coin":7})", 50, 5, {"Error loading wallet_inventory"}},
      {R"(["coin",7)", 50, 5, {"Error loading wallet_inventory"}},
      {"", 50, 5, {"Error loading wallet_inventory"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    StoreWallet(c.stored);
    test::ExpectErrors log;
    MakeContext();
    EXPECT_EQ(Wallet::GetItemCount("coin"), c.coins);
    EXPECT_EQ(Wallet::GetItemCount("heart"), c.hearts);
    ASSERT_EQ(log.Warnings().size(), c.warnings.size());
    for (size_t i = 0; i < c.warnings.size(); ++i)
      EXPECT_NE(log.Warnings()[i].find(c.warnings[i]), std::string::npos) << log.Warnings()[i];
    // Bad stored data gives warnings only, never errors.
    EXPECT_TRUE(log.Errors().empty());
    // The next case needs a new wallet, or counts loaded here would pass for starting counts.
    DropContext();
  }
}

TEST_F(WalletTest, GainKeepsAFiniteCountBetweenZeroAndTheLargestFiniteCount) {
  struct Case {
    int start, amount, after;
  };
  // 2147483600 + 100 would overflow an int, so the sum stops at 2147483646, the largest count that
  // is not endless. 10 - 50 stops at 0, since -40 would read as endless. The lowest int is written
  // as a subtraction because 2147483648 is not an int literal. The last two cases start endless
  // and keep their exact value.
  const std::vector<Case> cases = {
      {50, 20, 70},
      {2147483600, 100, 2147483646},
      {2147483646, 2147483647, 2147483646},
      {10, -50, 0},
      {10, -2147483647 - 1, 0},
      {-1, 5, -1},
      {2147483647, -9, 2147483647},
  };
  MakeContext();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " + " + std::to_string(c.amount));
    Wallet::Get("coin")->count = c.start;
    Wallet::Gain("coin", c.amount, "gift");
    EXPECT_EQ(Wallet::GetItemCount("coin"), c.after);
  }
}

TEST_F(WalletTest, GainRaisesTheAmountAndReportsByReason) {
  MakeContext();
  std::vector<std::string> seen;
  auto sub = Wallet::itemChangedCallback().Subscribe(
      [&](const InventoryItem& item, int count) { seen.push_back(item.id + " " + std::to_string(count)); });
  Wallet::Gain("coin", 40, "iap");
  Wallet::Gain("coin", 5, "restore");
  Wallet::Gain("hammer", 3, "recovery");
  Wallet::Gain("heart", 1);
  Wallet::Gain("star", 1, "earn");
  // The event carries the amount asked for, whatever the reason, and even for star, whose endless
  // count does not move.
  EXPECT_EQ(seen, (std::vector<std::string>{"coin 40", "coin 5", "hammer 3", "heart 1", "star 1"}));
  // "iap" is reported as "Buy", "restore" not at all and the other reasons as "Earn". The fourth
  // value is the count afterwards, and heart reaches 6, so a gain may pass the starting count of
  // 5. Without a reason the line ends in a space.
  EXPECT_EQ(reports, (std::vector<std::string>{"Buy coin 40 90 iap", "Earn hammer 3 3 recovery",
                                               "Earn heart 1 6 ", "Earn star 1 2147483647 earn"}));
  EXPECT_EQ(Wallet::GetItemCount("star"), 2147483647);
}

TEST_F(WalletTest, GainingAnItemTheCatalogueLacksAssertsAndStillCountsIt) {
  MakeContext();
  {
    // The log covers this block only; the calls after it are not expected to complain.
    test::ExpectErrors log;
    Wallet::Gain("gems", 3);
    EXPECT_TRUE(log.Saw(test::AssertText("Inventory Item Not Found : gems")));
  }
  EXPECT_EQ(Wallet::GetItemCount("gems"), 3);
  Wallet::Save();
  EXPECT_NE(StoredWallet().find(R"("gems",3)"), std::string::npos);
}

TEST_F(WalletTest, UseStopsAtZeroAndRefusesAnEmptyOrMissingItem) {
  MakeContext();
  Wallet::Get("coin")->count = 10;
  std::vector<std::string> seen;
  auto sub = Wallet::itemChangedCallback().Subscribe(
      [&](const InventoryItem& item, int count) { seen.push_back(item.id + " " + std::to_string(count)); });
  // Using more than is held still succeeds and leaves 0. The event and the report name the 30
  // asked for, not the 10 that were there.
  EXPECT_TRUE(Wallet::Use("coin", 30, "buy"));
  EXPECT_EQ(Wallet::GetItemCount("coin"), 0);
  // From an empty item nothing can be taken, so the call fails and raises neither event nor
  // report.
  EXPECT_FALSE(Wallet::Use("coin", 1));
  // An endless item can be used without limit. The call succeeds, the count stays, and no event or
  // report follows.
  EXPECT_TRUE(Wallet::Use("star", 4));
  EXPECT_EQ(Wallet::GetItemCount("star"), 2147483647);
  {
    test::ExpectErrors log;
    EXPECT_FALSE(Wallet::Use("adsfree", 1));
    EXPECT_TRUE(log.Saw("Wallet Error : Use of non-existing item [adsfree]"));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"coin -30"}));
  EXPECT_EQ(reports, (std::vector<std::string>{"Use coin 30 0 buy"}));
}

TEST_F(WalletTest, SpendingForAPurchaseFailsAnAssertionButSpends) {
  MakeContext();
  test::ExpectErrors log;
  // The reason "iap" belongs to gains. With it, Use logs an assertion and then spends as usual: 50
  // - 5 = 45.
  EXPECT_TRUE(Wallet::Use("coin", 5, "iap"));
  EXPECT_TRUE(log.Saw(test::AssertText("WalletInstance.Use where is iap!!")));
  EXPECT_EQ(Wallet::GetItemCount("coin"), 45);
}

TEST_F(WalletTest, ListenersMayChangeTheWalletFromInsideAChange) {
  MakeContext();
  // As the app's entry object does: every gain of unlimited-lives minutes is spent at once, and a
  // gift of a new item lands while the first change is still being raised.
  auto sub = Wallet::itemChangedCallback().Subscribe([](const InventoryItem& item, int count) {
    // Spending raises this same event with a negative amount, so the check for count > 0 keeps the
    // listener from answering its own change.
    if (item.id == "infinity_heart" && count > 0) {
      Wallet::Use("infinity_heart", count);
      Wallet::Gain("adsfree", 1);
    }
  });
  std::vector<std::string> after;
  auto check = Wallet::itemChangedCallback().Subscribe(
      [&](const InventoryItem& item, int) { after.push_back(item.id + " " + std::to_string(item.count)); });
  Wallet::Gain("infinity_heart", 120);
  EXPECT_EQ(Wallet::GetItemCount("infinity_heart"), 0);
  EXPECT_EQ(Wallet::GetItemCount("adsfree"), 1);
  // The nested changes finish first: the use brings the count to 0, then adsfree arrives, and only
  // then does the second listener hear of the original gain. It reads the live item, so it sees 0
  // and not 120. Items must keep their place in memory while the inventory grows, because the
  // outer event still refers to one.
  EXPECT_EQ(after, (std::vector<std::string>{"infinity_heart 0", "adsfree 1", "infinity_heart 0"}));
}

TEST_F(WalletTest, WithoutACurrentWalletEveryCallComplainsAndAnswersNothing) {
  test::ExpectErrors log;
  EXPECT_FALSE(Wallet::IsValid());
  EXPECT_TRUE(log.Errors().empty());
  EXPECT_EQ(Wallet::Get("coin"), nullptr);
  EXPECT_EQ(Wallet::GetItemCount("coin"), 0);
  Wallet::Gain("coin", 1);
  EXPECT_FALSE(Wallet::Use("coin", 1));
  EXPECT_FALSE(Wallet::Save());
  EXPECT_EQ(Wallet::inventory(), nullptr);
  // IsValid is the one question that may be asked without a wallet; the six calls after it log one
  // error each.
  EXPECT_EQ(log.Errors(), std::vector<std::string>(6, "Wallet.current is null"));
}

TEST_F(WalletTest, AnUnloadedWalletComplainsAndRefusesToSave) {
  MakeContext();
  Kestrune::WalletInstance unloaded(*context);
  test::ExpectErrors log;
  // An instance made directly has the starting counts but has loaded nothing. Reading it answers
  // 50 with a complaint, and saving is refused, so these counts do not replace what is stored.
  EXPECT_EQ(unloaded.GetItemCount("coin"), 50);
  EXPECT_FALSE(unloaded.Save());
  EXPECT_EQ(log.Errors(),
            (std::vector<std::string>{"Accessing Unloaded Wallet", "Can't Save non initialized Wallet"}));
}

TEST_F(WalletTest, ReplacingTheCurrentWalletSavesTheOldOne) {
  MakeContext();
  Wallet::Gain("coin", 25);
  Kestrune::WalletInstance other(*context);
  Wallet::SetCurrent(&other);
  // 50 + 25 = 75 comes from the wallet being replaced; the new one holds 50.
  EXPECT_EQ(StoredWallet().substr(0, 11), R"(["coin",75,)");
  // The current wallet is a plain pointer to a local object, so it has to be cleared before that
  // object goes out of scope.
  Wallet::SetCurrent(nullptr);
}

TEST_F(WalletTest, MigrationMovesTheOldBalanceOnlyIntoAnEmptyConsumableItem) {
  MakeContext();
  rt::Prefs::Get().SetInt("wallet_balance", 300);
  // The old balance moves only into a count of 0, so the 50 starting coins have to go first.
  Wallet::Get("coin")->count = 0;
  Wallet::MigrationFromBalanceToInventory("coin");
  EXPECT_EQ(Wallet::GetItemCount("coin"), 300);
  Wallet::MigrationFromBalanceToInventory("coin");
  EXPECT_EQ(Wallet::GetItemCount("coin"), 300) << "a count already there is kept";
  test::ExpectErrors log;
  // The wallet holds no adsfree entry to receive a balance. The call logs an assertion and does
  // not create one.
  Wallet::MigrationFromBalanceToInventory("adsfree");
  EXPECT_TRUE(log.Saw(test::AssertText(
      "MigrationFromBalanceToInventory : you must prepare Inventory Item at Context _ Id : adsfree")));
  EXPECT_EQ(Wallet::Get("adsfree"), nullptr);
}

}  // namespace

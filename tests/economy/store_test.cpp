/*
 * Checks shop items, the purchase path and the store context against a test catalogue that starts
 * a new player with 50 coins and 5 hearts. A purchase runs from StoreService::ProcessBuyItem into
 * the wallet, and the tests follow it through change events, the fixture's reports, the answer
 * callback and the stored wallet text. Wallet calls act on the wallet that comes with the context,
 * so a test creates the context before it reads or changes counts. The last test reaches the same
 * catalogue and wallet through the function set given to gifts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/tools/assert_text.h"
#include "economy/economy_fixture.h"
#include "economy/gift_wallet_plug.h"
#include "economy/store_service.h"
#include "economy/wallet.h"
#include "platform/context.h"
#include "platform/platform_context.h"
#include "runtime/core/engine.h"
#include "runtime/core/object.h"
#include "support/expect_errors.h"

namespace {

using Kestrune::InventoryItem;
using Kestrune::ItemType;
using Kestrune::ShopItem;
using Kestrune::Wallet;
using test::MakeShopItem;

class StoreTest : public test::EconomyTest {};

TEST_F(StoreTest, ServerPriceFallsBackToThePriceWhileUnsetOrEmpty) {
  ShopItem item = MakeShopItem("40coins", {{"coin", 40}});
  EXPECT_EQ(item.GetServerPrice(), "$ 1.99");
  item.SetServerPrice("");
  EXPECT_EQ(item.GetServerPrice(), "$ 1.99");
  item.SetServerPrice("1,100 W");
  EXPECT_EQ(item.GetServerPrice(), "1,100 W");
  // The server price only overrides what GetServerPrice answers; the item's own price stays as it
  // was.
  EXPECT_EQ(item.GetPrice(), "$ 1.99");
}

TEST_F(StoreTest, AnActionPriceIdSplitsIntoButtonTargetAndMessage) {
  struct Case {
    const char* priceId;
    const char* button;
    const char* target;
    const char* method;
    int errors;
  };
  const std::vector<Case> cases = {
      {"Watch@Lobby.OnWatch", "Watch", "Lobby", "OnWatch", 0},
      {"Watch@Lobby", "Watch", "", "", 2},
      {"WatchLobby.OnWatch", "", "", "OnWatch", 2},
      {"A@B@C.D", "", "", "D", 2},
      {"A@B.C.D", "A", "", "", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.priceId);
    ShopItem item = MakeShopItem("free", {{"coin", 5}}, ItemType::Action2Item);
    item.productId = c.priceId;
    // Declared inside the loop, so the error count below belongs to this case alone.
    test::ExpectErrors log;
    EXPECT_EQ(item.GetBuyButtonName(), c.button);
    EXPECT_EQ(item.GetActionTarget(), c.target);
    EXPECT_EQ(item.GetActionMethod(), c.method);
    EXPECT_EQ(static_cast<int>(log.Errors().size()), c.errors);
    if (c.errors) EXPECT_TRUE(log.Saw("Action ShopItem \"free\" PriceID is mal formrmed \n Valid Format : "));
  }
  // An item that is not an action item answers "buy" to all three questions, without parsing its
  // price id.
  ShopItem cash = MakeShopItem("40coins", {{"coin", 40}});
  EXPECT_EQ(cash.GetBuyButtonName() + cash.GetActionTarget() + cash.GetActionMethod(), "buybuybuy");
}

TEST_F(StoreTest, AnOwnedNonConsumableOrEndlessItemIsNotSellable) {
  MakeContext();
  ShopItem adsfree = MakeShopItem("adsfree", {{"adsfree", 1}});
  adsfree.productType = Kestrune::ProductType::NonConsumable;
  EXPECT_TRUE(adsfree.IsSellable()) << "not held yet";
  Wallet::Gain("adsfree", 1);
  EXPECT_FALSE(adsfree.IsSellable());
  // The count decides, not the presence of an entry: once the single unit is used up, the item can
  // be sold again.
  Wallet::Use("adsfree", 1);
  EXPECT_TRUE(adsfree.IsSellable()) << "held at 0";

  // A negative package count means endless, just as 2147483647 does.
  ShopItem endless = MakeShopItem("allcoins", {{"coin", -1}});
  EXPECT_TRUE(endless.IsInfinite());
  EXPECT_TRUE(endless.IsSellable());
  // The purchase makes the wallet's coin endless, and from then on the same item has nothing more
  // to give.
  StoreService::ProcessBuyItem(&endless, {});
  EXPECT_FALSE(endless.IsSellable());

  // Coin is endless by now, so this item rewards heart, whose count is still finite.
  ShopItem coins = MakeShopItem("510coins", {{"heart", 510}});
  EXPECT_TRUE(coins.IsSellable()) << "consumable";
  coins.enabled = false;
  EXPECT_FALSE(coins.IsSellable());
}

TEST_F(StoreTest, AShopItemWithoutRewardsSaysSoAndIsNeitherEndlessNorSellable) {
  MakeContext();
  ShopItem empty = MakeShopItem("nothing", {});
  test::ExpectErrors log;
  EXPECT_FALSE(empty.IsInfinite());
  EXPECT_FALSE(empty.IsSellable());
  // The two questions leave two messages in total, and both are answered with false rather than by
  // reading a first reward that is not there.
  EXPECT_EQ(log.Errors(), std::vector<std::string>(2, "ShopItem \"nothing\" rewards is not set"));
}

TEST_F(StoreTest, BuyingACashItemGrantsEachPackageSavesOnceAndCallsBack) {
  MakeContext();
  ShopItem bundle = MakeShopItem("pebblosbundle", {{"coin", 500}, {"hammer", 3}});
  std::vector<std::string> events;
  auto sub = Wallet::itemChangedCallback().Subscribe(
      [&](const InventoryItem& item, int count) { events.push_back(item.id + " " + std::to_string(count)); });
  std::vector<std::string> answers;
  StoreService::ProcessBuyItem(&bundle, [&](const std::string& result) { answers.push_back(result); });
  // Events carry the amount gained, in package order. The reports add the count after the gain: 50
  // + 500 = 550 coins, and 0 + 3 = 3 hammers.
  EXPECT_EQ(events, (std::vector<std::string>{"coin 500", "hammer 3"}));
  EXPECT_EQ(reports, (std::vector<std::string>{"Buy coin 500 550 iap", "Buy hammer 3 3 iap"}));
  EXPECT_EQ(answers, (std::vector<std::string>{"success"}));
  // The test never calls Save itself, so finding 550 here shows that the purchase stored the
  // wallet. The compared prefix ends inside the word "hammer".
  EXPECT_EQ(StoredWallet().substr(0, 26), R"(["coin",550,"heart",5,"ham)");
}

TEST_F(StoreTest, AnEndlessPackageMakesItsItemEndlessAndRestoringReportsNothing) {
  MakeContext();
  // Only the heart package is endless. The coin package beside it is added as usual, 50 + 10 = 60.
  ShopItem forever = MakeShopItem("forever", {{"heart", 2147483647}, {"coin", 10}});
  Wallet::Gain(forever, "restore");
  EXPECT_EQ(Wallet::GetItemCount("heart"), 2147483647);
  EXPECT_EQ(Wallet::GetItemCount("coin"), 60);
  EXPECT_TRUE(reports.empty());
  // Only "restore" is silent; "recovery" is reported, and as "Buy" because the gain comes from a
  // shop item. Adding 4 to an endless count leaves it at 2147483647.
  Wallet::Gain(MakeShopItem("again", {{"heart", 4}}), "recovery");
  EXPECT_EQ(Wallet::GetItemCount("heart"), 2147483647);
  EXPECT_EQ(reports, (std::vector<std::string>{"Buy heart 4 2147483647 recovery"}));
}

TEST_F(StoreTest, BuyingAnActionItemGrantsNothingAndNeverCallsBack) {
  MakeContext();
  ShopItem watch = MakeShopItem("watch", {{"coin", 20}}, ItemType::Action2Item);
  bool called = false;
  test::ExpectErrors log;
  // An action item has no purchase to carry out here: the call logs an assertion, leaves the 50
  // coins alone and drops the callback, so a caller must not wait for an answer.
  StoreService::ProcessBuyItem(&watch, [&](const std::string&) { called = true; });
  EXPECT_FALSE(called);
  EXPECT_EQ(Wallet::GetItemCount("coin"), 50);
  EXPECT_TRUE(log.Saw(test::AssertText("Action Price item buy : watch")));
}

TEST_F(StoreTest, AnUnsellableItemIsReportedAndStillGranted) {
  MakeContext();
  ShopItem off = MakeShopItem("40coins", {{"coin", 40}});
  off.enabled = false;
  test::ExpectErrors log;
  StoreService::ProcessBuyItem(&off, {});
  EXPECT_TRUE(log.Saw(test::AssertText("item is not sellable :40coins")));
  // The sellable check logs its assertion and the purchase goes on: 50 + 40 = 90 coins.
  EXPECT_EQ(Wallet::GetItemCount("coin"), 90);
  // A null item is reported through an assertion as well, and the call returns normally.
  StoreService::ProcessBuyItem(nullptr, {});
  EXPECT_TRUE(log.Saw(test::AssertText("item is null")));
}

TEST_F(StoreTest, TheContextRegistersItselfAndSavesWhenPausedOrQuitting) {
  MakeContext();
  EXPECT_EQ(Kestrune::Context::Pursewell.Get(), context);
  EXPECT_EQ(context->GetShopItemByID("heart2h")->rewards[0].itemId, "infinity_heart");
  EXPECT_EQ(context->GetShopItemByPriceID("com.pebblo.match.510coins")->id, "510coins");
  // An unknown id gives null, so callers have to check the result before they use it.
  EXPECT_EQ(context->GetShopItemByID("nothing"), nullptr);
  EXPECT_EQ(context->GetInventoryItemByID("adsfree")->consumable, false);

  using StoreType = Kestrune::PlatformContext::StoreType;
  EXPECT_EQ(context->storeType(), StoreType::PhoneStore) << "no platform context yet";
  // The store kind is looked up when asked for: a platform context added after the store context
  // still changes the answer.
  auto* platform = rt::Object::Create("platform")->Add<Kestrune::PlatformContext>();
  platform->storeType = StoreType::TabletStore;
  EXPECT_EQ(context->storeType(), StoreType::TabletStore) << "the platform's store kind";

  Wallet::Gain("coin", 1);
  // The flag tells pausing from resuming, and only true leads to a save.
  rt::Engine::BroadcastPause(false);
  EXPECT_EQ(StoredWallet(), "") << "resuming saves nothing";
  rt::Engine::BroadcastPause(true);
  EXPECT_EQ(StoredWallet().substr(0, 10), R"(["coin",51)");
  Wallet::Gain("coin", 1);
  // Quitting saves by itself: the second coin, gained after the pause, is in the stored text as
  // 52.
  rt::Engine::BroadcastQuit();
  EXPECT_EQ(StoredWallet().substr(0, 10), R"(["coin",52)");
}

TEST_F(StoreTest, TheShippedCatalogueHoldsEveryItemAndShopItemTheGameNames) {
  // The checks below go through the context pointer, so the test has to stop here if there is
  // none.
  ASSERT_NE(MakeShippedContext(), nullptr);
  EXPECT_EQ(Kestrune::Context::Pursewell.Get(), context);
  for (const char* id : {"coin", "heart", "infinity_heart", "star", "adsfree", "hammer", "honey_brush",
                         "honey_stick", "magic_wand", "change_lollipop", "mystic_powder", "rainbow",
                         "extra_move", "bomb_lollipop", "spin", "goldspin"})
    EXPECT_NE(context->GetInventoryItemByID(id), nullptr) << id;
  for (const char* id :
       {"40coins", "130coins", "240coins", "510coins", "1100coins", "2900coins", "6200coins", "heart24hfree",
        "heart72hfree", "pebblosbundle", "lumorasbundle", "captainsbundle", "sailorsbundle", "adsfree",
        "startersbundle", "speicialofferbundle", "coinsalebundle", "heart2h"})
    EXPECT_NE(context->GetShopItemByID(id), nullptr) << id;
  // A reward whose item is missing from the inventory catalogue would make the wallet log an
  // assertion when the item is bought, so the links between both lists are checked for every
  // package.
  for (const ShopItem& item : context->shopItems)
    for (const ShopItem::Package& p : item.rewards)
      EXPECT_NE(context->GetInventoryItemByID(p.itemId), nullptr) << item.id << " grants " << p.itemId;
  EXPECT_EQ(Wallet::GetItemCount("heart"), 5);
  EXPECT_GT(Wallet::GetItemCount("coin"), 0);
  // A new player gets no entry for an item that is not consumable; it appears with the first gain.
  EXPECT_EQ(Wallet::Get("adsfree"), nullptr);
  EXPECT_EQ(PursewellContext::EnsureCreated(), context) << "one context per run";
}

}  // namespace

namespace {

TEST_F(StoreTest, GiftsReachTheCatalogueAndTheWalletThroughTheirDoor) {
  // The functions are taken before a context exists and used again after MakeContext, so they must
  // look up the context on each call instead of keeping the one they were created with.
  Kestrune::GiftWallet door = Economy::GiftWalletFunctions();
  EXPECT_FALSE(door.findItem("coin")) << "no store context yet";
  EXPECT_FALSE(door.count("coin"));
  // There is no result to check; without a context the call only has to return.
  door.gain("coin", 5, "gift");
  EXPECT_FALSE(door.save());

  MakeContext();
  EXPECT_EQ(door.findItem("heart")->name, "Lives");
  EXPECT_FALSE(door.findItem("gems"));
  auto rewards = door.findShopItem("heart2h");
  ASSERT_TRUE(rewards);
  ASSERT_EQ(rewards->size(), 1u);
  EXPECT_EQ((*rewards)[0].itemId, "infinity_heart");
  // The count is in minutes of unlimited lives, so 120 makes the two hours of "heart2h".
  EXPECT_EQ((*rewards)[0].count, 120);
  EXPECT_FALSE(door.findShopItem("nothing"));
  // The catalogue knows adsfree but the wallet does not hold it, and the answer is then no value
  // rather than 0.
  EXPECT_FALSE(door.count("adsfree"));
  // 50 + 2147483647 does not fit an int, and 2147483647 itself would mean endless, so the count
  // stops one below it.
  door.gain("coin", 2147483647, "gift");
  EXPECT_EQ(*door.count("coin"), 2147483646) << "a gift cannot make coins endless";
  EXPECT_TRUE(door.save());
  EXPECT_EQ(StoredWallet().substr(0, 19), R"(["coin",2147483646,)");
}

}  // namespace

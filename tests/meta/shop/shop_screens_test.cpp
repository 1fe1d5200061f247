// The shop screens in the real lobby: the booster popup, the coin store and the shop page, with the
// shipped catalogue. No purchase pays twice, and what a package makes endless stays endless.
#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <string>

#include "app/scene/scene.h"
#include "economy/inventory_item.h"
#include "economy/popup_results.h"
#include "economy/pursewell_context.h"
#include "economy/shop_item.h"
#include "economy/wallet.h"
#include "match/engine/game_enums.h"
#include "meta/map/support/lobby_fixture.h"
#include "meta/overlay/world_overlay_handler.h"
#include "meta/shop/buy_popup_handler.h"
#include "meta/shop/shop_purchase.h"
#include "meta/shop/store_handler.h"
#include "meta/shop/store_popup_handler.h"
#include "platform/context.h"
#include "runtime/core/engine.h"
#include "runtime/core/object.h"
#include "runtime/store/prefs.h"
#include "runtime/text/label.h"
#include "runtime/ui/ui_item.h"

namespace lobby_test {
namespace {

// The part before the first slash names a root object and the rest is looked up below it:
// "PopupWnd/BuyPopup" finds the root PopupWnd, then its BuyPopup. The path needs at least one
// slash. The first root of that name decides, and null comes back when there is none.
rt::Object* At(const std::string& path) {
  const size_t slash = path.find('/');
  for (rt::Object* root : rt::Engine::Roots())
    if (root->Name() == path.substr(0, slash)) return root->Find(path.substr(slash + 1));
  return nullptr;
}

std::string LabelAt(const std::string& path) {
  rt::Object* o = At(path);
  return o && o->Get<rt::Label>() ? o->Get<rt::Label>()->Text() : "<none>";
}

rt::UiItem* Control(const std::string& path) {
  rt::Object* o = At(path);
  return o ? o->Get<rt::UiItem>() : nullptr;
}

// Writes straight into the wallet's item, so a "coin" entry must already exist; the tests call
// this after Enter.
void SetCoins(int n) { Kestrune::Wallet::Get("coin")->count = n; }
int Count(const char* id) { return Kestrune::Wallet::GetItemCount(id); }

constexpr const char* kBuy = "PopupWnd/BuyPopup";
constexpr const char* kStore = "PopupWnd/StorePopup";
constexpr const char* kShop = "UIOverlay/WorldOverlay/ShopPage";

class ShopScreens : public LobbyTest {
 protected:
  void OpenBuy(BOOST_ITEM_TYPE booster) {
    // Clears the result of an earlier popup. It stays empty until the popup reports back, and also
    // when what it reports is not a BUY_RESULT.
    result.reset();
    // The callback holds this, so the popup has to report while the test is still running.
    Scene::ShowPopup("BuyPopup", booster, [this](const std::any& r) {
      const auto* buy = std::any_cast<BUY_RESULT>(&r);
      result = buy ? std::optional<BUY_RESULT>(*buy) : std::nullopt;
    });
    For(1);
    ASSERT_EQ(TopPopup(), "BuyPopup");
  }
  static BuyPopupHandler& Buy() { return *At(kBuy)->Get<BuyPopupHandler>(); }
  std::optional<BUY_RESULT> result;
};

TEST_F(ShopScreens, TheBoosterPopupShowsItsBoosterAndBuysThreeForItsPriceOnceThoughTappedTwice) {
  Enter();
  // Exactly the price. The first tap leaves 30 - 30 = 0 coins, so a second tap that was let
  // through would find too few and open the coin store, which the check of the top popup would
  // catch.
  SetCoins(30);
  OpenBuy(BOOST_ITEM_TYPE::EXTRA_MOVE);
  EXPECT_EQ(LabelAt(std::string(kBuy) + "/Body/Title/Label"), "Extra Move");
  EXPECT_EQ(LabelAt(std::string(kBuy) + "/Body/Description"), "Start the game\nwith extra moves!");
  EXPECT_EQ(LabelAt(std::string(kBuy) + "/Body/Buy/Price"), "30");
  EXPECT_EQ(LabelAt(std::string(kBuy) + "/Body/Wallet/Count"), "30");
  const int before = Count("extra_move");

  Buy().OnClickBuy();
  Step();
  Buy().OnClickBuy();  // the second tap of a double tap, inside the one-second wait
  EXPECT_EQ(Count("coin"), 0) << "exactly the price is enough";
  EXPECT_EQ(Count("extra_move"), before + 3) << "paid once";
  EXPECT_EQ(TopPopup(), "BuyPopup") << "no coin store over it";
  // Read from the stored preferences and not from the wallet in memory, since only the former
  // shows that the purchase was saved.
  const std::string stored = rt::Prefs::Get().GetString("wallet_inventory");
  EXPECT_NE(stored.find("extra_move"), std::string::npos) << "the wallet is saved with the purchase";

  // Long enough for the one-second wait and the hide. The popup closes by itself and hands its
  // result to the callback.
  For(2);
  EXPECT_EQ(TopPopup(), "");
  EXPECT_EQ(result, BUY_RESULT::BUY);
}

TEST_F(ShopScreens, ShortOfCoinsTheBoosterPopupOpensTheCoinStoreAndStays) {
  Enter();
  // One coin short of the price of 30.
  SetCoins(29);
  OpenBuy(BOOST_ITEM_TYPE::EXTRA_MOVE);
  Buy().OnClickBuy();
  For(1);
  EXPECT_EQ(TopPopup(), "StorePopup");
  EXPECT_EQ(Count("coin"), 29);

  At(kStore)->Get<StorePopupHandler>()->OnClickStoreItem(Control(std::string(kStore) + "/Body/Coins40/Buy"));
  // The coin store closes itself after the sale and uncovers the booster popup. The coins are now
  // 29 + 40 = 69.
  For(1.5);
  EXPECT_EQ(TopPopup(), "BuyPopup");
  EXPECT_EQ(Count("coin"), 69);
  EXPECT_EQ(LabelAt(std::string(kBuy) + "/Body/Wallet/Count"), "69") << "counted up when the store closed";

  Buy().OnClickClose();
  For(1.5);
  // Buying coins on the way does not count as buying the booster, so closing still reports CANCLE.
  EXPECT_EQ(result, BUY_RESULT::CANCLE);
}

TEST_F(ShopScreens, TheCoinStorePaysOnceForADoubleTapAndShowsPricesWithTheirSign) {
  Enter();
  SetCoins(10);
  Scene::ShowPopup("StorePopup");
  For(1);
  EXPECT_EQ(LabelAt(std::string(kStore) + "/Body/Coins40/Buy/Price"), "$ 0.99");
  EXPECT_EQ(LabelAt(std::string(kStore) + "/Body/Wallet/Count"), "10");
  auto& store = *At(kStore)->Get<StorePopupHandler>();
  rt::UiItem* pack = Control(std::string(kStore) + "/Body/Coins510/Buy");
  store.OnClickStoreItem(pack);
  // No frame runs between the two taps, so the guard must already be set when the first call
  // returns. One payment gives 10 + 510 = 520; two would give 1030.
  store.OnClickStoreItem(pack);
  EXPECT_EQ(Count("coin"), 520);
  For(1);
  EXPECT_EQ(TopPopup(), "");
}

TEST_F(ShopScreens, AShopPackageThatMakesAnItemEndlessMakesItEndless) {
  Enter();
  // A bundle that gives endless hammers, as a catalogue may hold one.
  PursewellContext* store = Kestrune::Context::Pursewell.Get();
  ASSERT_NE(store, nullptr);
  // Changes the loaded catalogue in place, through a reference, before the shop page is opened and
  // the pack is bought. If no item had this id nothing would change, and the check for an endless
  // hammer would fail.
  for (Kestrune::ShopItem& item : store->shopItems)
    if (item.id == "heart24hfree") item.rewards = {{"hammer", Kestrune::InventoryItem::kInfinite}};
  Scene::SendMessage<WorldOverlayHandler>("SetSlide", std::string("BtnShop"));
  Step();
  auto& shop = *At(kShop)->Get<StoreHandler>();
  shop.OnClickStoreItem(Control(std::string(kShop) + "/List/Content/Heart24h/Buy"));
  ASSERT_NE(Kestrune::Wallet::Get("hammer"), nullptr);
  // The reward's amount is a marker and not a number of hammers, so it has to arrive as the
  // endless state and not as an addition to the count.
  EXPECT_TRUE(Kestrune::Wallet::Get("hammer")->IsInfinite());
}

TEST_F(ShopScreens, TheShopPageSellsAndTellsTheRemoveAdsOfferFromItsSoldOutForm) {
  Enter();
  Scene::SendMessage<WorldOverlayHandler>("SetSlide", std::string("BtnShop"));
  Step();
  const std::string content = std::string(kShop) + "/List/Content/";
  // The offer and its sold-out form are two separate objects, of which one is active at a time.
  // The purchase swaps them at once, with no frame in between.
  EXPECT_TRUE(At(content + "RemoveAds")->ActiveSelf());
  EXPECT_FALSE(At(content + "RemoveAdsDone")->ActiveSelf());
  EXPECT_EQ(LabelAt(content + "Pebblos/Buy/Price"), "$ 1.99");
  auto& shop = *At(kShop)->Get<StoreHandler>();
  shop.OnClickStoreItem(Control(content + "RemoveAds/Buy"));
  EXPECT_EQ(Count("adsfree"), 1);
  EXPECT_FALSE(At(content + "RemoveAds")->ActiveSelf());
  EXPECT_TRUE(At(content + "RemoveAdsDone")->ActiveSelf());

  // Read again after the first purchase, so the check covers just the 130 coins of this pack.
  const int coins = Count("coin");
  shop.OnClickStoreItem(Control(content + "Coins130/Buy"));
  EXPECT_EQ(Count("coin"), coins + 130);
}

TEST_F(ShopScreens, TheSectionButtonLitFollowsTheScroll) {
  Enter();
  Scene::SendMessage<WorldOverlayHandler>("SetSlide", std::string("BtnShop"));
  Step();
  auto& shop = *At(kShop)->Get<StoreHandler>();
  // The positions come from the handler, not from fixed numbers, so the test survives a change of
  // the list's layout. The checks below make sense only while 0 < lives < coins, which is asserted
  // first.
  const float lives = shop.SectionValue(StoreHandler::Section::Lives);
  const float coins = shop.SectionValue(StoreHandler::Section::Coins);
  ASSERT_LT(0.0f, lives);
  ASSERT_LT(lives, coins);
  EXPECT_EQ(shop.SectionAt(0), StoreHandler::Section::Bundles);
  EXPECT_EQ(shop.SectionAt(lives), StoreHandler::Section::Lives) << "exactly at the lives position";
  // A section begins at its own position and lasts until the next one: just below the coins
  // position it is still Lives.
  EXPECT_EQ(shop.SectionAt(coins - 0.001f), StoreHandler::Section::Lives);
  EXPECT_EQ(shop.SectionAt(coins + 0.01f), StoreHandler::Section::Coins);
  shop.OnClickCoinBtn();
  Step();
  EXPECT_TRUE(At(std::string(kShop) + "/Sections/Coins/on")->ActiveSelf());
  EXPECT_FALSE(At(std::string(kShop) + "/Sections/Bundles/on")->ActiveSelf());
}

TEST(ShopPrices, APriceTextLosesItsWonSignAndAnItemWithoutPriceShowsTheDollarSign) {
  Kestrune::ShopItem item;
  item.serverPrice = "\u20a91,200";
  EXPECT_EQ(Shop::PriceText(item), "1,200");
  // With no server price the text falls back to the item's own price, which keeps its dollar sign.
  // With both empty only "$ " is left.
  item.serverPrice.clear();
  item.price = "$ 2.99";
  EXPECT_EQ(Shop::PriceText(item), "$ 2.99");
  item.price.clear();
  EXPECT_EQ(Shop::PriceText(item), "$ ");
}

}  // namespace
}  // namespace lobby_test

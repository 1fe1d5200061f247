// The world overlay's timed offers on the injected clock: which button an entry shows, the popups that
// open by themselves once a run, and the countdowns on the buttons.
#include <gtest/gtest.h>

#include <date/date.h>

#include <chrono>
#include <string>

#include "app/director_statics.h"
#include "app/scene/scene.h"
#include "data/records.h"
#include "economy/game_record.h"
#include "economy/wallet.h"
#include "meta/map/support/lobby_fixture.h"
#include "meta/offers/offer_schedule.h"
#include "meta/overlay/world_overlay_handler.h"
#include "runtime/assets/scene_loader.h"
#include "runtime/core/object.h"
#include "runtime/services/clock.h"
#include "runtime/services/formats.h"
#include "runtime/store/prefs.h"
#include "runtime/text/label.h"

namespace lobby_test {
namespace {

using namespace std::chrono;

// What an entry shows depends on the cleared level, the starter pack's purchase count, the coins
// and the stored times, so tests set these before EnterAtLevel(). Afterwards they move the clock
// with Later() and run frames to let the button labels follow. The flags that limit each popup to
// one opening a run live in DirectorStatics.
class OverlayOffers : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    rt::Clocks::SetUtcOffset(hours(0));
    rt::Clocks::UseFake(date::sys_days{date::year{2026} / 12 / 1} + hours(10));
  }
  void TearDown() override {
    LobbyTest::TearDown();
    rt::Clocks::Reset();
  }
  void EnterAtLevel(int level) {
    Economy::GameRecord()->CurrentClearLevel = level;
    // The notice of the day is not what these tests look at.
    rt::Prefs::Get().SetInt("IMPORTANTNOTICE_TODAY", 1);
    Enter();
  }
  // A missing button counts as hidden, so a misspelt name would satisfy a check that expects it
  // hidden.
  static bool Button(const char* name) {
    rt::Object* o = Overlay().Obj().Find(std::string("MainPage/Offers/") + name);
    return o && o->ActiveSelf();
  }
  // Here the button and its label must exist, since neither is checked before use.
  static std::string Time(const char* name) {
    return Overlay().Obj().Find(std::string("MainPage/Offers/") + name + "/Time")->Get<rt::Label>()->Text();
  }
  static void Later(seconds s) { rt::Clocks::SetFakeNow(rt::Clocks::UtcNow() + s); }
  // A positive value lies in the past, as for a window that has already ended.
  static void StoreAgo(const char* key, seconds ago) { Offers::WriteTime(key, Offers::Now() - ago); }
};

TEST_F(OverlayOffers, NoOfferUpToLevel18) {
  EnterAtLevel(18);
  EXPECT_FALSE(Button("StarterPack"));
  // Below the offers' level the window is not merely hidden, it has not been started, so none of
  // its three days are lost.
  EXPECT_EQ(rt::Prefs::Get().GetString("StarterPackEndTime", "NONE"), "NONE");
  EXPECT_EQ(TopPopup(), "");
}

TEST_F(OverlayOffers, TheStarterPackWithItsPopupAtLevel19) {
  EnterAtLevel(19);
  EXPECT_TRUE(Button("StarterPack"));
  EXPECT_EQ(TopPopup(), "StarterPackPopup");
  // Opening the starter pack's popup raises the flags of all three offers, so no second offer
  // popup follows in the same run.
  EXPECT_TRUE(DirectorStatics::VisStarterPackPopup);
  EXPECT_TRUE(DirectorStatics::VisCoinPackPopup);
  EXPECT_TRUE(DirectorStatics::VisSpecialOfferPackPopup);
}

TEST_F(OverlayOffers, TheStarterPackDoesNotOpenByItselfInThePauseBetweenWindows) {
  // Never seen, so still "available"; but its window ended a day ago.
  StoreAgo("StarterPackEndTime", days(1));
  EnterAtLevel(30);
  EXPECT_FALSE(Button("StarterPack"));
  EXPECT_EQ(TopPopup(), "");
  // Nothing opened, so the popup's one opening in this run is not used up.
  EXPECT_FALSE(DirectorStatics::VisStarterPackPopup);
}

TEST_F(OverlayOffers, AfterTheStarterPackFiftyCoinsGetTheCoinSale) {
  // One purchase makes the starter pack unavailable for good and leaves the choice to the coins.
  rt::Prefs::Get().SetInt("StarterPackBuyCount", 1);
  // Fifty is the last count that gets the coin sale; with 51 in the next test the special offer
  // takes its place.
  Kestrune::Wallet::Get("coin")->count = 50;
  EnterAtLevel(30);
  EXPECT_TRUE(Button("CoinsSale"));
  EXPECT_FALSE(Button("SpecialOffer"));
  EXPECT_FALSE(Button("StarterPack"));
  EXPECT_EQ(TopPopup(), "CoinsSalePackPopup");
}

TEST_F(OverlayOffers, AfterTheStarterPackFiftyOneCoinsGetTheSpecialOffer) {
  rt::Prefs::Get().SetInt("StarterPackBuyCount", 1);
  Kestrune::Wallet::Get("coin")->count = 51;
  EnterAtLevel(30);
  EXPECT_TRUE(Button("SpecialOffer"));
  EXPECT_FALSE(Button("CoinsSale"));
  EXPECT_EQ(TopPopup(), "SpecialOfferPopup");
}

TEST_F(OverlayOffers, TheButtonCountsDownAndDisappearsAtTheEnd) {
  Offers::WriteTime("StarterPackEndTime", Offers::Now() + days(2) + minutes(5));
  // With its flag already raised the popup stays away, and only the button is tested.
  DirectorStatics::VisStarterPackPopup = true;
  EnterAtLevel(30);
  ASSERT_TRUE(Button("StarterPack"));
  EXPECT_EQ(Time("StarterPack"), "48:05:00");
  // 48:05:00 less five minutes and one second is 47:59:59.
  Later(minutes(5) + seconds(1));
  For(1.1);
  EXPECT_EQ(Time("StarterPack"), "47:59:59");
  EXPECT_TRUE(Button("StarterPack"));
  // Two more days put the clock one second past the end.
  Later(days(2));
  For(1.1);
  // An ended button shows four groups of zeros, not the three that Countdown() gives.
  EXPECT_EQ(Time("StarterPack"), "00:00:00:00");
  EXPECT_FALSE(Button("StarterPack"));
}

TEST_F(OverlayOffers, BuyingAnOfferHidesItsButtonAndPaysOnce) {
  rt::Prefs::Get().SetInt("StarterPackBuyCount", 1);
  Kestrune::Wallet::Get("coin")->count = 10;
  EnterAtLevel(30);
  ASSERT_EQ(TopPopup(), "CoinsSalePackPopup");
  For(1);
  rt::Object* popup = Scene::CurrentPopup();
  // Both clicks arrive before another frame runs, yet the 260 coins are paid once, the purchase is
  // counted once, and the wallet is saved.
  popup->SendMessage("OnClickBuy");
  popup->SendMessage("OnClickBuy");
  EXPECT_EQ(Kestrune::Wallet::GetItemCount("coin"), 10 + 260);
  EXPECT_EQ(rt::Prefs::Get().GetInt("CoinsSaleBuyCount"), 1);
  EXPECT_NE(rt::Prefs::Get().GetString("wallet_inventory").find("coin"), std::string::npos);
  // The button is gone at once, without waiting for the popup to close.
  EXPECT_FALSE(Button("CoinsSale"));
  For(1);
  EXPECT_EQ(TopPopup(), "");
}

TEST_F(OverlayOffers, TheStarterPackPopupThatFindsNoEndAlsoStoresTheFirstBackground) {
  EnterAtLevel(10);
  // Level 10 is below the offers, so entry has stored nothing and what follows is the popup's own
  // work.
  ASSERT_EQ(rt::Prefs::Get().GetString("StarterPackBG", "NONE"), "NONE");
  Scene::ShowPopup("StarterPackPopup");
  Step();
  EXPECT_EQ(rt::Prefs::Get().GetString("StarterPackEndTime", "NONE"),
            rt::formats::FormatDate(Offers::Now() + days(3), rt::formats::DateFormat::Stamp));
  EXPECT_EQ(rt::Prefs::Get().GetString("StarterPackBG", "NONE"), "BG_TYPE_1");

  // A stored background is kept.
  Scene::ClosePopup("StarterPackPopup");
  For(1);
  // Without the end the popup takes the same path again, but this time it finds a background and
  // leaves it alone.
  rt::Prefs::Get().DeleteKey("StarterPackEndTime");
  rt::Prefs::Get().SetString("StarterPackBG", "BG_TYPE_2");
  Scene::ShowPopup("StarterPackBPopup");
  Step();
  EXPECT_EQ(rt::Prefs::Get().GetString("StarterPackBG", "NONE"), "BG_TYPE_2");
}

// The scene wakes its popups for a frame before it puts them away; a popup that is not shown must not
// start its offer's window then, long before the player reaches the offers.
TEST_F(OverlayOffers, APopupThatIsNotShownStartsNoWindow) {
  // At level 5 the overlay itself starts no window, so a stored key could only come from the
  // popups.
  EnterAtLevel(5);
  for (const char* name :
       {"StarterPackPopup", "SpecialBundlePopup", "SpecialOfferPopup", "CoinsSalePackPopup"}) {
    // Creating and waking the popup directly, without Scene::ShowPopup, leaves it running but not
    // shown.
    rt::Object* popup = rt::SceneLoader::Instantiate(std::string("popups/") + name);
    ASSERT_NE(popup, nullptr) << name;
    popup->SetActive(true);
  }
  For(0.5);
  for (const char* key : {"StarterPackEndTime", "SpeicalBundleEndTime", "SpeicalofferSaleEndTime",
                          "CoinsSaleEndTime", "StarterPackBG"})
    EXPECT_EQ(rt::Prefs::Get().GetString(key, "NONE"), "NONE") << key;
}

TEST_F(OverlayOffers, AnOfferPopupLeftOpenPastTheEndShowsZeros) {
  // Three seconds must remain on entry, or the offer would be in its pause and its popup would not
  // open. Moving on by eight leaves the clock five seconds past the end.
  Offers::WriteTime("SpeicalofferSaleEndTime", Offers::Now() + seconds(3));
  rt::Prefs::Get().SetInt("StarterPackBuyCount", 1);
  Kestrune::Wallet::Get("coin")->count = 100;
  EnterAtLevel(30);
  ASSERT_EQ(TopPopup(), "SpecialOfferPopup");
  Later(seconds(8));
  Step();
  EXPECT_EQ(Scene::CurrentPopup()->Find("Body/Timer/Time")->Get<rt::Label>()->Text(), "00:00:00");
}

}  // namespace
}  // namespace lobby_test

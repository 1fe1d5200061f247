/*
 * Runs a visit to the overlay: entry stores the cleared level, subscribes to the wallet, then sets
 * up the spin, the quests, the main page and the offers, and leaving drops the subscriptions. A
 * tab name passes through `PageOf` and `ShowPage` to the scroll list, whose listener call ends in
 * `EnterPage`; where the list lacks the page, `ShowPage` calls `EnterPage` itself. `page_` holds
 * the current page and decides whether a request is a change. The level is shared through
 * `DirectorStatics`, which the spin buttons read, so entry must store it before anything else.
 */
#include "meta/overlay/world_overlay_handler.h"

#include <array>
#include <chrono>
#include <string>

#include "app/debugger.h"
#include "app/director_statics.h"
#include "app/scene/scene.h"
#include "app/sound/kx_sound_helper.h"
#include "app/text/text_mesh_ex.h"
#include "app/widgets/spr_ui_scroll_page.h"
#include "data/records.h"
#include "economy/game_record.h"
#include "economy/wallet.h"
#include "meta/map/world_map_scene_handler.h"
#include "meta/offers/offer_schedule.h"
#include "meta/overlay/bottom_slide_tap.h"
#include "meta/quest/daily_quest_manager.h"
#include "meta/quest/daily_quest_page.h"
#include "meta/shop/store_handler.h"
#include "runtime/assets/content_names.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/services/clock.h"
#include "runtime/services/formats.h"
#include "runtime/store/prefs.h"
#include "runtime/text/label.h"
#include "runtime/ui/ui_item.h"

using Debugger = Kestrune::Diagnostics::Debugger;

// The strings are the names under which fields and messages are found, so they must keep their
// spelling, "Overay" and "Speical" included. A renamed member can change its C++ name but not its
// string.
RT_DESCRIBE(WorldOverlayHandler, rt::Component) {
  d.Field("coinCount", &WorldOverlayHandler::coinCount);
  d.Field("mainlist", &WorldOverlayHandler::mainlist);
  d.Field("contentMain", &WorldOverlayHandler::contentMain);
  d.Field("mainPage", &WorldOverlayHandler::mainPage);
  d.Field("pages", &WorldOverlayHandler::pages);
  d.Field("contentShop", &WorldOverlayHandler::contentShop);
  d.Field("BottomSlideButton", &WorldOverlayHandler::BottomSlideButton);
  d.Field("StarterPackButton", &WorldOverlayHandler::StarterPackButton);
  d.Field("StarterPackTime", &WorldOverlayHandler::StarterPackTime);
  d.Field("SpeicalofferSaleButton", &WorldOverlayHandler::SpeicalofferSaleButton);
  d.Field("SpeicalofferSaleTime", &WorldOverlayHandler::SpeicalofferSaleTime);
  d.Field("CoinsSaleButton", &WorldOverlayHandler::CoinsSaleButton);
  d.Field("CoinsSaleTime", &WorldOverlayHandler::CoinsSaleTime);
  d.Field("SpeicalBundlePackButton", &WorldOverlayHandler::SpeicalBundlePackButton);
  d.Field("SpeicalBundlePackTime", &WorldOverlayHandler::SpeicalBundlePackTime);
  d.Field("questPage", &WorldOverlayHandler::questPage);
  d.Field("dailySpin", &WorldOverlayHandler::dailySpin);
  d.Field("dailySpinAD", &WorldOverlayHandler::dailySpinAD);
  d.Field("notiDailySpin", &WorldOverlayHandler::notiDailySpin);
  d.Field("dailySpinTurnOn", &WorldOverlayHandler::dailySpinTurnOn);
  d.Field("dailySpinTurnOff", &WorldOverlayHandler::dailySpinTurnOff);
  d.Field("dailySpinWarnning", &WorldOverlayHandler::dailySpinWarnning);
  d.Field("nextDailySpinTime", &WorldOverlayHandler::nextDailySpinTime);
  d.Message("DoDataExchange", &WorldOverlayHandler::DoDataExchange);
  d.Message("OnEnterUIOveray", &WorldOverlayHandler::OnEnterUIOveray);
  d.Message("OnLeaveUIOveray", &WorldOverlayHandler::OnLeaveUIOveray);
  d.Message("SetCurrentCoin", &WorldOverlayHandler::SetCurrentCoin);
  d.Message("SetSlide", &WorldOverlayHandler::SetSlide);
  d.Message("OnClickSlide", &WorldOverlayHandler::OnClickSlide);
  d.Message("OnEscape", &WorldOverlayHandler::OnEscape);
  d.Message("HideStarterPackButton", &WorldOverlayHandler::HideStarterPackButton);
  d.Message("HideSpeicalofferSaleButton", &WorldOverlayHandler::HideSpeicalofferSaleButton);
  d.Message("HideCoinsSaleButton", &WorldOverlayHandler::HideCoinsSaleButton);
  d.Message("OnClickStarterPack", &WorldOverlayHandler::OnClickStarterPack);
  d.Message("OnClickSpecialOfferPack", &WorldOverlayHandler::OnClickSpecialOfferPack);
  d.Message("OnClickCoinsSale", &WorldOverlayHandler::OnClickCoinsSale);
  d.Message("OnClickSpecialBundlePack", &WorldOverlayHandler::OnClickSpecialBundlePack);
  d.Message("OnClickHeartStore", &WorldOverlayHandler::OnClickHeartStore);
  d.Message("OnClickCoinStore", &WorldOverlayHandler::OnClickCoinStore);
  d.Message("OnClickSetting", &WorldOverlayHandler::OnClickSetting);
  d.Message("OnClickGameService", &WorldOverlayHandler::OnClickGameService);
  d.Message("OnClickGoToLastLevel", &WorldOverlayHandler::OnClickGoToLastLevel);
  d.Message("OnClickAdButton", &WorldOverlayHandler::OnClickAdButton);
  d.Message("OnClickRevive", &WorldOverlayHandler::OnClickRevive);
  d.Message("UpdateQuestWarnning", &WorldOverlayHandler::UpdateQuestWarnning);
  d.Message("ActivateDailySpin", &WorldOverlayHandler::ActivateDailySpin);
  d.Message("OnClickDailySpin", &WorldOverlayHandler::OnClickDailySpin);
  d.Message("ShowDailySpinPopup", &WorldOverlayHandler::ShowDailySpinPopup);
}
// Gathers the popup names that the class uses across its source files, such as "HeartRefillPopup"
// from the lives button and "StarterPackBPopup" from `Offers::StarterPackPopupName`.
RT_CONTENT_NAMES(Popup, "WorldOverlayHandler",
                 {"HeartRefillPopup", "SettingPopup", "GameServicePopup", "StorePopup", "DailySpinPopup",
                  "StarterPackPopup", "StarterPackBPopup", "SpecialOfferPopup", "CoinsSalePackPopup",
                  "SpecialBundlePopup", "ImportantNoticePopup", "QuitPopup", "ADFreePopup"});

namespace {

constexpr const char* kClick = "button_click";
constexpr const char* kCoin = "coin";
constexpr const char* kImportantNoticePopup = "ImportantNoticePopup";
constexpr const char* kNoticeDayKey = "IMPORTANTNOTICE_TODAY";
constexpr float kCoinCountSeconds = 0.5f;
constexpr float kPageSeconds = 0.5f;
/// Offers are decided past this level index.
constexpr int kOffersAfterLevel = 18;
/// The popups that count the coin label up themselves when they close ("SetCurrentCoin").
constexpr std::array<const char*, 6> kCoinCountingPopups = {"DailySpinPopup",      "All3StarPopup",
                                                            "RewardAll3StarPopup", "QuestBossRewardPopup",
                                                            "StarBoxPopup",        "LevelBoxPopup"};

RT_CONTENT_NAMES(Sound, "WorldOverlayHandler", {"button_click"});

std::string CoinText(int coins) { return rt::formats::FormatGrouped(coins); }

int Coins() { return Kestrune::Wallet::GetItemCount(kCoin); }

// The time is floored to whole days because a calendar date is built from a day count. The result
// is 1 to 31 and changes at local midnight.
int DayOfMonth() {
  const std::chrono::year_month_day date{
      std::chrono::floor<std::chrono::days>(rt::Clocks::LocalNow().Wall())};
  return static_cast<int>(static_cast<unsigned>(date.day()));
}

}  // namespace

int WorldOverlayHandler::PageOf(std::string_view tabName) {
  // An unknown or empty name means the main page here, while `BottomSlideTap::TabIndex` falls back
  // to the shop. The two still agree, because `EnterPage` passes the tab bar only the three known
  // names.
  if (tabName == kTabShop || tabName == kMoreOffer) return kShopPage;
  if (tabName == kTabDailyQuest) return kDailyQuestPage;
  return kMainPage;
}

void WorldOverlayHandler::OnEnterUIOveray(const std::any&) {
  const Data::GameDataRecord* record = Economy::GameRecord();
  // Without a record the level is 0, which keeps the spin locked and skips the offers.
  const int clearLevel = record ? record->CurrentClearLevel : 0;
  DirectorStatics::currentPlayedLevelIndex = clearLevel;

  // The callback captures `this`, so the subscription must end with the visit; `OnLeaveUIOveray`
  // drops it.
  walletChanged_ = Kestrune::Wallet::itemChangedCallback().Subscribe(
      [this](const Kestrune::InventoryItem& item, int delta) { OnChangedItem(item, delta); });
  if (rt::Label* label = coinCount.Get()) label->SetText(CoinText(Coins()));
  ActivateDailySpin();
  adFreeWatch_ = ADFreePopupHandler::WatchFullScreenAds();
  isWatchedAd = false;
  Debugger::Log("Director.currentPlayedLevelIndex ;" + std::to_string(clearLevel));

  // With no quest page in the overlay, the day's quests are still refreshed, directly through the
  // manager.
  if (DailyQuestPage* quests = questPage.Get())
    quests->OnEnterOverlay(clearLevel);
  else
    DailyQuestManager::RefreshDailyQuest();

  if (rt::Object* content = contentMain.Get()) {
    glm::vec3 p = content->LocalPosition();
    // Only the height is set; x and z keep their designed values.
    p.y = kContentMainY;
    content->SetLocalPosition(p);
    Debugger::Log("ContentMain position set -3.67f");
  }
  // No page has the index -1, so the main page is entered in full even if it was current at the
  // end of the last visit.
  page_ = -1;
  ShowPage(kMainPage);

  // Level 18 still shows no offers; 19 is the first that does.
  if (clearLevel > kOffersAfterLevel) {
    SetSaleButton();
    // The starter pack opens by itself only while its button shows: inside its window, not in the
    // pause between two windows.
    const bool starterShown = StarterPackButton.Get() && StarterPackButton.Get()->ActiveSelf();
    if (starterShown && Offers::IsAvailableStarterPack() && !DirectorStatics::VisStarterPackPopup) {
      OpenOfferPopup(Offers::StarterPackPopupName());
      DirectorStatics::VisStarterPackPopup = true;
      // The other two flags are set along with the starter pack's, so at most this one offer popup
      // opens by itself in the run, even if the pack is bought and a later entry picks another
      // offer.
      DirectorStatics::VisCoinPackPopup = true;
      DirectorStatics::VisSpecialOfferPackPopup = true;
    }
  }
  SetSlide(std::string(kTabMain));

  const int today = DayOfMonth();
  // The default -1 matches no day, so an absent key shows the notice. On the 17th a stored 17
  // keeps it closed and a stored 16 opens it. The key is only read here.
  if (rt::Prefs::Get().GetInt(kNoticeDayKey, -1) != today) Scene::ShowPopup(kImportantNoticePopup);
}

void WorldOverlayHandler::OnLeaveUIOveray() {
  walletChanged_ = {};
  dailySpinTimer_.Stop();
  adFreeWatch_ = {};
}

void WorldOverlayHandler::OnChangedItem(const Kestrune::InventoryItem&, int) {
  rt::Object* popup = Scene::CurrentPopup();
  // With no popup open the label is left alone for `SetCurrentCoin`, which counts up or down from
  // the number still shown. After a revive with 40 coins the label reads 40 and then runs to 25;
  // rewriting it here would leave nothing to count.
  if (!popup) return;
  for (const char* name : kCoinCountingPopups)
    if (popup->Name() == name) return;
  if (rt::Label* label = coinCount.Get()) label->SetText(CoinText(Coins()));
}

void WorldOverlayHandler::SetCurrentCoin() {
  if (rt::Label* label = coinCount.Get())
    Kestrune::TextMeshEx::IncreaseNumberWithAnimation(*label, Coins(), kCoinCountSeconds);
}

void WorldOverlayHandler::SetSlide(const std::any& tabName) {
  // Only a `std::string` is accepted. Any other content, a plain string literal included, gives a
  // null pointer, then an empty name and so the main page; callers wrap the name as
  // `OnEnterUIOveray` does.
  const auto* name = std::any_cast<std::string>(&tabName);
  const std::string tab = name ? *name : std::string();
  ShowPage(PageOf(tab));
  // Entering the shop page puts it at its bundles, so the lives section is chosen after the change.
  if (tab == kMoreOffer)
    if (StoreHandler* shop = contentShop.Get()) shop->OnClickLivesBtn();
}

void WorldOverlayHandler::OnClickSlide(const std::any& item) {
  // Both a parameter of another type and a null item end in an empty name, which selects the main
  // page.
  const auto* pressed = std::any_cast<rt::UiItem*>(&item);
  SetSlide(pressed && *pressed ? (*pressed)->Obj().Name() : std::string());
}

void WorldOverlayHandler::UpdateQuestWarnning() {
  if (DailyQuestPage* quests = questPage.Get()) quests->UpdateQuestWarnning();
}

void WorldOverlayHandler::OnEscape() {
  KXSoundHelper::Play(kClick);
  Scene::QueuePopup(kQuitPopup);
}

void WorldOverlayHandler::ShowPage(int page) {
  SprUIScrollPage* list = mainlist.Get();
  // A list of two pages cannot show page 2, so that request takes the path below, which does the
  // listener's work directly.
  if (list && list->PageCount() > page) {
    // The list tells `OnChangedPage` when the page changes; the same page only refreshes.
    list->ChangePage(page, false, kPageSeconds);
    // If the list has already reported the change, `page_` equals `page` and nothing is left to
    // do. Otherwise the page object is switched on now, while the shop entry and the tab highlight
    // wait for `OnChangedPage`.
    if (page_ != page) ActivatePage(page);
    return;
  }
  if (page_ != page) EnterPage(page);
}

void WorldOverlayHandler::OnChangedPage(SprUIScrollPage&, rt::Object*, int pageIndex) {
  EnterPage(pageIndex);
}

void WorldOverlayHandler::EnterPage(int pageIndex) {
  // The shop is the default: an index other than 1 and 2 is treated as the shop, here and in the
  // test below.
  const char* tab = kTabShop;
  if (pageIndex == kDailyQuestPage) {
    tab = kTabDailyQuest;
  } else if (pageIndex == kMainPage) {
    tab = kTabMain;
  }
  // Comes before `OnEnterPage`, so the shop's page object is already active when the shop sets
  // itself up. Repeating it for a page that `ShowPage` has activated changes nothing.
  ActivatePage(pageIndex);
  if (pageIndex != kDailyQuestPage && pageIndex != kMainPage)
    if (StoreHandler* shop = contentShop.Get()) shop->OnEnterPage();
  if (BottomSlideTap* tabs = BottomSlideButton.Get()) tabs->SlideHover(tab);
}

void WorldOverlayHandler::ActivatePage(int page) {
  // Apart from the reset on entry, `page_` is written only here, so it stays in step with the
  // objects switched below.
  page_ = page;
  for (size_t i = 0; i < pages.size(); ++i)
    if (rt::Object* o = pages[i].Get()) o->SetActive(static_cast<int>(i) == page);
  // Without a page list only the main page can be switched: it hides for the shop and the quests
  // and returns for index 1.
  if (pages.empty())
    if (rt::Object* main = mainPage.Get()) main->SetActive(page == kMainPage);
}

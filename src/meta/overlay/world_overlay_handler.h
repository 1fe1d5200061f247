#pragma once
/// `WorldOverlayHandler`: the overlay "WorldOverlay" that lies over the lobby, opened when the lobby
/// is entered and closed when it is left. It holds the coin counter, the lives widget (`HeartInfo`,
/// placed in the overlay's scene), three pages (the shop, the main page, the daily quests: `DailyQuestPage`,
/// which builds its rows and the quest tab's badge on entry) with a tab bar, and the buttons of the timed
/// offers with their countdowns.
///
/// Other screens steer it by named messages through `Scene::SendMessage` ("SetCurrentCoin",
/// "SetSlide", the "Hide...Button" messages of the offer popups, "OnEscape"). The coin label follows
/// the wallet only while a popup is open that does not count the coins up itself; the others send
/// "SetCurrentCoin" when they close.
///
/// Past level index 18 each entry evaluates the offer schedule (see meta/offers/offer_schedule.h):
/// the starter pack until it is bought, then the special offer (more than 50 coins) or the coins sale.
/// An offer's popup opens by itself at most once per run, and the starter pack's only while its window
/// is open.
///
/// The daily spin button (from level index 14 on) shows whether a free turn is due ("dailyRewardDate",
/// written by "DailySpinPopup"; absent or unreadable, a turn is due) or counts down to it once a second;
/// once the first prize has been claimed it may offer the video turn in its place. While the overlay is
/// open, a full-screen ad that closes at the right moment queues the ad-free offer ("ADFreePopup").
/// Main thread only.
#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/scene/handlers.h"
#include "app/widgets/scroll_page_listener.h"
#include "meta/shop/ad_free_popup_handler.h"
#include "runtime/core/component.h"
#include "runtime/core/event.h"
#include "runtime/core/ref.h"
#include "runtime/core/task.h"

namespace Kestrune {
struct InventoryItem;
}
namespace rt {
class Label;
class Object;
}  // namespace rt
class SprUIScrollPage;
class StoreHandler;
class BottomSlideTap;
namespace Offers {
struct OfferKeys;
}
class DailyQuestPage;

class WorldOverlayHandler : public rt::Component, public IUIOverlay, public IScrollPage {
  RT_COMPONENT(WorldOverlayHandler)
 public:
  static constexpr const char* kOverlayName = "WorldOverlay";
  static constexpr const char* kQuitPopup = "QuitPopup";
  /// The tab names, which are also the tab buttons' object names, and the page each selects.
  static constexpr const char* kTabShop = "BtnShop";
  static constexpr const char* kTabMain = "BtnMain";
  static constexpr const char* kTabDailyQuest = "BtnDailyQuest";
  static constexpr const char* kMoreOffer = "MoreOffer";
  static constexpr int kShopPage = 0;
  static constexpr int kMainPage = 1;
  static constexpr int kDailyQuestPage = 2;
  /// Where the main page's content stands in its page.
  static constexpr float kContentMainY = -3.67f;

  /// A daily spin prize has been claimed with the claim button since start-up; only then does the
  /// spin popup offer its video turn. The spin popup sets it; the overlay's spin buttons read it.
  static inline bool didGetFirstReward = false;

  // Set in the overlay ------------------------------------------------------------------------------
  /// The coins, "{0:#,###0}".
  rt::Ref<rt::Label> coinCount;
  /// The paged main list; its designed pages are the three pages, in page order.
  rt::Ref<SprUIScrollPage> mainlist;
  /// The main page's content.
  rt::Ref<rt::Object> contentMain;
  /// The main page itself.
  rt::Ref<rt::Object> mainPage;
  /// The pages in page order (shop, main, daily quests); only the current one is active. A page
  /// without an object shows the main page.
  std::vector<rt::Ref<rt::Object>> pages;
  /// The shop page.
  rt::Ref<StoreHandler> contentShop;
  rt::Ref<BottomSlideTap> BottomSlideButton;
  /// The offer buttons and their countdowns.
  rt::Ref<rt::Object> StarterPackButton, SpeicalofferSaleButton, CoinsSaleButton, SpeicalBundlePackButton;
  rt::Ref<rt::Label> StarterPackTime, SpeicalofferSaleTime, CoinsSaleTime, SpeicalBundlePackTime;
  /// The daily quest page (page 2), which builds its rows and badge on entry.
  rt::Ref<DailyQuestPage> questPage;
  /// The daily spin: the spin button, the video spin button, the notice while the spin is locked, the
  /// faces of a due turn and of a waiting one, the alarm mark and the countdown label.
  rt::Ref<rt::Object> dailySpin, dailySpinAD, notiDailySpin, dailySpinTurnOn, dailySpinTurnOff,
      dailySpinWarnning;
  rt::Ref<rt::Label> nextDailySpinTime;

  // Overlay contract ----------------------------------------------------------------------------------
  void DoDataExchange() override {}
  /// The last cleared level into `Director`'s `currentPlayedLevelIndex`, the wallet subscription, the
  /// coin label, the day's quests refreshed with their page, the main page, and the notice of the day unless
  /// it was shown today ("ImportantNoticePopup").
  void OnEnterUIOveray(const std::any& param) override;
  /// Leaves the wallet, stops the spin countdown and stops watching full-screen ads.
  void OnLeaveUIOveray() override;

  // Messages ----------------------------------------------------------------------------------------
  /// Counts the coin label from its number to the wallet's coins over half a second.
  void SetCurrentCoin();
  /// Shows the page of a tab name (a `std::string`) at once. "MoreOffer" shows the shop at its lives
  /// offers, chosen after the page change (which puts the shop at its bundles).
  void SetSlide(const std::any& tabName);
  void HideStarterPackButton();
  void HideSpeicalofferSaleButton();
  void HideCoinsSaleButton();
  /// Refreshes the quest tab's badge of achieved quests.
  void UpdateQuestWarnning();
  /// A tab press: `SetSlide` with the pressed tab's object name (the click's `rt::UiItem*`).
  void OnClickSlide(const std::any& item);
  /// "button_click" and queues "QuitPopup".
  void OnEscape();

  // Page listener of the main list ----------------------------------------------------------------
  /// The shop page is entered (`StoreHandler::OnEnterPage`) when it becomes current; only the current
  /// page stays active and the tab bar lights its tab.
  void OnChangedPage(SprUIScrollPage& scrollPage, rt::Object* page, int pageIndex) override;
  void OnUpdatePage(SprUIScrollPage&, rt::Object*, int) override {}

  // Offers --------------------------------------------------------------------------------------------
  /// Decides the offer buttons of an entry: the starter pack until it is bought; then the special
  /// offer with more than 50 coins, else the coins sale.
  void SetSaleButton();
  /// Each decides its button and answers whether it shows; a shown one restarts its countdown, and the
  /// special offer and coins sale open their popup once per run.
  bool SetStarterPackButton();
  bool SetSpecialOfferButton();
  bool SetCoinsSaleButton();
  bool SetSpecialBundleButton();
  /// Shows the starter pack button and opens its popup, under the button's tests.
  void ShowStarterPackPopup();
  /// The offer buttons: "button_click" and the offer's popup.
  void OnClickStarterPack();
  void OnClickSpecialOfferPack();
  void OnClickCoinsSale();
  void OnClickSpecialBundlePack();

  // Daily spin --------------------------------------------------------------------------------------
  /// Decides the spin buttons: none on the first run after install; the notice up to level index 13;
  /// past it the spin button until a prize was claimed, then the video spin button while a rewarded
  /// video can be offered and the video turn is unused; then the time display.
  void ActivateDailySpin();
  /// A due turn lights the button and shows the alarm mark as `DailySpinPopupHandler::isAlarm` says;
  /// a waiting one restarts the countdown, which lights the button when it runs out.
  void SetRewardTime();
  /// Unless the map is moving: "button_click" and the spin popup.
  void OnClickDailySpin();
  /// Opens "DailySpinPopup" with false whatever the parameter says (a gold-spin flag); when it closes
  /// the coin label counts up and the time display is redone.
  void ShowDailySpinPopup(const std::any& isGoldSpin);

  /// Moves `object` up and over in a bounce, then on to 3 units in front of `target` in a second, and
  /// hides it; `done`, when given, runs before it is hidden. A missing object does nothing.
  static void ShowEffectPop(rt::Object* object, rt::Object* target, std::function<void()> done = {});

  // Other buttons ---------------------------------------------------------------------------------------
  void OnClickHeartStore();
  void OnClickCoinStore();
  void OnClickSetting();
  void OnClickGameService();
  void OnClickGoToLastLevel();
  /// Shows a rewarded video for the daily reward; `isDoubleReward` keeps whether it was watched.
  void OnClickAdButton();
  /// With fewer than 15 coins opens "StorePopup"; otherwise spends 15 coins, saves and stores today
  /// under "dailyBonusDate".
  void OnClickRevive();

  /// The last rewarded video of the daily reward button was watched to the end.
  static inline bool isDoubleReward = false;
  /// Cleared on every entry.
  static inline bool isWatchedAd = false;
  /// The page shown now.
  int CurrentPage() const { return page_; }

  /// A wallet change: rewrites the coin label while a popup is open that is none of the six that
  /// count the coins up themselves.
  void OnChangedItem(const Kestrune::InventoryItem& item, int delta);
  /// The page of a tab name: "BtnShop" 0, "BtnDailyQuest" 2, "MoreOffer" 0, any other 1.
  static int PageOf(std::string_view tabName);

 private:
  void ShowPage(int page);
  void ActivatePage(int page);
  void EnterPage(int page);
  /// Restarts an offer's countdown on `label`; at the end it hides `button`.
  void StartOfferTimer(rt::TaskHandle& handle, const Offers::OfferKeys& offer, rt::Ref<rt::Label> label,
                       rt::Ref<rt::Object> button);
  rt::Task CoOfferTimer(const Offers::OfferKeys* offer, rt::Ref<rt::Label> label, rt::Ref<rt::Object> button);
  void OpenOfferPopup(const char* name);
  rt::Task CoDailySpinTimer();

  int page_ = -1;
  rt::TaskHandle dailySpinTimer_;
  rt::TaskHandle starterPackTimer_, speicalofferSaleTimer_, coinsSaleTimer_, speicalBundleSaleTimer_;

  rt::Event<const Kestrune::InventoryItem&, int>::Subscription walletChanged_;
  ADFreePopupHandler::Watch adFreeWatch_;
};

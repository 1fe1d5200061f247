#pragma once
/// `WorldOverlayHandler`: the overlay "WorldOverlay" that lies over the lobby, opened when the lobby
/// is entered and closed when it is left. It holds the coin counter, the lives widget (`HeartInfo`,
/// placed in the overlay's scene) and a paged main list of three pages (shop, main, daily quests)
/// with a tab bar.
///
/// So far it builds the frame, the main page, the daily quest page (`DailyQuestPage`, which builds
/// its rows and the quest tab's badge on entry), the coin label and the lives widget; the shop page,
/// the tabs' highlight, the daily spin, the offer buttons and their countdowns come with the
/// meta-game, and until then the shop's names show the main page.
///
/// Other screens steer it by named messages through `Scene::SendMessage` ("SetCurrentCoin",
/// "SetSlide", "OnEscape"). The coin label follows the wallet only while a popup is open that does
/// not count the coins up itself; the others send "SetCurrentCoin" when they close. Main thread only.
#include <any>
#include <string>
#include <string_view>
#include <vector>

#include "app/scene/handlers.h"
#include "runtime/core/component.h"
#include "runtime/core/event.h"
#include "runtime/core/ref.h"

namespace Kestrune {
struct InventoryItem;
}
namespace rt {
class Label;
class Object;
}  // namespace rt
class SprUIScrollPage;
class DailyQuestPage;

class WorldOverlayHandler : public rt::Component, public IUIOverlay {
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
  /// The main page itself: shown for every page but the daily quests until the shop page exists.
  rt::Ref<rt::Object> mainPage;
  /// The daily quest page (page 2), which builds its rows and badge on entry.
  rt::Ref<DailyQuestPage> questPage;

  // Overlay contract ----------------------------------------------------------------------------------
  void DoDataExchange() override {}
  /// The last cleared level into `Director`'s `currentPlayedLevelIndex`, the wallet subscription, the
  /// coin label, the day's quests refreshed with their page, the main page, and the notice of the day unless
  /// it was shown today ("ImportantNoticePopup", which comes with the meta-game: until then a warning).
  void OnEnterUIOveray(const std::any& param) override;
  /// Leaves the wallet.
  void OnLeaveUIOveray() override;

  // Messages ----------------------------------------------------------------------------------------
  /// Counts the coin label from its number to the wallet's coins over half a second.
  void SetCurrentCoin();
  /// Shows the page of a tab name (a `std::string`): the daily quest page, or the main page for
  /// every other name until the shop page exists.
  void SetSlide(const std::any& tabName);
  /// Refreshes the quest tab's badge of achieved quests.
  void UpdateQuestWarnning();
  /// A tab press: `SetSlide` with the pressed tab's object name (the click's `rt::UiItem*`).
  void OnClickSlide(const std::any& item);
  /// "button_click" and queues "QuitPopup".
  void OnEscape();

  /// A wallet change: rewrites the coin label while a popup is open that is none of the six that
  /// count the coins up themselves.
  void OnChangedItem(const Kestrune::InventoryItem& item, int delta);
  /// The page of a tab name: "BtnShop" 0, "BtnDailyQuest" 2, "MoreOffer" 0, any other 1.
  static int PageOf(std::string_view tabName);

 private:
  void ShowPage(int page);

  rt::Event<const Kestrune::InventoryItem&, int>::Subscription walletChanged_;
};

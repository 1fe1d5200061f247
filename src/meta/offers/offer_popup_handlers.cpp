/*
 * Runs the timed-offer popups from one shared handler, which differs per offer only in its spec
 * and a few virtual hooks. Entering resets the state and turns on the per-frame countdown; buying
 * grants the item, records the purchase and closes; leaving turns the countdown off. The offer's
 * end, showing time, purchase time and count live in the preference store behind the `Offers`
 * functions, so they are shared with the schedule code that decides whether an offer is on.
 */
#include "meta/offers/offer_popup_handlers.h"

#include "app/scene/scene.h"
#include "app/sound/kx_sound_helper.h"
#include "economy/shop_item.h"
#include "meta/shop/shop_purchase.h"
#include "platform/analytics/zepta_helper.h"
#include "runtime/assets/content_names.h"
#include "runtime/core/describe.h"
#include "runtime/core/log.h"
#include "runtime/store/prefs.h"
#include "runtime/text/label.h"

RT_DESCRIBE(OfferPopupHandler, rt::Component) {
  d.Field("timerText", &OfferPopupHandler::timerText);
  d.Field("OriginPrice", &OfferPopupHandler::OriginPrice);
  d.Field("SalePrice", &OfferPopupHandler::SalePrice);
  d.Message("DoDataExchange", &OfferPopupHandler::DoDataExchange);
  d.Message("OnEnterPopup", &OfferPopupHandler::OnEnterPopup);
  d.Message("OnLeavePopup", &OfferPopupHandler::OnLeavePopup);
  d.Message("OnClickBuy", &OfferPopupHandler::OnClickBuy);
  d.Message("OnClickClose", &OfferPopupHandler::OnClickClose);
  d.Message("OnEscape", &OfferPopupHandler::OnEscape);
}
RT_DESCRIBE(StarterPackPopupHandler, OfferPopupHandler) {}
RT_DESCRIBE(SpecialBundlePopupHandler, OfferPopupHandler) {}
RT_DESCRIBE(SpecialOfferPopupHandler, OfferPopupHandler) {}
RT_DESCRIBE(CoinsSalePackPopupHandler, OfferPopupHandler) {}

namespace {

constexpr const char* kClick = "button_click";
constexpr const char* kPopupSound = "popup";
constexpr const char* kStartersBundle = "startersbundle";
constexpr const char* kBgColorEvent = "StarterPackBGColor";

RT_CONTENT_NAMES(Sound, "OfferPopupHandler", {"button_click", "popup"});

}  // namespace

void OfferPopupHandler::OnEnterPopup(const std::any&) {
  // Reset on every entry, so that the same handler can sell again when its popup is opened another
  // time.
  bought_ = false;
  open_ = true;
  KXSoundHelper::Play(kPopupSound);
  Offers::WriteTime(spec_.keys->sawTime, Offers::Now());
  // `open_` is already set, so this fills in the countdown at once instead of waiting for the next
  // frame.
  Update();
}

// Although const, this can write to the store: the first call with no stored end begins a window
// of `popupDays` days. Later calls find that end and return it without calling `OnEndStored`.
Offers::TimePoint OfferPopupHandler::EndTime() const {
  if (const std::optional<Offers::TimePoint> end = Offers::ReadTime(spec_.keys->endTime)) return *end;
  const Offers::TimePoint end = Offers::EndOrDefault(*spec_.keys, spec_.keys->popupDays, true);
  OnEndStored();
  return end;
}

std::string OfferPopupHandler::TimerText() const { return Offers::Countdown(EndTime(), Offers::Now()); }

void OfferPopupHandler::Update() {
  // Only a shown popup reads (and so may start) its offer's window: the scene wakes every popup for a
  // frame before it puts them away.
  if (!open_) return;
  if (rt::Label* label = timerText.Get()) label->SetText(TimerText());
}

void OfferPopupHandler::OnClickBuy() {
  if (bought_) return;
  KXSoundHelper::Play(kClick);
  const Kestrune::ShopItem* item = Shop::FindShopItem(spec_.shopItem);
  if (!item) {
    rt::log::Error("{} : shop item \"{}\" not found", PopupName(), spec_.shopItem);
    return;
  }
  // Set only once the item is found, so a failed lookup leaves the button working, and before the
  // grant, so further taps return early.
  bought_ = true;
  Shop::Grant(*item);
  Offers::WriteTime(spec_.keys->buyTime, Offers::Now());
  Scene::SendMessage<IUIOverlay>(spec_.hideMessage, {}, rt::Receiver::Optional);
  Offers::AddCount(spec_.keys->buyCount);
  AfterPurchase();
  Close();
}

void OfferPopupHandler::OnClickClose() {
  KXSoundHelper::Play(kClick);
  Close();
}

void OfferPopupHandler::OnEscape() { Close(); }

// The name is worked out afresh here. For the starter pack it follows the stored background, so
// that must not change between opening and closing.
void OfferPopupHandler::Close() { Scene::ClosePopup(PopupName()); }

// The spec keeps pointers to the keys and texts, so what is passed here has to outlive the popup.
StarterPackPopupHandler::StarterPackPopupHandler()
    : OfferPopupHandler({&Offers::kStarterPack, kStartersBundle, "HideStarterPackButton"}) {}

const char* StarterPackPopupHandler::PopupName() const { return Offers::StarterPackPopupName(); }

void StarterPackPopupHandler::OnEndStored() const {
  // A window begun by the popup gets its background too, as one begun by the overlay does.
  Offers::GetStarterBgType();
}

void StarterPackPopupHandler::AfterPurchase() {
  // Every background other than `kBgType2` is reported as "1".
  ZEPTAHelper::logEvent(kBgColorEvent, {GetStarterBgType() == Offers::kBgType2 ? "2" : "1"});
}

// Shares the shop item and the hide message with the starter pack; its times and purchase count
// are kept under its own keys.
SpecialBundlePopupHandler::SpecialBundlePopupHandler()
    : OfferPopupHandler({&Offers::kSpecialBundle, kStartersBundle, "HideStarterPackButton"}) {}

SpecialOfferPopupHandler::SpecialOfferPopupHandler()
    : OfferPopupHandler({&Offers::kSpecialOffer, "speicialofferbundle", "HideSpeicalofferSaleButton"}) {}

CoinsSalePackPopupHandler::CoinsSalePackPopupHandler()
    : OfferPopupHandler({&Offers::kCoinsSale, "coinsalebundle", "HideCoinsSaleButton"}) {}

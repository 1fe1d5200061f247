/*
 * Offers ad removal after certain full-screen ads and grants it on the first buy press. A Watch
 * subscribes to the ad controller's OnClosed; each close runs IsChanceOfADFreePopup, and a true
 * answer queues the popup. Entering raises the stored showing counts, the total of which that same
 * test reads later, and buying adds the wallet item that makes it answer false.
 */
#include "meta/shop/ad_free_popup_handler.h"

#include <utility>

#include "app/scene/scene.h"
#include "data/records.h"
#include "economy/game_record.h"
#include "economy/wallet.h"
#include "meta/shop/shop_purchase.h"
#include "platform/ads/ad_manager.h"
#include "platform/context.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/services/clock.h"
#include "runtime/services/formats.h"
#include "runtime/store/prefs.h"

RT_DESCRIBE(ADFreePopupHandler, rt::Component) {
  d.Field("buyButton", &ADFreePopupHandler::buyButton);
  d.Field("boughtMark", &ADFreePopupHandler::boughtMark);
  d.Message("DoDataExchange", &ADFreePopupHandler::DoDataExchange);
  d.Message("OnEnterPopup", &ADFreePopupHandler::OnEnterPopup);
  d.Message("OnLeavePopup", &ADFreePopupHandler::OnLeavePopup);
  d.Message("OnClickBuy", &ADFreePopupHandler::OnClickBuy);
  d.Message("OnClickClose", &ADFreePopupHandler::OnClickClose);
  d.Message("OnEscape", &ADFreePopupHandler::OnEscape);
}

namespace {
constexpr const char* kAdFree = "adsfree";
constexpr int kFirstChance = 2;
constexpr int kSecondChance = 5;

void Show(const rt::Ref<rt::Object>& o, bool on) {
  if (rt::Object* obj = o.Get()) obj->SetActive(on);
}

}  // namespace

void ADFreePopupHandler::OnEnterPopup(const std::any&) {
  // Each opening starts from the unbought look, undoing what OnClickBuy left behind.
  bought_ = false;
  Show(buyButton, true);
  Show(boughtMark, false);
  rt::Prefs::Get().SetString(kViewTimeKey, rt::formats::FormatDate(rt::Clocks::LocalNow().Wall(),
                                                                   rt::formats::DateFormat::SlashedDateTime));
  rt::Prefs::Commit();
  if (Data::GameDataRecord* record = Economy::GameRecord()) {
    ++record->ADFreeDailyExposeCount;
    ++record->ADFreeTotalExposeCount;
    Economy::SaveGameRecord();
  }
}

void ADFreePopupHandler::OnClickBuy() {
  if (bought_) return;
  // Set before the grant, so a further press returns above and grants nothing.
  bought_ = true;
  Kestrune::Wallet::Gain(kAdFree, 1, Shop::kPurchase);
  Kestrune::Wallet::Save();
  if (AdManager* ads = Kestrune::Context::AdManager.Get()) ads->Stop();
  Show(buyButton, false);
  Show(boughtMark, true);
}

void ADFreePopupHandler::OnClickClose() { Scene::ClosePopup(kPopupName); }

bool ADFreePopupHandler::IsChanceOfADFreePopup() {
  if (Kestrune::Wallet::GetItemCount(kAdFree) > 0) return false;
  const AdManager* ads = Kestrune::Context::AdManager.Get();
  const int shown = ads ? ads->ImpressionCount() : 0;
  // The count must be equal, not just reached: 2 or 5 passes, 3 or 4 does not. At 2 closed ads
  // with two earlier showings the answer is true, with three earlier showings it is false.
  if (shown != kFirstChance && shown != kSecondChance) return false;
  const Data::GameDataRecord* record = Economy::GameRecord();
  return record && record->ADFreeTotalExposeCount < kMaxShowings;
}

ADFreePopupHandler::Watch ADFreePopupHandler::WatchFullScreenAds() {
  Watch watch;
  AdManager* ads = Kestrune::Context::AdManager.Get();
  if (!ads) return watch;
  watch.ads_ = ads;
  // The callback captures nothing, so it needs no live popup; the id is what the destructor later
  // hands to Remove.
  watch.id_ = ads->OnClosed.Add([](AdManager::AdType) {
    if (IsChanceOfADFreePopup()) Scene::QueuePopup(kPopupName);
  });
  return watch;
}

// Zeroing the source's id leaves its destructor nothing to remove, so the subscription moves along
// instead of ending with the source.
ADFreePopupHandler::Watch::Watch(Watch&& other) noexcept
    : ads_(std::exchange(other.ads_, {})), id_(std::exchange(other.id_, 0)) {}

ADFreePopupHandler::Watch& ADFreePopupHandler::Watch::operator=(Watch&& other) noexcept {
  if (this != &other) {
    // Takes over the current subscription and drops it at the end of this block, after the new one
    // is in place.
    Watch old(std::move(*this));
    ads_ = std::exchange(other.ads_, {});
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

ADFreePopupHandler::Watch::~Watch() {
  if (id_ == 0) return;
  if (AdManager* ads = ads_.Get()) ads->OnClosed.Remove(id_);
}

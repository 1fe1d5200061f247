#include "meta/shop/ad_free_popup_handler.h"

#include "app/scene/scene.h"
#include "data/records.h"
#include "economy/game_record.h"
#include "economy/wallet.h"
#include "meta/shop/shop_purchase.h"
#include "platform/ads/ad_manager.h"
#include "platform/context.h"
#include "runtime/core/describe.h"
#include "runtime/services/clock.h"
#include "runtime/services/formats.h"
#include "runtime/store/prefs.h"

RT_DESCRIBE(ADFreePopupHandler, rt::Component) {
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
}  // namespace

void ADFreePopupHandler::OnEnterPopup(const std::any&) {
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
  Kestrune::Wallet::Gain(kAdFree, 1, Shop::kPurchase);
  Kestrune::Wallet::Save();
  if (AdManager* ads = Kestrune::Context::AdManager.Get()) ads->Stop();
}

void ADFreePopupHandler::OnClickClose() { Scene::ClosePopup(kPopupName); }

bool ADFreePopupHandler::IsChanceOfADFreePopup() {
  if (Kestrune::Wallet::GetItemCount(kAdFree) > 0) return false;
  const AdManager* ads = Kestrune::Context::AdManager.Get();
  const int shown = ads ? ads->ImpressionCount() : 0;
  if (shown != kFirstChance && shown != kSecondChance) return false;
  const Data::GameDataRecord* record = Economy::GameRecord();
  return record && record->ADFreeTotalExposeCount < kMaxShowings;
}

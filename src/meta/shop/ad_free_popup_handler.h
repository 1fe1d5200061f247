#pragma once
/// `ADFreePopupHandler`: the popup "ADFreePopup", which offers to remove ads for good. Each showing
/// is stored ("RemoveAdsViewTime") and counted in the game record; buying grants "adsfree" at once and
/// stops the ads, and the popup stays open with the buy button swapped for a mark that says so, so a
/// second tap buys nothing. The lobby queues it after a full-screen ad closes while
/// `IsChanceOfADFreePopup` holds (see `WatchFullScreenAds`).
#include <any>

#include "app/scene/handlers.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace rt {
class Object;
}
class AdManager;

class ADFreePopupHandler : public rt::Component, public IPopupWnd {
  RT_COMPONENT(ADFreePopupHandler)
 public:
  static constexpr const char* kPopupName = "ADFreePopup";
  static constexpr const char* kViewTimeKey = "RemoveAdsViewTime";
  /// The offer shows at most this many times in all.
  static constexpr int kMaxShowings = 3;

  /// The buy button, and what shows in its place once bought (either may be left unset).
  rt::Ref<rt::Object> buyButton;
  rt::Ref<rt::Object> boughtMark;

  void DoDataExchange() override {}
  /// Stores the showing time (local, "yyyy/MM/dd HH:mm:ss") and counts the showing in the record.
  void OnEnterPopup(const std::any& param) override;
  void OnLeavePopup() override {}
  /// Grants "adsfree" as a purchase, saves and stops the ad controller; the popup stays open. Once
  /// bought in an opening, further presses do nothing.
  void OnClickBuy();
  void OnClickClose();
  void OnEscape() { OnClickClose(); }

  /// True when the player still sees ads, exactly 2 or 5 full-screen ads were closed since start, and
  /// the offer was shown fewer than three times.
  static bool IsChanceOfADFreePopup();

  /// Queues "ADFreePopup" each time a full-screen ad closes while `IsChanceOfADFreePopup` holds, until
  /// the answer is dropped. Nothing is watched without an ad controller.
  class Watch {
   public:
    Watch() = default;
    Watch(Watch&& other) noexcept;
    Watch& operator=(Watch&& other) noexcept;
    ~Watch();

   private:
    friend class ADFreePopupHandler;
    rt::Ref<AdManager> ads_;
    int id_ = 0;
  };
  [[nodiscard]] static Watch WatchFullScreenAds();

 private:
  bool bought_ = false;
};

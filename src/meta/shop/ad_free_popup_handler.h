#pragma once
/// `ADFreePopupHandler`: the popup "ADFreePopup", which offers to remove ads for good. Each showing
/// is stored ("RemoveAdsViewTime") and counted in the game record; buying grants "adsfree" at once and
/// stops the ads, and the popup stays open. Nothing opens it yet; `IsChanceOfADFreePopup` says when it
/// would be worth showing.
#include <any>

#include "app/scene/handlers.h"
#include "runtime/core/component.h"

class ADFreePopupHandler : public rt::Component, public IPopupWnd {
  RT_COMPONENT(ADFreePopupHandler)
 public:
  static constexpr const char* kPopupName = "ADFreePopup";
  static constexpr const char* kViewTimeKey = "RemoveAdsViewTime";
  /// The offer shows at most this many times in all.
  static constexpr int kMaxShowings = 3;

  void DoDataExchange() override {}
  /// Stores the showing time (local, "yyyy/MM/dd HH:mm:ss") and counts the showing in the record.
  void OnEnterPopup(const std::any& param) override;
  void OnLeavePopup() override {}
  /// Grants "adsfree" as a purchase, saves and stops the ad controller; the popup stays open.
  void OnClickBuy();
  void OnClickClose();
  void OnEscape() { OnClickClose(); }

  /// True when the player still sees ads, exactly 2 or 5 full-screen ads were closed since start, and
  /// the offer was shown fewer than three times.
  static bool IsChanceOfADFreePopup();
};

#pragma once
/// `HeartRefillPopupHandler`: the popup "HeartRefillPopup" that the lobby and the fail popup open
/// when the player has no life: fill up to five lives for 30 coins, one life for a rewarded video
/// (offered only with no life left and a video at hand), two hours of unlimited lives from the
/// shop, or a look at more offers. It hands no result back to its opener.
///
/// Every button plays "button_click" first; the back key closes the popup without a sound.
#include <any>

#include "app/scene/handlers.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"
#include "runtime/core/task.h"

namespace rt {
class Label;
class Object;
}  // namespace rt

class HeartRefillPopupHandler : public rt::Component, public IPopupWnd {
  RT_COMPONENT(HeartRefillPopupHandler)

 public:
  static constexpr const char* kPopupName = "HeartRefillPopup";
  static constexpr int kCoinFillPrice = 30;

  /// The popup's own dimming object.
  rt::Ref<rt::Object> curtain;
  /// The group with both the coin button and the video button.
  rt::Ref<rt::Object> NeedHeartBtnGrp;
  /// The group with the coin button alone.
  rt::Ref<rt::Object> NeedHeartOnlyCoinBtn;
  rt::Ref<rt::Label> heartTime;

  void DoDataExchange() override {}
  /// Raises the curtain, picks the button group and starts the countdown; the parameter is ignored.
  void OnEnterPopup(const std::any& param) override;
  void OnWillLeavePopup() {}
  /// Stops the countdown.
  void OnLeavePopup() override;
  void OnEscape();
  void SetPrice() {}

  /// With fewer than 30 coins, opens "StorePopup", whose closing also closes this popup. Otherwise
  /// closes, and below five lives fills them to five for 30 coins and tells the world overlay
  /// ("SetCurrentCoin"); at five or more nothing is spent.
  void OnClickItem();
  /// Shows the rewarded video; a completed one gives a life and closes the popup.
  void OnClickVideoAds();
  /// Buys the shop item "heart2h" with the screen locked, and unlocks whatever the store answers.
  void OnClickInfinity2h();
  /// Closes, and turns the world overlay's offer page to the more-offers slide ("SetSlide").
  void OnClickMoreOffer();
  void OnClickClose();

 private:
  rt::Task CoCountdown();
  rt::TaskHandle countdown_;
};

#pragma once
/// `HeartInfo`: the lives widget that scenes place where the player should see their lives: the
/// count (or the unlimited-lives icon), the refill countdown and a plus button that opens the
/// refill popup.
///
/// Once the wallet is loaded it refreshes every second, and at once whenever the wallet's "heart"
/// changes. While lives are unlimited it shows the icon in place of the count and hides the plus
/// button; otherwise the plus button shows only below five lives, and the count shows unless
/// `isChkHideFont` is set (the icon is then left as it is).
#include "runtime/core/component.h"
#include "runtime/core/ref.h"
#include "runtime/core/task.h"

namespace rt {
class Label;
class Object;
}  // namespace rt

class HeartInfo : public rt::Component {
  RT_COMPONENT(HeartInfo)

 public:
  static constexpr const char* kRefillPopup = "HeartRefillPopup";

  rt::Ref<rt::Label> heartCount;
  rt::Ref<rt::Label> heartTime;
  rt::Ref<rt::Object> infinityHeart;
  rt::Ref<rt::Object> refillBtn;
  /// Never show the count.
  bool isChkHideFont = false;

  /// The plus button: plays "button_click" and opens "HeartRefillPopup".
  void OnClickHeartPlus();
  /// Shows the lives as they are now.
  void Refresh();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Restart();
  rt::Task CoRefresh();
  rt::TaskHandle refresh_;
  int subscription_ = 0;
};

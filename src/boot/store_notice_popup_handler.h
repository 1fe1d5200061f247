#pragma once
/// `StoreNoticePopupHandler`: the small popup "StoreNoticePopup" on the title that tells the player
/// what happened to the saved progress: that a damaged store was set aside and a fresh one made
/// (its button closes the popup), or that another copy of the game holds this profile (its button
/// ends this copy).
///
/// The param is a `StoreNotice`; `Show` queues the popup behind whatever is open (the consent
/// dialog), so it never covers a dialog the player must answer first.
#include <any>
#include <string>

#include "app/scene/handlers.h"
#include "boot/store_notice.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace rt {
class Label;
class Object;
}  // namespace rt

class StoreNoticePopupHandler : public rt::Component, public IPopupWnd {
  RT_COMPONENT(StoreNoticePopupHandler)
 public:
  static constexpr const char* kPopupName = "StoreNoticePopup";

  /// Queues the popup with `notice`.
  static void Show(StoreNotice notice);

  void DoDataExchange() override {}
  /// Writes the message and the button's word for the notice in the param.
  void OnEnterPopup(const std::any& param) override;
  void OnLeavePopup() override {}
  /// Plays "button_click", closes the popup and, for a refused copy, ends the game.
  void OnClickOk();
  /// The back key does what the button does.
  void OnEscape();

 private:
  rt::Ref<rt::Label> message_;
  rt::Ref<rt::Object> okLabel_;
  rt::Ref<rt::Object> quitLabel_;
  bool quitOnClose_ = false;
};

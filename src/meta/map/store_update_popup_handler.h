#pragma once
/// `StoreUpdatePopupHandler`: "StoreUpdatePopup", which the lobby queues when the store offers a
/// newer version: "New version is now available!\nUpdate from {0}\n& enjoy Pebblo more!", with
/// {0} "Phone Store" or "Game Store" by the device's store. Update now opens the game's page in the
/// store and closes; close only closes. Both play "button_click".
#include <any>
#include <string>

#include "app/scene/handlers.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace rt {
class Label;
}

class StoreUpdatePopupHandler : public rt::Component, public IPopupWnd {
  RT_COMPONENT(StoreUpdatePopupHandler)
 public:
  static constexpr const char* kPopupName = "StoreUpdatePopup";
  static constexpr const char* APP_NAME = "Pebblo";

  rt::Ref<rt::Label> message;

  void DoDataExchange() override {}
  /// Writes the text; the parameter is not read.
  void OnEnterPopup(const std::any& param) override;
  void OnLeavePopup() override {}
  void OnClickUpdateNow();
  void OnCloseUpdatePopup();
  /// The back key closes the popup, as the close button does.
  void OnEscape();

  /// The popup's text for the store of this device.
  static std::string MessageText(bool isPhoneStore);
};

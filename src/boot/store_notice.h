#pragma once
/// What the title tells the player about the saved progress (boot/store_notice_popup_handler.h).
#include <string>

struct StoreNotice {
  /// The store's own text for the player.
  std::string message;
  /// Another copy of the game holds the profile: the popup's button ends this copy.
  bool quitOnClose = false;
};

/*
 * Fills in the text of the update popup when it opens and handles its buttons. The wording depends
 * on the store type read from the platform context at that moment, and each way out closes the
 * popup by its name.
 */
#include "meta/map/store_update_popup_handler.h"

#include <fmt/format.h>

#include <optional>

#include "app/scene/scene.h"
#include "app/sound/kx_sound_helper.h"
#include "platform/context.h"
#include "platform/platform_context.h"
#include "platform/store/pursewell.h"
#include "runtime/core/describe.h"
#include "runtime/text/label.h"

RT_DESCRIBE(StoreUpdatePopupHandler, rt::Component) {
  d.Field("message", &StoreUpdatePopupHandler::message);
  d.Message("DoDataExchange", &StoreUpdatePopupHandler::DoDataExchange);
  d.Message("OnEnterPopup", &StoreUpdatePopupHandler::OnEnterPopup);
  d.Message("OnLeavePopup", &StoreUpdatePopupHandler::OnLeavePopup);
  d.Message("OnClickUpdateNow", &StoreUpdatePopupHandler::OnClickUpdateNow);
  d.Message("OnCloseUpdatePopup", &StoreUpdatePopupHandler::OnCloseUpdatePopup);
  d.Message("OnEscape", &StoreUpdatePopupHandler::OnEscape);
}

namespace {
constexpr const char* kClick = "button_click";
}

// The store's name fills {0} and APP_NAME fills {1}. It depends on nothing but its argument, so
// the text can be had without a popup.
std::string StoreUpdatePopupHandler::MessageText(bool isPhoneStore) {
  return fmt::format("New version is now available!\nUpdate from {0}\n& enjoy {1} more!",
                     isPhoneStore ? "Phone Store" : "Game Store", APP_NAME);
}

void StoreUpdatePopupHandler::OnEnterPopup(const std::any&) {
  // With no platform context, or any store type other than PhoneStore, the text names the Game
  // Store.
  const Kestrune::PlatformContext* platform = Kestrune::Context::KXPlatform.Get();
  const bool phone = platform && platform->storeType == Kestrune::PlatformContext::StoreType::PhoneStore;
  if (rt::Label* label = message.Get()) label->SetText(MessageText(phone));
}

void StoreUpdatePopupHandler::OnClickUpdateNow() {
  KXSoundHelper::Play(kClick);
  // The popup closes after this call whatever comes of it, as no result is looked at.
  Kestrune::Store::Pursewell::OpenStore(std::nullopt, false);
  Scene::ClosePopup(kPopupName);
}

void StoreUpdatePopupHandler::OnCloseUpdatePopup() {
  KXSoundHelper::Play(kClick);
  Scene::ClosePopup(kPopupName);
}

// Unlike the close button, this makes no click sound.
void StoreUpdatePopupHandler::OnEscape() { Scene::ClosePopup(kPopupName); }

/*
 * Announces an achieved daily quest and offers the way to the quest page. Entering plays the sound
 * and keeps the optional flag; the button closes the popup and then asks the world overlay to
 * slide to the daily quest tab, while escape closes it and leaves the overlay where it is.
 */
#include "meta/quest/daily_quest_popup_handler.h"

#include <string>

#include "app/debugger.h"
#include "app/scene/scene.h"
#include "app/sound/kx_sound_helper.h"
#include "meta/overlay/world_overlay_handler.h"
#include "runtime/assets/content_names.h"
#include "runtime/core/describe.h"

RT_DESCRIBE(DailyQuestPopupHandler, rt::Component) {
  d.Message("DoDataExchange", &DailyQuestPopupHandler::DoDataExchange);
  d.Message("OnEnterPopup", &DailyQuestPopupHandler::OnEnterPopup);
  d.Message("OnLeavePopup", &DailyQuestPopupHandler::OnLeavePopup);
  d.Message("OnClickOK", &DailyQuestPopupHandler::OnClickOK);
  d.Message("OnEscape", &DailyQuestPopupHandler::OnEscape);
}

namespace {
constexpr const char* kPopupSound = "popup";
constexpr const char* kClick = "button_click";
RT_CONTENT_NAMES(Sound, "DailyQuestPopupHandler", {"popup", "button_click"});
}  // namespace

void DailyQuestPopupHandler::OnEnterPopup(const std::any& param) {
  KXSoundHelper::Play(kPopupSound);
  // The pointer form of `any_cast` gives null for an empty or differently typed parameter instead
  // of throwing, so `isClear` then keeps its previous value.
  if (const bool* clear = std::any_cast<bool>(&param)) {
    isClear = *clear;
    Kestrune::Diagnostics::Debugger::Log(std::string("isClear : ") + (isClear ? "True" : "False"));
  }
}

void DailyQuestPopupHandler::OnClickOK() {
  KXSoundHelper::Play(kClick);
  Scene::ClosePopup(kPopupName);
  Scene::SendMessage<WorldOverlayHandler>("SetSlide", std::string(WorldOverlayHandler::kTabDailyQuest),
                                          rt::Receiver::Optional);
}

void DailyQuestPopupHandler::OnEscape() { Scene::ClosePopup(kPopupName); }

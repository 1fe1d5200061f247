/*
 * Adds to the shared chest popup what belongs to the level box alone: the closed face's message
 * and the close button.
 */
#include "meta/reward/level_box_popup_handler.h"

#include <string>

#include "app/scene/scene.h"
#include "app/sound/kx_sound_helper.h"
#include "meta/reward/chest_slots.h"
#include "runtime/assets/content_names.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/text/label.h"

RT_DESCRIBE(LevelBoxPopupHandler, ChestPopupHandler) {
  d.Field("NeedLevelPopup", &LevelBoxPopupHandler::NeedLevelPopup);
  d.Field("OpenLevelPopup", &LevelBoxPopupHandler::OpenLevelPopup);
  d.Field("TextLevelBox_Need", &LevelBoxPopupHandler::TextLevelBox_Need);
  d.Message("OnClickClose", &LevelBoxPopupHandler::OnClickClose);
}

namespace {
constexpr const char* kClick = "button_click";
RT_CONTENT_NAMES(Sound, "LevelBoxPopupHandler", {"button_click"});
}  // namespace

// Overrides the base class's message hook; a `need` of 12 reads "Reach Level 12 to open!".
std::string LevelBoxPopupHandler::NeedMessage(int need) const {
  return "Reach Level " + std::to_string(need) + " to open!";
}

void LevelBoxPopupHandler::OnClickClose() {
  KXSoundHelper::Play(kClick);
  // The having-fun check depends on the answer of ClosePopup, so a press that closes nothing does
  // not run it.
  if (Scene::ClosePopup(kPopupName)) Reward::HavingFunCheck(false);
}

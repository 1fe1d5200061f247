/*
 * Runs the level-start ribbon up to its own closing: entering reads the level from the parameter,
 * plays the sound and picks the decoration, and the end of the show animation starts a timed task
 * that closes the popup. `missionTypeIndex` keeps its previous value when the parameter holds no
 * level.
 */
#include "play/ribbon_popup_handler.h"

#include "app/debugger.h"
#include "app/scene/scene.h"
#include "app/sound/kx_sound_helper.h"
#include "data/model.h"
#include "play/goal_type.h"
#include "play/popup_support.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"

RT_DESCRIBE(RibbonPopupHandler, rt::Component) {
  d.Field("missionTypeTitle", &RibbonPopupHandler::missionTypeTitle);
  d.Field("missionTypeIndex", &RibbonPopupHandler::missionTypeIndex);
  d.Message("DoDataExchange", &RibbonPopupHandler::DoDataExchange);
  d.Message("OnEnterPopup", &RibbonPopupHandler::OnEnterPopup);
  d.Message("OnDidEnterPopup", &RibbonPopupHandler::OnDidEnterPopup);
  d.Message("OnLeavePopup", &RibbonPopupHandler::OnLeavePopup);
  d.Message("ClosePopup", &RibbonPopupHandler::ClosePopup);
}

namespace {

// Holds a `Ref` rather than a raw pointer across the wait, so a ribbon destroyed within that
// second is found gone and nothing is closed.
rt::Task CloseLater(rt::Ref<RibbonPopupHandler> ribbon, float seconds) {
  co_await rt::Seconds(seconds);
  if (RibbonPopupHandler* r = ribbon.Get()) r->ClosePopup();
}

}  // namespace

void RibbonPopupHandler::OnEnterPopup(const std::any& param) {
  Data::Level* level = play_popups::LevelParam(param);
  Kestrune::Diagnostics::Debugger::Assert(level != nullptr,
                                          "RibbonPopupHandler.OnEnterPopup : Param is wrong.");
  KXSoundHelper::Play("popup");
  if (level) DisplaymissionTitle(*level);
}

void RibbonPopupHandler::OnDidEnterPopup() {
  StartTask(CloseLater(rt::Ref<RibbonPopupHandler>(this), kShowSeconds));
}

void RibbonPopupHandler::ClosePopup() { Scene::ClosePopup(kPopupName); }

void RibbonPopupHandler::DisplaymissionTitle(Data::Level& level) {
  missionTypeIndex = GoalTypeIndex(level);
  play_popups::ShowOnly(missionTypeTitle, missionTypeIndex);
}

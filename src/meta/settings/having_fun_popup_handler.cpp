/*
 * Asks whether the player is having fun and leads on to the next step. Each press first goes
 * through `Take`, so one made during the entry or after the first accepted one changes nothing.
 * Yes and no hand the chain's text to the next prompt, while closing runs the follow-on step from
 * here.
 */
#include "meta/settings/having_fun_popup_handler.h"

#include "app/debugger.h"
#include "app/scene/scene.h"
#include "app/sound/kx_sound_helper.h"
#include "meta/settings/having_fun_time.h"
#include "runtime/assets/content_names.h"
#include "runtime/core/describe.h"

using Debugger = Kestrune::Diagnostics::Debugger;

RT_DESCRIBE(HavingFunPopupHandler, PromptPopupHandler) {
  d.Message("OnClickYes", &HavingFunPopupHandler::OnClickYes);
  d.Message("OnClickNO", &HavingFunPopupHandler::OnClickNO);
  d.Message("OnClickClose", &HavingFunPopupHandler::OnClickClose);
  d.Message("OnEscape", &HavingFunPopupHandler::OnEscape);
}
RT_CONTENT_NAMES(Popup, "HavingFunPopupHandler", {"RatePopup", "SendFeedbackPopup"});

namespace {
constexpr const char* kClick = "button_click";
constexpr const char* kRatePopup = "RatePopup";
constexpr const char* kFeedbackPopup = "SendFeedbackPopup";
}  // namespace

void HavingFunPopupHandler::OnEnterPopup(const std::any& param) {
  // The base call parses the chain and clears the flags that `Take` reads; without it a reopened
  // popup would refuse its presses.
  PromptPopupHandler::OnEnterPopup(param);
  // The time moves on showing, so it counts whichever button is pressed.
  const auto next = Settings::HavingFunTime::StoreTomorrow();
  Debugger::Log("next HavingFunPopup Time  : " +
                rt::formats::FormatDate(next, Settings::HavingFunTime::kFormat));
}

void HavingFunPopupHandler::OnClickYes() {
  if (!Take()) return;
  Scene::ClosePopup(kPopupName);
  Scene::QueuePopup(kRatePopup, chain_.Forward());
  KXSoundHelper::Play(kClick);
}

void HavingFunPopupHandler::OnClickNO() {
  if (!Take()) return;
  Scene::ClosePopup(kPopupName);
  Scene::QueuePopup(kFeedbackPopup, chain_.Forward());
  KXSoundHelper::Play(kClick);
}

void HavingFunPopupHandler::OnClickClose() {
  if (!Take()) return;
  Scene::ClosePopup(kPopupName);
  chain_.ShowNextPopups();
}

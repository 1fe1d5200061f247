/*
 * Runs a chest popup from entry to exit: the boxed int picks the closed or the open face, and on
 * the open path prizes are drawn, shown, gained and saved in one pass. Derived popups supply the
 * faces, the message and any follow-up through virtual calls. Open puts the prizes into the
 * wallet, so Save has to come after it, and AfterSave runs last.
 */
#include "meta/reward/chest_popup_handler.h"

#include <string>

#include "app/debugger.h"
#include "app/director_statics.h"
#include "app/scene/scene.h"
#include "app/sound/kx_sound_helper.h"
#include "economy/wallet.h"
#include "meta/overlay/world_overlay_handler.h"
#include "meta/reward/chest_slots.h"
#include "meta/reward/view_bits.h"
#include "runtime/assets/content_names.h"
#include "runtime/core/describe.h"

using Debugger = Kestrune::Diagnostics::Debugger;

RT_DESCRIBE(ChestPopupHandler, rt::Component) {
  d.Field("items", &ChestPopupHandler::items);
  d.Field("itemCounts", &ChestPopupHandler::itemCounts);
  d.Field("infinityHeartTime", &ChestPopupHandler::infinityHeartTime);
  d.Message("DoDataExchange", &ChestPopupHandler::DoDataExchange);
  d.Message("OnEnterPopup", &ChestPopupHandler::OnEnterPopup);
  d.Message("OnLeavePopup", &ChestPopupHandler::OnLeavePopup);
  d.Message("OnEscape", &ChestPopupHandler::OnEscape);
  d.Message("OnClickOpen", &ChestPopupHandler::OnClickOpen);
}

namespace {
constexpr const char* kOpenSound = "giftbox_reward";
RT_CONTENT_NAMES(Sound, "ChestPopupHandler", {"giftbox_reward"});
}  // namespace

void ChestPopupHandler::OnEnterPopup(const std::any& param) {
  const Faces faces = GetFaces();
  // The pointer form of any_cast gives null instead of throwing, both for an empty value and for
  // another type; even a boxed long is refused.
  const int* need = std::any_cast<int>(&param);
  Debugger::Assert(need != nullptr, std::string(faces.handlerName) + ".OnEnterPopup : Param is wrong.");
  if (!need) {
    Reward::Show(*faces.need, false);
    Reward::Show(*faces.open, false);
    return;
  }
  Reward::Show(*faces.need, *need > 0);
  Reward::Show(*faces.open, *need <= 0);
  if (*need > 0) {
    Reward::SetText(*faces.needText, NeedMessage(*need));
    return;
  }
  KXSoundHelper::Play(kOpenSound);
  Open(Reward::ChestSlots{items, itemCounts, infinityHeartTime});
  Kestrune::Wallet::Save();
  AfterSave();
}

void ChestPopupHandler::Open(const Reward::ChestSlots& slots) {
  // One list is both shown and gained, so the player receives exactly what was drawn.
  currentItems = Reward::ChestRewards::Fill(slots.Count(), DirectorStatics::currentPlayedLevelIndex);
  slots.ShowAndGain(currentItems);
}

void ChestPopupHandler::OnLeavePopup() {
  Scene::SendMessage<WorldOverlayHandler>("SetCurrentCoin", {}, rt::Receiver::Optional);
}

void ChestPopupHandler::OnEscape() { Scene::ClosePopup(GetFaces().popupName); }

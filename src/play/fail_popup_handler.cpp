/*
 * Settles a lost attempt and asks what comes next. Entry stores the record, shows the level and
 * its goal, then takes the life; the buttons and the back key only choose a result. Because the
 * life goes on entry, the check in `OnClickReplay` sees what is left after the loss.
 */
#include "play/fail_popup_handler.h"

#include "app/debugger.h"
#include "app/scene/scene.h"
#include "app/sound/kx_sound_helper.h"
#include "data/model.h"
#include "economy/game_record.h"
#include "economy/heart_refill_popup_handler.h"
#include "economy/heart_system.h"
#include "economy/popup_results.h"
#include "economy/wallet.h"
#include "platform/profile.h"
#include "play/goal_type.h"
#include "play/popup_support.h"
#include "runtime/assets/content_names.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/text/label.h"

RT_DESCRIBE(FailPopupHandler, rt::Component) {
  d.Field("title", &FailPopupHandler::title);
  d.Field("missiontitleName", &FailPopupHandler::missiontitleName);
  d.Field("MissionImage", &FailPopupHandler::MissionImage);
  d.Message("DoDataExchange", &FailPopupHandler::DoDataExchange);
  d.Message("OnEnterPopup", &FailPopupHandler::OnEnterPopup);
  d.Message("OnLeavePopup", &FailPopupHandler::OnLeavePopup);
  d.Message("OnEscape", &FailPopupHandler::OnEscape);
  d.Message("OnClickReplay", &FailPopupHandler::OnClickReplay);
  d.Message("OnClickLevel", &FailPopupHandler::OnClickLevel);
}
RT_CONTENT_NAMES(Popup, "FailPopupHandler", {"HeartRefillPopup"});

namespace {

constexpr const char* kClick = "button_click";

// Indexed by `GOAL_TYPE`, so the order must follow the enum: entry 3, the accessories, belongs to
// `SINKER`. A new goal type needs its text here as well as a larger `kGoalTypeCount`, or its entry
// would be a null pointer.
const char* const kEncouragements[kGoalTypeCount] = {
    "Oh-uh.. You didn't clean all the sands.", "Treasure is right ahead of you! \nJust a few more steps!",
    "Almost there! \nKeep going!", "Almost there!  Only a few more accessories left.",
    "So close! Just a few more Starfish to find!"};
constexpr const char* kNoGoalText = "Clear all the default!";
// A level with none of the goal flags shows this picture here, unlike the other popups.
constexpr int kNoGoalPicture = 1;

}  // namespace

void FailPopupHandler::OnEnterPopup(const std::any& param) {
  const auto* record = std::any_cast<FailInfo>(&param);
  Kestrune::Diagnostics::Debugger::Assert(record != nullptr && record->level != nullptr,
                                          "FailPopupHandler.OnEnterPopup : Param is wrong.");
  // Also catches a `FailInfo` without a level, before the level is dereferenced and before a life
  // is taken.
  if (!record || !record->level) return;
  info = *record;
  if (rt::Label* t = title.Get()) t->SetText(play_popups::LevelTitle(info.level->GlobalIndex()));
  KXSoundHelper::Play("gameover");
  KXSoundHelper::Play("popup");
  DisplaymissionTitle(*info.level);
  if (!HeartSystem::IsInfinityHeart() && !Kestrune::Profile::IsEnableCheat()) {
    // Guards only the taking: with no lives left, the wallet is still saved and the playing mark
    // still cleared.
    if (Kestrune::Wallet::GetItemCount(HeartSystem::kHeartItem) > 0)
      Kestrune::Wallet::Use(HeartSystem::kHeartItem, 1);
    Kestrune::Wallet::Save();
    Economy::SetPlaying(false);
  }
}

// Without a goal, picture and text part ways: picture 1 is shown, but with `kNoGoalText`, not the
// encouragement at index 1.
void FailPopupHandler::DisplaymissionTitle(Data::Level& level) {
  std::optional<GOAL_TYPE> goal = FindGoalType(level);
  play_popups::ShowOnly(MissionImage, goal ? static_cast<int>(*goal) : kNoGoalPicture);
  if (rt::Label* m = missiontitleName.Get())
    m->SetText(goal ? kEncouragements[static_cast<int>(*goal)] : kNoGoalText);
}

void FailPopupHandler::OnClickReplay(const std::any&) {
  KXSoundHelper::Play(kClick);
  // Checks for a life without taking one. A player who lost with one life has 0 here and gets the
  // refill popup; one who had two has 1 and replays.
  if (Kestrune::Wallet::GetItemCount(HeartSystem::kHeartItem) <= 0 && !HeartSystem::IsInfinityHeart()) {
    KXSoundHelper::Play(kClick);
    Scene::ShowPopup(HeartRefillPopupHandler::kPopupName);
    return;
  }
  Scene::ClosePopup(kPopupName, FAIL_RESULT::REPLAY);
}

void FailPopupHandler::OnClickLevel(const std::any&) {
  KXSoundHelper::Play(kClick);
  Scene::ClosePopup(kPopupName, FAIL_RESULT::CLOSE);
}

void FailPopupHandler::OnEscape() { Scene::ClosePopup(kPopupName, FAIL_RESULT::CLOSE); }

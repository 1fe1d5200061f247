/*
 * Pays a fixed prize for a fully starred theme and closes the popup. OnEnterPopup resets the state
 * and takes the theme index from the parameter; OnClickOK looks the theme up by that index, pays,
 * marks the theme's record and closes. `paid_` stops a second payment, and `closing_` stops a
 * second close through any of the three exits.
 */
#include "meta/reward/reward_all3star_popup_handler.h"

#include <map>
#include <string>

#include "app/debugger.h"
#include "app/scene/scene.h"
#include "app/sound/kx_sound_helper.h"
#include "data/data_container.h"
#include "data/model.h"
#include "data/records.h"
#include "economy/wallet.h"
#include "meta/reward/view_bits.h"
#include "runtime/assets/content_names.h"
#include "runtime/core/describe.h"

using Debugger = Kestrune::Diagnostics::Debugger;

RT_DESCRIBE(RewardAll3StarPopupHandler, rt::Component) {
  d.Field("claim", &RewardAll3StarPopupHandler::claim);
  d.Field("crystalBall", &RewardAll3StarPopupHandler::crystalBall);
  d.Message("DoDataExchange", &RewardAll3StarPopupHandler::DoDataExchange);
  d.Message("OnEnterPopup", &RewardAll3StarPopupHandler::OnEnterPopup);
  d.Message("OnLeavePopup", &RewardAll3StarPopupHandler::OnLeavePopup);
  d.Message("OnClickOK", &RewardAll3StarPopupHandler::OnClickOK);
  d.Message("OnClickClose", &RewardAll3StarPopupHandler::OnClickClose);
  d.Message("OnEscape", &RewardAll3StarPopupHandler::OnEscape);
}

namespace {
constexpr const char* kClick = "button_click";
constexpr const char* kPopupSound = "popup";
constexpr const char* kReason = "All3StarFull";
constexpr int kCoins = 55;
constexpr int kRainbows = 1;
constexpr int kCrystalBalls = 10;
RT_CONTENT_NAMES(Sound, "RewardAll3StarPopupHandler", {"button_click", "popup"});

Data::Theme* ThemeAt(int index) {
  Data::Root* root = DataContainer<Data::Root>::Data();
  return root ? root->ThemeAt(index) : nullptr;
}
}  // namespace

void RewardAll3StarPopupHandler::OnEnterPopup(const std::any& param) {
  paid_ = false;
  closing_ = false;
  // Stays -1 when the dictionary, the "themeIndex" entry or its int type is missing.
  themeIndex_ = -1;
  const auto* dict = std::any_cast<std::map<std::string, std::any>>(&param);
  Debugger::Assert(dict != nullptr, "RewardAll3StarPopupHandler.OnEnterPopup : Param is null.");
  if (dict) {
    auto it = dict->find("themeIndex");
    if (const int* index = it != dict->end() ? std::any_cast<int>(&it->second) : nullptr)
      themeIndex_ = *index;
  }
  Reward::Show(claim, true);
  // Without an index the crystal ball keeps its present sprite. The ten balls repeat: theme index
  // 12 shows "obj_crystalball_theme3".
  if (themeIndex_ >= 0)
    Reward::SetSprite(crystalBall, "obj_crystalball_theme" + std::to_string(themeIndex_ % kCrystalBalls + 1));
  KXSoundHelper::Play(kPopupSound);
}

void RewardAll3StarPopupHandler::OnClickOK() {
  KXSoundHelper::Play(kClick);
  // Both flags are needed: `paid_` holds even if the close did not succeed, while `closing_`
  // covers a popup already closing through the close button or the back key, where OK must no
  // longer pay.
  if (paid_ || closing_) return;
  Reward::Show(claim, false);
  Data::Theme* theme = ThemeAt(themeIndex_);
  // The prize hangs on the theme being found, since its record has to be marked along with the
  // payment. With no theme nothing is granted, `paid_` stays false and the popup still closes.
  if (theme) {
    paid_ = true;
    Kestrune::Wallet::Gain("coin", kCoins, kReason);
    Kestrune::Wallet::Gain("rainbow", kRainbows, kReason);
    Kestrune::Wallet::Save();
    theme->record().GainedRewardFullStarCount = true;
    theme->SaveContext();
  }
  KXSoundHelper::Play(kClick);
  // Keeps the answer of ClosePopup, so after a false one the close button and the back key can try
  // again.
  closing_ = Scene::ClosePopup(kPopupName);
}

void RewardAll3StarPopupHandler::OnClickClose() {
  KXSoundHelper::Play(kClick);
  if (!closing_) closing_ = Scene::ClosePopup(kPopupName);
}

void RewardAll3StarPopupHandler::OnEscape() {
  if (!closing_) closing_ = Scene::ClosePopup(kPopupName);
}

#include "meta/reward/all3star_popup_handler.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <utility>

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
#include "runtime/draw/sprite_frame.h"
#include "runtime/input/collider.h"
#include "runtime/tween/tween.h"
#include "runtime/tween/tween_engine.h"

using Debugger = Kestrune::Diagnostics::Debugger;

RT_DESCRIBE(All3StarPopupHandler, rt::Component) {
  d.Field("rewardPanel", &All3StarPopupHandler::rewardPanel);
  d.Field("rewardPrize", &All3StarPopupHandler::rewardPrize);
  d.Field("rewardIcon", &All3StarPopupHandler::rewardIcon);
  d.Field("rewardCount", &All3StarPopupHandler::rewardCount);
  d.Field("claimButton", &All3StarPopupHandler::claimButton);
  d.Field("disabledCover", &All3StarPopupHandler::disabledCover);
  d.Field("openButtonCollider", &All3StarPopupHandler::openButtonCollider);
  d.Field("progressMask", &All3StarPopupHandler::progressMask);
  d.Field("countLabel", &All3StarPopupHandler::countLabel);
  d.Field("message", &All3StarPopupHandler::message);
  d.Message("DoDataExchange", &All3StarPopupHandler::DoDataExchange);
  d.Message("OnEnterPopup", &All3StarPopupHandler::OnEnterPopup);
  d.Message("OnLeavePopup", &All3StarPopupHandler::OnLeavePopup);
  d.Message("OnClickOpen", &All3StarPopupHandler::OnClickOpen);
  d.Message("OnClickClaim", &All3StarPopupHandler::OnClickClaim);
  d.Message("OnClickClose", &All3StarPopupHandler::OnClickClose);
  d.Message("OnEscape", &All3StarPopupHandler::OnEscape);
}

namespace {

constexpr const char* kClick = "button_click";
constexpr const char* kReason = "All3StarHalf";
constexpr int kStarsPerLevel = 3;
constexpr int kHalfRewards = 2;
constexpr float kIconScale = 1.5f;
constexpr float kRevealSeconds = 0.3f;
constexpr float kClaimDelay = 0.8f;

struct HalfReward {
  const char* item;
  int count;
  const char* sprite;
};
constexpr std::array<HalfReward, kHalfRewards> kHalf = {
    {{"coin", 35, "store_coin3"}, {"bomb_lollipop", 1, "icon_ready_dia"}}};

RT_CONTENT_NAMES(Sprite, "All3StarPopupHandler", {"store_coin3", "icon_ready_dia"});
RT_CONTENT_NAMES(Sound, "All3StarPopupHandler", {"button_click"});

Data::Theme* ThemeAt(int index) {
  Data::Root* root = DataContainer<Data::Root>::Data();
  return root ? root->ThemeAt(index) : nullptr;
}

}  // namespace

float All3StarPopupHandler::IconScale(std::string_view sprite) {
  static constexpr std::array<std::pair<std::string_view, float>, 11> kScales = {{{"store_coin1", 1.4f},
                                                                                  {"store_coin2", 1.4f},
                                                                                  {"store_coin3", 1.4f},
                                                                                  {"store_coin4", 1.3f},
                                                                                  {"store_coin5", 1.3f},
                                                                                  {"store_coin6", 1.3f},
                                                                                  {"item_spreader_w", 0.85f},
                                                                                  {"block_rainbow", 1.2f},
                                                                                  {"item_hammer", 1.0f},
                                                                                  {"icon_ready_dia", 1.0f},
                                                                                  {"icon_ready_move", 1.0f}}};
  for (const auto& [name, scale] : kScales)
    if (name == sprite) return scale;
  Debugger::Assert(false, fmt::format("All3StarPopupHandler.IconScale : no scale for {}", sprite));
  return 1.0f;
}

void All3StarPopupHandler::OnEnterPopup(const std::any& param) {
  rewardStep_ = 0;
  closing_ = false;
  Reward::Show(rewardPanel, false);
  const auto* dict = std::any_cast<std::map<std::string, std::any>>(&param);
  valid_ = false;
  if (dict) {
    auto get = [&](const char* key) -> const std::any* {
      auto it = dict->find(key);
      return it == dict->end() ? nullptr : &it->second;
    };
    const int* theme = get("themeIndex") ? std::any_cast<int>(get("themeIndex")) : nullptr;
    const int* box = get("starBoxIndex") ? std::any_cast<int>(get("starBoxIndex")) : nullptr;
    const glm::vec3* pos = get("starBoxPos") ? std::any_cast<glm::vec3>(get("starBoxPos")) : nullptr;
    if (theme && box && pos) {
      themeIndex_ = *theme;
      starBoxIndex_ = *box;
      starBoxPos_ = *pos;
      valid_ = ThemeAt(themeIndex_) != nullptr;
    }
  }
  Debugger::Assert(valid_, "All3StarPopupHandler param type is error");
  if (!valid_) return;

  Data::Theme& theme = *ThemeAt(themeIndex_);
  int levels = theme.LevelCount();
  if (starBoxIndex_ == 0) {
    const auto& episodes = theme.episodes;
    levels = episodes && !episodes->empty() ? static_cast<int>((*episodes)[0]->levels.size()) : 0;
  }
  const int needed = kStarsPerLevel * levels;
  const int stars = theme.StarCount();
  const float fraction =
      needed > 0 ? std::min(1.0f, static_cast<float>(stars) / static_cast<float>(needed)) : 1.0f;
  if (rt::Object* mask = progressMask.Get()) mask->SetLocalScale({maxX * (1.0f - fraction), 1.0f, 1.0f});
  const bool short_ = stars < needed;
  Reward::Show(disabledCover, short_);
  if (rt::BoxCollider* open = openButtonCollider.Get()) open->SetEnabled(!short_);
  Reward::SetText(countLabel, fmt::format("{}/{}", std::min(stars, needed), needed));
  Reward::SetText(message,
                  fmt::format("Collect the stars from\n<color=#ff2400>The {}</color>\nand open this box.",
                              theme.name.value_or("")));
}

void All3StarPopupHandler::GiveReward(int step) {
  const HalfReward& reward = kHalf[static_cast<size_t>(step)];
  Kestrune::Wallet::Gain(reward.item, reward.count, kReason);
  Kestrune::Wallet::Save();
  Reward::SetSprite(rewardIcon, reward.sprite);
  if (rt::SpriteRenderer* icon = rewardIcon.Get()) {
    const float s = kIconScale * IconScale(reward.sprite);
    icon->Obj().SetLocalScale({s, s, 1.0f});
  }
  Reward::SetText(rewardCount, fmt::format("x{}", reward.count));
  Reward::Show(claimButton, false);
  if (rt::Object* prize = rewardPrize.Get()) {
    rt::TweenEngine::KillTarget(prize);
    prize->SetLocalScale({0, 0, 1});
    prize->ScaleTo({1, 1, 1}, kRevealSeconds).SetEase(rt::Ease::OutBack);
  }
  rt::Ref<rt::Object> claim = claimButton;
  rt::tween::DelayedCall(kClaimDelay, [claim] { Reward::Show(claim, true); }).SetTarget(this);
  rewardStep_ = step + 1;
}

void All3StarPopupHandler::OnClickOpen() {
  KXSoundHelper::Play(kClick);
  if (!valid_ || rewardStep_ > 0 || closing_) return;
  if (starBoxIndex_ != 0) {
    closing_ = Scene::ClosePopup(kPopupName, true);
    return;
  }
  Reward::Show(rewardPanel, true);
  GiveReward(0);
}

void All3StarPopupHandler::OnClickClaim() {
  KXSoundHelper::Play(kClick);
  if (!valid_ || rewardStep_ == 0 || closing_) return;
  if (rewardStep_ < kHalfRewards) {
    GiveReward(rewardStep_);
    return;
  }
  if (Data::Theme* theme = ThemeAt(themeIndex_)) {
    theme->record().GainedRewardHalfStarCount = true;
    theme->SaveContext();
  }
  closing_ = Scene::ClosePopup(kPopupName, true);
}

void All3StarPopupHandler::OnClickClose() {
  KXSoundHelper::Play(kClick);
  if (!closing_) closing_ = Scene::ClosePopup(kPopupName, false);
}

void All3StarPopupHandler::OnEscape() {
  if (rewardStep_ == 0 && !closing_) closing_ = Scene::ClosePopup(kPopupName, false);
}

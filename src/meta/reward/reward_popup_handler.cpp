/*
 * Grants a single booster and shows what was granted. The payment happens in OnEnterPopup, not on
 * OK, so the player has the reward however the popup ends, and each entry with a known type pays
 * once. Info translates the reward type into wallet item, sprite and name, and both the display
 * and the payment use that one answer. OnClickOK only closes, guarded by `entered_` and
 * `closing_`.
 */
#include "meta/reward/reward_popup_handler.h"

#include <array>

#include "app/debugger.h"
#include "app/scene/scene.h"
#include "app/sound/kx_sound_helper.h"
#include "economy/wallet.h"
#include "meta/reward/view_bits.h"
#include "runtime/assets/content_names.h"
#include "runtime/core/describe.h"

using Debugger = Kestrune::Diagnostics::Debugger;

RT_DESCRIBE(RewardPopupHandler, rt::Component) {
  d.Field("title", &RewardPopupHandler::title);
  d.Field("count", &RewardPopupHandler::count);
  d.Field("itemName", &RewardPopupHandler::itemName);
  d.Field("icon", &RewardPopupHandler::icon);
  d.Message("DoDataExchange", &RewardPopupHandler::DoDataExchange);
  d.Message("OnEnterPopup", &RewardPopupHandler::OnEnterPopup);
  d.Message("OnDidEnterPopup", &RewardPopupHandler::OnDidEnterPopup);
  d.Message("OnLeavePopup", &RewardPopupHandler::OnLeavePopup);
  d.Message("OnClickOK", &RewardPopupHandler::OnClickOK);
  d.Message("OnEscape", &RewardPopupHandler::OnEscape);
}

namespace {
constexpr const char* kClick = "button_click";
constexpr const char* kPopupSound = "popup";
RT_CONTENT_NAMES(Sound, "RewardPopupHandler", {"button_click", "popup"});
// Names the same nine sprites as the table in Info; a new sprite there belongs here too.
RT_CONTENT_NAMES(Sprite, "RewardPopupHandler",
                 {"item_hammer", "item_spreader_w", "item_spreader_h", "item_magic", "item_transform",
                  "item_shovel", "block_rainbow", "icon_ready_move", "icon_ready_dia"});
}  // namespace

std::optional<RewardPopupHandler::TypeInfo> RewardPopupHandler::Info(REWARD_ITEM_TYPE type) {
  // The position in the table is the numeric value of the type, so the rows must follow the order
  // of `REWARD_ITEM_TYPE`. A row moved or inserted in the middle would pay out a different booster
  // for the types after it.
  static const std::array<TypeInfo, 9> kTypes = {{
      {"hammer", "item_hammer", "Hammer"},
      {"honey_brush", "item_spreader_w", "Honey Brush"},
      {"honey_stick", "item_spreader_h", "Honey Stick"},
      {"magic_wand", "item_magic", "Magic Wand"},
      {"change_lollipop", "item_transform", "Change Lollipop"},
      {"mystic_powder", "item_shovel", "Mystic Powder"},
      {"rainbow", "block_rainbow", "Rainbow"},
      {"extra_move", "icon_ready_move", "Extra Move"},
      {"bomb_lollipop", "icon_ready_dia", "Bomb Lollipop"},
  }};
  const auto index = static_cast<std::int32_t>(type);
  // Tested on the signed value before the cast to size_t, which would turn a negative type into a
  // huge index.
  if (index < 0 || index >= static_cast<std::int32_t>(kTypes.size())) return std::nullopt;
  return kTypes[static_cast<size_t>(index)];
}

void RewardPopupHandler::OnEnterPopup(const std::any& param) {
  entered_ = false;
  closing_ = false;
  const auto* reward = std::any_cast<RewardItem>(&param);
  Debugger::Assert(reward != nullptr, "RewardPopupHandler.OnEnterPopup : Param is wrong.");
  if (reward) {
    Reward::SetText(title, reward->Title);
    // A count of 3 reads "x 3"; 0 or less is shown as the bare number.
    Reward::SetText(count,
                    reward->Count > 0 ? "x " + std::to_string(reward->Count) : std::to_string(reward->Count));
    const std::optional<TypeInfo> info = Info(reward->Type);
    Debugger::Assert(info.has_value(), "RewardPopup rewardItemName is null");
    // Hides the icon for an unknown type and shows it again for a known one, so an earlier opening
    // leaves no trace.
    Reward::ShowSprite(icon, info.has_value());
    Reward::SetText(itemName, info ? info->name : std::string());
    if (info) {
      Reward::SetSprite(icon, info->sprite);
      Kestrune::Wallet::Gain(info->itemId, reward->Count, reward->From);
      // Saved at once, without waiting for OK, so closing the game while the popup is open does
      // not lose the reward.
      Kestrune::Wallet::Save();
    }
  }
  KXSoundHelper::Play(kPopupSound);
}

void RewardPopupHandler::OnClickOK() {
  if (!entered_ || closing_) return;
  KXSoundHelper::Play(kClick);
  // If ClosePopup answers false the flag stays clear and the next press tries again.
  closing_ = Scene::ClosePopup(kPopupName);
}

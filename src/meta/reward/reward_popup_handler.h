#pragma once
/// `RewardPopupHandler`: the popup "RewardPopup", opened with a `RewardItem` by the tutorials and by
/// the pre-level popup's video reward. It shows the title, the booster's icon and name and the count
/// ("x 3"; a count of 0 shows "0"), puts the reward into the wallet with the item's reason and saves
/// the wallet at once.
///
/// Coins (`REWARD_ITEM_TYPE::COIN`) and unknown types are not handled: they fail the assertion
/// "RewardPopup rewardItemName is null", show no icon or name and grant nothing. A parameter that is
/// no `RewardItem` fails "RewardPopupHandler.OnEnterPopup : Param is wrong." and grants nothing.
///
/// OK and the back key close the popup with "button_click", once the popup has finished entering,
/// and only once.
#include <any>
#include <optional>
#include <string>

#include "app/scene/handlers.h"
#include "economy/reward_item.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace rt {
class Label;
class SpriteRenderer;
}  // namespace rt

class RewardPopupHandler : public rt::Component, public IPopupWnd {
  RT_COMPONENT(RewardPopupHandler)
 public:
  static constexpr const char* kPopupName = "RewardPopup";

  /// What the popup makes of a reward type: the wallet item, its sprite and the name shown.
  struct TypeInfo {
    std::string itemId, sprite, name;
  };
  /// None for `COIN` and for values outside the table.
  static std::optional<TypeInfo> Info(REWARD_ITEM_TYPE type);

  rt::Ref<rt::Label> title;
  rt::Ref<rt::Label> count;
  rt::Ref<rt::Label> itemName;
  rt::Ref<rt::SpriteRenderer> icon;

  void DoDataExchange() override {}
  void OnEnterPopup(const std::any& param) override;
  void OnDidEnterPopup() { entered_ = true; }
  void OnLeavePopup() override {}
  void OnClickOK();
  void OnEscape() { OnClickOK(); }

 private:
  bool entered_ = false;
  bool closing_ = false;
};

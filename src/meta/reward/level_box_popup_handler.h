#pragma once
/// `LevelBoxPopupHandler`: the popup "LevelBoxPopup" of the lobby's level box. Opened with a boxed
/// int: above 0 it is the level still needed and the closed face says so; 0 or below means the lobby
/// has used one earned box, and the open face shows its prizes (one coin prize and item prizes, one
/// per slot, see `ChestRewards`), which go into the wallet, saved at once.
///
/// Leaving tells the world overlay to count its coins up ("SetCurrentCoin"). The close button plays
/// "button_click", closes and may queue the having-fun prompt; the back key closes without a sound.
#include <any>
#include <vector>

#include "app/scene/handlers.h"
#include "meta/reward/chest_rewards.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace rt {
class Label;
class Object;
class SpriteRenderer;
}  // namespace rt

class LevelBoxPopupHandler : public rt::Component, public IPopupWnd {
  RT_COMPONENT(LevelBoxPopupHandler)
 public:
  static constexpr const char* kPopupName = "LevelBoxPopup";

  /// One sprite, count label and time label per prize slot.
  std::vector<rt::Ref<rt::SpriteRenderer>> items;
  std::vector<rt::Ref<rt::Label>> itemCounts;
  std::vector<rt::Ref<rt::Label>> infinityHeartTime;
  /// The closed face, the open face and the closed face's label.
  rt::Ref<rt::Object> NeedLevelPopup;
  rt::Ref<rt::Object> OpenLevelPopup;
  rt::Ref<rt::Label> TextLevelBox_Need;

  /// The prizes of the current opening.
  std::vector<Reward::Item> currentItems;

  void DoDataExchange() override {}
  /// A parameter that is no int fails an assertion and shows neither face.
  void OnEnterPopup(const std::any& param) override;
  void OnLeavePopup() override;
  void OnEscape();
  void OnClickClose();
  void OnClickOpen() {}
};

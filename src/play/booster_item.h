#pragma once
/// `BoosterItem`: one pre-level booster slot of the ready popup: closed (a lock, no touch), open and
/// unselected, or open and selected. An open slot shows its booster's icon and the count held in the
/// wallet, or a plus badge at 0, whose tap opens "BuyPopup".
///
/// The three kinds, with their wallet ids, slot names, icons and unlock flags:
/// RAINBOW "rainbow" "item_rainbow" "block_rainbow" 0.9 `RainbowUnlocked`;
/// EXTRA_MOVE "extra_move" "item_extra_move" "icon_ready_move" 0.7 `ExtraMoveUnlocked`;
/// BOMB_LOLLIPOP "bomb_lollipop" "item_bomb_lollipop" "icon_ready_dia" 0.7 `BombLollipopUnlocked`.
#include <any>
#include <string>

#include "match/engine/game_enums.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace rt {
class Label;
class Object;
class SpriteRenderer;
}  // namespace rt

class BoosterItem : public rt::Component {
  RT_COMPONENT(BoosterItem)
 public:
  /// RAINBOW, EXTRA_MOVE or BOMB_LOLLIPOP, set by the popup.
  BOOST_ITEM_TYPE type = BOOST_ITEM_TYPE::RAINBOW;
  rt::Ref<rt::Object> locked;
  rt::Ref<rt::Object> button;
  rt::Ref<rt::Object> count;
  rt::Ref<rt::Object> plus;
  rt::Ref<rt::Label> countText;
  rt::Ref<rt::SpriteRenderer> upSprite;
  rt::Ref<rt::Object> on;
  rt::Ref<rt::Object> off;
  bool isOn = false;
  /// The wallet count read at the last `UpdateBooster`.
  int itemCount = 0;

  /// Selects, deselects, or (with none held) opens "BuyPopup", whose BUY selects the slot; plays
  /// "button_click". While the scene holds no "BuyPopup" the purchase is skipped with a warning.
  void OnClickButton(const std::any& item);
  void SetUI(bool selected);
  /// Touch on or off, the kind's icon, scale and wallet count, the badge, button or lock.
  void UpdateBooster(bool isOpened);
  /// No more touch on this slot (filled by the video) until the next `UpdateBooster`.
  void SetRewardBooster();
  /// The kind's unlock flag in the game record; false for other kinds.
  bool IsOpened() const;

  /// The wallet id of a pre-level kind (the member name in lower case); "" for the others.
  static std::string WalletId(BOOST_ITEM_TYPE type);
  /// The slot object name of a pre-level kind ("item_rainbow", ...); "" for the others.
  static std::string SlotName(BOOST_ITEM_TYPE type);
};

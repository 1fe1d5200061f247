#pragma once
/// `ItemButton`: one in-play booster button of the play overlay: its kind, its lock, and the count
/// of that booster in the wallet (or a plus badge when none is held).
///
/// The overlay arranges the first three buttons at every start (`Reset`), refreshes their counts
/// whenever the wallet changes (`UpdateItem`), and reads `itemType` and `isLocked` when a toggle is
/// pressed. The button's toggle (an `rt::UiToggle` on the same object) sends the overlay's
/// `OnClickItem`.
#include <any>
#include <string>

#include "match/board/game_item.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace rt {
class BoxCollider;
class Label;
class Object;
class UiToggle;
}  // namespace rt

class ItemButton : public rt::Component {
  RT_COMPONENT(ItemButton)
 public:
  GAME_ITEM itemType = GAME_ITEM::NONE;
  /// Shown while unlocked.
  rt::Ref<rt::Object> contents;
  /// The held count.
  rt::Ref<rt::Label> itemCount;
  rt::Ref<rt::Object> lockIcon;
  /// Shown when none is held.
  rt::Ref<rt::Object> plusIcon;
  rt::Ref<rt::Object> countRoot;
  /// The toggle's two sprite names.
  std::string onSprite;
  std::string offSprite;
  /// Not used by code.
  rt::Ref<rt::Object> bubble;
  rt::Ref<rt::Label> bubbleText;
  bool isLocked = true;

  /// Stores the lock; the hammer, brush and lollipop buttons take their object name and both toggle
  /// sprites from their kind; shows `contents` when unlocked and `lockIcon` when locked.
  void Reset(bool locked);
  /// Shows the wallet count of the kind, or the plus badge at 0 and for NONE.
  void UpdateItem();
  /// A press on the lock: the touched object shakes (1 s, 20 degrees).
  void OnClickLockIcon(const std::any& item);
  void DeactiveBubble() {}
  rt::UiToggle* Toggle() const;

 protected:
  void Awake() override;

 private:
  rt::Ref<rt::BoxCollider> boxCollider;
};

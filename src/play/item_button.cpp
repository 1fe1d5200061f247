/*
 * Dresses a booster button for its kind and lock state, and shows how many of that booster the
 * wallet holds. The scene fills the described fields, and Reset and UpdateItem then work from
 * itemType, so the kind has to be set before either is called. Reset handles the look and the
 * lock, UpdateItem handles only the count, and neither calls the other. Scene references are
 * resolved at each use, and an unset one is skipped.
 */
#include "play/item_button.h"

#include <string>

#include <fmt/format.h>

#include "app/tools/scene_object_ext2.h"
#include "economy/wallet.h"
#include "play/play_overlay_handler.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/draw/sprite_renderer.h"
#include "runtime/input/collider.h"
#include "runtime/text/label.h"
#include "runtime/ui/ui_item.h"
#include "runtime/ui/ui_toggle.h"
#include "runtime/ui/ui_toggle_group.h"

namespace {

// The table is built on the first call and kept, so the description below can use it no matter
// when it runs.
const rt::EnumCodec<GAME_ITEM>& ItemCodec() {
  static const rt::EnumCodec<GAME_ITEM> codec({{GAME_ITEM::NONE, "NONE"},
                                               {GAME_ITEM::HAMMER, "HAMMER"},
                                               {GAME_ITEM::HONEY_BRUSH, "HONEY_BRUSH"},
                                               {GAME_ITEM::HONEY_STICK, "HONEY_STICK"},
                                               {GAME_ITEM::MAGIC_WAND, "MAGIC_WAND"},
                                               {GAME_ITEM::CHANGE_LOLLIPOP, "CHANGE_LOLLIPOP"},
                                               {GAME_ITEM::MYSTIC_POWDER, "MYSTIC_POWDER"}});
  return codec;
}

}  // namespace

RT_DESCRIBE(ItemButton, rt::Component) {
  d.Field("itemType", &ItemButton::itemType, ItemCodec());
  d.Field("contents", &ItemButton::contents);
  d.Field("itemCount", &ItemButton::itemCount);
  d.Field("lockIcon", &ItemButton::lockIcon);
  d.Field("plusIcon", &ItemButton::plusIcon);
  d.Field("countRoot", &ItemButton::countRoot);
  d.Field("onSprite", &ItemButton::onSprite);
  d.Field("offSprite", &ItemButton::offSprite);
  d.Field("bubble", &ItemButton::bubble);
  d.Field("bubbleText", &ItemButton::bubbleText);
  d.Message("OnClickLockIcon", &ItemButton::OnClickLockIcon);
  d.Message("DeactiveBubble", &ItemButton::DeactiveBubble);
}

namespace {

constexpr float kShakeSeconds = 1.0f;
constexpr float kShakeDegrees = 20.0f;

struct ButtonLook {
  GAME_ITEM item;
  const char* objectName;
  const char* sprite;
};

/// The arranged kinds take their button's name and picture from here; the others keep the scene's.
constexpr ButtonLook kLooks[] = {
    {GAME_ITEM::HAMMER, "item_hammer", "item_hammer"},
    {GAME_ITEM::HONEY_BRUSH, "item_spreader_brush", "item_cross"},
    {GAME_ITEM::CHANGE_LOLLIPOP, "item_change_lollipop", "item_transform"},
};

void Show(const rt::Ref<rt::Object>& o, bool on) {
  if (rt::Object* obj = o.Get()) obj->SetActive(on);
}

}  // namespace

void ItemButton::Awake() { boxCollider = Obj().Get<rt::BoxCollider>(); }

rt::UiToggle* ItemButton::Toggle() const { return Obj().Get<rt::UiToggle>(); }

void ItemButton::Reset(bool locked) {
  isLocked = locked;
  for (const ButtonLook& look : kLooks) {
    if (look.item != itemType) continue;
    Obj().SetName(look.objectName);
    // Both toggle states get the same picture, so switching the toggle does not change it.
    onSprite = look.sprite;
    offSprite = look.sprite;
    // The booster's picture is the button's contents; the plate and the ring around it stay.
    if (rt::Object* picture = contents.Get())
      if (auto* sprite = picture->Get<rt::SpriteRenderer>()) sprite->SetSprite(offSprite);
  }
  Show(contents, !locked);
  Show(lockIcon, locked);
}

void ItemButton::UpdateItem() {
  // NONE never reaches the wallet and counts as 0. A count of 3 shows "3" and hides the plus; 0 or
  // less shows the plus and leaves the old text in the hidden label.
  const int count = itemType == GAME_ITEM::NONE
                        ? 0
                        : Kestrune::Wallet::GetItemCount(PlayOverlayHandler::GetItemName(itemType));
  if (count > 0) {
    if (rt::Label* l = itemCount.Get()) l->SetText(fmt::format("{}", count));
    Show(plusIcon, false);
    Show(countRoot, true);
  } else {
    Show(plusIcon, true);
    Show(countRoot, false);
  }
}

void ItemButton::OnClickLockIcon(const std::any& item) {
  rt::Object* touched = &Obj();
  // The pointer form of any_cast gives null instead of throwing when the message carries something
  // else. In that case, or when the item inside is null, this button's own object shakes.
  if (auto* ui = std::any_cast<rt::UiItem*>(&item); ui && *ui) touched = &(*ui)->Obj();
  KXCommon::SceneObjectExt2::ShakeRot(*touched, kShakeSeconds, kShakeDegrees);
}

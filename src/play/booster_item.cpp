/*
 * Runs one booster slot from a small table that ties each kind to its wallet id, object name, icon
 * and scale. A refresh reads the wallet into a cached count and redraws the slot; taps then decide
 * by that cached count, so a refresh must follow any change in the wallet. Selection is kept apart
 * from the count, and selecting a slot spends nothing here.
 */
#include "play/booster_item.h"

#include <glm/vec3.hpp>

#include "app/scene/scene.h"
#include "app/sound/kx_sound_helper.h"
#include "data/records.h"
#include "economy/game_record.h"
#include "economy/popup_results.h"
#include "economy/screen_params.h"
#include "economy/wallet.h"
#include "play/popup_support.h"
#include "runtime/assets/content_names.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/draw/sprite_renderer.h"
#include "runtime/input/collider.h"
#include "runtime/text/label.h"

RT_DESCRIBE(BoosterItem, rt::Component) {
  d.Field("locked", &BoosterItem::locked);
  d.Field("button", &BoosterItem::button);
  d.Field("count", &BoosterItem::count);
  d.Field("plus", &BoosterItem::plus);
  d.Field("countText", &BoosterItem::countText);
  d.Field("upSprite", &BoosterItem::upSprite);
  d.Field("on", &BoosterItem::on);
  d.Field("off", &BoosterItem::off);
  d.Message("OnClickButton", &BoosterItem::OnClickButton);
}
RT_CONTENT_NAMES(Popup, "BoosterItem", {"BuyPopup"});

namespace {

struct Kind {
  BOOST_ITEM_TYPE type;
  const char* walletId;
  const char* slotName;
  const char* icon;
  float iconScale;
};

constexpr Kind kKinds[] = {
    {BOOST_ITEM_TYPE::RAINBOW, "rainbow", "item_rainbow", "block_rainbow", 0.9f},
    {BOOST_ITEM_TYPE::EXTRA_MOVE, "extra_move", "item_extra_move", "icon_ready_move", 0.7f},
    {BOOST_ITEM_TYPE::BOMB_LOLLIPOP, "bomb_lollipop", "item_bomb_lollipop", "icon_ready_dia", 0.7f},
};

const Kind* KindOf(BOOST_ITEM_TYPE type) {
  for (const Kind& k : kKinds)
    if (k.type == type) return &k;
  // Kinds outside the table give null, which callers turn into an empty text or a skipped step.
  return nullptr;
}

}  // namespace

std::string BoosterItem::WalletId(BOOST_ITEM_TYPE type) {
  const Kind* k = KindOf(type);
  return k ? k->walletId : "";
}

std::string BoosterItem::SlotName(BOOST_ITEM_TYPE type) {
  const Kind* k = KindOf(type);
  return k ? k->slotName : "";
}

bool BoosterItem::IsOpened() const {
  const Data::GameDataRecord* record = Economy::GameRecord();
  // Without a game record the slot counts as locked.
  if (!record) return false;
  switch (type) {
    case BOOST_ITEM_TYPE::RAINBOW:
      return record->RainbowUnlocked;
    case BOOST_ITEM_TYPE::EXTRA_MOVE:
      return record->ExtraMoveUnlocked;
    case BOOST_ITEM_TYPE::BOMB_LOLLIPOP:
      return record->BombLollipopUnlocked;
    default:
      return false;
  }
}

void BoosterItem::SetUI(bool selected) {
  isOn = selected;
  play_popups::Show(on, selected);
  play_popups::Show(off, !selected);
}

void BoosterItem::UpdateBooster(bool isOpened) {
  if (auto* collider = Obj().Get<rt::BoxCollider>()) collider->SetEnabled(isOpened);
  // For a kind outside the table the count and icon stay as they were.
  if (const Kind* k = KindOf(type)) {
    itemCount = Kestrune::Wallet::GetItemCount(k->walletId);
    if (rt::SpriteRenderer* icon = upSprite.Get()) {
      icon->SetSprite(k->icon);
      icon->Obj().SetLocalScale(glm::vec3(k->iconScale));
    }
  }
  if (itemCount <= 0) {
    play_popups::Show(plus, true);
    play_popups::Show(count, false);
  } else {
    if (rt::Label* text = countText.Get()) {
      // The label's own object is switched on as well as the `count` object shown below.
      text->Obj().SetActive(true);
      text->SetText(std::to_string(itemCount));
    }
    play_popups::Show(count, true);
    play_popups::Show(plus, false);
  }
  play_popups::Show(button, isOpened);
  play_popups::Show(locked, !isOpened);
}

void BoosterItem::SetRewardBooster() {
  // Only the touch area changes; the count, the badge and the selection stay as they are.
  if (auto* collider = Obj().Get<rt::BoxCollider>()) collider->SetEnabled(false);
}

void BoosterItem::OnClickButton(const std::any&) {
  // Uses the count from the last refresh, not a fresh wallet read.
  if (itemCount <= 0) {
    // The popup answers later, when this slot may be gone, so the callback holds a `Ref` and
    // checks it instead of using `this`.
    rt::Ref<BoosterItem> self(this);
    Scene::ShowPopup(Economy::kBuyPopup, type, [self](const std::any& result) {
      // The pointer form of `any_cast` gives null for a result of another type instead of
      // throwing.
      const auto* buy = std::any_cast<BUY_RESULT>(&result);
      BoosterItem* slot = self.Get();
      if (!slot || !buy || *buy != BUY_RESULT::BUY) return;
      // Refreshing first renews the cached count, so that the next tap toggles the slot if the
      // purchase reached the wallet.
      slot->UpdateBooster(true);
      slot->SetUI(true);
    });
  } else {
    SetUI(!isOn);
  }
  KXSoundHelper::Play("button_click");
}

/*
 * Draws, shows and pays the quest chest's contents in one go when the popup opens, so closing it
 * has nothing left to pay. `CoPlay` collects one item per slot in `currentItems`, which
 * `GetRandomItem` also reads to avoid repeats; the drawing therefore has to go slot by slot. A
 * second pass fills the sprites and labels and credits the wallet, and leaving the popup has the
 * overlay refresh its coin label.
 */
#include "meta/quest/quest_boss_reward_popup.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/debugger.h"
#include "app/director_statics.h"
#include "app/scene/scene.h"
#include "app/sound/kx_sound_helper.h"
#include "economy/wallet.h"
#include "meta/overlay/world_overlay_handler.h"
#include "meta/quest/quest_rewards.h"
#include "runtime/assets/content_names.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/draw/camera.h"
#include "runtime/draw/sprite_renderer.h"
#include "runtime/services/random.h"
#include "runtime/text/label.h"

using Debugger = Kestrune::Diagnostics::Debugger;

RT_DESCRIBE(QuestBossRewardPopup, rt::Component) {
  d.Field("cam", &QuestBossRewardPopup::cam);
  d.Field("curtain", &QuestBossRewardPopup::curtain);
  d.Field("items", &QuestBossRewardPopup::items);
  d.Field("itemCounts", &QuestBossRewardPopup::itemCounts);
  d.Message("DoDataExchange", &QuestBossRewardPopup::DoDataExchange);
  d.Message("OnEnterPopup", &QuestBossRewardPopup::OnEnterPopup);
  d.Message("OnLeavePopup", &QuestBossRewardPopup::OnLeavePopup);
  d.Message("OnClickClose", &QuestBossRewardPopup::OnClickClose);
  d.Message("OnEscape", &QuestBossRewardPopup::OnEscape);
  d.Message("OnClickOpen", &QuestBossRewardPopup::OnClickOpen);
}

namespace {

constexpr const char* kOpenSound = "starchest_item";
constexpr const char* kLockedItem = "heart";
RT_CONTENT_NAMES(Sound, "QuestBossRewardPopup", {"starchest_item"});

}  // namespace

const std::vector<QuestBossRewardPopup::ChestRate>& QuestBossRewardPopup::Coinchests() {
  // With a single entry the weight has no influence: the draw gives 40 coins as long as no coin is
  // in `currentItems`.
  static const std::vector<ChestRate> table{{{"coin", 40}, 100}};
  return table;
}

const std::vector<QuestBossRewardPopup::ChestRate>& QuestBossRewardPopup::chests() {
  // Six equal weights of 10 make a sum of 60, so the first booster drawn has one chance in six for
  // each.
  static const std::vector<ChestRate> table{{{"extra_move", 1}, 10},  {{"bomb_lollipop", 1}, 10},
                                            {{"rainbow", 1}, 10},     {{"hammer", 1}, 10},
                                            {{"honey_brush", 1}, 10}, {{"change_lollipop", 1}, 10}};
  return table;
}

void QuestBossRewardPopup::OnEnterPopup(const std::any&) {
  KXSoundHelper::Play(kOpenSound);
  CoPlay();
}

void QuestBossRewardPopup::OnLeavePopup() {
  Scene::SendMessage<WorldOverlayHandler>("SetCurrentCoin", {}, rt::Receiver::Optional);
}

void QuestBossRewardPopup::OnClickClose() { Scene::ClosePopup(kPopupName); }
void QuestBossRewardPopup::OnEscape() { Scene::ClosePopup(kPopupName); }

QuestBossRewardPopup::Item QuestBossRewardPopup::GetRandomItem(const std::vector<ChestRate>& table) const {
  std::vector<const ChestRate*> open;
  int sum = 0;
  for (const ChestRate& entry : table) {
    // Entries are matched by name alone. The coin in slot 0 is not in the booster table, so it
    // does not narrow the booster draw.
    const bool drawn = std::any_of(currentItems.begin(), currentItems.end(),
                                   [&](const Item& i) { return i.itemName == entry.item.itemName; });
    if (drawn) continue;
    open.push_back(&entry);
    sum += entry.rate;
  }
  // Also keeps the range below from being empty.
  if (open.empty() || sum <= 0) return {};
  // The upper bound is exclusive, so `r` runs from 1 to `sum`. With all six boosters open and `r`
  // 25, the running sum goes 10, 20, 30 and stops at the third entry, "rainbow".
  const int r = rt::Random::Rules().Range(1, sum + 1);
  int running = 0;
  for (const ChestRate* entry : open) {
    running += entry->rate;
    if (running >= r) return entry->item;
  }
  return open.back()->item;
}

void QuestBossRewardPopup::CoPlay() {
  // Must be emptied before the first draw, since whatever is left in it would be excluded from
  // this opening.
  currentItems.clear();
  currentItems.push_back(GetRandomCoin());
  // The shorter of the two lists decides, so both can be indexed with the same slot number.
  const size_t slots = std::min(items.size(), itemCounts.size());
  const int level = DirectorStatics::currentPlayedLevelIndex;
  for (size_t s = 1; s < slots; ++s) {
    // What is recorded is the life, not the booster, so the no-repeat test does not see that
    // booster as drawn. Several slots can hold a life.
    Item drawn = GetRandomItem(chests());
    // A locked booster stays in the table, so it may turn into a life again.
    if (!QuestRewards::CanEarnInCurLevel(level, drawn.itemName)) drawn = {kLockedItem, 1};
    currentItems.push_back(drawn);
  }
  for (size_t s = 0; s < slots && s < currentItems.size(); ++s) {
    const Item& item = currentItems[s];
    const std::string sprite = QuestRewards::GetSpriteNameByItemId(item.itemName);
    Debugger::Log("itemSpriteName : " + sprite);
    if (rt::SpriteRenderer* r = items[s].Get()) r->SetSprite(sprite);
    if (rt::Label* l = itemCounts[s].Get()) l->SetText(fmt::format("x{}", item.itemCount));
    // Paid even when the slot's sprite or label is missing; an item without a name pays nothing.
    if (!item.itemName.empty()) Kestrune::Wallet::Gain(item.itemName, item.itemCount);
  }
  // One save after the loop covers all the slots.
  Kestrune::Wallet::Save();
}

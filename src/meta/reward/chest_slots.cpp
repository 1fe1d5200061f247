/*
 * Puts the prizes of an opening on screen and into the wallet, and centres the slots in use. The
 * bound lists run in parallel by slot index but may differ in length: items sets the number of
 * slots, and the label lists are read through At. CentreShown computes from the positions it is
 * given, so Places has to be called before any slot is moved. HavingFunCheck stands apart and
 * decides whether the prompt is queued.
 */
#include "meta/reward/chest_slots.h"

#include <algorithm>
#include <optional>
#include <string>

#include "app/debugger.h"
#include "app/director_statics.h"
#include "app/scene/scene.h"
#include "data/records.h"
#include "economy/game_record.h"
#include "economy/screen_params.h"
#include "economy/wallet.h"
#include "meta/reward/view_bits.h"
#include "meta/settings/having_fun_time.h"
#include "runtime/assets/content_names.h"
#include "runtime/core/object.h"
#include "runtime/services/clock.h"
#include "runtime/services/formats.h"

// The chest popups ask for the having-fun prompt through these slots.
RT_CONTENT_NAMES(Popup, "ChestPopupHandler", {"HavingFunPopup"});

using Debugger = Kestrune::Diagnostics::Debugger;

namespace Reward {
namespace {

constexpr int kMaxSlots = 8;
constexpr const char* kInfinityHeart = "infinity_heart";
/// The star clam asks whether the player has fun only from this played level index on.
constexpr int kStarBoxHavingFunLevel = 30;

RT_CONTENT_NAMES(Sprite, "ChestSlots",
                 {"store_coin1", "store_hart2", "store_hart", "icon_ready_move", "icon_ready_dia",
                  "item_magic", "item_hammer", "item_cross", "item_transform"});

template <class T>
const rt::Ref<T>* At(const std::vector<rt::Ref<T>>& list, size_t i) {
  return i < list.size() ? &list[i] : nullptr;
}

}  // namespace

// The index must be below items.size(); the bounds check covers only the count labels.
rt::Object* ChestSlots::SlotOf(size_t i) const {
  const auto* count = At(itemCounts, i);
  rt::SpriteRenderer* icon = items[i].Get();
  rt::Label* label = count ? count->Get() : nullptr;
  if (!icon || !label) return nullptr;
  rt::Object* slot = icon->Obj().Parent();
  // With different parents there is no single object that holds the whole slot, so callers get
  // null and handle icon and labels one by one.
  return slot && slot == label->Obj().Parent() ? slot : nullptr;
}

int ChestSlots::Count() const { return std::min<int>(static_cast<int>(items.size()), kMaxSlots); }

void ChestSlots::ShowAndGain(const std::vector<Item>& prizes) const {
  for (size_t i = 0; i < items.size(); ++i) {
    const bool used = i < prizes.size();
    ShowSprite(items[i], used);
    if (rt::Object* slot = SlotOf(i)) slot->SetActive(used);
    if (!used) continue;
    const Item& prize = prizes[i];
    const std::string sprite = ChestRewards::itemSpriteName(prize.itemName);
    Debugger::Log(sprite);
    SetSprite(items[i], sprite);
    const bool time = prize.itemName == kInfinityHeart;
    if (const auto* count = At(itemCounts, i)) {
      SetText(*count, "x" + std::to_string(prize.itemCount));
      ShowLabel(*count, !time);
    }
    if (const auto* label = At(infinityHeartTime, i)) {
      if (time) SetText(*label, ChestRewards::TimeText(prize.itemCount));
      ShowLabel(*label, time);
    }
  }
  // Runs over the prizes and not the slots, so a prize beyond the last slot still reaches the
  // wallet.
  for (const Item& prize : prizes) Kestrune::Wallet::Gain(prize.itemName, prize.itemCount);
}

std::vector<glm::vec3> ChestSlots::Places() const {
  std::vector<glm::vec3> places;
  for (size_t i = 0; i < items.size(); ++i) {
    const rt::Object* slot = SlotOf(i);
    // A slot without an object still adds an entry, which keeps the indexes in step with items.
    places.push_back(slot ? slot->LocalPosition() : glm::vec3(0.0f));
  }
  return places;
}

void ChestSlots::CentreShown(size_t shown, const std::vector<glm::vec3>& places) const {
  const size_t all = std::min(places.size(), items.size());
  shown = std::min(shown, all);
  // Also covers an empty row, so neither division below can be by zero.
  if (shown == 0) return;
  float rowX = 0, shownX = 0;
  for (size_t i = 0; i < all; ++i) {
    rowX += places[i].x;
    if (i < shown) shownX += places[i].x;
  }
  // Slots at x = -2, 0 and 2 with two shown: the row's mean is 0, the shown mean is -1, so the
  // shift is 1 and the two stand at -1 and 1.
  const float shift = rowX / static_cast<float>(all) - shownX / static_cast<float>(shown);
  for (size_t i = 0; i < all; ++i)
    if (rt::Object* slot = SlotOf(i))
      slot->SetLocalPosition(places[i] + glm::vec3(i < shown ? shift : 0, 0, 0));
}

void HavingFunCheck(bool isStarBox) {
  const Data::GameDataRecord* record = Economy::GameRecord();
  // A missing record counts as not rated.
  if (record && record->Rated) return;
  if (isStarBox && DirectorStatics::currentPlayedLevelIndex < kStarBoxHavingFunLevel) return;
  using Settings::HavingFunTime;
  const std::optional<rt::formats::TimePoint> next = HavingFunTime::NextShowTime();
  const rt::formats::TimePoint now = rt::Clocks::LocalNow().Wall();
  Debugger::Log("Next open time of HavingfunPopup : " +
                (next ? rt::formats::FormatDate(*next, HavingFunTime::kFormat) : std::string("NONE")));
  Debugger::Log("System.DateTime.Now: " + rt::formats::FormatDate(now, HavingFunTime::kFormat));
  // A stored moment equal to now still holds the prompt back.
  if (next && *next >= now) return;
  Scene::QueuePopup(Economy::kHavingFunPopup);
}

}  // namespace Reward

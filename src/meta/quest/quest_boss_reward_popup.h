#pragma once
/// `QuestBossRewardPopup`: the popup "QuestBossRewardPopup" that the quest chest opens. It draws the
/// chest's contents as it opens, one slot each: always 40 coins, then different boosters (a booster
/// the player cannot earn yet at the current level becomes a life), shows them and pays them into
/// the wallet, which it saves. Closing it only counts the overlay's coin label up.
///
/// The popup may have at most 7 slots: the coins and the six boosters.
#include <any>
#include <string>
#include <vector>

#include "app/scene/handlers.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace rt {
class Camera;
class Label;
class Object;
class SpriteRenderer;
}  // namespace rt

class QuestBossRewardPopup : public rt::Component, public IPopupWnd {
  RT_COMPONENT(QuestBossRewardPopup)
 public:
  static constexpr const char* kPopupName = "QuestBossRewardPopup";

  struct Item {
    std::string itemName;
    int itemCount = 0;
    bool operator==(const Item&) const = default;
  };
  struct ChestRate {
    Item item;
    int rate = 0;
  };
  /// The coin draw, and the boosters' table, each entry equally likely.
  static const std::vector<ChestRate>& Coinchests();
  static const std::vector<ChestRate>& chests();

  // Set in the template -------------------------------------------------------------------------
  rt::Ref<rt::Camera> cam;
  rt::Ref<rt::Object> curtain;
  /// One sprite and one count label per slot, the same number of each.
  std::vector<rt::Ref<rt::SpriteRenderer>> items;
  std::vector<rt::Ref<rt::Label>> itemCounts;

  /// What this opening drew, slot by slot.
  std::vector<Item> currentItems;

  void DoDataExchange() override {}
  /// "starchest_item", then `CoPlay`.
  void OnEnterPopup(const std::any& param) override;
  /// Tells the world overlay to count its coins up.
  void OnLeavePopup() override;
  void OnClickClose();
  void OnEscape();
  void OnClickOpen() {}

  /// Draws the contents for the slots, shows and pays them, and saves the wallet.
  void CoPlay();
  /// A weighted draw over the entries of `table` whose item is not drawn yet; an empty item when
  /// none is left.
  Item GetRandomItem(const std::vector<ChestRate>& table) const;
  /// The coin draw: `GetRandomItem` over `Coinchests`.
  Item GetRandomCoin() const { return GetRandomItem(Coinchests()); }
};

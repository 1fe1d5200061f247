#pragma once
/// The 36 daily quest kinds: twelve goals (`Index` 0 to 11), each in three tiers (`GroupIndex` 0 easy,
/// 1 medium, 2 hard) with a larger target in the higher tier. A kind is one row of a table; each row
/// has a component class of its own, named like the row's `ID` ("Clear4Up", ...), so that the quest
/// manager's template carries one component of each.
///
/// A kind reads one daily-quest counter of the game record at the moment of the call, so its title
/// and progress always show the current values; without a game record every counter reads 0.
/// The number in a class name is not always its goal: the table's goal holds.
#include <cstdint>
#include <string>

#include "meta/quest/daily_quest.h"

namespace Data {
struct GameDataRecord;
}

struct DailyQuestKindInfo {
  const char* id;
  int index;
  int tier;
  std::int32_t Data::GameDataRecord::* counter;
  int goal;
  /// Unused by the clear kinds (`Index` 0), whose title and description are "Clear Level N !".
  const char* title;
  const char* description;
  const char* needsName;
};

/// What every kind answers, from its row.
class DailyQuestKind : public DailyQuest {
  RT_COMPONENT(DailyQuestKind)
 public:
  static constexpr const char* kEasyRewards = "coin%rainbow%extra_move%bomb_lollipop";
  static constexpr const char* kHardRewards = "coin%hammer%honey_brush%change_lollipop";

  const DailyQuestKindInfo& Info() const { return *info_; }

  int GroupIndex() const override { return info_->tier; }
  int Index() const override { return info_->index; }
  /// The clear kinds: "Clear Level " + (the level at the refresh + the goal) + " !".
  std::string Title() const override;
  std::string Description() const override;
  /// Tiers 0 and 1: `kEasyRewards`; tier 2: `kHardRewards`.
  std::string RewardItemName() const override;
  int RewardCount() const override { return 1; }
  std::string ID() const override { return info_->id; }
  void BeginTracking() override {}
  void EndTracking() override {}
  std::string NeedsName() const override { return info_->needsName; }
  /// The counter is at least the goal; for `Index` 11 the counter of the last finished level.
  bool IsClear() const override;
  /// "{min(counter, goal)}/{goal}"; for `Index` 11 "1/1" when clear, else "0/1".
  std::string GetProgress() const override;

 protected:
  /// The row whose `id` is `id`; an unknown id is a failed assertion and takes the first row.
  explicit DailyQuestKind(const char* id);

 private:
  int Counter() const;
  const DailyQuestKindInfo* info_;
};

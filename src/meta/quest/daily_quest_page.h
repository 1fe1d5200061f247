#pragma once
/// `DailyQuestPage`: the world overlay's daily quest page. On every entry of the overlay it has the
/// day's quests refreshed, lends one pooled "QuestItem" row per quest (3.5 units apart), updates the
/// quest chest and the achieved-count badge. Below level index 20 the quests are locked: the page
/// shows its notice and builds no rows.
#include <vector>

#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace rt {
class Label;
class Object;
}  // namespace rt
class QuestBoss;
class DailyQuestScrollListCtrl;

class DailyQuestPage : public rt::Component {
  RT_COMPONENT(DailyQuestPage)
 public:
  /// Daily quests open at this level index.
  static constexpr int kOpenLevel = 20;
  static constexpr float kRowX = 1.5f;
  static constexpr float kFirstRowY = -1.75f;
  static constexpr float kRowPitch = 3.5f;
  static constexpr float kRowZ = -3.0f;

  // Set in the overlay ---------------------------------------------------------------------------
  rt::Ref<rt::Object> dailyQuestItemRoot;
  /// The notice shown while the quests are locked.
  rt::Ref<rt::Object> questReadyForm;
  /// The badge of achieved quests on the quest tab, and its count.
  rt::Ref<rt::Object> questWarnning;
  rt::Ref<rt::Label> questWarnningCount;
  rt::Ref<QuestBoss> questBoss;
  rt::Ref<DailyQuestScrollListCtrl> scrollList;

  /// The overlay's entry at level index `level`: notice, refresh, rows, chest and badge.
  void OnEnterOverlay(int level);
  /// The badge: hidden with no achieved quest, otherwise showing how many.
  void UpdateQuestWarnning();

 private:
  std::vector<rt::Ref<rt::Object>> rows_;
};

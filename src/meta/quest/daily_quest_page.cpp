/*
 * Rebuilds the quest page on every overlay entry: the day's set is refreshed, then one pooled row
 * per quest is filled and placed, and the chest, scroll length and badge follow. Filling a row can
 * move its quest to ACHIEVED, so the badge is counted last. `rows_` keeps the lent rows until the
 * next unlocked entry hands them back.
 */
#include "meta/quest/daily_quest_page.h"

#include <string>

#include "app/pool/kx_pool.h"
#include "meta/quest/daily_quest.h"
#include "meta/quest/daily_quest_manager.h"
#include "meta/quest/daily_quest_scroll_list_ctrl.h"
#include "meta/quest/quest_boss.h"
#include "meta/quest/quest_item.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/text/label.h"

RT_DESCRIBE(DailyQuestPage, rt::Component) {
  d.Field("dailyQuestItemRoot", &DailyQuestPage::dailyQuestItemRoot);
  d.Field("questReadyForm", &DailyQuestPage::questReadyForm);
  d.Field("questWarnning", &DailyQuestPage::questWarnning);
  d.Field("questWarnningCount", &DailyQuestPage::questWarnningCount);
  d.Field("questBoss", &DailyQuestPage::questBoss);
  d.Field("scrollList", &DailyQuestPage::scrollList);
}

void DailyQuestPage::OnEnterOverlay(int level) {
  if (rt::Object* notice = questReadyForm.Get()) notice->SetActive(level < kOpenLevel);
  // Runs at every level, locked or not, and before the loop below reads the list.
  DailyQuestManager::RefreshDailyQuest();
  if (level >= kOpenLevel) {
    // Rows of an earlier entry go back to the pool first.
    for (const rt::Ref<rt::Object>& row : rows_)
      if (rt::Object* o = row.Get()) KXPool::Abandon(o);
    rows_.clear();
    int a = 0;
    for (DailyQuest* quest : DailyQuestManager::DailyQuests()) {
      auto* row = KXPool::GetItem<QuestItem>(QuestItem::kTemplateName);
      // When no row can be had the list just ends early; chest, scroll length and badge are still
      // updated.
      if (!row) break;
      rt::Object& o = row->Obj();
      o.SetParent(dailyQuestItemRoot.Get(), false);
      // Rows run downwards: y is -1.75 for the first, -5.25 for the second and -8.75 for the
      // third.
      o.SetLocalPosition({kRowX, kFirstRowY - kRowPitch * static_cast<float>(a), kRowZ});
      o.SetLocalScale({1, 1, 1});
      row->Reset();
      row->SetData(QuestItem::QUEST_TYPE::NORMAL, *quest, level);
      rows_.emplace_back(&o);
      ++a;
    }
    if (QuestBoss* chest = questBoss.Get()) chest->UpdateQuestBoss();
    // Counts the rows in the scene, so it has to come after they are parented.
    if (DailyQuestScrollListCtrl* list = scrollList.Get()) list->RefreshContentLength();
  }
  UpdateQuestWarnning();
}

void DailyQuestPage::UpdateQuestWarnning() {
  const int achieved = DailyQuestManager::AchievedCount();
  if (rt::Object* badge = questWarnning.Get()) badge->SetActive(achieved > 0);
  if (achieved <= 0) return;
  if (rt::Label* count = questWarnningCount.Get()) count->SetText(std::to_string(achieved));
}

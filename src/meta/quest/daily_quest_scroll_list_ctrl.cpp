/*
 * Fits the scroll area's content length to the quest rows found under `contentRoot`, both on
 * enabling and when the quest page asks after building its rows.
 */
#include "meta/quest/daily_quest_scroll_list_ctrl.h"

#include <string>

#include "app/debugger.h"
#include "meta/quest/quest_item.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/ui/ui_scroll_area.h"

RT_DESCRIBE(DailyQuestScrollListCtrl, rt::Component) {
  d.Field("uiScrollScript", &DailyQuestScrollListCtrl::uiScrollScript);
  d.Field("contentRoot", &DailyQuestScrollListCtrl::contentRoot);
  d.Field("maxViewItem", &DailyQuestScrollListCtrl::maxViewItem);
  d.Field("startContentLength", &DailyQuestScrollListCtrl::startContentLength);
  d.Field("deltaContentLength", &DailyQuestScrollListCtrl::deltaContentLength);
}

void DailyQuestScrollListCtrl::RefreshContentLength() {
  rt::Object* root = contentRoot.Get();
  // A missing root counts as no rows, which leads to length 0 below.
  const int rows = root ? static_cast<int>(root->GetAllInChildren<QuestItem>(false).size()) : 0;
  Kestrune::Diagnostics::Debugger::Log("DailyQuestScrollListCtrl rows : " + std::to_string(rows));
  rt::UiScrollArea* area = uiScrollScript.Get();
  if (!area) return;
  // With `maxViewItem` 3, three rows give 0, four give the start length plus one delta, five the
  // start length plus two.
  const float length = rows > maxViewItem
                           ? startContentLength + deltaContentLength * static_cast<float>(rows - maxViewItem)
                           : 0.0f;
  // The current size is read first so that the width survives; just the height is replaced.
  glm::vec2 size = area->ContentSize();
  size.y = length;
  area->SetContentSize(size);
}

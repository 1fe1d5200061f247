#include "meta/quest/refresh_timer.h"

#include <fmt/format.h>

#include "meta/quest/daily_quest_manager.h"
#include "runtime/core/describe.h"
#include "runtime/text/label.h"

RT_DESCRIBE(RefreshTimer, rt::Component) { d.Field("refreshTime", &RefreshTimer::refreshTime); }

std::string RefreshTimer::Text(std::chrono::seconds remain) {
  const long long total = remain.count();
  return fmt::format("{:02}:{:02}:{:02}", total / 3600 % 24, total / 60 % 60, total % 60);
}

void RefreshTimer::Update() {
  if (rt::Label* label = refreshTime.Get()) label->SetText(Text(DailyQuestManager::RemainTime()));
}

/*
 * Plays a slide-in banner for each achieved quest the quest manager announces while the component
 * is enabled.
 */
#include "meta/quest/notification_banner.h"

#include "meta/quest/quest_manager.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"

RT_DESCRIBE(NotificationBanner, rt::Component) {}

void NotificationBanner::OnEnable() {
  // The handler captures `this`, so the hook must be removed in `OnDisable` before the banner can
  // go away.
  hook_ = Kestrune::Quest::QuestManager::OnAchievedQuest.Add(
      [this](Kestrune::Quest::Quest& quest) { return OnAchievedQuest(quest); });
}

void NotificationBanner::OnDisable() {
  Kestrune::Quest::QuestManager::OnAchievedQuest.Remove(hook_);
  hook_ = 0;
}

rt::Task NotificationBanner::OnAchievedQuest(Kestrune::Quest::Quest&) { return CoShow(); }

// Awaiting the whole sequence keeps the announcement's task open for about 2.5 seconds: 0.5 down,
// 1.5 waiting, 0.5 back.
rt::Task NotificationBanner::CoShow() { co_await CoAnimateBanner(); }

rt::Tween NotificationBanner::CoAnimateBanner() {
  rt::Tween s = rt::tween::Sequence();
  s.Append(Obj().MoveLocal({0, kShownY, 0}, kSlideSeconds))
      .AppendInterval(kStaySeconds)
      .Append(Obj().MoveLocal({0, 0, 0}, kSlideSeconds));
  return s;
}

#pragma once
/// `NotificationBanner`: a banner that slides down from above the screen to announce an achieved
/// quest, stays a moment and slides back. While enabled it listens on the quest manager's
/// announcements (quest_manager.h); the manager plays them one after another. Its look is its
/// scene object's: the quest itself is not shown.
#include "runtime/core/component.h"
#include "runtime/core/task.h"
#include "runtime/tween/tween.h"

namespace Kestrune::Quest {
class Quest;
}

class NotificationBanner : public rt::Component {
  RT_COMPONENT(NotificationBanner)
 public:
  static constexpr float kShownY = -2.4f;
  static constexpr float kSlideSeconds = 0.5f;
  static constexpr float kStaySeconds = 1.5f;

  /// The announcement of `quest`: a task that ends when the banner is back up.
  rt::Task OnAchievedQuest(Kestrune::Quest::Quest& quest);
  /// Down to (0, -2.4, 0) in 0.5 s, 1.5 s there, back to (0, 0, 0) in 0.5 s, on the banner's own
  /// local position; answers the sequence, already playing.
  rt::Tween CoAnimateBanner();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  rt::Task CoShow();
  int hook_ = 0;
};

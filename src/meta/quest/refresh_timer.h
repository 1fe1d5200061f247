#pragma once
/// `RefreshTimer`: the quest page's countdown to the next daily refresh, "HH:MM:SS", rewritten
/// every frame from `DailyQuestManager::RemainTime`.
#include <chrono>
#include <string>

#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace rt {
class Label;
}

class RefreshTimer : public rt::Component {
  RT_COMPONENT(RefreshTimer)
 public:
  rt::Ref<rt::Label> refreshTime;

  /// "{0:D2}:{1:D2}:{2:D2}" of the hours, minutes and seconds of `remain`.
  static std::string Text(std::chrono::seconds remain);

 protected:
  void Update() override;
};

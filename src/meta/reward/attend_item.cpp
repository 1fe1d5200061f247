/*
 * Fills one calendar cell from a day number and the last taken day, and pops its done mark in on
 * request. Both methods drive completeIcon, so the setter first cancels a running pop and restores
 * full scale.
 */
#include "meta/reward/attend_item.h"

#include <string>

#include "economy/tln_alarm.h"
#include "meta/reward/view_bits.h"
#include "runtime/core/describe.h"
#include "runtime/store/prefs.h"
#include "runtime/tween/tween_engine.h"

RT_DESCRIBE(AttendItem, rt::Component) {
  d.Field("dayText", &AttendItem::dayText);
  d.Field("completeIcon", &AttendItem::completeIcon);
  d.Field("item", &AttendItem::item);
  d.Field("noneItem", &AttendItem::noneItem);
}

namespace {
constexpr int kWeek = 7;
constexpr float kPopSeconds = 0.3f;
}  // namespace

void AttendItem::SetAttendItem(int day, int rewardIndex, bool gainReward, bool isFromSpinPopup) {
  if (rt::Object* done = completeIcon.Get()) {
    rt::TweenEngine::KillTarget(done);
    done->SetLocalScale({1, 1, 1});
  }
  // A rewardIndex of 0 with gainReward set, outside the spin popup, becomes 7 and marks every day.
  // With k = 3, days 1 to 3 are marked and 4 to 7 are not.
  const int k = rewardIndex == 0 && gainReward && !isFromSpinPopup ? kWeek : rewardIndex;
  Reward::Show(completeIcon, k >= day);
  if (day != kWeek && k == -1 && isFromSpinPopup) {
    Reward::Show(completeIcon, true);
    return;
  }
  if (day == 1 && rt::Prefs::Get().HasKey(TLNAlarm::kSpinDateKey)) {
    Reward::SetText(dayText, "");
    Reward::Show(noneItem, true);
    Reward::Show(item, false);
    return;
  }
  Reward::SetText(dayText, "Day " + std::to_string(day));
  Reward::Show(noneItem, false);
  Reward::Show(item, true);
}

void AttendItem::ShowGetItem() {
  rt::Object* done = completeIcon.Get();
  if (!done) return;
  done->SetLocalScale({0, 0, 1});
  done->SetActive(true);
  done->ScaleTo({1, 1, 1}, kPopSeconds);
}

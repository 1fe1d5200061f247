#pragma once
/// `AttendItem`: one day of an attendance calendar ("Day 3" with its prize, a done mark once the day
/// is taken). No screen opens such a calendar; the cell is kept for one.
#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace rt {
class Label;
class Object;
}  // namespace rt

class AttendItem : public rt::Component {
  RT_COMPONENT(AttendItem)
 public:
  rt::Ref<rt::Label> dayText;
  rt::Ref<rt::Object> completeIcon;
  rt::Ref<rt::Object> item;
  rt::Ref<rt::Object> noneItem;

  /// Shows day `day` (1 to 7) of a calendar whose last taken day is `rewardIndex` (7 when it is 0
  /// and `gainReward` is set outside the spin popup): the done mark from that day back, and the
  /// prize or, on day 1 once a spin was taken, the empty cell.
  void SetAttendItem(int day, int rewardIndex, bool gainReward, bool isFromSpinPopup);
  /// Pops the done mark in.
  void ShowGetItem();
};

#pragma once
/// `DailyItem`: one segment of the daily spin wheel: the prize's icon and its count label ("30m" for
/// unlimited lives, "x5" for the rest).
#include <string>

#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace rt {
class Label;
class SpriteRenderer;
}  // namespace rt

class DailyItem : public rt::Component {
  RT_COMPONENT(DailyItem)
 public:
  rt::Ref<rt::SpriteRenderer> icon;
  rt::Ref<rt::Label> count;

  /// Sets the icon's sprite and uniform scale, and the label.
  void Reset(const std::string& spriteName, int itemCount, float scale);
  /// The label of a prize: see `DailySpinRules::IconText`.
  static std::string GetIconText(const std::string& spriteName, int itemCount);
};

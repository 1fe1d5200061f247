#pragma once
/// `WeekendQuestItem`: a small reward view, a picture and a count written into a text, for a quest
/// list to show what a quest gives.
#include <string>

#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace rt {
class Label;
class SpriteRenderer;
}  // namespace rt

class WeekendQuestItem : public rt::Component {
  RT_COMPONENT(WeekendQuestItem)
 public:
  rt::Ref<rt::SpriteRenderer> icon;
  rt::Ref<rt::Label> text;

  /// Shows `spriteName` at the scale given and writes `format` with `count` in place of each "{0}".
  void Reset(const std::string& spriteName, int count, const std::string& format, float scaleX, float scaleY,
             float scaleZ);
};

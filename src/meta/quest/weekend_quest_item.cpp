#include "meta/quest/weekend_quest_item.h"

#include <string>

#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/draw/sprite_renderer.h"
#include "runtime/text/label.h"

RT_DESCRIBE(WeekendQuestItem, rt::Component) {
  d.Field("icon", &WeekendQuestItem::icon);
  d.Field("text", &WeekendQuestItem::text);
}

void WeekendQuestItem::Reset(const std::string& spriteName, int count, const std::string& format,
                             float scaleX, float scaleY, float scaleZ) {
  if (rt::SpriteRenderer* sprite = icon.Get()) {
    sprite->SetSprite(spriteName);
    sprite->Obj().SetLocalScale({scaleX, scaleY, scaleZ});
  }
  rt::Label* label = text.Get();
  if (!label) return;
  // The format's one placeholder, "{0}", takes the count; a format without it is written as it is.
  std::string written = format;
  constexpr std::string_view kSlot = "{0}";
  if (const size_t at = written.find(kSlot); at != std::string::npos)
    written.replace(at, kSlot.size(), std::to_string(count));
  label->SetText(written);
}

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
  // Every "{0}" of the format takes the count; a format without one is written as it is.
  std::string written = format;
  constexpr std::string_view kSlot = "{0}";
  const std::string shown = std::to_string(count);
  for (size_t at = written.find(kSlot); at != std::string::npos; at = written.find(kSlot, at + shown.size()))
    written.replace(at, kSlot.size(), shown);
  label->SetText(written);
}

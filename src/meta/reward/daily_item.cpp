/*
 * Writes a prize's icon, icon size and label into one wheel segment, taking the label text from
 * the same rule that the spin popup uses when it reveals the prize.
 */
#include "meta/reward/daily_item.h"

#include "meta/reward/daily_spin_rules.h"
#include "meta/reward/view_bits.h"
#include "runtime/core/describe.h"

RT_DESCRIBE(DailyItem, rt::Component) {
  d.Field("icon", &DailyItem::icon);
  d.Field("count", &DailyItem::count);
}

void DailyItem::Reset(const std::string& spriteName, int itemCount, float scale) {
  Reward::SetSprite(icon, spriteName);
  if (rt::SpriteRenderer* s = icon.Get()) s->Obj().SetLocalScale({scale, scale, scale});
  Reward::SetText(count, GetIconText(spriteName, itemCount));
}

std::string DailyItem::GetIconText(const std::string& spriteName, int itemCount) {
  return Reward::DailySpinRules::IconText(spriteName, itemCount);
}

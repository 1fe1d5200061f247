/*
 * Gives a kind's idle effect object back, or does nothing without object or manager.
 */
#include "match/pieces/special_power_flags.h"

#include "match/effects/effect_manager.h"

void SpecialPowerFlags::RecycleIdleEffect() {
  rt::Object* idle = CreateIdleEffectObj.Get();
  if (idle != nullptr && EffectManager::ins != nullptr) EffectManager::ins->SelectRecycle(*idle);
}

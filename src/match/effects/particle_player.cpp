/*
 * Plays the particle systems of a pooled effect and times its return. `Play` starts the main set
 * and hands the longest running time to `CoRecycle`, which waits and then calls `Recycle`; the
 * touch mark has no such timer.
 */
#include "match/effects/particle_player.h"

#include <algorithm>

#include "app/pool/kx_pool.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"

RT_DESCRIBE(ParticlePlayer, KXRecycler) {
  d.Field("particleSystems", &ParticlePlayer::particleSystems);
  d.Field("subParticleSystems", &ParticlePlayer::subParticleSystems);
}

RT_DESCRIBE(TouchBlock, KXRecycler) { d.Field("_touchEffect", &TouchBlock::_touchEffect); }

namespace {

constexpr const char* kEffectLayer = "Particle";

}  // namespace

void ParticlePlayer::Awake() {
  for (const auto* systems : {&particleSystems, &subParticleSystems})
    for (const rt::Ref<rt::ParticleSystem>& ref : *systems)
      if (rt::ParticleSystem* ps = ref.Get()) ps->SetSortingLayer(kEffectLayer);
}

float ParticlePlayer::Play() {
  float longest = 0;
  for (const rt::Ref<rt::ParticleSystem>& ref : particleSystems)
    if (rt::ParticleSystem* ps = ref.Get()) {
      ps->Play();
      // A particle born at the very end still lives out its lifetime: a duration of 1 s with
      // lifetimes up to 0.5 s counts as 1.5 s.
      longest = std::max(longest, ps->Duration() + ps->StartLifetime().Highest());
    }
  // Otherwise the earlier timer could give the player back in the middle of the new run.
  pending_.Stop();
  pending_ = StartTask(CoRecycle(longest));
  return longest;
}

rt::Task ParticlePlayer::CoRecycle(float seconds) {
  co_await rt::Seconds(seconds);
  Recycle();
}

void ParticlePlayer::Recycle() { KXPool::Abandon(&Obj()); }

void TouchBlock::ShowTouchEffect() {
  if (rt::ParticleSystem* ps = _touchEffect.Get()) ps->Play();
}

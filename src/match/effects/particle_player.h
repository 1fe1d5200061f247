#pragma once
/// Pooled effects that are not lent through the effect manager.
///
/// `ParticlePlayer` plays a whole set of particle systems and gives itself back to the pool once
/// the longest of them has run out; the frost layer's hit ("IceCrash") and the map's special
/// conversion use it, placing it themselves. Its systems draw on the "Particle" sorting layer, in
/// front of the board whatever their depth. `TouchBlock` is a touch mark with one system.
#include <vector>

#include "app/pool/kx_recycler.h"
#include "runtime/anim/particle_system.h"
#include "runtime/core/ref.h"
#include "runtime/core/task.h"

class ParticlePlayer : public KXRecycler {
  RT_COMPONENT(ParticlePlayer)
 public:
  /// Puts every system of both arrays on the "Particle" sorting layer.
  void Awake() override;
  /// Plays every system of `particleSystems` and answers the longest duration plus start
  /// lifetime among them (0 for none); the player gives itself back after that many seconds
  /// (the next frame for 0). A later `Play` replaces the earlier give-back.
  float Play();
  /// Gives the player back to the pool now.
  void Recycle();

  std::vector<rt::Ref<rt::ParticleSystem>> particleSystems;
  /// Systems that play along on their own (started by their parents); only put on the layer.
  std::vector<rt::Ref<rt::ParticleSystem>> subParticleSystems;

 private:
  rt::Task CoRecycle(float seconds);
  rt::TaskHandle pending_;
};

class TouchBlock : public KXRecycler {
  RT_COMPONENT(TouchBlock)
 public:
  /// Plays the touch mark; nothing when the template has none.
  void ShowTouchEffect();
  rt::Ref<rt::ParticleSystem> _touchEffect;
};

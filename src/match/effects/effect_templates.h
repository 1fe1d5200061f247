#pragma once
/// The components named after effect templates that add nothing to a pooled object: the pool
/// lends and takes them back like any recycler. `Line_Effect` and `Block_Crash_Effect` hold one
/// particle system each and do nothing when asked to show it; `Line` holds the two ends of a line.
#include <glm/vec3.hpp>

#include "app/pool/kx_recycler.h"
#include "runtime/anim/particle_system.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"

#define PEBBLO_PLAIN_EFFECT(Name)  \
  class Name : public KXRecycler { \
    RT_COMPONENT(Name)             \
  };
PEBBLO_PLAIN_EFFECT(Crash_red)
PEBBLO_PLAIN_EFFECT(Crash_yellow)
PEBBLO_PLAIN_EFFECT(Crash_green)
PEBBLO_PLAIN_EFFECT(Crash_blue)
PEBBLO_PLAIN_EFFECT(Crash_purple)
PEBBLO_PLAIN_EFFECT(Crash_orange)
PEBBLO_PLAIN_EFFECT(Crash_white)
PEBBLO_PLAIN_EFFECT(Line_red)
PEBBLO_PLAIN_EFFECT(Line_yellow)
PEBBLO_PLAIN_EFFECT(Line_green)
PEBBLO_PLAIN_EFFECT(Line_blue)
PEBBLO_PLAIN_EFFECT(Line_purple)
PEBBLO_PLAIN_EFFECT(Line_orange)
PEBBLO_PLAIN_EFFECT(Change_block)
PEBBLO_PLAIN_EFFECT(Spinstar)
PEBBLO_PLAIN_EFFECT(RainbowRainbow)
PEBBLO_PLAIN_EFFECT(Hammer_particle)
PEBBLO_PLAIN_EFFECT(HoneyLine)
PEBBLO_PLAIN_EFFECT(Burn_block)
#undef PEBBLO_PLAIN_EFFECT

class Line_Effect : public KXRecycler {
  RT_COMPONENT(Line_Effect)
 public:
  /// Does nothing: the sweep is shown by the template's `DefaultEffect`.
  void ShowLineEffect() {}
  rt::Ref<rt::ParticleSystem> lineEffect;
};

class Block_Crash_Effect : public KXRecycler {
  RT_COMPONENT(Block_Crash_Effect)
 public:
  /// Does nothing: the burst is shown by the template's `DefaultEffect`.
  void ShowLineEffect() {}
  rt::Ref<rt::ParticleSystem> blockCrashEffect;
};

class Line : public rt::Component {
  RT_COMPONENT(Line)
 public:
  glm::vec3 p0{0.0f};
  glm::vec3 p1{0.0f};
};

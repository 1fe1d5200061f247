#pragma once
/// A particle effect: sparks of a crushed piece, the glitter on a star, a puff of smoke.
///
/// An emitter runs for `Duration()` seconds after `startDelay`, or again and again when looping.
/// While it runs it emits `rateOverTime` particles a second and its bursts at their times in each
/// pass, at most `maxParticles` alive at once. Each particle is born in the shape with a start
/// lifetime, speed, size, rotation and colour drawn from their ranges, falls with `gravity`, loses
/// speed by `damping` (a fraction per second, exponentially) and changes size and colour over its
/// life. The numbers come from the looks stream, so effects never change a game, and the same
/// seed gives the same particles.
///
/// `IsPlaying` is true from `Play` until emission has ended (by duration or `Stop`) and the last
/// particle can have died: for the longest start lifetime more, or at once after a `Clear`. It is
/// read from the clock, not from the particles, so that it answers the same headless, where
/// nothing is simulated and no particle exists: a game that waits for an effect waits as long
/// with nothing drawn. Deactivating the object stops and clears it.
///
/// In a scene file (every entry optional):
///
///     - ParticleSystem:
///         duration: 0.5
///         looping: false
///         rateOverTime: 0
///         bursts: [{time: 0, count: 16}]
///         startLifetime: [0.4, 0.7]
///         startSpeed: [2, 4]
///         startSize: 0.3
///         startColor: ["#ffffff", "#ffe070"]
///         gravity: [0, -9]
///         sizeOverLifetime: [[0, 1], [1, 0.2]]
///         shape: circle
///         shapeRadius: 0.2
///         sprite: spark
///         blend: additive
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "runtime/anim/particle_settings.h"
#include "runtime/draw/renderer.h"

namespace rt {

class ParticleSystem : public Renderer {
  RT_COMPONENT(ParticleSystem)
 public:
  struct Particle {
    glm::vec3 position{0.0f};  // in the simulation space
    glm::vec3 velocity{0.0f};
    float age = 0, lifetime = 1;
    float size = 1;
    float rotation = 0;  // degrees about z
    Color color = Color::White();
  };

  /// Starts emitting from the beginning of a pass (after the start delay). Does nothing while it
  /// emits; after a stop or the end of the duration it starts again, the living particles kept.
  void Play();
  /// Ends emission now; the living particles play out.
  void Stop();
  /// Removes every particle at once.
  void Clear();
  bool IsPlaying() const;
  bool IsEmitting() const;

  float Duration() const { return duration_; }
  void SetDuration(float seconds) { duration_ = seconds; }
  bool Looping() const { return looping_; }
  void SetLooping(bool looping) { looping_ = looping; }
  const FloatRange& StartLifetime() const { return startLifetime_; }
  void SetStartLifetime(FloatRange seconds) { startLifetime_ = seconds; }
  const ColorRange& StartColor() const { return startColor_; }
  void SetStartColor(const Color& c) { startColor_ = {c, c}; }
  void SetBursts(std::vector<Burst> bursts) { bursts_ = std::move(bursts); }
  void SetRateOverTime(float perSecond) { rateOverTime_ = perSecond; }
  /// The sprite each particle shows; empty for plain quads.
  const std::string& Sprite() const { return sprite_; }

  size_t ParticleCount() const { return particles_.size(); }
  const std::vector<Particle>& Particles() const { return particles_; }

  Bounds LocalBounds() const override;
  void Submit(DrawList& list) const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  double Elapsed() const;
  float PassLength() const;
  double EmissionEnd() const;
  void Emit(double from, double to);
  void Spawn(int count);
  glm::vec3 LocalCenter(const Particle& p) const;

  // Settings, as a scene file sets them.
  float duration_ = 5;
  bool looping_ = true;
  float startDelay_ = 0;
  bool playOnEnable_ = true;
  float rateOverTime_ = 10;
  std::vector<Burst> bursts_;
  int maxParticles_ = 1000;
  FloatRange startLifetime_{5, 5};
  FloatRange startSpeed_{5, 5};
  FloatRange startSize_{1, 1};
  FloatRange startRotation_{0, 0};
  ColorRange startColor_;
  glm::vec3 gravity_{0.0f};
  float damping_ = 0;
  LifetimeCurve sizeOverLifetime_;
  LifetimeGradient colorOverLifetime_;
  EmitShape shape_ = EmitShape::Point;
  float shapeRadius_ = 0;
  glm::vec3 shapeBox_{1, 1, 0};
  float coneAngle_ = 25;
  std::string sprite_;
  Blend blend_ = Blend::Alpha;
  SimulationSpace space_ = SimulationSpace::Local;

  // The emission clock: emission seconds are game time since Play, so that headless play can
  // answer from it without a step of its own.
  bool started_ = false;
  double playedAt_ = 0;
  double emittedTo_ = 0;             // emission seconds that have been emitted
  std::optional<double> stoppedAt_;  // emission seconds at Stop
  std::optional<double> clearedAt_;  // emission seconds at the last Clear
  double carry_ = 0;                 // the part of a particle that the rate owes
  std::vector<Particle> particles_;
  mutable bool complained_ = false;
};

}  // namespace rt

/*
 * Emits, moves and draws particles. Play sets the zero of an emission clock, and the times kept
 * beside it (emittedTo_, stoppedAt_, clearedAt_) are seconds since then, start delay included.
 * Update ages and moves the living particles, then hands Emit the stretch of the clock not yet
 * emitted; Emit turns it into counts for Spawn, which fills particles_. Submit and LocalBounds
 * read that list without changing a particle. IsEmitting and IsPlaying use the clock and the
 * settings alone, so they do not depend on Update having run.
 */
#include "runtime/anim/particle_system.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/trigonometric.hpp>

#include "runtime/anim/sprite_doors.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/core/time.h"
#include "runtime/draw/sprite_frame.h"
#include "runtime/runtime.h"
#include "runtime/services/random.h"

namespace rt {
namespace {

// Sums of 1/60 s land on whole times only up to rounding; a time this close counts as reached.
constexpr double kSlack = 1e-6;
// A pass shorter than this (a duration of 0) counts as this long.
constexpr float kShortestPass = 1e-3f;
// A particle lives at least this long, so that a lifetime of 0 cannot divide by zero.
constexpr float kShortestLife = 1e-3f;
// Passes of a looping emitter that one step emits the bursts of, at most.
constexpr int64_t kMaxPassesPerStep = 64;
constexpr float kTurn = 6.28318530717958647692f;

const EnumCodec<Blend> kBlendCodec{{{Blend::Alpha, "alpha"}, {Blend::Additive, "additive"}}};

}  // namespace

// The quoted names are the keys of a scene file, so renaming one breaks the files that set it. The
// clock and the particles are run-time state and are not listed.
RT_DESCRIBE(ParticleSystem, Renderer) {
  d.Field("duration", &ParticleSystem::duration_);
  d.Field("looping", &ParticleSystem::looping_);
  d.Field("startDelay", &ParticleSystem::startDelay_);
  d.Field("playOnEnable", &ParticleSystem::playOnEnable_);
  d.Field("rateOverTime", &ParticleSystem::rateOverTime_);
  d.Field("bursts", &ParticleSystem::bursts_);
  d.Field("maxParticles", &ParticleSystem::maxParticles_);
  d.Field("startLifetime", &ParticleSystem::startLifetime_);
  d.Field("startSpeed", &ParticleSystem::startSpeed_);
  d.Field("startSize", &ParticleSystem::startSize_);
  d.Field("startRotation", &ParticleSystem::startRotation_);
  d.Field("startColor", &ParticleSystem::startColor_);
  d.Field("gravity", &ParticleSystem::gravity_);
  d.Field("damping", &ParticleSystem::damping_);
  d.Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime_);
  d.Field("colorOverLifetime", &ParticleSystem::colorOverLifetime_);
  d.Field("shape", &ParticleSystem::shape_, EmitShapeCodec());
  d.Field("shapeRadius", &ParticleSystem::shapeRadius_);
  d.Field("shapeBox", &ParticleSystem::shapeBox_);
  d.Field("coneAngle", &ParticleSystem::coneAngle_);
  d.Field("sprite", &ParticleSystem::sprite_);
  d.Field("blend", &ParticleSystem::blend_, kBlendCodec);
  d.Field("simulationSpace", &ParticleSystem::space_, SimulationSpaceCodec());
}

// ---- The emission clock ------------------------------------------------------------------------

double ParticleSystem::Elapsed() const { return time::Now() - playedAt_; }

float ParticleSystem::PassLength() const { return std::max(duration_, kShortestPass); }

// A recorded stop wins over duration and looping. Without one, a start delay of 1 and a duration
// of 5 end emission at 6.
double ParticleSystem::EmissionEnd() const {
  if (stoppedAt_) return *stoppedAt_;
  return looping_ ? std::numeric_limits<double>::infinity() : startDelay_ + PassLength();
}

bool ParticleSystem::IsEmitting() const { return started_ && Elapsed() < EmissionEnd() - kSlack; }

bool ParticleSystem::IsPlaying() const {
  if (IsEmitting()) return true;
  if (!started_) return false;
  double end = EmissionEnd();
  // A clear before the end does not count, because emission goes on and makes new particles after
  // it.
  if (clearedAt_ && *clearedAt_ >= end - kSlack) return false;
  // With the end at 6 and lifetimes of 0.4 to 0.7 this stays true until 6.7.
  return Elapsed() < end + startLifetime_.Highest() - kSlack;
}

void ParticleSystem::Play() {
  if (IsEmitting()) return;
  started_ = true;
  playedAt_ = time::Now();
  // Must go back to zero with the clock: a value of 6 left from the last run would hold back
  // emission until the new run had passed 6 seconds.
  emittedTo_ = 0;
  stoppedAt_.reset();
  clearedAt_.reset();
  carry_ = 0;
}

void ParticleSystem::Stop() {
  // The smaller time is kept so that a late Stop cannot prolong IsPlaying: with the end at 6, a
  // Stop at 6.5 records 6. A second Stop changes nothing.
  if (started_ && !stoppedAt_) stoppedAt_ = std::min(Elapsed(), EmissionEnd());
}

void ParticleSystem::Clear() {
  particles_.clear();
  if (started_) clearedAt_ = Elapsed();
}

void ParticleSystem::OnEnable() {
  if (playOnEnable_) Play();
}

void ParticleSystem::OnDisable() {
  Stop();
  Clear();
  // Comes last, since Stop and Clear record their times only while this is set.
  started_ = false;
}

// ---- Simulation --------------------------------------------------------------------------------

void ParticleSystem::Update() {
  if (Runtime::Headless()) return;
  const float dt = time::Delta();
  // Ageing and removal come before emission, so the dead make room under maxParticles_, and a
  // particle born in this step is drawn first at age 0 where it was born.
  for (Particle& p : particles_) p.age += dt;
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  // The exponential makes the loss independent of the step: two steps of 1/60 s keep as much speed
  // as one of 1/30 s. A damping of 2 leaves about 0.135 of it after a second.
  const float keep = damping_ > 0 ? std::exp(-damping_ * dt) : 1.0f;
  for (Particle& p : particles_) {
    p.velocity = (p.velocity + gravity_ * dt) * keep;
    p.position += p.velocity * dt;
  }
  if (!started_) return;
  double end = EmissionEnd();
  // Snaps to the exact end, so the last stretch is emitted whole and nothing beyond it. After a
  // Stop this still emits what was owed between the last step and the stop.
  double to = Elapsed() >= end - kSlack ? end : Elapsed();
  if (to > emittedTo_) {
    Emit(emittedTo_, to);
    emittedTo_ = to;
  }
}

// Emits what the emission seconds [from, to) owe: the rate's share and the bursts in them.
void ParticleSystem::Emit(double from, double to) {
  // Moves the stretch onto a clock that starts after the delay: with a delay of 1, 0.9 to 1.1
  // becomes 0 to 0.1, and a stretch wholly inside the delay owes nothing.
  double a = std::max(0.0, from - startDelay_), b = to - startDelay_;
  if (b <= 0) return;
  // Carries fractions from step to step: a rate of 10 at 1/60 s owes 1/6 a step, so one particle
  // comes every sixth step. The slack below lets a sum just short of 1 count, and the remainder is
  // then kept from going negative.
  carry_ += std::max(0.0f, rateOverTime_) * (b - a);
  double owed = std::floor(carry_ + kSlack);
  carry_ = std::max(0.0, carry_ - owed);
  // Limited before the cast, because a huge rate could owe more than an int can hold.
  Spawn(static_cast<int>(std::min(owed, static_cast<double>(std::max(0, maxParticles_)))));

  const double pass = PassLength();
  // The passes that the stretch touches: with a pass of 5, the stretch 4.9 to 5.1 gives 0 and 1,
  // so a burst at time 0 fires again at 5. Without looping only pass 0 has bursts.
  auto first = static_cast<int64_t>(std::floor(a / pass));
  auto last = looping_ ? static_cast<int64_t>(std::floor(b / pass)) : 0;
  for (int64_t k = first; k <= last && k < first + kMaxPassesPerStep; ++k)
    for (const Burst& burst : bursts_) {
      if (burst.time >= pass) continue;
      double at = static_cast<double>(k) * pass + burst.time;
      // Both ends are shifted by the same slack, and the next stretch starts where this one ends,
      // so a burst on the border falls into one of them and not both. A burst at 0.5 waits for the
      // stretch that starts at 0.5.
      if (at >= a - kSlack && at < b - kSlack) Spawn(burst.count);
    }
}

void ParticleSystem::Spawn(int count) {
  Random& random = Random::Looks();
  // A count of zero or less makes nothing, and the limit is tested for each particle, so a burst
  // may be cut short.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles_; ++i) {
    Particle p;
    // The order of the draws is part of the result: swapping two can change the particles that a
    // seed gives.
    p.lifetime = std::max(kShortestLife, startLifetime_.Draw(random));
    float speed = startSpeed_.Draw(random);
    p.size = startSize_.Draw(random);
    p.rotation = startRotation_.Draw(random);
    p.color = startColor_.Draw(random);

    glm::vec3 position(0.0f), direction(0, 1, 0);
    switch (shape_) {
      case EmitShape::Point: {
        float a = random.Range(0.0f, kTurn);
        direction = {std::cos(a), std::sin(a), 0};
        break;
      }
      case EmitShape::Circle: {
        float a = random.Range(0.0f, kTurn);
        direction = {std::cos(a), std::sin(a), 0};
        // The square root spreads particles evenly over the disc's area; a draw of 0.25 lands at
        // half the radius. Without it they would crowd the centre.
        position = direction * (shapeRadius_ * std::sqrt(random.Value01()));
        break;
      }
      // Box sets no direction, so its particles leave along the default +y.
      case EmitShape::Box:
        position = {random.Range(-0.5f, 0.5f) * shapeBox_.x, random.Range(-0.5f, 0.5f) * shapeBox_.y,
                    random.Range(-0.5f, 0.5f) * shapeBox_.z};
        break;
      case EmitShape::Cone: {
        position.x = random.Range(-shapeRadius_, shapeRadius_);
        // The angle is measured from +y to either side, so a coneAngle_ of 25 opens a fan of 50
        // degrees.
        float a = glm::radians(random.Range(-coneAngle_, coneAngle_));
        direction = {-std::sin(a), std::cos(a), 0};
        break;
      }
    }
    if (space_ == SimulationSpace::World) {
      position = Obj().TransformPoint(position);
      // The 3x3 part leaves out the object's translation, and normalizing removes its scale, so
      // startSpeed is in world units. A zero length is left alone to avoid dividing by it.
      direction = glm::mat3(Obj().WorldMatrix()) * direction;
      if (float len = glm::length(direction); len > 0) direction /= len;
    }
    p.position = position;
    p.velocity = direction * speed;
    particles_.push_back(p);
  }
}

// ---- Drawing -----------------------------------------------------------------------------------

glm::vec3 ParticleSystem::LocalCenter(const Particle& p) const {
  // Bounds are in the object's space, so particles simulated in world space are brought back into
  // it.
  return space_ == SimulationSpace::Local ? p.position : Obj().InverseTransformPoint(p.position);
}

Bounds ParticleSystem::LocalBounds() const {
  if (particles_.empty()) return {};
  // Starts at a particle and not at the origin, which the particles may have left far behind.
  Bounds b{LocalCenter(particles_[0]), glm::vec3(0.0f)};
  for (const Particle& p : particles_) {
    float half = 0.5f * p.size * sizeOverLifetime_.At(std::clamp(p.age / p.lifetime, 0.0f, 1.0f));
    glm::vec3 c = LocalCenter(p);
    b.Encapsulate(c - glm::vec3(half, half, 0));
    b.Encapsulate(c + glm::vec3(half, half, 0));
  }
  return b;
}

void ParticleSystem::Submit(DrawList& list) const {
  if (particles_.empty()) return;
  TextureId texture;
  glm::vec2 lo(0.0f), hi(1.0f);
  float aspect = 1;
  if (!sprite_.empty()) {
    const SpriteFrame* frame = FindSpriteFor(sprite_, *this, complained_);
    if (!frame) return;
    texture = frame->texture;
    lo = frame->uvMin;
    hi = frame->uvMax;
    // A particle's size is its width; the height follows the picture, so a frame of 64 by 32
    // pixels gives 0.5. A frame without width keeps a square.
    if (frame->pixelSize.x > 0) aspect = frame->pixelSize.y / frame->pixelSize.x;
  }
  // In the same order as the offsets below, from the lower left round to the upper left; the lower
  // corners take hi.y.
  const glm::vec2 uvs[4] = {{lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}, {lo.x, lo.y}};
  const glm::mat4& world = Obj().WorldMatrix();
  list.Begin(texture, Obj().Position().z, sortingOrder_, blend_, std::nullopt, sortingLayer_);
  for (const Particle& p : particles_) {
    float age = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    float w = 0.5f * p.size * sizeOverLifetime_.At(age), h = w * aspect;
    float c = std::cos(glm::radians(p.rotation)), s = std::sin(glm::radians(p.rotation));
    const glm::vec2 offsets[4] = {{-w, -h}, {w, -h}, {w, h}, {-w, h}};
    glm::vec3 corners[4];
    for (int i = 0; i < 4; ++i) {
      glm::vec3 at =
          p.position + glm::vec3(offsets[i].x * c - offsets[i].y * s, offsets[i].x * s + offsets[i].y * c, 0);
      // Local particles take on the object's present transform as they are drawn; world particles
      // already stand where they belong and ignore its later moves.
      corners[i] = space_ == SimulationSpace::Local ? glm::vec3(world * glm::vec4(at, 1.0f)) : at;
    }
    list.Quad(corners, uvs, p.color * colorOverLifetime_.At(age) * color_);
  }
}

}  // namespace rt

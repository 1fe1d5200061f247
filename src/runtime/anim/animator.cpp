/*
 * Drives playback in two steps: `Play` binds each track of a state to a target object and channel,
 * and `Update` advances the time, poses the targets and then raises the events passed. `targets_`
 * outlives single states because it holds the rest values, while `trackTargets_` and
 * `shownSprites_` run parallel to the current state's tracks. Listeners may call back into the
 * animator, so `serial_` grows with every `Play`, `Stop` and accepted `AddState`, and event
 * raising stops once it has moved.
 */
#include "runtime/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "runtime/anim/sprite_doors.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/core/time.h"
#include "runtime/draw/renderer.h"

namespace rt {

// More passes of a looping state in one step than this are skipped without their events.
constexpr int64_t kMaxPassesPerStep = 64;

RT_DESCRIBE(Animator, Component) {
  d.Field("states", &Animator::states_);
  d.Field("autoPlay", &Animator::autoPlay_);
  d.Field("speed", &Animator::speed_);
}

bool Animator::AddState(AnimatorState state) {
  if (auto problem = state.Prepare()) {
    log::Error("{}: state refused: {}", Describe(), *problem);
    return false;
  }
  ++serial_;  // the list may move under a step that is raising events
  // `state_` points into `states_.list`, which the push below may reallocate, so the name is
  // copied now and the pointer looked up again afterwards.
  std::string playing = state_ ? state_->name : std::string();
  bool replaced = false;
  for (auto& s : states_.list)
    if (s.name == state.name) {
      s = std::move(state);
      replaced = true;
      break;
    }
  if (!replaced) states_.list.push_back(std::move(state));
  if (state_) {
    // A replaced state that is playing starts again with its new tracks.
    if (replaced && playing == current_ && playing_) {
      Play(playing);
    } else {
      state_ = FindState(playing);
    }
  }
  return true;
}

const AnimatorState* Animator::FindState(std::string_view name) const { return states_.Find(name); }

std::optional<float> Animator::StateLength(std::string_view state) const {
  const AnimatorState* s = FindState(state);
  return s ? std::optional<float>(s->Length()) : std::nullopt;
}

void Animator::SetSpeed(float speed) { speed_ = speed > 0 ? speed : 0; }

int Animator::Bind(Object& object, Channel channel, Renderer* renderer) {
  // A target already bound is reused with its old rest value; reading it again in mid-animation
  // would make an animated pose the value to return to.
  for (size_t i = 0; i < targets_.size(); ++i)
    if (targets_[i].object == &object && targets_[i].channel == channel) return static_cast<int>(i);
  Target t{&object, channel, renderer, glm::vec4(0.0f), {}};
  if (channel == Channel::Sprite) {
    t.restSprite = ShownSprite(object);
  } else {
    t.rest = Read(t);
  }
  targets_.push_back(std::move(t));
  return static_cast<int>(targets_.size()) - 1;
}

glm::vec4 Animator::Read(const Target& t) const {
  Object* o = t.object.Get();
  if (!o) return glm::vec4(0.0f);
  switch (t.channel) {
    case Channel::Position:
      return glm::vec4(o->LocalPosition(), 0);
    case Channel::Rotation:
      return glm::vec4(o->LocalEuler(), 0);
    case Channel::Scale:
      return glm::vec4(o->LocalScale(), 0);
    case Channel::Color: {
      Renderer* r = t.renderer.Get();
      Color c = r ? r->GetColor() : Color::White();
      return {c.r, c.g, c.b, c.a};
    }
    case Channel::Active:
      return glm::vec4(o->ActiveSelf() ? 1.0f : 0.0f);
    case Channel::Sprite:
      break;
  }
  return glm::vec4(0.0f);
}

void Animator::Write(const Target& t, const glm::vec4& v) const {
  Object* o = t.object.Get();
  if (!o) return;
  switch (t.channel) {
    case Channel::Position:
      o->SetLocalPosition(glm::vec3(v));
      break;
    case Channel::Rotation:
      o->SetLocalEuler(glm::vec3(v));
      break;
    case Channel::Scale:
      o->SetLocalScale(glm::vec3(v));
      break;
    case Channel::Color:
      if (Renderer* r = t.renderer.Get()) r->SetColor({v.r, v.g, v.b, v.a});
      break;
    case Channel::Active:
      o->SetActive(v.x >= 0.5f);
      break;
    case Channel::Sprite:
      break;
  }
}

bool Animator::Play(const std::string& state) {
  const AnimatorState* s = FindState(state);
  if (!s) {
    log::Error("{} has no state '{}'", Describe(), state);
    return false;
  }
  ++serial_;
  // Forget parts that are gone, so that a rig whose parts are rebuilt does not keep growing.
  std::vector<int> moved(targets_.size(), -1);
  size_t kept = 0;
  for (size_t t = 0; t < targets_.size(); ++t)
    if (targets_[t].object) {
      moved[t] = static_cast<int>(kept);
      if (t != kept) targets_[kept] = std::move(targets_[t]);
      ++kept;
    }
  targets_.resize(kept, Target{nullptr, Channel::Position, nullptr, glm::vec4(0.0f), {}});
  // Compaction shifts the indices, so the old tracks follow it; a track whose object is gone gets
  // -1.
  for (int& t : trackTargets_)
    if (t >= 0) t = moved[t];

  // If the old state drove targets 0 and 1, and the new one drives 1 and binds a new 2, the flags
  // go from {1, 1} to {1, 1, 0} after the resize and {1, 0, 0} after clearing, so only target 0
  // returns to its rest value. They must be taken before `trackTargets_` is reassigned.
  std::vector<bool> wasDriven(targets_.size(), false);
  for (int t : trackTargets_)
    if (t >= 0) wasDriven[t] = true;

  trackTargets_.assign(s->tracks.size(), -1);
  for (size_t i = 0; i < s->tracks.size(); ++i) {
    const AnimTrack& track = s->tracks[i];
    Object* o = track.path.empty() ? &Obj() : Obj().Find(track.path);
    if (!o) {
      log::Error("{}: state '{}': no object at '{}'", Describe(), state, track.path);
      continue;
    }
    Renderer* r = track.channel == Channel::Color ? o->Get<Renderer>() : nullptr;
    if (track.channel == Channel::Color && !r) {
      log::Error("{}: state '{}': '{}' has no renderer to colour", Describe(), state, o->Path());
      continue;
    }
    trackTargets_[i] = Bind(*o, track.channel, r);
  }
  wasDriven.resize(targets_.size(), false);
  for (int t : trackTargets_)
    if (t >= 0) wasDriven[t] = false;
  for (size_t t = 0; t < targets_.size(); ++t) {
    if (!wasDriven[t]) continue;
    const Target& target = targets_[t];
    if (target.channel == Channel::Sprite) {
      if (Object* o = target.object.Get()) ShowSprite(*o, target.restSprite);
    } else {
      Write(target, target.rest);
    }
  }

  state_ = s;
  current_ = state;
  playing_ = true;
  time_ = 0;
  // An empty optional differs from every name, the empty one included, so the first pose shows
  // each sprite even if it equals the last one shown.
  shownSprites_.assign(s->tracks.size(), std::nullopt);
  Apply(0);
  return true;
}

void Animator::Stop() {
  ++serial_;
  playing_ = false;
}

void Animator::OnEnable() {
  if (!autoPlay_.empty()) Play(autoPlay_);
}

void Animator::Update() {
  // The clamp is repeated here because the described field exposes `speed_` directly, past
  // `SetSpeed`.
  if (playing_ && state_) Advance(static_cast<double>(time::Delta()) * std::max(0.0f, speed_));
}

void Animator::Apply(double time) {
  auto t = static_cast<float>(time);
  for (size_t i = 0; i < state_->tracks.size(); ++i) {
    if (trackTargets_[i] < 0) continue;
    const AnimTrack& track = state_->tracks[i];
    const Target& target = targets_[trackTargets_[i]];
    Object* o = target.object.Get();
    if (!o || track.keys.empty()) continue;
    if (track.channel == Channel::Sprite) {
      const std::string& sprite = KeyAt(track.keys, t)->sprite;
      if (shownSprites_[i] != sprite) {
        ShowSprite(*o, sprite);
        shownSprites_[i] = sprite;
      }
      continue;
    }
    if (track.channel == Channel::Active) {
      o->SetActive(KeyAt(track.keys, t)->value.x >= 0.5f);
      continue;
    }
    glm::vec4 sampled = SampleKeys(track.keys, track.interp, t);
    glm::vec4 value = Read(target);
    // Only the track's own components are replaced, so "position.y" (count 1, components[0] = 1)
    // puts sampled[0] into y and leaves x and z as another track or the game set them.
    for (int c = 0; c < track.count; ++c) value[track.components[c]] = sampled[c];
    Write(target, value);
  }
}

void Animator::Advance(double seconds) {
  const double length = state_->Length();
  const double from = time_;
  const double to = time_ + seconds;
  if (!state_->loop || length <= 0) {
    bool ended = to >= length;
    time_ = ended ? length : to;
    Apply(time_);
    // Cleared before the events go out, so that a listener which calls `Play` at the end of a
    // state is not stopped again by this step.
    if (ended) playing_ = false;
    Raise(from, time_, ended);
    return;
  }
  // With a length of 2, a time of 1.5 and a step of 5, `to` is 6.5: `passes` is 3 and the new time
  // 0.5. Events are raised for [1.5, 2], twice for [0, 2] and then for [0, 0.5).
  auto passes = static_cast<int64_t>(std::floor(to / length));
  time_ = to - static_cast<double>(passes) * length;
  Apply(time_);
  if (passes == 0) {
    Raise(from, to, false);
    return;
  }
  if (!Raise(from, length, true)) return;
  for (int64_t p = 1; p < std::min(passes, kMaxPassesPerStep); ++p)
    if (!Raise(0, length, true)) return;
  // The open end leaves an event exactly at `time_` to the next step, which starts there, so it is
  // raised once.
  Raise(0, time_, false);
}

bool Animator::Raise(double from, double to, bool closed) {
  const uint32_t serial = serial_;
  // A listener may replace the state: nothing of it is touched once the serial has moved.
  for (const AnimEvent& e : state_->events) {
    // Leaving the loop early relies on the events being sorted, which `AnimatorState::Prepare`
    // sees to.
    if (e.time > to || (!closed && e.time >= to)) break;
    if (e.time < from) continue;
    onEvent.Raise(e.name);
    // By now the state may have been replaced and `e` left dangling, so the message is skipped
    // too.
    if (serial_ != serial) return false;
    Obj().SendMessage(e.name, {}, Receiver::Optional);
    if (serial_ != serial) return false;
  }
  return true;
}

}  // namespace rt

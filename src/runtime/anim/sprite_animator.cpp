/*
 * Turns game time into playback steps of the current clip and shows the sprite of each. Update
 * works out which step the time has reached and calls Show for each one on the way, so that
 * skipped frames still raise their events. Listeners run in the middle of this and may call back
 * in; a changed serial_ tells the interrupted call to give up. clip_ points into clips_, so
 * AddClip looks it up again after changing the list.
 */
#include "runtime/anim/sprite_animator.h"

#include <cmath>

#include "runtime/anim/sprite_doors.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/core/time.h"

namespace rt {

// A step lands on a frame boundary up to rounding: 5 steps of 1/60 s at 12 fps are one frame.
constexpr double kFrameSlack = 1e-4;

RT_DESCRIBE(SpriteAnimator, Component) {
  d.Field("clips", &SpriteAnimator::clips_);
  d.Field("autoPlay", &SpriteAnimator::autoPlay_);
}

void SpriteAnimator::Validate(std::vector<std::string>& problems) const {
  for (const SpriteClip& clip : clips_)
    for (const std::string& frame : clip.frames)
      if (!FindSprite(frame))
        problems.push_back(Describe() + ": clip '" + clip.name + "' shows '" + frame + "', no such sprite");
}

bool SpriteAnimator::AddClip(SpriteClip clip) {
  if (auto problem = clip.Problem()) {
    log::Error("{}: clip '{}' refused: {}", Describe(), clip.name, *problem);
    return false;
  }
  ++serial_;  // the list may move under a step that is raising events
  // Copied before the list changes, since clip_ may point to freed memory after a push_back.
  std::string playing = clip_ ? clip_->name : std::string();
  bool replaced = false;
  for (auto& c : clips_)
    if (c.name == clip.name) {
      c = std::move(clip);
      replaced = true;
      break;
    }
  if (!replaced) clips_.push_back(std::move(clip));
  if (clip_) clip_ = FindClip(playing);  // the list may have moved
  // The step is kept but the new clip may be shorter: step 5 of a loop of 3 frames is frame 2.
  if (clip_ && replaced && clip_->name == playing) frame_ = clip_->FrameAtStep(step_);
  return true;
}

const SpriteClip* SpriteAnimator::FindClip(std::string_view name) const {
  for (auto& c : clips_)
    if (c.name == name) return &c;
  return nullptr;
}

std::optional<float> SpriteAnimator::ClipLength(std::string_view clip) const {
  const SpriteClip* c = FindClip(clip);
  return c ? std::optional<float>(c->Length()) : std::nullopt;
}

bool SpriteAnimator::Play(const std::string& clip) {
  const SpriteClip* c = FindClip(clip);
  if (!c) {
    log::Error("{} has no clip '{}'", Describe(), clip);
    return false;
  }
  // Show indexes the frames, so an empty clip must be turned away before any state changes.
  if (auto problem = c->Problem()) {
    log::Error("{}: clip '{}' cannot play: {}", Describe(), clip, *problem);
    return false;
  }
  ++serial_;
  clip_ = c;
  current_ = clip;
  playing_ = true;
  time_ = 0;
  // Comes last, because a listener of frame 0 may itself call Play or Stop, and nothing may
  // overwrite what it set.
  Show(0);
  return true;
}

void SpriteAnimator::Stop() {
  ++serial_;
  playing_ = false;
}

// Unlike Play, this shows frame 0 without raising its events.
void SpriteAnimator::Rewind() {
  if (!clip_) return;
  ++serial_;
  time_ = 0;
  step_ = 0;
  frame_ = 0;
  ShowSprite(Obj(), clip_->frames[0]);
}

void SpriteAnimator::OnEnable() {
  if (!autoPlay_.empty()) Play(autoPlay_);
}

void SpriteAnimator::Update() {
  if (!playing_ || !clip_) return;
  time_ += time::Delta();
  auto reached = static_cast<int64_t>(std::floor(time_ * clip_->fps + kFrameSlack));
  while (step_ < reached) {
    // A once clip of 3 frames at 12 fps shows step 2 from 1/6 s and ends at 1/4 s, when step 3 is
    // reached.
    if (clip_->loop == ClipLoop::Once && step_ + 1 >= clip_->StepCount()) {
      // Cleared before the event, so that a listener can start the next clip and it keeps playing.
      playing_ = false;
      ++serial_;
      onClipEnd.Raise(current_);
      return;
    }
    uint32_t serial = serial_;
    Show(step_ + 1);
    if (serial_ != serial) return;  // a listener played, stopped or rewound
  }
}

// Shows the frame of playback step `step` and raises its events.
void SpriteAnimator::Show(int64_t step) {
  step_ = step;
  frame_ = clip_->FrameAtStep(step);
  ShowSprite(Obj(), clip_->frames[frame_]);
  uint32_t serial = serial_;
  for (const FrameEvent& e : clip_->events) {
    if (e.frame != frame_) continue;
    std::string name = e.name;  // the clip may be replaced by a listener
    onFrameEvent.Raise(name);
    // Checked before the loop touches the events again, as a listener that called AddClip may have
    // replaced them.
    if (serial_ != serial) return;
    Obj().SendMessage(name, {}, Receiver::Optional);
    if (serial_ != serial) return;
  }
}

}  // namespace rt

/*
 * Maps playback steps to frames, and reads and writes clips as scene data. ReadClip fills a clip
 * entry by entry and then asks Problem about the rules that span entries; the codec at the end
 * joins it with WriteClip. StepCount and FrameAtStep must agree on how long a pass is in each loop
 * mode.
 */
#include "runtime/anim/sprite_clip.h"

#include "runtime/anim/struct_codec.h"

namespace rt {
namespace {

const EnumCodec<ClipLoop> kLoopCodec{{
    {ClipLoop::Once, "once"},
    {ClipLoop::Loop, "loop"},
    {ClipLoop::PingPong, "pingpong"},
}};

std::string ReadEvent(const Value& v, FrameEvent& e) {
  MapReader r(v, "frame event", {"frame", "name"});
  r.Get("frame", e.frame, true).Get("name", e.name, true);
  return r.Finish();
}

Value WriteEvent(const FrameEvent& e) { return Value::Map{{"frame", e.frame}, {"name", e.name}}; }

std::string ReadClip(const Value& v, SpriteClip& c) {
  MapReader r(v, "clip", {"name", "frames", "fps", "loop", "events"});
  r.Get("name", c.name, true).Get("frames", c.frames, true).Get("fps", c.fps);
  r.Get("loop", &c.loop, kLoopCodec);
  if (const Value* events = r.Take("events")) {
    const Value::List* list = events->AsList();
    // The complaint is recorded and the null list skips the loop below.
    if (!list) r.Fail("events", WithPlace("expected a list", *events));
    for (size_t i = 0; list && i < list->size(); ++i) {
      FrameEvent e;
      std::string err = ReadEvent((*list)[i], e);
      if (!err.empty()) {
        // Reading stops at the first bad item, named by its index from 0.
        r.Fail("events", "item " + std::to_string(i) + ": " + err);
        break;
      }
      c.events.push_back(std::move(e));
    }
  }
  std::string err = r.Finish();
  // Asked only after a good read, so that it cannot replace the complaint that came first.
  if (err.empty())
    if (auto problem = c.Problem()) err = WithPlace("clip '" + c.name + "': " + *problem, v);
  return err;
}

Value WriteClip(const SpriteClip& c) {
  Value::List frames(c.frames.begin(), c.frames.end());
  Value::Map out{{"name", c.name}, {"frames", frames}, {"fps", c.fps}, {"loop", kLoopCodec.Write(&c.loop)}};
  // Left out when empty, which reads back the same because the entry is optional.
  if (!c.events.empty()) {
    Value::List events;
    for (auto& e : c.events) events.push_back(WriteEvent(e));
    out.emplace_back("events", std::move(events));
  }
  return out;
}

}  // namespace

int SpriteClip::StepCount() const {
  int n = static_cast<int>(frames.size());
  // The two end frames are not repeated at the turns: 4 frames run 0 1 2 3 2 1, which is 6 steps.
  // A single frame counts 1, as the formula would give 0 and FrameAtStep divides by this.
  return loop == ClipLoop::PingPong && n > 1 ? 2 * n - 2 : n;
}

float SpriteClip::Length() const { return fps > 0 ? static_cast<float>(StepCount()) / fps : 0.0f; }

int SpriteClip::FrameAtStep(int64_t step) const {
  int n = static_cast<int>(frames.size());
  if (n == 0 || step < 0) return 0;
  switch (loop) {
    case ClipLoop::Once:
      // Compared as 64 bits before the cast, so a very large step still gives the last frame.
      return step >= n ? n - 1 : static_cast<int>(step);
    case ClipLoop::Loop:
      return static_cast<int>(step % n);
    case ClipLoop::PingPong: {
      int s = static_cast<int>(step % StepCount());
      // On the way back the index is mirrored: with 4 frames, step 4 gives 2, step 5 gives 1, and
      // step 6 starts again at 0.
      return s < n ? s : 2 * n - 2 - s;
    }
  }
  return 0;
}

std::optional<std::string> SpriteClip::Problem() const {
  if (frames.empty()) return "a clip needs at least one frame";
  // Written as a negation so that a NaN is refused too.
  if (!(fps > 0)) return "fps must be above 0";
  for (auto& e : events)
    if (e.frame < 0 || e.frame >= static_cast<int>(frames.size()))
      return "event '" + e.name + "' is on frame " + std::to_string(e.frame) +
             ", which the clip does not have";
  return std::nullopt;
}

const FieldCodec& CodecOf<SpriteClip>::Get() {
  static const StructCodec<SpriteClip> codec{"sprite clip", ReadClip, WriteClip};
  return codec;
}

}  // namespace rt

#pragma once
/// A frame clip: a named run of sprites shown one after another at a fixed rate.
///
/// In a scene file a `SpriteAnimator` lists its clips:
///
///     clips:
///       - name: blink_red
///         frames: [blink_red_0, blink_red_1, blink_red_2]
///         fps: 12
///         loop: pingpong          # once | loop | pingpong (default loop)
///         events:                 # optional: a name raised when a frame is shown
///           - {frame: 2, name: Sparkle}
///
/// A clip has at least one frame and a positive rate; an event's frame is one of its frames.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/field_codec.h"

namespace rt {

/// Once stops on the last frame; loop starts again; ping-pong runs back and forth for ever.
enum class ClipLoop : uint8_t { Once, Loop, PingPong };

struct FrameEvent {
  int frame = 0;
  std::string name;
  bool operator==(const FrameEvent&) const = default;
};

struct SpriteClip {
  std::string name;
  std::vector<std::string> frames;
  float fps = 12;
  ClipLoop loop = ClipLoop::Loop;
  std::vector<FrameEvent> events{};

  /// Frames shown in one pass: every frame once, or there and back (0 1 2 1) for ping-pong.
  int StepCount() const;
  /// Seconds of one pass: the time a once clip takes to end.
  float Length() const;
  /// The frame shown at step `step` of the playback (counted from 0), wrapping by the loop mode;
  /// a once clip stays on its last frame.
  int FrameAtStep(int64_t step) const;
  /// Why the clip cannot be played; nullopt when it can.
  std::optional<std::string> Problem() const;

  bool operator==(const SpriteClip&) const = default;
};

template <>
struct CodecOf<SpriteClip> {
  static const FieldCodec& Get();
};

}  // namespace rt

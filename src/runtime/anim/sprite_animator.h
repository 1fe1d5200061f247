#pragma once
/// Plays frame clips on the `SpriteRenderer` of its object: a library of named clips ("blink_red",
/// "fly_red"), of which one plays at a time, on game time.
///
/// `Play` shows the clip's first frame at once; each step then shows the frame that the time
/// reached, at the clip's rate. A frame's events are raised as the frame is shown, in order, also
/// for frames that a step skipped over, and once more on every pass of a looping clip: through
/// `onFrameEvent` and as a message of that name to the object (nobody need receive it). A once
/// clip stops on its last frame after showing it for one frame's time, and then raises
/// `onClipEnd` once with its name; looping and ping-pong clips never end by themselves.
///
/// Clip lengths are plain data and answer also headless, where clips play as on screen.
#include <optional>
#include <string>
#include <vector>

#include "runtime/anim/sprite_clip.h"
#include "runtime/core/component.h"
#include "runtime/core/event.h"

namespace rt {

class SpriteAnimator : public Component {
  RT_COMPONENT(SpriteAnimator)
 public:
  /// Adds a clip, or replaces the one of the same name. A clip that cannot play (no frames, no
  /// rate) is refused with an error naming it.
  bool AddClip(SpriteClip clip);
  const SpriteClip* FindClip(std::string_view name) const;
  const std::vector<SpriteClip>& Clips() const { return clips_; }
  /// Every frame of every clip names a sprite that exists.
  void Validate(std::vector<std::string>& problems) const override;

  /// Starts the clip from its first frame, also when it is the one playing. An unknown name logs
  /// an error naming it and the object, and changes nothing.
  bool Play(const std::string& clip);
  /// Stops where it is: the frame shown stays.
  void Stop();
  /// Shows the first frame of the current clip and starts its time again, playing or not.
  void Rewind();
  bool IsPlaying() const { return playing_; }
  /// The clip last played (empty before any); it stays after the clip stopped.
  const std::string& CurrentClip() const { return current_; }
  /// Index into the current clip's frames of the frame shown; 0 before any clip.
  int CurrentFrame() const { return frame_; }
  /// Seconds of one pass of the clip; nullopt for an unknown name.
  std::optional<float> ClipLength(std::string_view clip) const;

  /// Raised with the clip's name when a once clip ends.
  Event<std::string> onClipEnd;
  /// Raised with the event's name when a frame that carries it is shown.
  Event<std::string> onFrameEvent;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void Show(int64_t step);

  std::vector<SpriteClip> clips_;
  std::string autoPlay_;  // clip played whenever the animator is enabled

  std::string current_;
  const SpriteClip* clip_ = nullptr;
  bool playing_ = false;
  double time_ = 0;   // seconds into the current clip
  int64_t step_ = 0;  // steps of the playback shown so far (frame index before wrapping)
  int frame_ = 0;
  uint32_t serial_ = 0;  // grows with every Play, Stop and Rewind, so a listener's change ends a step
};

}  // namespace rt

#pragma once
/// Plays keyframed states on its object and the objects under it: a button's idle bounce, a star
/// popping in, or a character made of sprite parts (head, body, arms) whose walk and cheer are
/// states chosen by name.
///
/// One state plays at a time, on game time scaled by `Speed()`. `Play` starts a state from its
/// beginning and poses it at once; a property that the previous state drove and the new one does
/// not goes back to the value it had before any state first drove it, so no part is left half way.
/// A once state holds its last pose and stops; a looping one starts again. Events are raised as
/// the playback reaches their time, once on every pass (an event at 0 when a pass starts), through
/// `onEvent` and as a message of that name to the object (nobody need receive it).
///
/// A track whose path names no object, or that colours an object without a renderer, is an error
/// when the state starts, naming the state and the path; the rest of the state still plays. The
/// animator runs headless as on screen: what it moves may matter to the game.
#include <optional>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "runtime/anim/animator_state.h"
#include "runtime/core/component.h"
#include "runtime/core/event.h"

namespace rt {

class Object;
class Renderer;

class Animator : public Component {
  RT_COMPONENT(Animator)
 public:
  /// Adds a state, or replaces the one of the same name; a state that cannot play (an unknown
  /// property, keys that do not fit it) is refused with an error naming it.
  bool AddState(AnimatorState state);
  const AnimatorState* FindState(std::string_view name) const;
  const AnimatorStates& States() const { return states_; }

  /// Starts the state from its beginning, also when it is the one playing. An unknown name logs
  /// an error naming it and the object, and changes nothing.
  bool Play(const std::string& state);
  /// Stops where it is: the pose stays.
  void Stop();
  bool IsPlaying() const { return playing_; }
  /// The state last played (empty before any); it stays after the state ended.
  const std::string& CurrentState() const { return current_; }
  /// Seconds into the current state's pass.
  float Time() const { return static_cast<float>(time_); }
  /// Seconds of one pass of the state; nullopt for an unknown name.
  std::optional<float> StateLength(std::string_view state) const;
  float Speed() const { return speed_; }
  /// A multiplier of game time; below 0 counts as 0.
  void SetSpeed(float speed);

  /// Raised with an event's name when the playback reaches it.
  Event<std::string> onEvent;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  // Something a state drives: one channel of one object, with its value from before any state.
  struct Target {
    Ref<Object> object;
    Channel channel;
    Ref<Renderer> renderer;  // for colour
    glm::vec4 rest{0.0f};
    std::string restSprite;
  };

  int Bind(Object& object, Channel channel, Renderer* renderer);
  glm::vec4 Read(const Target& t) const;
  void Write(const Target& t, const glm::vec4& v) const;
  void Apply(double time);
  void Advance(double seconds);
  // Raises the events in [from, to), or [from, to] when `closed`; false when a listener changed
  // the playback.
  bool Raise(double from, double to, bool closed);

  AnimatorStates states_;
  std::string autoPlay_;  // state played whenever the animator is enabled
  float speed_ = 1;

  const AnimatorState* state_ = nullptr;
  std::string current_;
  bool playing_ = false;
  double time_ = 0;
  std::vector<Target> targets_;
  std::vector<int> trackTargets_;  // for each track of the state: index into targets_, or -1
  std::vector<std::optional<std::string>> shownSprites_;  // for each track: the sprite it last showed
  uint32_t serial_ = 0;                                   // grows with every Play and Stop
};

}  // namespace rt

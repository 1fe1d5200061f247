#pragma once
/// The states of an `Animator`: named clips of keyframed tracks on the object or its descendants.
///
/// In a scene file an animator lists its states by name:
///
///     states:
///       walk:
///         loop: true            # default false: play once and hold the last pose
///         length: 1             # default: the last key or event
///         tracks:
///           - path: Body/ArmL   # from the animator's object; absent: the object itself
///             property: rotation.z
///             interp: smooth    # constant | linear | smooth (default linear)
///             keys: [[0, -30], [0.5, 30], [1, -30]]
///           - path: Body
///             property: position.xy
///             keys: [[0, [0, 0]], [0.5, [0, 0.1]], [1, [0, 0]]]
///           - path: Body/Head
///             property: sprite
///             keys: [[0, head_open], [0.9, head_blink]]
///         events: [[0.5, Footstep]]
///
/// Properties: `position`, `rotation` (Euler degrees) and `scale` of the local transform, each
/// whole (x, y, z) or by components (`position.x`, `scale.xy`); `color` of the object's renderer
/// (r, g, b, a, or `color.rgb`) and `alpha`; `sprite`, the sprite that its sprite renderer shows;
/// `active`, the object's own active flag. A key holds one number per component (a single number
/// for one component), a sprite name, or true / false. Sprite and active tracks change at their
/// keys. Keys are kept sorted by time.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/anim/keyframes.h"
#include "runtime/core/field_codec.h"

namespace rt {

/// What a track drives on its target.
enum class Channel : uint8_t { Position, Rotation, Scale, Color, Sprite, Active };

struct AnimTrack {
  std::string path{};
  std::string property{};
  Interp interp = Interp::Linear;
  std::vector<Keyframe> keys{};

  /// Sorts the keys and works out the channel and components from `property`; answers why the
  /// track cannot play, or nullopt. Done by the animator when a state is added.
  std::optional<std::string> Prepare();
  Channel channel = Channel::Position;
  std::array<uint8_t, 4> components{};  // which components of the channel the key values go to
  uint8_t count = 0;

  bool operator==(const AnimTrack& o) const {
    return path == o.path && property == o.property && interp == o.interp && keys == o.keys;
  }
};

struct AnimEvent {
  float time = 0;
  std::string name;
  bool operator==(const AnimEvent&) const = default;
};

struct AnimatorState {
  std::string name;
  bool loop = false;
  std::optional<float> length{};
  std::vector<AnimTrack> tracks{};
  std::vector<AnimEvent> events{};

  /// The given length, or else the time of the last key or event.
  float Length() const;
  /// Prepares every track and checks the events; answers the first problem, or nullopt.
  std::optional<std::string> Prepare();

  bool operator==(const AnimatorState&) const = default;
};

/// The states of one animator, in the order written.
struct AnimatorStates {
  std::vector<AnimatorState> list;
  const AnimatorState* Find(std::string_view name) const;
  bool operator==(const AnimatorStates&) const = default;
};

template <>
struct CodecOf<AnimatorStates> {
  static const FieldCodec& Get();
};

}  // namespace rt

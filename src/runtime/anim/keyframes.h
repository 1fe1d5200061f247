#pragma once
/// Keyframes and how a track passes between them.
///
/// - Constant holds each key's value until the next key.
/// - Linear goes straight from one key to the next.
/// - Smooth is a cubic Hermite curve through the keys whose tangents are set for you: at an inner
///   key the slope from its neighbour before to its neighbour after, at the first and last key
///   flat, so a track of two keys eases in and out and a loop of keys moves without corners.
/// Before the first key a track holds the first value, after the last key the last one.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

namespace rt {

enum class Interp : uint8_t { Constant, Linear, Smooth };

struct Keyframe {
  float time = 0;
  glm::vec4 value{0.0f};  // numbers of a numeric track, in its component order
  std::string sprite{};   // the sprite of a sprite track
  bool operator==(const Keyframe&) const = default;
};

/// The value of numeric keys, sorted by time, at `t`; zero for no keys.
glm::vec4 SampleKeys(const std::vector<Keyframe>& keys, Interp interp, float t);

/// The key at or before `t` (the first key before it); null for no keys. Sprite and active
/// tracks change at their keys whatever their interpolation.
const Keyframe* KeyAt(const std::vector<Keyframe>& keys, float t);

}  // namespace rt

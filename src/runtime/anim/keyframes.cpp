#include "runtime/anim/keyframes.h"

#include <algorithm>

namespace rt {
namespace {

// Index of the last key at or before t, or 0 before the first.
size_t KeyIndexAt(const std::vector<Keyframe>& keys, float t) {
  auto after =
      std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Keyframe& k) { return x < k.time; });
  return after == keys.begin() ? 0 : static_cast<size_t>(after - keys.begin()) - 1;
}

// The slope at key i in value per second: flat at the ends, through the neighbours inside.
glm::vec4 Tangent(const std::vector<Keyframe>& keys, size_t i) {
  if (i == 0 || i + 1 >= keys.size()) return glm::vec4(0.0f);
  float span = keys[i + 1].time - keys[i - 1].time;
  return span > 0 ? (keys[i + 1].value - keys[i - 1].value) / span : glm::vec4(0.0f);
}

}  // namespace

const Keyframe* KeyAt(const std::vector<Keyframe>& keys, float t) {
  return keys.empty() ? nullptr : &keys[KeyIndexAt(keys, t)];
}

glm::vec4 SampleKeys(const std::vector<Keyframe>& keys, Interp interp, float t) {
  if (keys.empty()) return glm::vec4(0.0f);
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  size_t i = KeyIndexAt(keys, t);
  const Keyframe& a = keys[i];
  const Keyframe& b = keys[i + 1];
  float h = b.time - a.time;
  if (interp == Interp::Constant || h <= 0) return a.value;
  float s = (t - a.time) / h;
  if (interp == Interp::Linear) return a.value + (b.value - a.value) * s;
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  return h00 * a.value + h10 * h * Tangent(keys, i) + h01 * b.value + h11 * h * Tangent(keys, i + 1);
}

}  // namespace rt

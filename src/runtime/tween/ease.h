#pragma once
/// Easing curves: map the linear progress of a tween (0 to 1) to the eased progress.
#include <cstdint>

namespace rt {

enum class Ease : uint8_t {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  InElastic,
  OutElastic,
  InOutElastic,
};

/// Back eases overshoot by this much unless told otherwise.
inline constexpr float kDefaultOvershoot = 1.70158f;

/// The eased progress at `t` (0 to 1). `param` is the overshoot of the back eases and the amplitude
/// of the elastic ones (an amplitude below 1 counts as 1); `period` is the elastic period (0: 0.3).
float Evaluate(Ease ease, float t, float param = kDefaultOvershoot, float period = 0);

/// The ease's name as scene files write it ("OutQuad"); null for none.
const char* EaseName(Ease ease);
/// Parses a name written by `EaseName`.
bool ParseEase(const char* name, Ease& out);

}  // namespace rt

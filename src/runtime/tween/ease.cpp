/*
 * Turns linear progress into eased progress with closed-form curves and maps eases to their names
 * and back. `Evaluate` picks the formula: the power eases share `PowerEase`, while the bounce and
 * elastic ones go through `OutBounce` and `Elastic`, which also serve the mirrored and two-sided
 * forms. Both name lookups scan one constant table. Nothing here keeps state between calls.
 */
#include "runtime/tween/ease.h"

#include <cmath>
#include <cstring>
#include <numbers>

namespace rt {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Four parabolas joined end to end. The first rises to 1 at t = 1/2.75, and each later one dips to
// its added constant and meets 1 again at both edges. For t = 0.5 the second applies: 7.5625 *
// 0.04545² + 0.75 = 0.7656.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float Elastic(float t, float amplitude, float period, bool in) {
  // The ends are answered exactly, because the decaying power does not reach zero: 2^-10 would
  // leave about 0.001 of the swing.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  if (period <= 0) period = 0.3f;
  float s;
  // An amplitude below 1 would put 1 / amplitude outside the domain of asin and give NaN. A
  // quarter period is what the other branch yields for amplitude 1.
  if (amplitude < 1) {
    amplitude = 1;
    s = period / 4;
  } else {
    // The phase shift makes amplitude * sin(2π * s / period) equal 1, so the curve meets 0 and 1
    // at its ends. Amplitude 2 with period 0.3 gives s = 0.025.
    s = period / (2 * kPi) * std::asin(1 / amplitude);
  }
  if (in) {
    t -= 1;
    return -(amplitude * std::pow(2.0f, 10 * t) * std::sin((t - s) * (2 * kPi) / period));
  }
  return amplitude * std::pow(2.0f, -10 * t) * std::sin((t - s) * (2 * kPi) / period) + 1;
}

struct Named {
  Ease ease;
  const char* name;
};

// Read in both directions by comparing entries, so their order does not matter. An ease without an
// entry has no name and cannot be parsed.
constexpr Named kNames[] = {
    {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"},
    {Ease::OutQuint, "OutQuint"},
    {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"},
    {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"},
    {Ease::InBack, "InBack"},
    {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},
    {Ease::InBounce, "InBounce"},
    {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
    {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},
    {Ease::InOutElastic, "InOutElastic"},
};

float Power(float t, int n) {
  float r = 1;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}

float PowerEase(float t, int n, int kind) {  // kind: 0 in, 1 out, 2 in-out
  switch (kind) {
    case 0:
      return Power(t, n);
    case 1:
      return 1 - Power(1 - t, n);
    default:
      // Two half-size copies of the curve that meet at 0.5. For t = 0.75 and n = 2 this is 1 -
      // 0.5² / 2 = 0.875.
      return t < 0.5f ? Power(2 * t, n) / 2 : 1 - Power(2 - 2 * t, n) / 2;
  }
}

}  // namespace

float Evaluate(Ease ease, float t, float param, float period) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
      return PowerEase(t, 2, 0);
    case Ease::OutQuad:
      return PowerEase(t, 2, 1);
    case Ease::InOutQuad:
      return PowerEase(t, 2, 2);
    case Ease::InCubic:
      return PowerEase(t, 3, 0);
    case Ease::OutCubic:
      return PowerEase(t, 3, 1);
    case Ease::InOutCubic:
      return PowerEase(t, 3, 2);
    case Ease::InQuart:
      return PowerEase(t, 4, 0);
    case Ease::OutQuart:
      return PowerEase(t, 4, 1);
    case Ease::InOutQuart:
      return PowerEase(t, 4, 2);
    case Ease::InQuint:
      return PowerEase(t, 5, 0);
    case Ease::OutQuint:
      return PowerEase(t, 5, 1);
    case Ease::InOutQuint:
      return PowerEase(t, 5, 2);
    case Ease::InExpo:
      // At 0 the power would still be 2^-10, so the start is pinned to 0. `OutExpo` pins its end
      // for the same reason.
      return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo:
      return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      if (t <= 0) return 0;
      if (t >= 1) return 1;
      return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InCirc:
      // The max keeps rounding, or a `t` slightly past 1, from passing a negative number to sqrt
      // and getting NaN.
      return 1 - std::sqrt(std::max(0.0f, 1 - t * t));
    case Ease::OutCirc:
      return std::sqrt(std::max(0.0f, 1 - (t - 1) * (t - 1)));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(std::max(0.0f, 1 - 4 * t * t))) / 2
                      : (std::sqrt(std::max(0.0f, 1 - (2 - 2 * t) * (2 - 2 * t))) + 1) / 2;
    case Ease::InBack:
      // Negative while t < param / (param + 1), which is the pull back before the move.
      return t * t * ((param + 1) * t - param);
    case Ease::OutBack: {
      float u = t - 1;
      return u * u * ((param + 1) * u + param) + 1;
    }
    case Ease::InOutBack: {
      float s = param * 1.525f;
      if (t < 0.5f) return (2 * t) * (2 * t) * ((s + 1) * 2 * t - s) / 2;
      float u = 2 * t - 2;
      return (u * u * ((s + 1) * u + s) + 2) / 2;
    }
    case Ease::InBounce:
      return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    case Ease::InElastic:
      return Elastic(t, param, period, true);
    case Ease::OutElastic:
      return Elastic(t, param, period, false);
    case Ease::InOutElastic:
      // Each half runs at double speed, with the period stretched by 1.5. A period of 0 is still 0
      // after that, so `Elastic` uses its own default.
      return t < 0.5f ? Elastic(2 * t, param, period * 1.5f, true) / 2
                      : (Elastic(2 * t - 1, param, period * 1.5f, false) + 1) / 2;
  }
  return t;
}

const char* EaseName(Ease ease) {
  for (auto& n : kNames)
    if (n.ease == ease) return n.name;
  return nullptr;
}

// The match is exact and case-sensitive. On failure `out` keeps its value, so a caller can preset
// a default. `name` must not be null.
bool ParseEase(const char* name, Ease& out) {
  for (auto& n : kNames)
    if (std::strcmp(n.name, name) == 0) {
      out = n.ease;
      return true;
    }
  return false;
}

}  // namespace rt

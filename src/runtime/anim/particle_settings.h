#pragma once
/// The value types of a particle system's settings, each with its scene-file form:
///
///     startLifetime: [0.4, 0.8]          # a range: drawn anew for every particle; or one number
///     startColor: ["#ffffff", "#ffd040"] # a colour range; or one colour
///     sizeOverLifetime: [[0, 1], [1, 0]] # [age from 0 to 1, multiplier], straight between keys
///     colorOverLifetime: [[0, "#ffffff"], [0.7, "#ffffff"], [1, "#ffffff00"]]
///     bursts: [{time: 0, count: 12}]
#include <cstdint>
#include <utility>
#include <vector>

#include "runtime/core/color.h"
#include "runtime/core/field_codec.h"

namespace rt {

class Random;

/// Where particles are born and which way they start.
enum class EmitShape : uint8_t {
  Point,   // at the centre, in any direction
  Circle,  // anywhere in a disc of `shapeRadius`, outward from the centre
  Box,     // anywhere in a box of `shapeBox` about the centre, upward
  Cone,    // along a line of `shapeRadius` either side of the centre, upward within `coneAngle` degrees
};

/// Local particles move with the emitter; world ones stay where they were born.
enum class SimulationSpace : uint8_t { Local, World };

struct FloatRange {
  float min = 0, max = 0;
  /// A number in [min, max] from `random`.
  float Draw(Random& random) const;
  float Highest() const { return min > max ? min : max; }
  bool operator==(const FloatRange&) const = default;
};

struct ColorRange {
  Color min = Color::White(), max = Color::White();
  /// A colour between the two, channel by channel at one random point.
  Color Draw(Random& random) const;
  bool operator==(const ColorRange&) const = default;
};

/// A multiplier over a particle's life; 1 throughout when it has no keys.
struct LifetimeCurve {
  std::vector<std::pair<float, float>> keys;  // sorted by age
  float At(float age) const;
  bool operator==(const LifetimeCurve&) const = default;
};

/// A colour over a particle's life; white throughout when it has no keys.
struct LifetimeGradient {
  std::vector<std::pair<float, Color>> keys;  // sorted by age
  Color At(float age) const;
  bool operator==(const LifetimeGradient&) const = default;
};

/// `count` particles at once, `time` seconds into every pass of the emitter.
struct Burst {
  float time = 0;
  int count = 0;
  bool operator==(const Burst&) const = default;
};

#define RT_ANIM_CODEC(Type)         \
  template <>                       \
  struct CodecOf<Type> {            \
    static const FieldCodec& Get(); \
  }
RT_ANIM_CODEC(FloatRange);
RT_ANIM_CODEC(ColorRange);
RT_ANIM_CODEC(LifetimeCurve);
RT_ANIM_CODEC(LifetimeGradient);
RT_ANIM_CODEC(Burst);
#undef RT_ANIM_CODEC

const FieldCodec& EmitShapeCodec();
const FieldCodec& SimulationSpaceCodec();

}  // namespace rt

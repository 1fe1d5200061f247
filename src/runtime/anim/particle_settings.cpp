/*
 * Converts particle settings to and from scene values and evaluates them. The Read functions
 * return an empty string on success and otherwise the reason for refusing; the codecs further down
 * pair each with its Write function. Draw picks from a range with the caller's random source,
 * while At interpolates keys by age. At depends on the keys being sorted, which ReadKeys enforces
 * for scene data and code that fills `keys` itself must ensure.
 */
#include "runtime/anim/particle_settings.h"

#include <algorithm>
#include <cmath>

#include "runtime/anim/struct_codec.h"
#include "runtime/services/random.h"

namespace rt {
namespace {

// Alpha is mixed like the other channels, and s is not clamped: callers pass 0 to 1.
Color Mix(const Color& a, const Color& b, float s) {
  return {a.r + (b.r - a.r) * s, a.g + (b.g - a.g) * s, a.b + (b.b - a.b) * s, a.a + (b.a - a.a) * s};
}

// Keys sorted by age; before the first and after the last the end values hold.
template <class V, class MixFn>
V Sample(const std::vector<std::pair<float, V>>& keys, float age, V none, MixFn mix) {
  if (keys.empty()) return none;
  if (age <= keys.front().first) return keys.front().second;
  // Finds the first key at or past the age and mixes from the one before: [[0, 1], [1, 0]] at 0.25
  // gives 0.75. Two keys of the same age make a step; that exact age still takes the earlier key's
  // value, and later ages start from the second.
  for (size_t i = 1; i < keys.size(); ++i) {
    auto& [t1, v1] = keys[i];
    if (age > t1) continue;
    auto& [t0, v0] = keys[i - 1];
    return t1 > t0 ? mix(v0, v1, (age - t0) / (t1 - t0)) : v1;
  }
  return keys.back().second;
}

// Both ends are read into locals first, so a failure leaves r untouched. The order of the ends is
// not checked: [0.8, 0.4] is kept as written, and Highest still answers 0.8.
std::string ReadRange(const Value& v, FloatRange& r) {
  float lo = 0, hi = 0;
  const FieldCodec& number = CodecFor<float>();
  if (const Value::List* list = v.AsList()) {
    if (list->size() != 2) return "a range is a number or [min, max]";
    std::string err = number.Read((*list)[0], &lo, {});
    if (err.empty()) err = number.Read((*list)[1], &hi, {});
    if (!err.empty()) return "a range is a number or [min, max]";
  } else {
    if (!number.Read(v, &lo, {}).empty()) return "a range is a number or [min, max]";
    hi = lo;
  }
  r = {lo, hi};
  return {};
}

// Equal ends collapse to a single number, which ReadRange expands to the same range.
Value WriteRange(const FloatRange& r) {
  return r.min == r.max ? Value(r.min) : Value(Value::List{r.min, r.max});
}

// One colour is "#rrggbb" or [r, g, b, a]; two are a list of two of those.
std::string ReadColorRange(const Value& v, ColorRange& r) {
  const FieldCodec& color = CodecFor<Color>();
  const Value::List* list = v.AsList();
  // A single colour may itself be a list, so length alone does not decide. Two items with a
  // non-number first, such as two "#rrggbb" strings or two [r, g, b, a] lists, are a pair;
  // anything else is read as one colour.
  if (list && list->size() == 2 && !(*list)[0].IsNumber()) {
    std::string err = color.Read((*list)[0], &r.min, {});
    if (err.empty()) err = color.Read((*list)[1], &r.max, {});
    return err;
  }
  std::string err = color.Read(v, &r.min, {});
  r.max = r.min;
  return err;
}

Value WriteColorRange(const ColorRange& r) {
  Value one = CodecFor<Color>().Write(&r.min);
  return r.min == r.max ? one : Value(Value::List{one, CodecFor<Color>().Write(&r.max)});
}

// Appends to `keys` and compares each age with the last one there, so the vector should come in
// empty. It stops at the first bad item, naming its index counted from 0.
template <class V>
std::string ReadKeys(const Value& v, std::vector<std::pair<float, V>>& keys) {
  const Value::List* list = v.AsList();
  if (!list) return "expected a list of [age, value]";
  for (size_t i = 0; i < list->size(); ++i) {
    const Value::List* pair = (*list)[i].AsList();
    std::pair<float, V> key;
    std::string err = pair && pair->size() == 2 ? CodecFor<float>().Read((*pair)[0], &key.first, {})
                                                : "a key is [age, value]";
    // Reached with an empty err only if `pair` exists and has two items, so the dereference
    // depends on this check.
    if (err.empty()) err = CodecFor<V>().Read((*pair)[1], &key.second, {});
    if (err.empty() && (key.first < 0 || key.first > 1)) err = "an age runs from 0 to 1";
    // Equal ages pass, which is what lets a curve or gradient jump at one age.
    if (err.empty() && !keys.empty() && key.first < keys.back().first) err = "keys go in order of age";
    if (!err.empty()) return WithPlace("item " + std::to_string(i) + ": " + err, (*list)[i]);
    keys.push_back(key);
  }
  return {};
}

template <class V>
Value WriteKeys(const std::vector<std::pair<float, V>>& keys) {
  Value::List out;
  for (auto& [age, value] : keys) out.push_back(Value::List{age, CodecFor<V>().Write(&value)});
  return out;
}

std::string ReadCurve(const Value& v, LifetimeCurve& c) { return ReadKeys(v, c.keys); }
Value WriteCurve(const LifetimeCurve& c) { return WriteKeys(c.keys); }
std::string ReadGradient(const Value& v, LifetimeGradient& g) { return ReadKeys(v, g.keys); }
Value WriteGradient(const LifetimeGradient& g) { return WriteKeys(g.keys); }

std::string ReadBurst(const Value& v, Burst& b) {
  MapReader r(v, "burst", {"time", "count"});
  r.Get("time", b.time).Get("count", b.count, true);
  std::string err = r.Finish();
  // Checked after Finish, so an error in the map itself is reported ahead of a negative number.
  if (err.empty() && (b.time < 0 || b.count < 0)) err = "a burst's time and count are 0 or more";
  return err;
}

Value WriteBurst(const Burst& b) { return Value::Map{{"time", b.time}, {"count", b.count}}; }

}  // namespace

float FloatRange::Draw(Random& random) const { return random.Range(min, max); }

// One random number serves all four channels, so the result lies on the line between the two
// colours: halfway from white to pure red is (1, 0.5, 0.5). Equal ends take nothing from the
// generator, so a fixed colour does not shift its sequence.
Color ColorRange::Draw(Random& random) const { return min == max ? min : Mix(min, max, random.Value01()); }

// Without keys the answer is 1, which changes nothing when multiplied.
float LifetimeCurve::At(float age) const {
  return Sample(keys, age, 1.0f, [](float a, float b, float s) { return a + (b - a) * s; });
}

Color LifetimeGradient::At(float age) const { return Sample(keys, age, Color::White(), Mix); }

// The codec is built on the first call and then shared, so callers may keep the reference, and
// static initialisers elsewhere can use it whatever order they run in.
const FieldCodec& CodecOf<FloatRange>::Get() {
  static const StructCodec<FloatRange> codec{"range", ReadRange, WriteRange};
  return codec;
}
const FieldCodec& CodecOf<ColorRange>::Get() {
  static const StructCodec<ColorRange> codec{"colour range", ReadColorRange, WriteColorRange};
  return codec;
}
const FieldCodec& CodecOf<LifetimeCurve>::Get() {
  static const StructCodec<LifetimeCurve> codec{"curve over lifetime", ReadCurve, WriteCurve};
  return codec;
}
const FieldCodec& CodecOf<LifetimeGradient>::Get() {
  static const StructCodec<LifetimeGradient> codec{"gradient over lifetime", ReadGradient, WriteGradient};
  return codec;
}
const FieldCodec& CodecOf<Burst>::Get() {
  static const StructCodec<Burst> codec{"burst", ReadBurst, WriteBurst};
  return codec;
}

// An accessor rather than a CodecOf specialisation, so a field of this enum has to be given the
// codec explicitly, as MeshRenderer does for its blend. A new shape needs its scene-file name
// added here.
const FieldCodec& EmitShapeCodec() {
  static const EnumCodec<EmitShape> codec{{{EmitShape::Point, "point"},
                                           {EmitShape::Circle, "circle"},
                                           {EmitShape::Box, "box"},
                                           {EmitShape::Cone, "cone"}}};
  return codec;
}

const FieldCodec& SimulationSpaceCodec() {
  static const EnumCodec<SimulationSpace> codec{
      {{SimulationSpace::Local, "local"}, {SimulationSpace::World, "world"}}};
  return codec;
}

}  // namespace rt

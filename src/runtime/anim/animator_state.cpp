/*
 * Reads and writes animator states as lists and maps of values, and checks and normalises them
 * into the form playback needs. Reading goes from the map of states down through each track to its
 * keys and events, and every reader returns an error text, empty on success, which its caller
 * builds into its own. `Prepare` resolves a property name into a channel and component indices and
 * sorts by time; code that interprets keys must run after it. It may be run again on the same
 * state.
 */
#include "runtime/anim/animator_state.h"

#include <algorithm>
#include <cmath>

#include "runtime/anim/struct_codec.h"

namespace rt {
namespace {

// Empty `letters` means that the name takes no suffix, so "alpha.x" and "sprite.x" are refused.
struct PropertyKind {
  std::string_view name;
  Channel channel;
  std::string_view letters;   // component names, in order
  std::string_view defaults;  // the components of the bare name
};

constexpr PropertyKind kProperties[] = {
    {"position", Channel::Position, "xyz", "xyz"},
    {"rotation", Channel::Rotation, "xyz", "xyz"},
    {"scale", Channel::Scale, "xyz", "xyz"},
    {"color", Channel::Color, "rgba", "rgba"},
    {"alpha", Channel::Color, "", "a"},
    {"sprite", Channel::Sprite, "", ""},
    {"active", Channel::Active, "", ""},
};

const EnumCodec<Interp> kInterpCodec{{
    {Interp::Constant, "constant"},
    {Interp::Linear, "linear"},
    {Interp::Smooth, "smooth"},
}};

// Keys and events written at the same time keep their order; lists are short and mostly sorted.
template <class T>
void SortByTime(std::vector<T>& items) {
  // Insertion sort: the strict comparison stops at an equal time, so times 1, 0.5, 0.5 end as 0.5,
  // 0.5, 1 with the two equal items in written order.
  for (size_t i = 1; i < items.size(); ++i)
    for (size_t j = i; j > 0 && items[j].time < items[j - 1].time; --j) std::swap(items[j], items[j - 1]);
}

bool IsNumeric(Channel c) { return c != Channel::Sprite && c != Channel::Active; }

// Needs a track already prepared, since its channel and count decide what the value must look
// like. For "alpha" a key is [0.5, 1] and for "position" it is [0.5, [1, 2, 3]].
std::string ReadKey(const Value& v, const AnimTrack& track, Keyframe& key) {
  const Value::List* pair = v.AsList();
  if (!pair || pair->size() != 2) return "a key is [time, value]";
  auto time = (*pair)[0].AsNumber();
  // A NaN compares false with everything, which would leave the keys around it unsorted.
  if (!time || !std::isfinite(*time)) return "a key's time is a number";
  key.time = static_cast<float>(*time);
  const Value& value = (*pair)[1];
  if (track.channel == Channel::Sprite) {
    auto s = value.AsString();
    if (!s && !value.IsNull()) return "a sprite key's value is a sprite name";
    // A null is accepted and becomes the empty name; it is written back as an empty string.
    key.sprite = s.value_or("");
    return {};
  }
  if (track.channel == Channel::Active) {
    auto b = value.AsBool();
    if (!b) return "an active key's value is true or false";
    key.value.x = *b ? 1.0f : 0.0f;
    return {};
  }
  std::string expected = std::to_string(track.count) + (track.count == 1 ? " number" : " numbers");
  if (track.count == 1) {
    auto n = value.AsNumber();
    if (!n || !std::isfinite(*n)) return "'" + track.property + "' takes " + expected;
    key.value.x = static_cast<float>(*n);
    return {};
  }
  const Value::List* numbers = value.AsList();
  if (!numbers || numbers->size() != track.count) return "'" + track.property + "' takes " + expected;
  for (size_t i = 0; i < numbers->size(); ++i) {
    auto n = (*numbers)[i].AsNumber();
    if (!n || !std::isfinite(*n)) return "'" + track.property + "' takes " + expected;
    // Values fill the slots from 0 in the order of the track's components; `components` maps them
    // to the channel's own slots when the pose is applied.
    key.value[static_cast<int>(i)] = static_cast<float>(*n);
  }
  return {};
}

Value WriteKey(const AnimTrack& track, const Keyframe& key) {
  Value value;
  if (track.channel == Channel::Sprite) {
    value = key.sprite;
  } else if (track.channel == Channel::Active) {
    value = key.value.x >= 0.5f;
  } else if (track.count == 1) {
    value = key.value.x;
  } else {
    Value::List numbers;
    for (int i = 0; i < track.count; ++i) numbers.emplace_back(key.value[i]);
    value = std::move(numbers);
  }
  return Value::List{key.time, std::move(value)};
}

std::string ReadTrack(const Value& v, AnimTrack& track) {
  MapReader r(v, "track", {"path", "property", "interp", "keys"});
  r.Get("path", track.path).Get("property", track.property, true).Get("interp", &track.interp, kInterpCodec);
  if (r.Failed()) return r.Finish();
  // `ReadKey` needs the channel and count, so this comes before the keys, and a bad property name
  // is reported before they are looked at.
  if (auto problem = track.Prepare()) {
    r.Fail("", WithPlace(*problem, v));
    return r.Finish();
  }
  const Value* keys = r.Take("keys");
  const Value::List* list = keys ? keys->AsList() : nullptr;
  if (keys && !list) r.Fail("keys", WithPlace("expected a list of [time, value]", *keys));
  for (size_t i = 0; list && i < list->size() && !r.Failed(); ++i) {
    Keyframe key;
    std::string err = ReadKey((*list)[i], track, key);
    if (!err.empty()) r.Fail("keys", WithPlace("item " + std::to_string(i) + ": " + err, (*list)[i]));
    track.keys.push_back(std::move(key));
  }
  std::string err = r.Finish();
  // The second `Prepare` is what sorts the keys, which had not been read at the first.
  if (err.empty())
    if (auto problem = track.Prepare()) err = WithPlace(*problem, v);
  return err;
}

Value WriteTrack(const AnimTrack& track) {
  Value::Map out;
  // An empty path means the animator's own object, so it is left out.
  if (!track.path.empty()) out.emplace_back("path", track.path);
  out.emplace_back("property", track.property);
  out.emplace_back("interp", kInterpCodec.Write(&track.interp));
  Value::List keys;
  for (auto& k : track.keys) keys.push_back(WriteKey(track, k));
  out.emplace_back("keys", std::move(keys));
  return out;
}

std::string ReadEvents(const Value& v, std::vector<AnimEvent>& events) {
  const Value::List* list = v.AsList();
  if (!list) return WithPlace("events: expected a list of [time, name]", v);
  for (size_t i = 0; i < list->size(); ++i) {
    const Value::List* pair = (*list)[i].AsList();
    std::optional<double> time = pair && pair->size() == 2 ? (*pair)[0].AsNumber() : std::nullopt;
    std::optional<std::string> name = pair && pair->size() == 2 ? (*pair)[1].AsString() : std::nullopt;
    if (!time || !std::isfinite(*time) || !name || name->empty())
      return WithPlace("events: item " + std::to_string(i) + ": an event is [time, name]", (*list)[i]);
    events.push_back({static_cast<float>(*time), *name});
  }
  return {};
}

std::string ReadState(const Value& v, AnimatorState& state) {
  MapReader r(v, "state", {"loop", "length", "tracks", "events"});
  r.Get("loop", state.loop);
  float length = 0;
  // `state.length` is set only when the key is present; otherwise it stays unset and `Length()`
  // works the end out from the keys and events.
  if (r.Take("length")) {
    r.Get("length", length);
    state.length = length;
  }
  if (const Value* tracks = r.Take("tracks")) {
    const Value::List* list = tracks->AsList();
    if (!list) r.Fail("tracks", WithPlace("expected a list", *tracks));
    for (size_t i = 0; list && i < list->size() && !r.Failed(); ++i) {
      AnimTrack track;
      std::string err = ReadTrack((*list)[i], track);
      if (!err.empty()) r.Fail("tracks", "item " + std::to_string(i) + ": " + err);
      state.tracks.push_back(std::move(track));
    }
  }
  if (const Value* events = r.Take("events"); events && !r.Failed()) {
    std::string err = ReadEvents(*events, state.events);
    if (!err.empty()) r.Fail("", err);
  }
  std::string err = r.Finish();
  if (err.empty())
    if (auto problem = state.Prepare()) err = WithPlace(*problem, v);
  return err;
}

Value WriteState(const AnimatorState& state) {
  Value::Map out{{"loop", state.loop}};
  if (state.length) out.emplace_back("length", *state.length);
  Value::List tracks;
  for (auto& t : state.tracks) tracks.push_back(WriteTrack(t));
  out.emplace_back("tracks", std::move(tracks));
  if (!state.events.empty()) {
    Value::List events;
    for (auto& e : state.events) events.push_back(Value::List{e.time, e.name});
    out.emplace_back("events", std::move(events));
  }
  return out;
}

std::string ReadStates(const Value& v, AnimatorStates& states) {
  const Value::Map* map = v.AsMap();
  if (!map) return WithPlace("expected a map of states by name", v);
  for (auto& [name, body] : *map) {
    AnimatorState state;
    // The name comes first, because `ReadState` ends in `Prepare`, which refuses a state without
    // one.
    state.name = name;
    std::string err = ReadState(body, state);
    if (!err.empty()) return "state '" + name + "': " + err;
    // A duplicate could not be reached by name, as `Find` returns the first match.
    if (states.Find(name)) return WithPlace("state '" + name + "' is written twice", body);
    states.list.push_back(std::move(state));
  }
  return {};
}

Value WriteStates(const AnimatorStates& states) {
  Value::Map out;
  for (auto& s : states.list) out.emplace_back(s.name, WriteState(s));
  return out;
}

}  // namespace

std::optional<std::string> AnimTrack::Prepare() {
  std::string_view prop = property;
  // Without a dot `find` returns npos and the base is the whole name.
  std::string_view base = prop.substr(0, prop.find('.'));
  std::string_view suffix = base.size() < prop.size() ? prop.substr(base.size() + 1) : std::string_view();
  const PropertyKind* kind = nullptr;
  for (const auto& k : kProperties)
    if (k.name == base) kind = &k;
  if (!kind || (kind->letters.empty() && base.size() < prop.size()))
    return "unknown property '" + property +
           "' (position, rotation, scale with .x .y .z; color with .r .g .b .a; alpha; sprite; active)";
  std::string_view letters = suffix.empty() ? kind->defaults : suffix;
  channel = kind->channel;
  count = 0;
  size_t last = std::string_view::npos;
  // "color.rb" gives components {0, 2} and count 2. "color.br" is refused because r (0) does not
  // come after b (2), and the same rule refuses a repeated letter. A bare "alpha" gives {3}.
  for (char c : letters) {
    size_t at = kind->letters.find(c);
    if (kind->letters.empty()) at = std::string_view("rgba").find(c);  // alpha is colour's a
    bool inOrder = last == std::string_view::npos || at > last;
    if (at == std::string_view::npos || !inOrder || count >= 4)
      return "'" + property + "' names components that '" + std::string(base) +
             "' does not have in that order";
    components[count++] = static_cast<uint8_t>(at);
    last = at;
  }
  SortByTime(keys);
  if (IsNumeric(channel) && count == 0) return "'" + property + "' names no component";
  return std::nullopt;
}

float AnimatorState::Length() const {
  // A written length wins even when it is shorter than the last key, and playback then ends or
  // wraps before the later ones. Without one, keys up to 1.5 and an event at 2 give 2.
  if (length) return std::max(0.0f, *length);
  float end = 0;
  for (auto& t : tracks)
    for (auto& k : t.keys) end = std::max(end, k.time);
  for (auto& e : events) end = std::max(end, e.time);
  return end;
}

std::optional<std::string> AnimatorState::Prepare() {
  if (name.empty()) return std::string("a state needs a name");
  // Written as a negated >= so that NaN is refused as well; the event check below does the same.
  if (length && !(*length >= 0)) return "state '" + name + "': the length must be 0 or more";
  for (auto& t : tracks)
    if (auto problem = t.Prepare()) return "state '" + name + "': " + *problem;
  for (auto& e : events)
    if (!(e.time >= 0) || e.name.empty())
      return "state '" + name + "': an event needs a time of 0 or more and a name";
  // `Animator::Raise` stops at the first event past its range, so the order matters.
  SortByTime(events);
  return std::nullopt;
}

const AnimatorState* AnimatorStates::Find(std::string_view name) const {
  // The pointer is into `list` and holds only until the list grows or is reassigned.
  for (auto& s : list)
    if (s.name == name) return &s;
  return nullptr;
}

const FieldCodec& CodecOf<AnimatorStates>::Get() {
  // One codec, built on first use, serves every caller.
  static const StructCodec<AnimatorStates> codec{"animator states", ReadStates, WriteStates};
  return codec;
}

}  // namespace rt

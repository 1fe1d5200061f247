/*
 * Reads a map of scene data one entry at a time and gathers at most one complaint about it. Get
 * and Fail keep the first error and ignore what follows; Finish must be called at the end, as only
 * there are unknown entries looked for.
 */
#include "runtime/anim/struct_codec.h"

#include <algorithm>

namespace rt {

std::string WithPlace(std::string error, const Value& v) {
  if (v.Where().file || v.Where().line > 0) error += " (" + v.Where().ToString() + ")";
  return error;
}

// The map and the text of the known names are referred to, not copied, so both must outlive the
// reader.
MapReader::MapReader(const Value& v, std::string_view what, std::initializer_list<std::string_view> known)
    : map_(v), known_(known) {
  if (v.IsMap()) return;
  std::string entries;
  for (auto k : known_) entries += (entries.empty() ? "" : ", ") + std::string(k);
  error_ = WithPlace("expected a map of " + std::string(what) + " (" + entries + ")", v);
}

MapReader& MapReader::Get(std::string_view key, void* out, const FieldCodec& codec, bool required) {
  if (Failed()) return *this;
  const Value* v = Take(key);
  if (!v) {
    // A missing entry has no place of its own, so the map's is given.
    if (required) Fail(key, WithPlace("is missing", map_));
    return *this;
  }
  std::string err = codec.Read(*v, out, ReadContext{});
  if (!err.empty()) Fail(key, WithPlace(err, *v));
  return *this;
}

void MapReader::Fail(std::string_view key, std::string_view error) {
  if (Failed()) return;
  error_ = key.empty() ? std::string(error) : std::string(key) + ": " + std::string(error);
}

std::string MapReader::Finish() {
  // An unknown entry first: a misspelt one also makes the entry it meant look missing.
  if (const Value::Map* map = map_.AsMap())
    for (auto& [key, v] : *map)
      if (std::find(known_.begin(), known_.end(), key) == known_.end())
        return WithPlace("unknown entry '" + key + "'", v);
  return error_;
}

}  // namespace rt

#include "runtime/anim/struct_codec.h"

#include <algorithm>

namespace rt {

std::string WithPlace(std::string error, const Value& v) {
  if (v.Where().file || v.Where().line > 0) error += " (" + v.Where().ToString() + ")";
  return error;
}

MapReader::MapReader(const Value& v, std::string_view what) : map_(v) {
  if (!v.IsMap()) error_ = WithPlace("expected a map of " + std::string(what), v);
}

MapReader& MapReader::Get(std::string_view key, void* out, const FieldCodec& codec, bool required) {
  if (Failed()) return *this;
  const Value* v = Take(key);
  if (!v) {
    if (required) Fail(key, WithPlace("is missing", map_));
    return *this;
  }
  std::string err = codec.Read(*v, out, ReadContext{});
  if (!err.empty()) Fail(key, WithPlace(err, *v));
  return *this;
}

const Value* MapReader::Take(std::string_view key) {
  const Value* v = map_.Find(key);
  if (v) read_.push_back(key);
  return v;
}

void MapReader::Fail(std::string_view key, std::string_view error) {
  if (Failed()) return;
  error_ = key.empty() ? std::string(error) : std::string(key) + ": " + std::string(error);
}

std::string MapReader::Finish() {
  if (Failed()) return error_;
  for (auto& [key, v] : *map_.AsMap())
    if (std::find(read_.begin(), read_.end(), key) == read_.end())
      return WithPlace("unknown entry '" + key + "'", v);
  return {};
}

}  // namespace rt

#pragma once
/// Scene-file codecs for the small structs of the animation pieces (a clip, a keyframe track, a
/// burst): a `StructCodec` is a `FieldCodec` made of a read and a write function, and a
/// `MapReader` reads one map of scene data entry by entry.
///
/// A map entry that no one reads is an error ("unknown entry 'fsp'"), as is a missing required
/// one, and each complaint names the entry and, when the data came from a file, its place.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/field_codec.h"
#include "runtime/core/value.h"

namespace rt {

class MapReader {
 public:
  /// `known` lists every entry the struct has; anything but a map fails with "expected a map of
  /// <what> (<known entries>)".
  MapReader(const Value& v, std::string_view what, std::initializer_list<std::string_view> known);

  /// Reads the entry `key` into `out` with the codec of its type (or the one given); an absent
  /// entry leaves `out` as it is unless it is required.
  template <class F>
  MapReader& Get(std::string_view key, F& out, bool required = false) {
    return Get(key, &out, CodecFor<F>(), required);
  }
  MapReader& Get(std::string_view key, void* out, const FieldCodec& codec, bool required = false);
  /// The entry itself, or null.
  const Value* Take(std::string_view key) const { return map_.Find(key); }
  /// Records a complaint about the entry `key` (or the map when `key` is empty).
  void Fail(std::string_view key, std::string_view error);

  /// The first unknown entry, or else the first complaint; empty when all is well.
  std::string Finish();
  bool Failed() const { return !error_.empty(); }

 private:
  const Value& map_;
  std::vector<std::string_view> known_;
  std::string error_;
};

/// Adds the place of `v` to an error, when it came from a file: "…  (levels.yaml:12)".
std::string WithPlace(std::string error, const Value& v);

template <class T>
class StructCodec final : public FieldCodec {
 public:
  using ReadFn = std::string (*)(const Value&, T&);
  using WriteFn = Value (*)(const T&);
  StructCodec(std::string_view name, ReadFn read, WriteFn write) : name_(name), read_(read), write_(write) {}

  std::string_view TypeName() const override { return name_; }
  /// The field keeps its old value when the data is bad.
  std::string Read(const Value& v, void* field, const ReadContext&) const override {
    T made{};
    std::string err = read_(v, made);
    if (err.empty()) *static_cast<T*>(field) = std::move(made);
    return err;
  }
  Value Write(const void* field) const override { return write_(*static_cast<const T*>(field)); }
  void Copy(void* dst, const void* src, const Remap&) const override {
    *static_cast<T*>(dst) = *static_cast<const T*>(src);
  }

 private:
  std::string_view name_;
  ReadFn read_;
  WriteFn write_;
};

}  // namespace rt

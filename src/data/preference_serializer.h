#pragma once
/// `PreferenceSerializer`: any object as Base64 text of a self-describing binary encoding, under a
/// key of the preference store. Nothing in the game stores such values; it is a utility.
///
/// There is no reflection in C++, so a type lists its own fields, by name, in `Fields`:
///
///     struct Settings {
///       static constexpr bool kSerializable = true;  // marked: encoded without a surrogate
///       int volume = 5;
///       std::string name;
///       template <class V> void Fields(V& v) { v("volume", volume); v("name", name); }
///     };
///
/// Field types: bool, 32- and 64-bit integers, float, double, std::string, std::vector and
/// std::optional of those, and nested types with `Fields`. A type with `Fields` that is not marked
/// `kSerializable` is encoded only once `SetHandleNonSerializable` was called, which installs the
/// surrogate that writes any object field by field; before that, encoding it fails with an error.
///
/// Decoding matches fields by name: a field missing from the text keeps its default, an unknown one
/// is skipped. Text that is not Base64, not this encoding, or that gives a field the wrong type
/// decodes to nothing (nullopt), never to half an object.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace CloningExtension {

/// The surrogate for types that are not marked serializable: it encodes every field that the type
/// lists. The type tests say which types the encoding knows by itself.
class NonSerialiazableTypeSurrogateSelector {
 public:
  /// Text, numbers and flags, and types marked `kSerializable`.
  template <class T>
  static constexpr bool IsKnownType() {
    if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
      return true;
    } else if constexpr (requires { T::kSerializable; }) {
      return T::kSerializable;
    } else {
      return false;
    }
  }
  template <class T>
  static constexpr bool IsNullableType() {
    if constexpr (requires { typename T::value_type; }) {
      return std::is_same_v<T, std::optional<typename T::value_type>>;
    } else {
      return false;
    }
  }
  /// The first type argument of a template such as std::optional<E> or std::vector<E>.
  template <class T>
  using GetFirstArgumentOfGenericType = typename T::value_type;

  /// The selector tried after this one; a chain is kept but never needed by our encoding.
  void ChainSelector(std::shared_ptr<NonSerialiazableTypeSurrogateSelector> selector) {
    next_ = std::move(selector);
  }
  std::shared_ptr<NonSerialiazableTypeSurrogateSelector> GetNextSelector() const { return next_; }

 private:
  std::shared_ptr<NonSerialiazableTypeSurrogateSelector> next_;
};

}  // namespace CloningExtension

namespace Data::object_format {

/// Builds the binary encoding; each value is a type tag and its payload.
class Writer {
 public:
  void Bool(bool v);
  void Int32(std::int32_t v);
  void Int64(std::int64_t v);
  void Float(float v);
  void Double(double v);
  void Text(std::string_view v);
  void Null();
  void BeginList(size_t count);
  void BeginObject(size_t count);
  void Name(std::string_view name);
  /// Marks the encoding failed, with the reason (logged by the serializer).
  void Fail(std::string why) {
    if (error_.empty()) error_ = std::move(why);
  }
  const std::string& Error() const { return error_; }
  std::string& Bytes() { return bytes_; }
  bool surrogate = false;  ///< unmarked types may be encoded

 private:
  std::string bytes_;
  std::string error_;
};

/// Reads the binary encoding; any mismatch marks the reader failed, and from then on it reads
/// nothing.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  bool Ok() const { return ok_; }
  bool AtEnd() const { return pos_ == bytes_.size(); }
  void Fail() { ok_ = false; }

  bool Bool();
  std::int32_t Int32();
  std::int64_t Int64();
  float Float();
  double Double();
  std::string Text();
  /// True when the next value is null (and takes it).
  bool TakeNull();
  /// The element count of a list, or 0 on a mismatch.
  size_t List();
  /// The member count of an object, or 0 on a mismatch.
  size_t Object();
  std::string Name();
  /// Skips one value of any kind.
  void Skip();
  /// Guards nested lists and objects against running the stack out.
  bool Enter();
  void Leave() { --depth_; }

 private:
  bool Tag(std::uint8_t expected);
  std::uint64_t Varint();
  std::string_view Take(size_t n);
  std::string_view bytes_;
  size_t pos_ = 0;
  int depth_ = 0;
  bool ok_ = true;
};

std::string ToBase64(std::string_view bytes);
std::optional<std::string> FromBase64(std::string_view text);

template <class T>
void Write(Writer& w, const T& v);

/// Counts the fields a type lists.
struct Counter {
  size_t n = 0;
  template <class F>
  void operator()(const char*, F&) {
    ++n;
  }
};

struct FieldWriter {
  Writer& w;
  template <class F>
  void operator()(const char* name, F& f) {
    w.Name(name);
    Write(w, f);
  }
};

template <class T>
void Write(Writer& w, const T& v) {
  using Sel = CloningExtension::NonSerialiazableTypeSurrogateSelector;
  if constexpr (std::is_same_v<T, bool>) {
    w.Bool(v);
  } else if constexpr (std::is_integral_v<T> && sizeof(T) <= 4) {
    w.Int32(static_cast<std::int32_t>(v));
  } else if constexpr (std::is_integral_v<T>) {
    w.Int64(static_cast<std::int64_t>(v));
  } else if constexpr (std::is_same_v<T, float>) {
    w.Float(v);
  } else if constexpr (std::is_same_v<T, double>) {
    w.Double(v);
  } else if constexpr (std::is_same_v<T, std::string>) {
    w.Text(v);
  } else if constexpr (Sel::IsNullableType<T>()) {
    if (v) {
      Write(w, *v);
    } else {
      w.Null();
    }
  } else if constexpr (requires {
                         typename T::value_type;
                         v.size();
                       }) {
    w.BeginList(v.size());
    for (const auto& e : v) Write(w, static_cast<const typename T::value_type&>(e));
  } else {
    if (!Sel::IsKnownType<T>() && !w.surrogate)
      w.Fail(std::string("Type ") + typeid(T).name() + " is not marked as serializable");
    auto& obj = const_cast<T&>(v);  // `Fields` names the members for reading and writing alike
    Counter c;
    obj.Fields(c);
    w.BeginObject(c.n);
    FieldWriter fw{w};
    obj.Fields(fw);
  }
}

template <class T>
void Read(Reader& r, T& v);

template <class T>
struct FieldReader {
  Reader& r;
  std::string_view name;
  bool found = false;
  template <class F>
  void operator()(const char* field, F& f) {
    if (found || name != field) return;
    found = true;
    Read(r, f);
  }
};

template <class T>
void Read(Reader& r, T& v) {
  using Sel = CloningExtension::NonSerialiazableTypeSurrogateSelector;
  if constexpr (std::is_same_v<T, bool>) {
    v = r.Bool();
  } else if constexpr (std::is_integral_v<T> && sizeof(T) <= 4) {
    v = static_cast<T>(r.Int32());
  } else if constexpr (std::is_integral_v<T>) {
    v = static_cast<T>(r.Int64());
  } else if constexpr (std::is_same_v<T, float>) {
    v = r.Float();
  } else if constexpr (std::is_same_v<T, double>) {
    v = r.Double();
  } else if constexpr (std::is_same_v<T, std::string>) {
    v = r.Text();
  } else if constexpr (Sel::IsNullableType<T>()) {
    if (r.TakeNull()) {
      v.reset();
    } else {
      typename T::value_type e{};
      Read(r, e);
      v = std::move(e);
    }
  } else if constexpr (requires {
                         typename T::value_type;
                         v.size();
                       }) {
    if (!r.Enter()) return;
    size_t n = r.List();
    T out;
    for (size_t i = 0; i < n && r.Ok(); ++i) {
      typename T::value_type e{};
      Read(r, e);
      out.push_back(std::move(e));
    }
    v = std::move(out);
    r.Leave();
  } else {
    if (!r.Enter()) return;
    size_t n = r.Object();
    for (size_t i = 0; i < n && r.Ok(); ++i) {
      const std::string name = r.Name();
      FieldReader<T> fr{r, name};
      if (!r.Ok()) break;
      v.Fields(fr);
      if (!fr.found) r.Skip();
    }
    r.Leave();
  }
}

/// Logs why an encoding or decoding failed.
void Report(std::string_view what);
/// Whether the surrogate is installed.
bool SurrogateInstalled();

}  // namespace Data::object_format

class PreferenceSerializer {
 public:
  /// Installs the surrogate for types not marked serializable (whatever the value, as setting it
  /// always has).
  static void SetHandleNonSerializable(bool value);

  /// The Base64 text of `obj`; nullopt (with an error logged) when it cannot be encoded.
  template <class T>
  static std::optional<std::string> Encode(const T& obj) {
    Data::object_format::Writer w;
    w.surrogate = Data::object_format::SurrogateInstalled();
    Data::object_format::Write(w, obj);
    if (!w.Error().empty()) {
      Data::object_format::Report(w.Error());
      return std::nullopt;
    }
    return Data::object_format::ToBase64(w.Bytes());
  }
  /// Stores the text of `obj` under `prefKey`; answers false (storing nothing) when it cannot be
  /// encoded.
  template <class T>
  static bool Save(std::string_view prefKey, const T& obj) {
    std::optional<std::string> text = Encode(obj);
    if (text) Store(prefKey, *text);
    return text.has_value();
  }
  /// The object that `serialized` encodes, or nullopt.
  template <class T>
  static std::optional<T> Decode(std::string_view serialized) {
    std::optional<std::string> bytes = Data::object_format::FromBase64(serialized);
    if (!bytes) return std::nullopt;
    Data::object_format::Reader r(*bytes);
    if (r.TakeNull()) return std::nullopt;
    T value{};
    Data::object_format::Read(r, value);
    if (!r.Ok() || !r.AtEnd()) return std::nullopt;
    return value;
  }
  /// The object stored under `prefKey`; nullopt when there is none or it cannot be decoded.
  template <class T>
  static std::optional<T> Load(std::string_view prefKey) {
    std::optional<std::string> text = Stored(prefKey);
    if (!text) return std::nullopt;
    return Decode<T>(*text);
  }

 private:
  static void Store(std::string_view key, std::string_view text);
  static std::optional<std::string> Stored(std::string_view key);
};

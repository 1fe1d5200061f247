/*
 * Turns values into C++ fields and back, with one codec for each supported field type. Each Get
 * answers a static codec built on first use, so callers share it and never own it. Plain types
 * pair a read and a write lambda through Make, while object references have a codec of their own
 * that uses ObjectRefReader to go between a path and an object. Reads report trouble as text, and
 * an empty string means success.
 */
#include "runtime/core/field_codec.h"

#include <cmath>
#include <limits>

#include "runtime/core/object.h"

namespace rt {
namespace {

// The pointers arrive untyped, so they must point at exactly an F. The name is kept as a view and
// needs text that outlives the codec, such as a literal. Copy ignores the remap because it is
// meant for references.
template <class F, class ReadFn, class WriteFn>
class SimpleCodec final : public FieldCodec {
 public:
  SimpleCodec(std::string_view name, ReadFn read, WriteFn write) : name_(name), read_(read), write_(write) {}
  std::string_view TypeName() const override { return name_; }
  std::string Read(const Value& v, void* field, const ReadContext&) const override {
    return read_(v, *static_cast<F*>(field));
  }
  Value Write(const void* field) const override { return write_(*static_cast<const F*>(field)); }
  void Copy(void* dst, const void* src, const Remap&) const override {
    *static_cast<F*>(dst) = *static_cast<const F*>(src);
  }

 private:
  std::string_view name_;
  ReadFn read_;
  WriteFn write_;
};

// The static is made once per combination of F, R and W, and later calls ignore their arguments.
// Each lambda has its own type, which keeps codecs apart; plain functions of equal signatures
// would share the first codec made for F.
template <class F, class R, class W>
const FieldCodec& Make(std::string_view name, R read, W write) {
  static SimpleCodec<F, R, W> codec(name, read, write);
  return codec;
}

// Reads up to N numbers from a list into `out`; a shorter list keeps the remaining components.
template <int N>
std::string ReadFloats(const Value& v, float* out, int minCount) {
  auto* list = v.AsList();
  if (!list) {
    if (auto n = v.AsNumber(); n && minCount <= 1) {
      for (int i = 0; i < N; ++i) out[i] = static_cast<float>(*n);
      return {};
    }
    return "expected a list of " + std::to_string(N) + " numbers";
  }
  if (static_cast<int>(list->size()) < minCount || static_cast<int>(list->size()) > N)
    return "expected " + std::to_string(minCount) + " to " + std::to_string(N) + " numbers";
  for (size_t i = 0; i < list->size(); ++i) {
    auto n = (*list)[i].AsNumber();
    if (!n) return "item " + std::to_string(i) + " is not a number";
    out[i] = static_cast<float>(*n);
  }
  return {};
}

// Widening to double is exact, so 0.1f is written as about 0.10000000149. The list has N items,
// enough for ReadFloats whatever its minimum.
template <int N>
Value WriteFloats(const float* in) {
  Value::List out;
  for (int i = 0; i < N; ++i) out.emplace_back(static_cast<double>(in[i]));
  return out;
}

std::string ReadHexColor(const std::string& s, Color& c) {
  if (s.size() != 7 && s.size() != 9) return "a colour is #rrggbb or #rrggbbaa";
  if (s[0] != '#') return "a colour is #rrggbb or #rrggbbaa";
  uint32_t v = 0;
  for (size_t i = 1; i < s.size(); ++i) {
    char ch = s[i];
    int d = (ch >= '0' && ch <= '9')   ? ch - '0'
            : (ch >= 'a' && ch <= 'f') ? ch - 'a' + 10
            : (ch >= 'A' && ch <= 'F') ? ch - 'A' + 10
                                       : -1;
    if (d < 0) return "a colour is #rrggbb or #rrggbbaa";
    // At most eight digits get here, which just fill the 32 bits, so the length check also rules
    // out overflow.
    v = v * 16 + static_cast<uint32_t>(d);
  }
  if (s.size() == 7) {
    c = Color::FromHex(v);
  } else {
    // The alpha is the low byte: "#ff800080" gives v = 0xff800080, so the colour is 0xff8000 and
    // the alpha 128 / 255, about 0.5.
    c = Color::FromHex(v >> 8, static_cast<float>(v & 0xff) / 255.0f);
  }
  return {};
}

}  // namespace

const FieldCodec& CodecOf<bool>::Get() {
  return Make<bool>(
      "bool",
      [](const Value& v, bool& f) -> std::string {
        auto b = v.AsBool();
        if (!b) return "expected true or false";
        f = *b;
        return {};
      },
      [](const bool& f) { return Value(f); });
}

const FieldCodec& CodecOf<int>::Get() {
  return Make<int>(
      "int",
      [](const Value& v, int& f) -> std::string {
        auto i = v.AsInt();
        // The range is checked before the cast, so 3000000000 is refused instead of being cut down
        // to 32 bits.
        if (!i || *i < std::numeric_limits<int>::min() || *i > std::numeric_limits<int>::max())
          return "expected a whole number";
        f = static_cast<int>(*i);
        return {};
      },
      [](const int& f) { return Value(f); });
}

const FieldCodec& CodecOf<int64_t>::Get() {
  return Make<int64_t>(
      "int64",
      [](const Value& v, int64_t& f) -> std::string {
        auto i = v.AsInt();
        if (!i) return "expected a whole number";
        f = *i;
        return {};
      },
      [](const int64_t& f) { return Value(f); });
}

const FieldCodec& CodecOf<float>::Get() {
  return Make<float>(
      "float",
      [](const Value& v, float& f) -> std::string {
        auto n = v.AsNumber();
        if (!n || !std::isfinite(*n)) return "expected a number";
        f = static_cast<float>(*n);
        return {};
      },
      [](const float& f) { return Value(static_cast<double>(f)); });
}

const FieldCodec& CodecOf<double>::Get() {
  return Make<double>(
      "double",
      [](const Value& v, double& f) -> std::string {
        auto n = v.AsNumber();
        if (!n || !std::isfinite(*n)) return "expected a number";
        f = *n;
        return {};
      },
      [](const double& f) { return Value(f); });
}

const FieldCodec& CodecOf<std::string>::Get() {
  return Make<std::string>(
      "string",
      [](const Value& v, std::string& f) -> std::string {
        // Null counts as empty text, not as an error.
        if (v.IsNull()) {
          f.clear();
          return {};
        }
        auto s = v.AsString();
        if (!s) return "expected text";
        f = *s;
        return {};
      },
      [](const std::string& f) { return Value(f); });
}

const FieldCodec& CodecOf<glm::vec2>::Get() {
  return Make<glm::vec2>(
      "vec2", [](const Value& v, glm::vec2& f) { return ReadFloats<2>(v, &f.x, 2); },
      [](const glm::vec2& f) { return WriteFloats<2>(&f.x); });
}

// [1, 2] sets x and y and leaves z as it was; [1] fails with "expected 2 to 3 numbers".
const FieldCodec& CodecOf<glm::vec3>::Get() {
  return Make<glm::vec3>(
      "vec3", [](const Value& v, glm::vec3& f) { return ReadFloats<3>(v, &f.x, 2); },
      [](const glm::vec3& f) { return WriteFloats<3>(&f.x); });
}

const FieldCodec& CodecOf<glm::vec4>::Get() {
  return Make<glm::vec4>(
      "vec4", [](const Value& v, glm::vec4& f) { return ReadFloats<4>(v, &f.x, 4); },
      [](const glm::vec4& f) { return WriteFloats<4>(&f.x); });
}

const FieldCodec& CodecOf<Color>::Get() {
  return Make<Color>(
      "color",
      [](const Value& v, Color& f) -> std::string {
        // [1, 0, 0] is enough in the list form and leaves the alpha the field already had. That
        // form relies on r, g, b and a lying side by side in Color, in that order.
        if (v.IsString()) return ReadHexColor(*v.AsString(), f);
        return ReadFloats<4>(v, &f.r, 3);
      },
      [](const Color& f) { return WriteFloats<4>(&f.r); });
}

namespace {

class ObjectRefCodec final : public FieldCodec {
 public:
  std::string_view TypeName() const override { return "object reference"; }
  bool IsReference() const override { return true; }
  std::string Read(const Value& v, void* field, const ReadContext& ctx) const override {
    Object* o = nullptr;
    std::string err = ObjectRefReader::ReadObject(v, o, ctx);
    if (err.empty()) *static_cast<Ref<Object>*>(field) = o;
    return err;
  }
  Value Write(const void* field) const override {
    return ObjectRefReader::WriteObject(static_cast<const Ref<Object>*>(field)->Get());
  }
  void Copy(void* dst, const void* src, const Remap& remap) const override {
    // An empty or dead reference is copied as an empty one. The cast relies on the remap answering
    // an Object when given an Object.
    Object* o = static_cast<const Ref<Object>*>(src)->Get();
    *static_cast<Ref<Object>*>(dst) = o ? Ref<Object>(static_cast<Object*>(remap(o))) : Ref<Object>();
  }
};

}  // namespace

const FieldCodec& CodecOf<Ref<Object>>::Get() {
  static ObjectRefCodec codec;
  return codec;
}

// A null `out` with an empty error is a valid result and means the value was null; a path that
// finds nothing is an error.
std::string ObjectRefReader::ReadObject(const Value& v, Object*& out, const ReadContext& ctx) {
  out = nullptr;
  if (v.IsNull()) return {};
  auto path = v.AsString();
  if (!path) return "a reference is a path of object names";
  // Calling an empty std::function would throw, so a context without a resolver gets an error
  // text.
  if (!ctx.resolve) return "references cannot be set here";
  out = ctx.resolve(*path);
  if (!out) return "no object at '" + *path + "'";
  return {};
}

Value ObjectRefReader::WriteObject(const Object* o) { return o ? Value(o->Path()) : Value(); }

// `o` must not be null, so callers handle a null result of ReadObject first. `test` is a plain
// function pointer, so a lambda given here cannot capture. A match that is being destroyed is
// passed over in favour of a later one.
Component* ObjectRefReader::FirstOf(Object* o, bool (*test)(Component*)) {
  for (size_t i = 0; i < o->ComponentCount(); ++i)
    if (Component* c = o->ComponentAt(i); test(c) && !c->IsDestroying()) return c;
  return nullptr;
}

}  // namespace rt

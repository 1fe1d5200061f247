#pragma once
/// How a described field is read from a scene file, written for automation and copied.
///
/// Scalars, strings, vectors (`[x, y, z]`), colours (`[r, g, b, a]` or "#rrggbb"), lists of any
/// of these, enumerations by name, and references to objects or components are supported. A
/// reference is written as a path from the root of the file being loaded ("Root/Panel/Button"),
/// or "." for the object itself; it is resolved once the whole file is built, and a copy of an
/// object tree points its references inside the tree at the copies.
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "runtime/core/color.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"
#include "runtime/core/value.h"

namespace rt {

class Object;
class Component;

struct ReadContext {
  /// Finds the object that a reference names, relative to the file being loaded; null if none.
  std::function<Object*(std::string_view path)> resolve;
};

/// Maps an original object or component to its copy; anything outside the copied tree maps to itself.
using Remap = std::function<Identity*(Identity*)>;

class FieldCodec {
 public:
  virtual ~FieldCodec() = default;
  virtual std::string_view TypeName() const = 0;
  /// Reads `v` into `field`; answers an error text, or an empty one on success.
  virtual std::string Read(const Value& v, void* field, const ReadContext& ctx) const = 0;
  virtual Value Write(const void* field) const = 0;
  virtual void Copy(void* dst, const void* src, const Remap& remap) const = 0;
  /// References are read after everything else in a file.
  virtual bool IsReference() const { return false; }
};

template <class F>
struct CodecOf;  // specialised below for every supported field type

template <class F>
const FieldCodec& CodecFor() {
  return CodecOf<F>::Get();
}

#define RT_DECLARE_CODEC(Type)      \
  template <>                       \
  struct CodecOf<Type> {            \
    static const FieldCodec& Get(); \
  }
RT_DECLARE_CODEC(bool);
RT_DECLARE_CODEC(int);
RT_DECLARE_CODEC(int64_t);
RT_DECLARE_CODEC(float);
RT_DECLARE_CODEC(double);
RT_DECLARE_CODEC(std::string);
RT_DECLARE_CODEC(glm::vec2);
RT_DECLARE_CODEC(glm::vec3);
RT_DECLARE_CODEC(glm::vec4);
RT_DECLARE_CODEC(Color);
RT_DECLARE_CODEC(Ref<Object>);
#undef RT_DECLARE_CODEC

/// The shared part of every reference codec: reads a path into an object.
class ObjectRefReader {
 public:
  static std::string ReadObject(const Value& v, Object*& out, const ReadContext& ctx);
  static Value WriteObject(const Object* o);
  /// The first component of `o` that is a `T`, through a non-template door.
  static Component* FirstOf(Object* o, bool (*test)(Component*));
};

template <class T>
  requires std::is_base_of_v<Component, T>
struct CodecOf<Ref<T>> {
  struct Codec final : FieldCodec {
    std::string_view TypeName() const override { return "component reference"; }
    bool IsReference() const override { return true; }
    std::string Read(const Value& v, void* field, const ReadContext& ctx) const override {
      Object* o = nullptr;
      std::string err = ObjectRefReader::ReadObject(v, o, ctx);
      if (!err.empty()) return err;
      auto& ref = *static_cast<Ref<T>*>(field);
      if (!o) {
        ref = nullptr;
        return {};
      }
      auto* c = ObjectRefReader::FirstOf(o, [](Component* c) { return dynamic_cast<T*>(c) != nullptr; });
      if (!c) return "the object it names has no such component";
      ref = Ref<T>(dynamic_cast<T*>(c));
      return {};
    }
    Value Write(const void* field) const override;
    void Copy(void* dst, const void* src, const Remap& remap) const override {
      T* t = static_cast<const Ref<T>*>(src)->Get();
      *static_cast<Ref<T>*>(dst) = t ? Ref<T>(dynamic_cast<T*>(remap(t))) : Ref<T>();
    }
  };
  static const FieldCodec& Get() {
    static Codec codec;
    return codec;
  }
};

/// Lists of any supported type.
template <class E>
struct CodecOf<std::vector<E>> {
  struct Codec final : FieldCodec {
    std::string_view TypeName() const override { return "list"; }
    bool IsReference() const override { return CodecFor<E>().IsReference(); }
    std::string Read(const Value& v, void* field, const ReadContext& ctx) const override {
      auto* list = v.AsList();
      if (!list) return "expected a list";
      std::vector<E> out(list->size());
      for (size_t i = 0; i < list->size(); ++i) {
        std::string err = CodecFor<E>().Read((*list)[i], &out[i], ctx);
        if (!err.empty()) return "item " + std::to_string(i) + ": " + err;
      }
      *static_cast<std::vector<E>*>(field) = std::move(out);
      return {};
    }
    Value Write(const void* field) const override {
      Value::List out;
      for (auto& e : *static_cast<const std::vector<E>*>(field)) out.push_back(CodecFor<E>().Write(&e));
      return out;
    }
    void Copy(void* dst, const void* src, const Remap& remap) const override {
      auto& s = *static_cast<const std::vector<E>*>(src);
      auto& d = *static_cast<std::vector<E>*>(dst);
      d.resize(s.size());
      for (size_t i = 0; i < s.size(); ++i) CodecFor<E>().Copy(&d[i], &s[i], remap);
    }
  };
  static const FieldCodec& Get() {
    static Codec codec;
    return codec;
  }
};

/// Enumerations are written by name. `names` must outlive the codec (a static table).
template <class E>
class EnumCodec final : public FieldCodec {
 public:
  explicit EnumCodec(std::vector<std::pair<E, std::string>> names) : names_(std::move(names)) {}
  std::string_view TypeName() const override { return "enumeration"; }
  std::string Read(const Value& v, void* field, const ReadContext&) const override {
    auto s = v.AsString();
    for (auto& [e, n] : names_)
      if (s && *s == n) {
        *static_cast<E*>(field) = e;
        return {};
      }
    std::string known;
    for (auto& [e, n] : names_) known += (known.empty() ? "" : ", ") + n;
    return "unknown value '" + s.value_or("?") + "' (one of: " + known + ")";
  }
  Value Write(const void* field) const override {
    for (auto& [e, n] : names_)
      if (e == *static_cast<const E*>(field)) return n;
    return static_cast<int64_t>(*static_cast<const E*>(field));
  }
  void Copy(void* dst, const void* src, const Remap&) const override {
    *static_cast<E*>(dst) = *static_cast<const E*>(src);
  }

 private:
  std::vector<std::pair<E, std::string>> names_;
};

template <class T>
  requires std::is_base_of_v<Component, T>
Value CodecOf<Ref<T>>::Codec::Write(const void* field) const {
  T* t = static_cast<const Ref<T>*>(field)->Get();
  return ObjectRefReader::WriteObject(t ? &t->Obj() : nullptr);
}

}  // namespace rt

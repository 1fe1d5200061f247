#pragma once
/// Component descriptions: a component says once, beside its code, what it is called, which of
/// its fields a scene file may set and which messages it receives. That one description serves
/// loading scenes and templates, copying objects, named messages and automation.
///
///     // sprite_renderer.h, inside the class:   RT_COMPONENT(SpriteRenderer)
///     // sprite_renderer.cpp:
///     RT_DESCRIBE(SpriteRenderer, Renderer) {
///       d.Field("sprite", &SpriteRenderer::sprite_);
///       d.Field("color", &SpriteRenderer::color_);
///       d.Message("OnCurtainActive", &SpriteRenderer::OnCurtain);
///     }
///
/// Fields and messages of the base classes are inherited. A message handler takes nothing, takes
/// `const std::any&`, or takes one typed argument; a typed handler that is sent an argument of
/// another type logs an error naming the message and does not run.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "runtime/core/component.h"
#include "runtime/core/field_codec.h"
#include "runtime/core/log.h"

namespace rt {

/// One field a scene file may set: a plain member, or a property read and written through the
/// component's own getter and setter (so that setting it does what the setter does, such as
/// looking up a sprite and reporting an unknown name).
struct FieldInfo {
  std::string name;
  const FieldCodec* codec = nullptr;
  /// Reads `v` into the component; answers an error text, empty on success.
  std::function<std::string(Component&, const Value&, const ReadContext&)> read;
  std::function<Value(const Component&)> write;
  /// Copies the field from `src` to `dst`, pointing references into a copied tree at the copies.
  std::function<void(Component& dst, const Component& src, const Remap&)> copy;
};

using MessageHandler = std::function<void(Component&, const std::any&)>;

class ComponentType {
 public:
  ComponentType(std::string name, const ComponentType* base, std::unique_ptr<Component> (*create)());

  const std::string& Name() const { return name_; }
  const ComponentType* Base() const { return base_; }
  /// True when this type is `other` or derives from it.
  bool Is(const ComponentType& other) const;
  /// A new component of this class, or null for an abstract one.
  std::unique_ptr<Component> Create() const { return create_ ? create_() : nullptr; }
  bool IsAbstract() const { return create_ == nullptr; }

  /// Own and inherited fields, base classes first.
  std::vector<const FieldInfo*> Fields() const;
  const FieldInfo* FindField(std::string_view name) const;
  /// Own or inherited handler; the most derived one wins.
  const MessageHandler* FindMessage(std::string_view name) const;
  std::vector<std::string> MessageNames() const;

  void AddField(FieldInfo f) { fields_.push_back(std::move(f)); }
  void AddMessage(std::string name, MessageHandler h) {
    messages_.emplace_back(std::move(name), std::move(h));
  }

  /// Every registered class, by name; null when unknown.
  static const ComponentType* Find(std::string_view name);
  static std::vector<const ComponentType*> All();
  static void Register(const ComponentType& type);

 private:
  std::string name_;
  const ComponentType* base_;
  std::unique_ptr<Component> (*create_)();
  std::vector<FieldInfo> fields_;
  std::vector<std::pair<std::string, MessageHandler>> messages_;
};

template <class T>
class Describer {
 public:
  explicit Describer(ComponentType& type) : type_(type) {}

  template <class F>
  Describer& Field(std::string name, F T::* member) {
    return Field(std::move(name), member, CodecFor<F>());
  }
  template <class F>
  Describer& Field(std::string name, F T::* member, const FieldCodec& codec) {
    const FieldCodec* k = &codec;
    FieldInfo f;
    f.name = std::move(name);
    f.codec = k;
    f.read = [member, k](Component& c, const Value& v, const ReadContext& ctx) {
      return k->Read(v, &(static_cast<T&>(c).*member), ctx);
    };
    f.write = [member, k](const Component& c) { return k->Write(&(static_cast<const T&>(c).*member)); };
    f.copy = [member, k](Component& dst, const Component& src, const Remap& remap) {
      k->Copy(&(static_cast<T&>(dst).*member), &(static_cast<const T&>(src).*member), remap);
    };
    type_.AddField(std::move(f));
    return *this;
  }

  /// A field read and written through a getter and a setter.
  template <class G, class S>
  Describer& Property(std::string name, G getter, S setter) {
    using F = std::decay_t<std::invoke_result_t<G, const T&>>;
    const FieldCodec* k = &CodecFor<F>();
    FieldInfo f;
    f.name = std::move(name);
    f.codec = k;
    f.read = [getter, setter, k](Component& c, const Value& v, const ReadContext& ctx) {
      F value = std::invoke(getter, static_cast<const T&>(c));
      std::string err = k->Read(v, &value, ctx);
      if (err.empty()) std::invoke(setter, static_cast<T&>(c), value);
      return err;
    };
    f.write = [getter, k](const Component& c) {
      F value = std::invoke(getter, static_cast<const T&>(c));
      return k->Write(&value);
    };
    f.copy = [getter, setter, k](Component& dst, const Component& src, const Remap& remap) {
      F from = std::invoke(getter, static_cast<const T&>(src));
      F to{};
      k->Copy(&to, &from, remap);
      std::invoke(setter, static_cast<T&>(dst), to);
    };
    type_.AddField(std::move(f));
    return *this;
  }

  Describer& Message(std::string name, void (T::*handler)()) {
    type_.AddMessage(std::move(name),
                     [handler](Component& c, const std::any&) { (static_cast<T&>(c).*handler)(); });
    return *this;
  }
  Describer& Message(std::string name, void (T::*handler)(const std::any&)) {
    type_.AddMessage(std::move(name),
                     [handler](Component& c, const std::any& a) { (static_cast<T&>(c).*handler)(a); });
    return *this;
  }
  template <class A>
    requires(!std::is_same_v<std::decay_t<A>, std::any>)
  Describer& Message(std::string name, void (T::*handler)(A)) {
    using Arg = std::decay_t<A>;
    type_.AddMessage(name, [handler, name](Component& c, const std::any& a) {
      if (const Arg* v = std::any_cast<Arg>(&a)) {
        (static_cast<T&>(c).*handler)(*v);
      } else {
        log::Error("message {} to {} wants another argument type", name, c.Describe());
      }
    });
    return *this;
  }

 private:
  ComponentType& type_;
};

template <class T>
std::unique_ptr<Component> CreateComponent() {
  if constexpr (std::is_abstract_v<T> || !std::is_default_constructible_v<T>) {
    return nullptr;
  } else {
    return std::make_unique<T>();
  }
}

template <class T>
constexpr auto kCreateFor = std::is_abstract_v<T> || !std::is_default_constructible_v<T>
                                ? static_cast<std::unique_ptr<Component> (*)()>(nullptr)
                                : &CreateComponent<T>;

}  // namespace rt

/// Defines `Class::StaticType()` and registers the class; the body that follows receives
/// `rt::Describer<Class>& d`.
#define RT_DESCRIBE(Class, BaseClass)                                                   \
  void RtDescribe_##Class(::rt::Describer<Class>& d);                                   \
  const ::rt::ComponentType& Class::StaticType() {                                      \
    static ::rt::ComponentType type = [] {                                              \
      ::rt::ComponentType t(#Class, &BaseClass::StaticType(), ::rt::kCreateFor<Class>); \
      ::rt::Describer<Class> d(t);                                                      \
      RtDescribe_##Class(d);                                                            \
      return t;                                                                         \
    }();                                                                                \
    return type;                                                                        \
  }                                                                                     \
  [[maybe_unused]] static const bool rtRegistered_##Class =                             \
      (::rt::ComponentType::Register(Class::StaticType()), true);                       \
  void RtDescribe_##Class([[maybe_unused]] ::rt::Describer<Class>& d)

#pragma once
/// Reading and writing a component's member by name, for code that only knows the name (the press
/// colours of UI items change the member "color" of whatever they tint).
///
/// The members are those of the component's description (its fields and properties, inherited
/// ones included); a member's type is the type it is described with, and a member matches a T
/// only when that type is exactly T. The engine makes no difference between a field and a
/// property, so the field and property forms below see the same members. Access to a missing or
/// mistyped member answers false or nothing and changes nothing.
#include <optional>
#include <string_view>
#include <type_traits>

#include "runtime/core/color.h"
#include "runtime/core/component.h"
#include "runtime/core/describe.h"
#include "runtime/core/field_codec.h"

namespace Kestrune::MemberAccess {

/// The member `name` of `src` when it is of exactly type T; null otherwise.
template <class T>
const rt::FieldInfo* Find(const rt::Component* src, std::string_view name) {
  if (!src) return nullptr;
  const rt::FieldInfo* f = src->Type().FindField(name);
  return f && f->codec == &rt::CodecFor<T>() ? f : nullptr;
}

template <class T>
std::optional<T> Read(const rt::Component* src, std::string_view name) {
  const rt::FieldInfo* f = Find<T>(src, name);
  if (!f) return std::nullopt;
  T out{};
  if (!f->codec->Read(f->write(*src), &out, {}).empty()) return std::nullopt;
  return out;
}

template <class T>
bool Write(rt::Component* dst, std::string_view name, const T& val) {
  const rt::FieldInfo* f = Find<T>(dst, name);
  return f && f->read(*dst, rt::CodecFor<T>().Write(&val), {}).empty();
}

}  // namespace Kestrune::MemberAccess

namespace Kestrune::ObjectExt {

/// True when `src`'s class has a member `propName`.
inline bool HasProperty(const rt::Component* src, std::string_view propName) {
  return src && src->Type().FindField(propName) != nullptr;
}
/// The member's value as T; nothing when there is none of type T.
template <class T>
std::optional<T> GetPropValue(const rt::Component* src, std::string_view propName) {
  return MemberAccess::Read<T>(src, propName);
}
/// Sets the member; an unknown name or another type does nothing.
template <class T>
void SetPropValue(rt::Component* src, std::string_view propName, const T& val) {
  MemberAccess::Write(src, propName, val);
}
template <class T>
void SetFieldValue(rt::Component* src, std::string_view propName, const T& val) {
  MemberAccess::Write(src, propName, val);
}

}  // namespace Kestrune::ObjectExt

namespace HNExtention::HNTool {

/// True and the value when `target` has a member `propName` of exactly type T; otherwise false
/// and `val` set to T's zero value (for a colour all four channels 0).
template <class T>
bool GetMemberValue(const rt::Component* target, std::string_view propName, T& val) {
  if (auto v = Kestrune::MemberAccess::Read<T>(target, propName)) {
    val = *v;
    return true;
  }
  if constexpr (std::is_same_v<T, rt::Color>) {
    val = rt::Color::Clear();
  } else {
    val = T{};
  }
  return false;
}
/// True after setting a member `propName` of exactly type T; false when there is none.
template <class T>
bool SetMemberValue(rt::Component* target, std::string_view propName, const T& val) {
  return Kestrune::MemberAccess::Write(target, propName, val);
}

}  // namespace HNExtention::HNTool

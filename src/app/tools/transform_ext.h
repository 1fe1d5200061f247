#pragma once
/// `Kestrune::TransformExt`: short forms that set or shift one coordinate of an object's local
/// transform, keeping the others, and a typed lookup of a descendant by its path of child names.
#include <string_view>

#include "runtime/core/object.h"

namespace Kestrune::TransformExt {

void SetLocalPositionX(rt::Object& tf, float x);
void SetLocalPositionY(rt::Object& tf, float y);
void SetLocalPositionZ(rt::Object& tf, float z);
void AddLocalPositionX(rt::Object& tf, float x);
void AddLocalPositionY(rt::Object& tf, float y);
void AddLocalPositionZ(rt::Object& tf, float z);
/// Local x and y set, z kept.
void SetLocalPositionXY(rt::Object& tf, float x, float y);
/// Local scale x and y set, z kept.
void SetLocalScaleXY(rt::Object& tf, float x, float y);

/// The T of the descendant at `path` ("Panel/Title"), or null when there is no such descendant
/// or it has no T.
template <class T>
T* GetChildComponentNamed(const rt::Object& parent, std::string_view path) {
  rt::Object* child = parent.Find(path);
  return child ? child->Get<T>() : nullptr;
}

}  // namespace Kestrune::TransformExt

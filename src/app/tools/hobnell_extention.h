#pragma once
/// `HNExtention::HobnellExtention`: walks over an object's descendants, and the next time a
/// time of day comes round (`HNExtention::HNTool::GetNextTime`).
#include <chrono>
#include <optional>
#include <vector>

#include "runtime/core/object.h"
#include "runtime/draw/bounds.h"

namespace HNExtention {

namespace HobnellExtention {

/// Every descendant of `tf`, not `tf` itself, or nothing when it has none. The walk pops a stack
/// that starts with `tf` and lists each popped object's children in order, so `tf`'s children come
/// first, then the descendants of its last child before those of the earlier ones.
std::optional<std::vector<rt::Object*>> GetChildren(rt::Object& tf);

/// The first T of each descendant of `go` that has one, in `GetChildren` order; nothing when none.
template <class T>
std::optional<std::vector<T*>> GetComponentsInChildren(rt::Object& go) {
  auto children = GetChildren(go);
  if (!children) return std::nullopt;
  std::vector<T*> out;
  for (rt::Object* c : *children)
    if (T* t = c->Get<T>()) out.push_back(t);
  if (out.empty()) return std::nullopt;
  return out;
}

/// Destroys every T on `go`, at the end of the frame as every destroy.
template <class T>
void RemoveComponents(rt::Object& go) {
  for (T* t : go.GetAll<T>()) rt::Object::Destroy(t);
}

/// The world bounds of the renderers of `go` and its active descendants; inactive subtrees are
/// skipped. An inactive `go` logs an error and gives empty bounds. With `keepCenter` the centre is
/// mirrored about `go`'s world position.
rt::Bounds GetBoundsRecursive(rt::Object& go, bool keepCenter);

}  // namespace HobnellExtention

namespace HNTool {

/// The next local time at hour:min:sec after `now`: today when that still lies ahead, otherwise
/// tomorrow.
std::chrono::system_clock::time_point GetNextTime(int hour, int min, int sec,
                                                  std::chrono::system_clock::time_point now);
/// The same from the present moment.
std::chrono::system_clock::time_point GetNextTime(int hour, int min, int sec);

}  // namespace HNTool

}  // namespace HNExtention

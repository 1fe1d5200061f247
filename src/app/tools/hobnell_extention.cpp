/*
 * Walks object trees with an explicit stack instead of recursion, and computes when a local
 * wall-clock time next occurs. The bounds walk prunes inactive subtrees, while the plain
 * descendant walk lists them too.
 */
#include "app/tools/hobnell_extention.h"

#include <ctime>

#include "runtime/core/log.h"
#include "runtime/draw/renderer.h"

namespace HNExtention {

namespace HobnellExtention {

std::optional<std::vector<rt::Object*>> GetChildren(rt::Object& tf) {
  std::vector<rt::Object*> out;
  std::vector<rt::Object*> stack{&tf};
  while (!stack.empty()) {
    rt::Object* cur = stack.back();
    stack.pop_back();
    for (size_t i = 0; i < cur->ChildCount(); ++i) {
      out.push_back(cur->Child(i));
      stack.push_back(cur->Child(i));
    }
  }
  if (out.empty()) return std::nullopt;
  return out;
}

rt::Bounds GetBoundsRecursive(rt::Object& go, bool keepCenter) {
  if (!go.ActiveInHierarchy()) {
    rt::log::Error("HobnellExtention.GetBoundsRecursive - cannot calculate bounds of a deactivated object {}",
                   go.Path());
    return {};
  }
  rt::Bounds bounds;
  std::vector<rt::Object*> stack{&go};
  while (!stack.empty()) {
    rt::Object* cur = stack.back();
    stack.pop_back();
    // The root is active in the hierarchy and children are pushed only from active objects, so
    // testing the object's own flag is enough. Skipping here also drops everything below it.
    if (!cur->ActiveSelf()) continue;
    if (auto* r = cur->Get<rt::Renderer>()) {
      rt::Bounds b = r->WorldBounds();
      // The first renderer seeds the box with a zero-size one at its own centre; growing the
      // default box instead would pull the default centre into the result.
      if (bounds == rt::Bounds{}) bounds = rt::Bounds{b.center, glm::vec3(0.0f)};
      bounds.Encapsulate(b.Max());
      bounds.Encapsulate(b.Min());
    }
    for (size_t i = 0; i < cur->ChildCount(); ++i) stack.push_back(cur->Child(i));
  }
  // With the object at x = 5 and the centre at x = 7, the new centre is 2 * 5 - 7 = 3.
  if (keepCenter) bounds.center = go.Position() * 2.0f - bounds.center;
  return bounds;
}

}  // namespace HobnellExtention

namespace HNTool {

std::chrono::system_clock::time_point GetNextTime(int hour, int min, int sec,
                                                  std::chrono::system_clock::time_point now) {
  std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  local.tm_hour = hour;
  local.tm_min = min;
  local.tm_sec = sec;
  // A negative value makes mktime work out daylight saving itself. It writes its answer back, so
  // the field is reset before the second call.
  local.tm_isdst = -1;
  auto today = std::chrono::system_clock::from_time_t(std::mktime(&local));
  // The comparison is strict, so a time equal to now moves on to tomorrow.
  if (today > now) return today;
  // Adding a calendar day keeps the wall-clock time across a daylight saving change, which adding
  // 24 hours would not. mktime normalises the date, so 32 January becomes 1 February.
  local.tm_mday += 1;
  local.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

std::chrono::system_clock::time_point GetNextTime(int hour, int min, int sec) {
  return GetNextTime(hour, min, sec, std::chrono::system_clock::now());
}

}  // namespace HNTool

}  // namespace HNExtention

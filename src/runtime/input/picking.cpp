/*
 * Finds the collider under a pixel by trying views from the last drawn to the first and, within
 * one view, keeping the best candidate in a single pass over the enabled colliders. Depth decides
 * first, and hierarchy keys are built only to break ties. The view source lives in a function
 * static, so one that is set serves later picks until it is replaced.
 */
#include "runtime/input/picking.h"

#include <algorithm>

#include "runtime/core/engine.h"
#include "runtime/core/object.h"
#include "runtime/core/scene.h"
#include "runtime/draw/mask.h"
#include "runtime/input/collider.h"

namespace rt {

std::vector<PickView> CameraViews();  // camera_views.cpp

namespace {

constexpr int kLayerCount = 32;

Picking::ViewSource& Source() {
  static Picking::ViewSource source;
  return source;
}

bool InMask(uint32_t mask, int layer) { return layer >= 0 && layer < kLayerCount && ((mask >> layer) & 1u); }

// What a clip mask at or above the object hides is not drawn, so it is not picked either.
bool Clipped(const Object& o, const glm::vec3& world) {
  for (const Object* at = &o; at; at = at->Parent())
    for (const ClipMask* clip : at->GetAll<ClipMask>())
      if (clip->IsActiveAndEnabled() && !clip->WorldRect().Contains(world)) return true;
  return false;
}

// Scene index, then the sibling index of every step from the root down; a prefix is an ancestor.
std::vector<int> HierarchyKey(const Object& o) {
  std::vector<int> key;
  for (const Object* at = &o; at; at = at->Parent()) key.push_back(at->SiblingIndex());
  auto scenes = Engine::Scenes();
  auto it = std::find(scenes.begin(), scenes.end(), o.GetScene());
  // A scene that is not in the list gets the index one past the last, so its objects sort after
  // those of the listed scenes.
  key.push_back(static_cast<int>(it - scenes.begin()));
  std::reverse(key.begin(), key.end());
  return key;
}

}  // namespace

bool Picking::IsLaterInHierarchy(const Object& a, const Object& b) {
  // Vectors compare element by element and a prefix is the smaller: child {0, 2, 1} comes after
  // parent {0, 2}, and sibling {0, 3} after both.
  return HierarchyKey(b) < HierarchyKey(a);
}

std::vector<PickView> Picking::Views() { return Source() ? Source()() : CameraViews(); }

void Picking::SetViewSource(ViewSource source) { Source() = std::move(source); }

std::optional<PickHit> Picking::PickIn(const PickView& view, const glm::vec2& pixel) {
  std::optional<glm::vec3> world = view.toWorld ? view.toWorld(pixel) : std::nullopt;
  if (!world) return std::nullopt;
  Collider* best = nullptr;
  float bestZ = 0;
  for (Collider* c : Collider::AllEnabled()) {
    Object& o = c->Obj();
    if (!c->IsActiveAndEnabled() || o.IsDestroying() || !InMask(view.cullingMask, o.Layer())) continue;
    // The clip test may walk up to the root, so it runs only for colliders that hold the point.
    if (!c->Contains(glm::vec2(*world)) || Clipped(o, *world)) continue;
    float z = o.Position().z;
    bool better =
        !best || z < bestZ || (z == bestZ && &o != &best->Obj() && IsLaterInHierarchy(o, best->Obj()));
    if (better) best = c, bestZ = z;
  }
  if (!best) return std::nullopt;
  return PickHit{best, &best->Obj(), *world, view};
}

std::optional<PickHit> Picking::Pick(const glm::vec2& pixel) {
  auto views = Views();
  for (auto it = views.rbegin(); it != views.rend(); ++it) {
    // A view that holds the pixel but hits nothing does not end the search; the view drawn before
    // it is tried next.
    if (!it->contains || !it->contains(pixel)) continue;
    if (auto hit = PickIn(*it, pixel)) return hit;
  }
  return std::nullopt;
}

}  // namespace rt

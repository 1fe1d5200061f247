#include <vector>

#include "runtime/core/object.h"
#include "runtime/draw/camera.h"
#include "runtime/input/picking.h"

namespace rt {

// The engine's cameras as views for picking, in drawing order. A camera that draws into a texture
// shows nothing on the screen directly, so it picks nothing.
std::vector<PickView> CameraViews() {
  std::vector<PickView> views;
  for (Camera* c : Camera::AllByDepth()) {
    if (c->Target()) continue;
    Ref<Camera> camera(c);
    PickView v;
    v.camera = c;
    v.cullingMask = c->CullingMask();
    v.contains = [camera](const glm::vec2& pixel) {
      Camera* c = camera.Get();
      return c && c->IsActiveAndEnabled() && c->ContainsPixel(pixel);
    };
    v.toWorld = [camera](const glm::vec2& pixel) -> std::optional<glm::vec3> {
      Camera* c = camera.Get();
      if (!c) return std::nullopt;
      return c->ScreenToWorld(pixel);
    };
    views.push_back(std::move(v));
  }
  return views;
}

}  // namespace rt

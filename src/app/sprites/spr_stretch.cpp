/*
 * Polls a camera's visible width from a task and, when it differs from `sizeX`, measures the
 * object at scale 1 and sets one factor on all three axes.
 */
#include "app/sprites/spr_stretch.h"

#include "app/debugger.h"
#include "app/sprites/sprite_camera.h"
#include "runtime/core/describe.h"
#include "runtime/core/field_codec.h"
#include "runtime/core/object.h"
#include "runtime/draw/renderer.h"

using Kestrune::Diagnostics::Debugger;

namespace {

constexpr int kChecks = 10;
constexpr double kCheckInterval = 0.05;

}  // namespace

RT_DESCRIBE(SprStretch, rt::Component) {
  d.Field("cam", &SprStretch::cam);
  d.Field("sizeX", &SprStretch::sizeX);
}

void SprStretch::Start() {
  if (!cam.Get()) {
    Debugger::LogWarning("SprStretch.Start - cam is not set on " + Obj().Path());
    return;
  }
  StartTask(CoCheck());
}

rt::Task SprStretch::CoCheck() {
  for (int i = 0; i < kChecks; ++i) {
    if (const SpriteCamera* c = cam.Get()) {
      const float width = c->ScreenExtents().size.x;
      if (width != sizeX) {
        StretchScale();
        sizeX = width;
      }
    }
    co_await rt::Seconds(kCheckInterval);
  }
}

rt::Bounds SprStretch::GetRenderBound(const rt::Object& go) {
  rt::Bounds b{go.Position(), glm::vec3{0.0f}};
  if (const rt::Renderer* r = go.Get<rt::Renderer>()) b.Encapsulate(r->WorldBounds());
  return b;
}

void SprStretch::StretchScale() {
  if (!cam.Get()) return;
  // The scale goes back to 1 before measuring, so the factor comes from the unscaled size and
  // repeated fits don't compound.
  Obj().SetLocalScale({1, 1, 1});
  const rt::Bounds b = GetRenderBound(Obj());
  const rt::Bounds e = cam->ScreenExtents();
  if (b.size.x <= 0 || b.size.y <= 0 || e.size.y <= 0) return;
  // The larger of the two ratios wins, so neither axis falls short. A 2 x 1 object in a 4 x 3
  // view: 1.33 < 2, so the factor is 3 / 1 = 3 and the object becomes 6 x 3.
  const float factor = e.size.x / e.size.y < b.size.x / b.size.y ? e.size.y / b.size.y : e.size.x / b.size.x;
  Obj().SetLocalScale(glm::vec3{1, 1, 1} * factor);
}

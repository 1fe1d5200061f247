/*
 * Stretches a renderer over a camera's view. Start chooses one of two ways: a sliced or tiled
 * sprite gets a new size, worked out in pixels from the native and target resolutions, and
 * anything else gets a scale, worked out from its measured bounds and the visible rectangle. Later
 * changes of the screen are not followed unless a stretch method is called again.
 */
#include "app/sprites/stretcher.h"

#include <glm/vec2.hpp>

#include "app/debugger.h"
#include "app/sprites/sprite_camera.h"
#include "runtime/core/describe.h"
#include "runtime/core/field_codec.h"
#include "runtime/core/object.h"
#include "runtime/draw/sprite_renderer.h"

using Kestrune::Diagnostics::Debugger;

namespace {

const rt::EnumCodec<Stretcher::STRETCH_SIDE> kSideCodec({
    {Stretcher::STRETCH_SIDE::VIRTICAL, "VIRTICAL"},
    {Stretcher::STRETCH_SIDE::HORIZONTAL, "HORIZONTAL"},
    {Stretcher::STRETCH_SIDE::BOTH, "BOTH"},
});

constexpr float kDefaultPixelsPerUnit = 100;

// A missing frame, or one whose value is not positive, counts as 100, which keeps the division by
// the result defined.
float PixelsPerUnit(const rt::SpriteRenderer& s) {
  const rt::SpriteFrame* f = s.Frame();
  return f && f->pixelsPerUnit > 0 ? f->pixelsPerUnit : kDefaultPixelsPerUnit;
}

}  // namespace

RT_DESCRIBE(Stretcher, rt::Component) {
  d.Field("cam", &Stretcher::cam);
  d.Field("side", &Stretcher::side, kSideCodec);
  d.Field("rateMaintain", &Stretcher::rateMaintain);
}

void Stretcher::Start() {
  if (!Obj().Get<rt::Renderer>()) return;
  if (!cam.Get()) {
    Debugger::LogWarning("Stretcher.Start - cam is not set on " + Obj().Path());
    return;
  }
  if (rt::SpriteRenderer* sprite = GetDimensionObject())
    StretchDimensions(*sprite);
  else
    StretchScale();
}

rt::SpriteRenderer* Stretcher::GetDimensionObject() const {
  rt::SpriteRenderer* s = Obj().Get<rt::SpriteRenderer>();
  if (s && (s->Mode() == rt::SpriteMode::Sliced || s->Mode() == rt::SpriteMode::Tiled)) return s;
  return nullptr;
}

void Stretcher::StretchScale() {
  const rt::Renderer* r = Obj().Get<rt::Renderer>();
  if (!r || !cam.Get()) return;
  // The scales go back to 1 before measuring, so that an earlier stretch does not enter the new
  // ratio. Bounds of 2 by 4 in a view of 6 by 8 then give a stretch of 3 by 2.
  Obj().SetLocalScale({1, 1, 1});
  rt::SpriteRenderer* sprite = Obj().Get<rt::SpriteRenderer>();
  if (sprite) sprite->SetSpriteScale({1, 1, 1});
  const glm::vec3 size = r->WorldBounds().size;
  if (size.x <= 0 || size.y <= 0) return;
  const rt::Bounds e = cam->ScreenExtents();
  // A sprite takes the stretch in its own scale, so the object's scale stays free for others.
  const glm::vec3 stretch{e.size.x / size.x, e.size.y / size.y, 1};
  if (sprite)
    sprite->SetSpriteScale(stretch);
  else
    Obj().SetLocalScale(stretch);
}

void Stretcher::StretchDimensions(rt::SpriteRenderer& obj) {
  if (!cam.Get()) return;
  const float ppu = PixelsPerUnit(obj);
  const glm::vec2 dim = obj.Size() * ppu;
  const float a = dim.x, b = dim.y;
  const glm::vec2 n = cam->Config().NativeResolution();
  const glm::vec2 t = cam->TargetResolution();
  glm::vec2 out = dim;
  switch (cam->CurrentAutoScale()) {
    case SpriteCamera::AutoScale::FitHeight: {
      // The native height is kept and the width follows the target's shape: native 640 by 960 on a
      // target of 1080 by 1920 gives 960 / 1920 * 1080 = 540. With rateMaintain, a sprite of 270
      // by 100 stretched horizontally becomes 540 by 200.
      const float w = n.y / t.y * t.x;
      if (side == STRETCH_SIDE::BOTH)
        out = {w, n.y};
      else if (side == STRETCH_SIDE::HORIZONTAL)
        out = rateMaintain && a != 0 ? glm::vec2{w, b * w / a} : glm::vec2{w, b};
      else
        out = {a, n.y};
      break;
    }
    // Here the native width is kept: 640 on a target of 1280 by 2560 gives a height of 640 / 1280
    // * 2560 = 1280.
    case SpriteCamera::AutoScale::FitWidth:
      if (side == STRETCH_SIDE::BOTH)
        out = {n.x, n.x / t.x * t.y};
      else if (side == STRETCH_SIDE::HORIZONTAL)
        out = rateMaintain && a != 0 ? glm::vec2{n.x, b * n.x / a} : glm::vec2{n.x, b};
      else if (rateMaintain)
        out = {a, n.x / t.x * t.y};
      break;
    default:
      break;
  }
  obj.SetSize(out / ppu);
}

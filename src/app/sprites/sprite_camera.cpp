/*
 * Answers which settings apply to a sprite camera, how large its target is and which world
 * rectangle it shows. Nothing is cached, so a changed field or camera shows in the next call. The
 * rectangle comes from the engine camera on the same object, while the settings may come from
 * another one.
 */
#include "app/sprites/sprite_camera.h"

#include "runtime/core/describe.h"
#include "runtime/core/field_codec.h"
#include "runtime/core/object.h"
#include "runtime/draw/camera.h"

namespace {

const rt::EnumCodec<SpriteCamera::AutoScale> kAutoScaleCodec({
    {SpriteCamera::AutoScale::None, "None"},
    {SpriteCamera::AutoScale::FitWidth, "FitWidth"},
    {SpriteCamera::AutoScale::FitHeight, "FitHeight"},
    {SpriteCamera::AutoScale::FitVisible, "FitVisible"},
    {SpriteCamera::AutoScale::StretchToFit, "StretchToFit"},
    {SpriteCamera::AutoScale::ClosestMultipleOfTwo, "ClosestMultipleOfTwo"},
    {SpriteCamera::AutoScale::PixelPerfect, "PixelPerfect"},
});

}  // namespace

RT_DESCRIBE(SpriteCamera, rt::Component) {
  d.Field("nativeResolution", &SpriteCamera::nativeResolution_);
  d.Field("targetResolution", &SpriteCamera::targetResolution_);
  d.Field("autoScale", &SpriteCamera::autoScale_, kAutoScaleCodec);
  d.Field("inheritConfig", &SpriteCamera::inheritConfig_);
}

// Goes one step only: the inherited camera's own inheritConfig is not followed, so two cameras
// that name each other cause no endless loop.
const SpriteCamera& SpriteCamera::Config() const {
  const SpriteCamera* from = inheritConfig_.Get();
  return from ? *from : *this;
}

glm::vec2 SpriteCamera::TargetResolution() const {
  // Both sides must be positive, so a half-set {640, 0} follows the screen too.
  if (targetResolution_.x > 0 && targetResolution_.y > 0) return targetResolution_;
  return {static_cast<float>(rt::Screen::Width()), static_cast<float>(rt::Screen::Height())};
}

rt::Bounds SpriteCamera::ScreenExtents() const {
  const rt::Camera* cam = Obj().Get<rt::Camera>();
  if (!cam) return {};
  rt::Bounds r = cam->WorldRect();
  r.center.z = 0;
  r.size.z = 0;
  return r;
}

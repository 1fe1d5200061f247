/*
 * Saves the object's placement on creation, then corrects it for the difference between the
 * camera's aspect and a fixed design aspect. `RecalcLayout` finds the camera, chooses the design
 * aspect from the device orientation and filters out aspects that need no work. The horizontal
 * pass runs for every aspect that is left, and the vertical pass follows it when the screen is
 * narrower than the design. Both passes compute positions from the saved one, so their order
 * decides which write stays.
 */
#include "app/sprites/gui_anchor2.h"

#include <fmt/format.h>

#include "app/debugger.h"
#include "app/sprites/device_screen.h"
#include "runtime/core/describe.h"
#include "runtime/core/field_codec.h"
#include "runtime/core/object.h"
#include "runtime/draw/camera.h"

using Kestrune::Diagnostics::Debugger;

namespace {

constexpr float kLandscapeDesign = 1.5f;       // 3 : 2
constexpr float kPortraitDesign = 0.6666667f;  // 2 : 3

const rt::EnumCodec<GUIAnchor2::eScaleType> kScaleCodec({
    {GUIAnchor2::eScaleType::NONE, "NONE"},
    {GUIAnchor2::eScaleType::ALL, "ALL"},
    {GUIAnchor2::eScaleType::HORIZON, "HORIZON"},
    {GUIAnchor2::eScaleType::ORTH_ALL, "ORTH_ALL"},
    {GUIAnchor2::eScaleType::ORTH_HORIZON, "ORTH_HORIZON"},
});

}  // namespace

RT_DESCRIBE(GUIAnchor2, rt::Component) {
  d.Field("viewCamera", &GUIAnchor2::viewCamera);
  d.Property("range", &GUIAnchor2::RangeValue, &GUIAnchor2::SetRangeValue);
  d.Property(
      "left", [](const GUIAnchor2& a) { return a.anchor.left; },
      [](GUIAnchor2& a, bool v) { a.anchor.left = v; });
  d.Property(
      "right", [](const GUIAnchor2& a) { return a.anchor.right; },
      [](GUIAnchor2& a, bool v) { a.anchor.right = v; });
  d.Property(
      "top", [](const GUIAnchor2& a) { return a.anchor.top; },
      [](GUIAnchor2& a, bool v) { a.anchor.top = v; });
  d.Property(
      "bottom", [](const GUIAnchor2& a) { return a.anchor.bottom; },
      [](GUIAnchor2& a, bool v) { a.anchor.bottom = v; });
  d.Field("scale", &GUIAnchor2::scale, kScaleCodec);
  d.Field("rate", &GUIAnchor2::rate);
}

std::string GUIAnchor2::Range::ToString() const { return fmt::format("min({}), max({})", min, max); }

// The saved values must be taken before the first layout, which starts from them. The position is
// a world position, to be comparable with the camera's, while the scale is local.
void GUIAnchor2::Awake() {
  position_ = Obj().Position();
  localScale_ = Obj().LocalScale();
  RecalcLayout();
}

bool GUIAnchor2::IsPortrate() {
  switch (DeviceScreen::Orientation()) {
    case ScreenOrientation::LandscapeLeft:
    case ScreenOrientation::LandscapeRight:
      return false;
    case ScreenOrientation::AutoRotation:
      if (DeviceScreen::AutoRotateToLandscapeLeft()) return false;
      return !DeviceScreen::AutoRotateToLandscapeRight();
    default:
      return true;
  }
}

void GUIAnchor2::RecalcLayout() {
  if (!viewCamera.Get()) {
    if ((anchor.left && anchor.right) || (anchor.top && anchor.bottom))
      Debugger::LogWarning("Invalid Camera !!!");
    viewCamera = DeviceScreen::MainCamera();
  }
  if (!viewCamera.Get()) return;
  aspect_ = IsPortrate() ? kPortraitDesign : kLandscapeDesign;
  float c = viewCamera->Aspect();
  // Brings both aspects to the same side of 1: against the portrait design, a camera aspect of 1.6
  // becomes 0.625. The range test below sees the inverted value.
  if ((c < 1 && aspect_ > 1) || (c > 1 && aspect_ < 1)) c = 1 / c;
  if (c == aspect_ || c <= range.min || c >= range.max) return;
  RecalcLayoutNormal(c);
  if (c < aspect_) RecalcLayoutOrthgraphic(c);
}

void GUIAnchor2::RecalcLayoutNormal(float cameraAspect) {
  const float c = cameraAspect, d = aspect_;
  const glm::vec3 cam = viewCamera->Obj().Position();
  const float s = viewCamera->OrthographicSize();
  float x = position_.x;
  bool moved = true;
  if (anchor.left && anchor.right)
    x = cam.x + rate * (position_.x - cam.x) * c / d;
  else if (anchor.left)
    x = position_.x + rate * s * (d - c);
  else if (anchor.right)
    x = position_.x - rate * s * (d - c);
  else
    moved = false;
  if (moved) Obj().SetPosition({x, position_.y, position_.z});

  if (scale == eScaleType::ALL)
    Obj().SetLocalScale(Obj().LocalScale() * (rate * c / d));
  else if (scale == eScaleType::HORIZON)
    Obj().SetLocalScale({localScale_.x * rate * c / d, localScale_.y, localScale_.z});
}

void GUIAnchor2::RecalcLayoutOrthgraphic(float cameraAspect) {
  const float c = cameraAspect, d = aspect_;
  const glm::vec3 cam = viewCamera->Obj().Position();
  const float s = viewCamera->OrthographicSize();
  float y = position_.y;
  if (anchor.top && anchor.bottom)
    y = cam.y + rate * d * (position_.y - cam.y) / c;
  else if (anchor.top)
    y = position_.y + (d / c - 1) * s * rate;
  else if (anchor.bottom)
    y = position_.y - (d / c - 1) * s * rate;
  // This write happens without a top or bottom anchor too, and then puts back the saved position.
  Obj().SetPosition({position_.x, y, position_.z});

  if (scale == eScaleType::ORTH_ALL)
    Obj().SetLocalScale(Obj().LocalScale() * (d * rate / c));
  else if (scale == eScaleType::ORTH_HORIZON)
    Obj().SetLocalScale({localScale_.x, localScale_.y * d * rate / c, localScale_.z});
}

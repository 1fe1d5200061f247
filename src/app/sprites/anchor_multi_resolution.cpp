/*
 * Works out how many world units a screen pixel covers, measures the insets and the half extents
 * of the view with that factor, and moves the object. The anchor picks one of three x offsets and
 * one of three y offsets, which are added to the camera's position.
 */
#include "app/sprites/anchor_multi_resolution.h"

#include "app/debugger.h"
#include "app/sprites/device_screen.h"
#include "runtime/core/describe.h"
#include "runtime/core/field_codec.h"
#include "runtime/draw/camera.h"

using Kestrune::Diagnostics::Debugger;

namespace {

using SA = AnchorMultiResolution::ScreenAnchor;

const rt::EnumCodec<SA> kAnchorCodec({
    {SA::TopLeft, "TopLeft"},
    {SA::TopCenter, "TopCenter"},
    {SA::TopRight, "TopRight"},
    {SA::CenterLeft, "CenterLeft"},
    {SA::Center, "Center"},
    {SA::CenterRight, "CenterRight"},
    {SA::BottomLeft, "BottomLeft"},
    {SA::BottomCenter, "BottomCenter"},
    {SA::BottomRight, "BottomRight"},
});

// Column 0 left, 1 centre, 2 right; row 0 top, 1 centre, 2 bottom.
int Column(SA a) { return static_cast<int>(a) % 3; }
// Both helpers rely on the enum being numbered row by row: `CenterRight` is 5, so column 5 % 3 = 2
// and row 5 / 3 = 1.
int Row(SA a) { return static_cast<int>(a) / 3; }

}  // namespace

RT_DESCRIBE(AnchorMultiResolution, rt::Component) {
  d.Field("anchor", &AnchorMultiResolution::anchor, kAnchorCodec);
  d.Field("pixelInsetX", &AnchorMultiResolution::pixelInsetX);
  d.Field("pixelInsetY", &AnchorMultiResolution::pixelInsetY);
  d.Field("xTransform", &AnchorMultiResolution::xTransform);
  d.Field("yTransform", &AnchorMultiResolution::yTransform);
  d.Field("orthoSize", &AnchorMultiResolution::orthoSize);
  d.Field("mainCamera", &AnchorMultiResolution::mainCamera);
}

void AnchorMultiResolution::setAnchor() {
  screenY = static_cast<float>(rt::Screen::Height());
  screenX = static_cast<float>(rt::Screen::Width());
  if (rt::Camera* cam = DeviceScreen::MainCamera()) {
    // Every camera of the engine is orthographic.
    mainCamera = &cam->Obj();
    orthoSize = cam->OrthographicSize();
  } else {
    Debugger::LogWarning(
        "Main Camera not found. \n Camera must be TAGGED as \"MainCamera\" unless you want to set the ortho "
        "size "
        "manually or you prefer to use the default orthoSize as 1");
    Debugger::LogWarning("If you do not want to use the camera, check the script comments for more info.");
  }

  // The orthographic size is half the view's height, so size 5 on a screen 1000 pixels high gives
  // 0.01 units per pixel, and an inset of 20 pixels becomes 0.2 units.
  pixelFactor = orthoSize / (screenY * 0.5f);
  privInsetX = pixelInsetX * pixelFactor;
  privInsetY = pixelInsetY * pixelFactor;
  const float hw = screenX * 0.5f * pixelFactor;
  const float hh = screenY * 0.5f * pixelFactor;

  // With a half width of 3 and an inset of 0.2, the left column is -2.8 and the right one 2.8. The
  // centre entries have no edge to move in from, so there a positive inset shifts right or up.
  const float xs[3] = {privInsetX - hw, privInsetX, hw - privInsetX};
  const float ys[3] = {hh - privInsetY, privInsetY, privInsetY - hh};
  const glm::vec3 cam = mainCamera.Get() ? mainCamera->Position() : glm::vec3{0.0f};
  Obj().SetPosition(
      {cam.x + xs[Column(anchor)] + xTransform, cam.y + ys[Row(anchor)] + yTransform, Obj().Position().z});
}

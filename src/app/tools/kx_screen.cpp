/*
 * Converts between pixels, millimetres and world units for a camera. Physical sizes rest on
 * GetScreenDPI and world sizes on the ratio of the camera's visible height to its pixel height;
 * the millimetre-to-world conversion multiplies the two. With no camera, each conversion returns
 * -1, so callers must not use the result as a length unchecked.
 */
#include "app/tools/kx_screen.h"

#include "app/debugger.h"
#include "app/sprites/sprite_camera.h"
#include "runtime/core/log.h"
#include "runtime/core/object.h"
#include "runtime/draw/camera.h"

namespace KXCommon::KXTool {

namespace {

using Kestrune::Diagnostics::Debugger;

constexpr float kDefaultDpi = 160;
constexpr float kMillimetresPerInch = 25.4f;

// The engine has only orthographic cameras; a missing one is the failure that remains.
bool CheckCamera(const rt::Camera* camera) {
  Debugger::Assert(camera != nullptr, "Camera is null");
  return camera != nullptr;
}

}  // namespace

float GetScreenDPI() {
  float dpi = rt::Screen::Dpi();
  // The fallback also keeps the conversions from working with a density of 0.
  if (dpi == 0) {
    rt::log::Info("{}", "This device is not supported. Default DPI Return.");
    dpi = kDefaultDpi;
  }
  return dpi;
}

float ConvertPixelToMillimeter(const rt::Camera* camera, float pixel) {
  if (!CheckCamera(camera)) return -1;
  return pixel / (GetScreenDPI() / kMillimetresPerInch);
}

float ConvertMillimeterToWorldLength(const rt::Camera* camera, float millimetre) {
  if (!CheckCamera(camera)) return -1;
  // World units per pixel, times pixels per millimetre, times millimetres. At 254 DPI there are 10
  // pixels per millimetre; with 0.01 units per pixel, 5 mm become 0.5 units.
  return ConvertPixelToWorldLength(camera, 1) * (GetScreenDPI() / kMillimetresPerInch) * millimetre;
}

float ConvertPixelToWorldLength(const rt::Camera* camera, float pixel) {
  if (!CheckCamera(camera)) return -1;
  float pixelHeight = camera->PixelRect().w;
  // A sprite camera reports the visible rectangle the screens are laid out in.
  const auto* sprites = camera->Obj().Get<SpriteCamera>();
  // OrthographicSize is half the visible height, hence the doubling.
  float worldHeight = sprites ? sprites->ScreenExtents().size.y : camera->OrthographicSize() * 2;
  return worldHeight / pixelHeight * pixel;
}

glm::vec2 GetScreenPixelSize() {
  return {static_cast<float>(rt::Screen::Width()), static_cast<float>(rt::Screen::Height())};
}

}  // namespace KXCommon::KXTool

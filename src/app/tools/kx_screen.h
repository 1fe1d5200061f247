#pragma once
/// `KXCommon::KXTool` screen metrics: conversions between screen pixels, millimetres on the glass
/// and world lengths of an orthographic camera.
///
/// Every camera operation asserts "Camera is null" for a missing camera, and then answers -1
/// without reading anything else, and "Camera is not orthographic" for a camera that is not; the
/// engine's cameras are all orthographic, so that second check never fires here.
#include <glm/vec2.hpp>

namespace rt {
class Camera;
}

namespace KXCommon::KXTool {

/// The screen's dots per inch; when the engine reports 0, a logged fallback of 160.
float GetScreenDPI();
/// pixel ÷ (dpi ÷ 25.4).
float ConvertPixelToMillimeter(const rt::Camera* camera, float pixel);
/// The world length of one pixel × (dpi ÷ 25.4) × millimetre.
float ConvertMillimeterToWorldLength(const rt::Camera* camera, float millimetre);
/// The camera's visible world height (the screen extents of a `SpriteCamera` on its object, else
/// twice its orthographic size) over its height in pixels, times `pixel`.
float ConvertPixelToWorldLength(const rt::Camera* camera, float pixel);
/// (screen width, screen height) in pixels.
glm::vec2 GetScreenPixelSize();

}  // namespace KXCommon::KXTool

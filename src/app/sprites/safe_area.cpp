/*
 * Works out the bands above and below the device's safe rectangle and moves an object out of one
 * of them. The heights are taken in pixels and converted through the main camera's view.
 */
#include "app/sprites/safe_area.h"

#include "app/sprites/device_screen.h"
#include "app/task_manager.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/draw/camera.h"

namespace {

// Pixels to world units of the main camera, whose view is 2 × its orthographic size tall.
float ToWorld(float pixels) {
  const rt::Camera* cam = DeviceScreen::MainCamera();
  if (!cam) return 0;
  // With an orthographic size of 5 and a screen 1000 pixels tall, 50 pixels become 2 * 5 * 50 /
  // 1000 = 0.5 units.
  return 2 * cam->OrthographicSize() * pixels / static_cast<float>(rt::Screen::Height());
}

}  // namespace

float SafeArea::TopHeightInPixel() {
  glm::vec4 safe = DeviceScreen::SafeRect();
  return static_cast<float>(rt::Screen::Height()) - (safe.y + safe.w);
}
float SafeArea::BottomHeightInPixel() { return DeviceScreen::SafeRect().y; }
float SafeArea::TopHeight() { return ToWorld(TopHeightInPixel()); }
float SafeArea::BottomHeight() { return ToWorld(BottomHeightInPixel()); }

RT_DESCRIBE(SafeAreaControl, rt::Component) { d.Field("isBottomUI", &SafeAreaControl::isBottomUI); }

void SafeAreaControl::Start() {
  rt::Ref<rt::Object> self = &Obj();
  const bool bottom = isBottomUI;
  TaskManager::DoNextFrame(
      [self, bottom] {
        rt::Object* o = self.Get();
        // The object may be destroyed before the delayed call runs, hence the `Ref` and this test.
        if (!o) return;
        glm::vec3 p = o->LocalPosition();
        p.y += bottom ? SafeArea::BottomHeight() : -SafeArea::TopHeight();
        o->SetLocalPosition(p);
      },
      1);
}

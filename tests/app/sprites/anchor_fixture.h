#pragma once
// Shared set-up for the layout tests: a tagged main camera and objects whose components are
// configured before their creation callbacks run.
#include "app/sprites/device_screen.h"
#include "runtime/core/object.h"
#include "runtime/draw/camera.h"
#include "support/engine_fixture.h"

namespace test {

class AnchorTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    DeviceScreen::Reset();
    rt::Screen::SetSize(1080, 1920);
  }
  void TearDown() override {
    DeviceScreen::Reset();
    rt::Screen::SetSize(1080, 1920);
    EngineTest::TearDown();
  }

  static rt::Camera* MakeMainCamera(const glm::vec3& at, float orthoSize) {
    rt::Object* o = rt::Object::Create("Main Camera");
    o->SetTag("MainCamera");
    o->SetPosition(at);
    auto* cam = o->Add<rt::Camera>();
    cam->SetOrthographicSize(orthoSize);
    return cam;
  }

  /// An inactive object: components added to it wake when `SetActive(true)` is called.
  static rt::Object* MakeAsleep(const glm::vec3& at) {
    rt::Object* o = rt::Object::Create("Laid out");
    o->SetActive(false);
    o->SetPosition(at);
    return o;
  }
};

}  // namespace test

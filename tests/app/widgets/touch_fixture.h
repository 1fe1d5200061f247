#pragma once
/// A fresh engine with a 600 x 1000 screen (put back after the test), no pointer held, and a camera
/// at z -10 that a finger touches through: `At` is the screen point over a world point, `Finger`
/// one pointer action followed by `frames` steps.
#include <gtest/gtest.h>

#include <glm/vec2.hpp>

#include "runtime/core/object.h"
#include "runtime/draw/camera.h"
#include "runtime/input/input.h"
#include "support/engine_fixture.h"
#include "support/screen_size.h"

namespace test {

class TouchTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    rt::Input::Reset();
    rt::Object* cam = rt::Object::Create("Camera");
    cam->SetLocalPosition({0, 0, -10});
    camera = cam->Add<rt::Camera>();
  }
  void TearDown() override {
    rt::Input::Reset();
    EngineTest::TearDown();
  }

  glm::vec2 At(float x, float y) const { return camera->WorldToScreen({x, y, 0}); }
  static void Finger(rt::PointerAction a, glm::vec2 p, int frames = 1) {
    rt::Input::PushPointer({a, rt::PointerButton::Left, p});
    Step(frames);
  }

  rt::Camera* camera = nullptr;

 private:
  ScreenSize screen_{600, 1000};
};

}  // namespace test

#pragma once
/// A fresh engine and input for each test, a game area of 800 x 600 pixels seen through stand-in
/// cameras (100 pixels a world unit, the world's origin at the area's centre, y up), and ways to
/// press, move and lift the finger through the real frame loop.
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "runtime/core/component.h"
#include "runtime/core/object.h"
#include "runtime/input/collider.h"
#include "runtime/input/input.h"
#include "runtime/input/picking.h"
#include "support/engine_fixture.h"

namespace test {

inline constexpr float kAreaWidth = 800, kAreaHeight = 600, kPixelsPerUnit = 100;

/// A camera's view: `rect` is x, y, width, height in pixels from the top-left; it shows the world
/// around `centre` at the fixture's scale.
inline rt::PickView StandInView(uint32_t mask = 0xffffffffu, glm::vec4 rect = {0, 0, kAreaWidth, kAreaHeight},
                                glm::vec2 centre = {0, 0}) {
  rt::PickView v;
  v.cullingMask = mask;
  v.contains = [rect](const glm::vec2& p) {
    return p.x >= rect.x && p.y >= rect.y && p.x < rect.x + rect.z && p.y < rect.y + rect.w;
  };
  v.toWorld = [rect, centre](const glm::vec2& p) -> std::optional<glm::vec3> {
    return glm::vec3(centre.x + (p.x - rect.x - rect.z / 2) / kPixelsPerUnit,
                     centre.y - (p.y - rect.y - rect.w / 2) / kPixelsPerUnit, -10.0f);
  };
  return v;
}

/// The pixel that shows world point (x, y) through the whole-area view.
inline glm::vec2 PixelOf(float x, float y) {
  return {kAreaWidth / 2 + x * kPixelsPerUnit, kAreaHeight / 2 - y * kPixelsPerUnit};
}

/// What the probes heard, "object:event", in order; cleared by every test.
std::vector<std::string>& Heard();

/// Writes every pointer event its object receives into `Heard()`.
class Probe : public rt::Component, public rt::PointerHandler {
  RT_COMPONENT(Probe)
 protected:
  void OnPointerDown(const rt::PointerEventData& e) override { Note("down"); }
  void OnPointerEnter(const rt::PointerEventData& e) override { Note("enter"); }
  void OnPointerExit(const rt::PointerEventData& e) override { Note("exit"); }
  void OnPointerUp(const rt::PointerEventData& e) override { Note("up"); }
  void OnPointerTap(const rt::PointerEventData& e) override { Note("tap"); }

 private:
  void Note(const char* what) { Heard().push_back(Obj().Name() + ":" + what); }
};

/// Takes drags (or declines them) and writes them into `Heard()`.
class DragProbe : public rt::Component, public rt::DragHandler {
  RT_COMPONENT(DragProbe)
 public:
  bool accept = true;

 protected:
  bool OnDragBegin(const rt::PointerEventData& e) override {
    Heard().push_back(Obj().Name() + (accept ? ":drag-begin" : ":drag-declined"));
    return accept;
  }
  void OnDrag(const rt::PointerEventData& e) override { Heard().push_back(Obj().Name() + ":drag"); }
  void OnDragEnd(const rt::PointerEventData& e) override { Heard().push_back(Obj().Name() + ":drag-end"); }
};

class PointerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    rt::Input::Reset();
    Heard().clear();
    UseViews({StandInView()});
  }
  void TearDown() override {
    rt::Input::Reset();
    EngineTest::TearDown();
  }

  /// Views in drawing order, the last on top.
  static void UseViews(std::vector<rt::PickView> views) {
    rt::Picking::SetViewSource([views] { return views; });
  }

  /// Each pushes one event and runs one step; positions are world points seen through the
  /// whole-area view.
  static void Down(float x, float y) { Send(rt::PointerAction::Down, PixelOf(x, y)); }
  static void Move(float x, float y) { Send(rt::PointerAction::Move, PixelOf(x, y)); }
  static void Up(float x, float y) { Send(rt::PointerAction::Up, PixelOf(x, y)); }
  static void Send(rt::PointerAction action, glm::vec2 pixel) {
    rt::Input::PushPointer({action, rt::PointerButton::Left, pixel});
    Step();
  }

  /// An object with a box collider of `size` world units at world `position`.
  static rt::Object* Box(std::string name, glm::vec3 position, glm::vec2 size = {1, 1},
                         rt::Object* parent = nullptr) {
    rt::Object* o = rt::Object::Create(std::move(name), parent);
    o->SetPosition(position);
    o->Add<rt::BoxCollider>()->SetSize(size);
    return o;
  }
};

}  // namespace test

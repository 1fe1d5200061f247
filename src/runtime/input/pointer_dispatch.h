#pragma once
/// Inside the input phase: takes the finger's downs, moves and ups, and the wheel, to the objects
/// they reach. The rules it keeps are told in pointer_handler.h; only input.cpp calls it.
#include <glm/vec2.hpp>

namespace rt {

class Collider;
class Object;

class PointerDispatch {
 public:
  static void Down(const glm::vec2& pixel);
  static void Move(const glm::vec2& pixel);
  static void Up(const glm::vec2& pixel);
  /// Once a step, after the step's events: follows objects that moved or went inactive under a
  /// finger that did not move.
  static void Refresh();
  static void Wheel(const glm::vec2& pixel, const glm::vec2& delta);
  /// A collider went disabled or inactive: a press that hit it can be no tap, even when it comes
  /// back within the same step (an object recycled by a pool).
  static void ColliderDisabled(const Collider& c);

  static bool IsPressing();
  static Object* PressTarget();
  static void Reset();
};

}  // namespace rt

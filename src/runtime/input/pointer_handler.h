#pragma once
/// What components implement to hear the finger.
///
/// A press goes to the object it picks (see picking.h), or to the nearest object above it that
/// has an active and enabled `PointerHandler` component; every such component on that object hears
/// it, in component order. A collider without a handler still takes the touch: a dimming panel
/// behind a popup shields the board this way.
///
/// The press's life, as its handlers hear it:
/// - `OnPointerDown` once; `OnPointerExit` and `OnPointerEnter` as the pointer slides off and
///   back on while held; `OnPointerUp` exactly once, then `OnPointerTap` when the press was a tap.
/// - A tap is an up over the pressed object after a press that never moved more than `kTapSlop`
///   pixels from where it began, however long it was held. A press is no tap when the collider it
///   hit was disabled or deactivated at any moment of it (also when it came back at once, as a
///   pooled object does), when a drag took it over, or when its up was lost (a second down came
///   first: the last press is ended where the finger was last seen).
/// - **The up always arrives**, to the components that heard the down: also when their object
///   was deactivated, or recycled into a pool and reused, meanwhile. All of the press goes to the
///   components that heard its down, whatever their state, until they or their object are
///   destroyed (from the `Destroy` call on); then they hear nothing more.
///
/// Once a press moves beyond `kTapSlop` it becomes a drag: the nearest `DragHandler` at or above
/// the picked object that accepts it takes it. When that is another object than the pressed one
/// (a scroll area under a button), the pressed object hears its exit and up at once, with no tap,
/// and the press belongs to the drag from then on.
///
/// Handlers run inside the input phase of the step; an exception that escapes one is logged and
/// the others still run. The data passed in is valid for the call only.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace rt {

class Object;

/// How far, in pixels of the game area, a press may move and still be a tap; beyond it, a drag.
inline constexpr float kTapSlop = 20.0f;

struct PointerEventData {
  /// Where the pointer is now and where the press began, in pixels of the game area.
  glm::vec2 position{0, 0};
  glm::vec2 pressPosition{0, 0};
  /// Pixels moved since the last event this press sent.
  glm::vec2 delta{0, 0};
  /// The same points in the world, through the camera that picked the press (its z is the
  /// camera's). Without a camera (a press that hit nothing) they are zero.
  glm::vec3 world{0, 0, 0};
  glm::vec3 pressWorld{0, 0, 0};
  glm::vec3 worldDelta{0, 0, 0};
  /// The object that received the press, if any.
  Object* target = nullptr;
  /// Whether the pointer is over the target now.
  bool over = false;
  /// On an up: it completes a tap, and `OnPointerTap` follows.
  bool tap = false;
};

class PointerHandler {
 public:
  virtual void OnPointerDown(const PointerEventData& e) {}
  virtual void OnPointerEnter(const PointerEventData& e) {}
  virtual void OnPointerExit(const PointerEventData& e) {}
  virtual void OnPointerUp(const PointerEventData& e) {}
  virtual void OnPointerTap(const PointerEventData& e) {}

 protected:
  ~PointerHandler() = default;
};

/// Takes presses that move: scroll areas, sliders, pagers.
class DragHandler {
 public:
  /// The press has just moved beyond `kTapSlop`. Answer false to let the next drag handler up
  /// the hierarchy have it (a vertical list declining a sideways drag inside a pager).
  virtual bool OnDragBegin(const PointerEventData& e) = 0;
  /// Once for every move of the press after it was taken, while the component is active.
  virtual void OnDrag(const PointerEventData& e) = 0;
  /// Once, when the finger lifts; like an up, it arrives also to an inactive component.
  virtual void OnDragEnd(const PointerEventData& e) = 0;

 protected:
  ~DragHandler() = default;
};

struct WheelEventData {
  /// Where the pointer is, in pixels of the game area.
  glm::vec2 position{0, 0};
  /// Notches; positive y scrolls up.
  glm::vec2 delta{0, 0};
};

/// Hears the wheel when the pointer is over it (picked as a press would be, to the nearest
/// `WheelHandler` at or above the picked object).
class WheelHandler {
 public:
  virtual void OnWheel(const WheelEventData& e) = 0;

 protected:
  ~WheelHandler() = default;
};

}  // namespace rt

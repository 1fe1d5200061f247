#pragma once
/// A scroll area: a view onto content larger than itself, dragged by the finger.
///
/// The view is a rectangle of `ViewSize()` centred on the area's object; the area sizes the
/// `ClipMask` and the `BoxCollider` on its object to it, so that what lies outside is neither drawn
/// nor pressed. The content is a child object whose local origin is the top-left corner of a
/// rectangle of `ContentSize()` reaching right and down; scrolled to the start, that corner sits on
/// the view's top-left corner. Only the axes that scroll are moved; on the others the content
/// stays where the scene put it.
///
/// A drag moves the content with the finger. With inertia it glides on after the finger lifts,
/// slowing down; with elastic edges it may be pulled past an edge, resisting more the farther it
/// goes, and springs back once let go; without them it stops at the edges. The wheel scrolls by
/// `WheelStep()` world units a notch. A drag that begins on a button inside the area ends that
/// button's press, with no click. An area that scrolls one way declines drags that run mostly the
/// other way, so they reach an area around it (a vertical list inside a sideways pager).
///
/// Motion runs on unscaled time, so a paused game still scrolls its popups.
#include <glm/vec2.hpp>

#include "runtime/core/component.h"
#include "runtime/core/event.h"
#include "runtime/core/ref.h"
#include "runtime/input/pointer_handler.h"

namespace rt {

class UiScrollArea : public Component, public DragHandler, public WheelHandler {
  RT_COMPONENT(UiScrollArea)
 public:
  Object* Content() const { return content_.Get(); }
  /// The content must be a child of the area's object; another is refused with an error.
  void SetContent(Object* content);
  const glm::vec2& ViewSize() const { return viewSize_; }
  void SetViewSize(const glm::vec2& size);
  const glm::vec2& ContentSize() const { return contentSize_; }
  /// Content that shrinks past the current scroll springs back (elastic) or is clamped.
  void SetContentSize(const glm::vec2& size) { contentSize_ = size; }

  bool Horizontal() const { return horizontal_; }
  bool Vertical() const { return vertical_; }
  void SetAxes(bool horizontal, bool vertical);
  bool Inertia() const { return inertia_; }
  void SetInertia(bool on) { inertia_ = on; }
  /// The share of its speed a glide keeps after one second.
  float DecelerationRate() const { return decelerationRate_; }
  void SetDecelerationRate(float rate) { decelerationRate_ = rate; }
  bool Elastic() const { return elastic_; }
  void SetElastic(bool on) { elastic_ = on; }
  /// About how long, in seconds, content pulled past an edge takes to spring back.
  float Elasticity() const { return elasticity_; }
  void SetElasticity(float seconds) { elasticity_ = seconds; }
  float WheelStep() const { return wheelStep_; }
  void SetWheelStep(float units) { wheelStep_ = units; }

  /// Per axis, 0 at the start (left, top) to 1 at the end, beyond while pulled past an edge; 0 on
  /// an axis that does not scroll or has nothing to scroll.
  glm::vec2 Position() const;
  /// Jumps there (clamped to 0..1) and stops any glide.
  void SetPosition(const glm::vec2& position);
  /// World units a second, on the area's axes: positive toward the end.
  const glm::vec2& Velocity() const { return velocity_; }
  bool IsDragging() const { return dragging_; }
  /// Dragged, gliding or springing back.
  bool IsMoving() const;
  void StopMovement() { velocity_ = {0, 0}; }

  /// Raised whenever the content moved; read `Position()`.
  Event<UiScrollArea&> onValueChanged;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  bool OnDragBegin(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnDragEnd(const PointerEventData& e) override;
  void OnWheel(const WheelEventData& e) override;

 private:
  bool Scrolls(int axis) const { return axis == 0 ? horizontal_ : vertical_; }
  glm::vec2 MaxOffset() const;
  glm::vec2 LocalOf(const glm::vec3& world) const;
  void ReadOffset();
  void SetOffset(const glm::vec2& offset);
  void FitMaskAndCollider();

  Ref<Object> content_;
  glm::vec2 viewSize_{4, 4};
  glm::vec2 contentSize_{4, 4};
  bool horizontal_ = false;
  bool vertical_ = true;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;
  bool elastic_ = true;
  float elasticity_ = 0.1f;
  float wheelStep_ = 0.5f;

  glm::vec2 offset_{0, 0};  // how far the content is scrolled from the start, in local units
  glm::vec2 velocity_{0, 0};
  glm::vec2 lastOffset_{0, 0};
  bool dragging_ = false;
  glm::vec2 dragStartOffset_{0, 0};
  glm::vec2 dragStartLocal_{0, 0};
};

}  // namespace rt

/*
 * Carries one press at a time from its down to its up, kept in the single optional behind
 * Current(). Down picks the object and records its handlers; Move measures the slop, starts or
 * feeds the drag and updates hover; Up brings the press to its final pixel, ends it and decides
 * the tap. Picking after the down only tells whether the pointer is over the target, and does not
 * change who hears the press. Wheel stands apart and needs no press.
 */
#include "runtime/input/pointer_dispatch.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "runtime/core/engine.h"
#include "runtime/core/object.h"
#include "runtime/input/collider.h"
#include "runtime/input/input.h"
#include "runtime/input/picking.h"

namespace rt {
namespace {

struct Press {
  Ref<Collider> collider;                // the collider that was hit
  Ref<Object> hit;                       // its object; drag handlers are looked for from here
  Ref<Object> target;                    // the object that received the press
  std::vector<Ref<Component>> handlers;  // the PointerHandlers that heard the down
  std::optional<PickView> view;          // the camera that picked it
  glm::vec2 pressPixel{0, 0}, lastPixel{0, 0};
  glm::vec3 pressWorld{0, 0, 0}, lastWorld{0, 0, 0};
  bool over = false;
  bool moved = false;    // went beyond the tap slop
  bool tapLost = false;  // moved, locked, collider disabled, taken by a drag, or its up lost
  bool handedOver = false;
  Ref<Component> drag;
};

std::optional<Press>& Current() {
  static std::optional<Press> press;
  return press;
}

bool Gone(const Component* c) { return !c || c->IsDestroying() || c->Obj().IsDestroying(); }

// Unlike Deliver, this demands an active and enabled component, so it decides who may receive
// something new, such as a press or the next OnDrag.
template <class H>
H* AsHandler(Component* c) {
  return !Gone(c) && c->IsActiveAndEnabled() ? dynamic_cast<H*>(c) : nullptr;
}

template <class H>
std::vector<Ref<Component>> HandlersOn(Object& o) {
  std::vector<Ref<Component>> out;
  for (size_t i = 0; i < o.ComponentCount(); ++i)
    if (AsHandler<H>(o.ComponentAt(i))) out.emplace_back(o.ComponentAt(i));
  return out;
}

// The nearest object at or above `from` with an active handler of kind H.
template <class H>
Object* NearestWith(Object* from) {
  for (Object* o = from; o; o = o->Parent())
    if (!HandlersOn<H>(*o).empty()) return o;
  return nullptr;
}

// Activity is not checked, so a component that heard the down still hears the up after it was
// deactivated. Whether it is gone is checked anew before each call, because an earlier handler in
// the list may have destroyed it.
template <class H, class Call>
void Deliver(const std::vector<Ref<Component>>& to, const char* what, Call call) {
  for (const auto& ref : to) {
    Component* c = ref.Get();
    auto* h = dynamic_cast<H*>(c);
    if (!h || Gone(c)) continue;
    Engine::Guard(what, *c, [&] { call(*h); });
  }
}

PointerEventData Data(const Press& p, const glm::vec2& pixel) {
  PointerEventData d;
  d.position = pixel;
  d.pressPosition = p.pressPixel;
  d.delta = pixel - p.lastPixel;
  // Once the view can give no world point, the last one stands, so worldDelta is zero instead of a
  // jump to the origin.
  std::optional<glm::vec3> world = p.view && p.view->toWorld ? p.view->toWorld(pixel) : std::nullopt;
  d.world = world.value_or(p.lastWorld);
  d.pressWorld = p.pressWorld;
  d.worldDelta = d.world - p.lastWorld;
  d.target = p.handedOver ? nullptr : p.target.Get();
  d.over = p.over;
  return d;
}

// Must follow Data for the same event, since Data measures its deltas from the pixel and world
// point stored here.
void Advance(Press& p, const PointerEventData& d) {
  p.lastPixel = d.position;
  p.lastWorld = d.world;
}

void UpdateHover(Press& p, const glm::vec2& pixel) {
  Object* target = p.target.Get();
  if (p.handedOver || !target) return;
  // A lock seen during the press costs the tap for good, even if it is lifted before the up. over
  // stays false below, so a target the pointer was over hears its exit.
  if (Input::IsLocked()) p.tapLost = true;
  bool over = false;
  if (!Input::IsLocked())
    if (auto hit = Picking::Pick(pixel)) over = NearestWith<PointerHandler>(hit->object) == target;
  if (over == p.over) return;
  p.over = over;
  PointerEventData d = Data(p, pixel);
  if (over) {
    Deliver<PointerHandler>(p.handlers, "OnPointerEnter", [&](PointerHandler& h) { h.OnPointerEnter(d); });
  } else {
    Deliver<PointerHandler>(p.handlers, "OnPointerExit", [&](PointerHandler& h) { h.OnPointerExit(d); });
  }
}

// The press has gone beyond the slop: the nearest drag handler that accepts it takes it.
void BeginDrag(Press& p, const PointerEventData& d) {
  if (Input::IsLocked()) return;
  // The search starts at the hit object, not the target, so a drag handler between the two is
  // asked first. A refusal passes to the next handler on the same object, then to the parent.
  for (Object* o = p.hit.Get(); o && !p.drag; o = o->Parent()) {
    for (const auto& ref : HandlersOn<DragHandler>(*o)) {
      Component* c = ref.Get();
      bool taken = false;
      Engine::Guard("OnDragBegin", *c, [&] { taken = dynamic_cast<DragHandler*>(c)->OnDragBegin(d); });
      if (taken) {
        p.drag = ref;
        break;
      }
    }
  }
  Component* drag = p.drag.Get();
  // When the pressed object itself takes the drag, it stays the target and hears both its up and
  // OnDragEnd on release.
  if (!drag || &drag->Obj() == p.target.Get()) return;
  PointerEventData ended = d;
  if (p.over) {
    ended.over = p.over = false;
    Deliver<PointerHandler>(p.handlers, "OnPointerExit", [&](PointerHandler& h) { h.OnPointerExit(ended); });
  }
  Deliver<PointerHandler>(p.handlers, "OnPointerUp", [&](PointerHandler& h) { h.OnPointerUp(ended); });
  // From here on Data reports no target, UpdateHover does nothing and Up sends no second
  // OnPointerUp.
  p.handedOver = true;
}

}  // namespace

void PointerDispatch::Down(const glm::vec2& pixel) {
  if (Current()) {  // the up of the last press was lost; where it lifted is unknown
    Current()->tapLost = true;
    Up(Current()->lastPixel);
  }
  Press p;
  p.pressPixel = p.lastPixel = pixel;
  if (!Input::IsLocked()) {
    if (auto hit = Picking::Pick(pixel)) {
      p.collider = hit->collider;
      p.hit = hit->object;
      p.view = hit->view;
      p.pressWorld = p.lastWorld = hit->world;
      if (Object* target = NearestWith<PointerHandler>(hit->object)) {
        p.target = target;
        p.handlers = HandlersOn<PointerHandler>(*target);
        p.over = true;
      }
    }
  }
  PointerEventData d = Data(p, pixel);
  // Stored before delivery, so that a handler asking IsPressing or PressTarget sees this press. A
  // press that hit nothing is stored too, with no handlers.
  Current() = std::move(p);
  Deliver<PointerHandler>(Current()->handlers, "OnPointerDown",
                          [&](PointerHandler& h) { h.OnPointerDown(d); });
  Input::PointerDownAnywhere().Raise(d);
}

void PointerDispatch::Move(const glm::vec2& pixel) {
  if (!Current()) return;
  Press& p = *Current();
  PointerEventData d = Data(p, pixel);
  // With a slop of 20, a press at (100, 100) moved to (100, 120) can still tap, while (100, 121)
  // is beyond. moved is set before BeginDrag, so the press is offered to drag handlers a single
  // time, and the move that crosses the slop sends OnDragBegin without OnDrag.
  if (!p.moved && glm::distance(pixel, p.pressPixel) > kTapSlop) {
    p.moved = p.tapLost = true;
    BeginDrag(p, d);
  } else if (auto* drag = AsHandler<DragHandler>(p.drag.Get())) {
    Engine::Guard("OnDrag", *p.drag, [&] { drag->OnDrag(d); });
  }
  Advance(p, d);
  UpdateHover(p, pixel);
}

void PointerDispatch::Refresh() {
  if (Current()) UpdateHover(*Current(), Current()->lastPixel);
}

void PointerDispatch::Up(const glm::vec2& pixel) {
  if (!Current()) return;
  // A release at a new pixel counts as a move first, so a quick flick beyond the slop still begins
  // its drag and is no tap. The up that follows then has a delta of zero.
  if (pixel != Current()->lastPixel) {
    Move(pixel);
  } else {
    UpdateHover(*Current(), pixel);
  }
  // Taken out before the up handlers run, so IsPressing already answers false to them.
  Press p = std::move(*Current());
  Current().reset();
  PointerEventData d = Data(p, pixel);
  if (!p.handedOver) {
    Object* target = p.target.Get();
    d.tap = p.over && !p.tapLost && target && target->ActiveInHierarchy() && !Input::IsLocked();
    Deliver<PointerHandler>(p.handlers, "OnPointerUp", [&](PointerHandler& h) { h.OnPointerUp(d); });
    if (d.tap)
      Deliver<PointerHandler>(p.handlers, "OnPointerTap", [&](PointerHandler& h) { h.OnPointerTap(d); });
  }
  if (Component* drag = p.drag.Get(); !Gone(drag)) {
    PointerEventData ended = d;
    ended.tap = false;
    Engine::Guard("OnDragEnd", *drag, [&] { dynamic_cast<DragHandler*>(drag)->OnDragEnd(ended); });
  }
  Input::PointerUpAnywhere().Raise(d);
}

void PointerDispatch::Wheel(const glm::vec2& pixel, const glm::vec2& delta) {
  if (Input::IsLocked()) return;
  auto hit = Picking::Pick(pixel);
  if (!hit) return;
  Object* o = NearestWith<WheelHandler>(hit->object);
  if (!o) return;
  WheelEventData d{pixel, delta};
  Deliver<WheelHandler>(HandlersOn<WheelHandler>(*o), "OnWheel", [&](WheelHandler& h) { h.OnWheel(d); });
}

// Only marks the press and leaves it alive, so its handlers still hear the up.
void PointerDispatch::ColliderDisabled(const Collider& c) {
  if (Current() && Current()->collider == &c) Current()->tapLost = true;
}

bool PointerDispatch::IsPressing() { return Current().has_value(); }

Object* PointerDispatch::PressTarget() {
  return Current() && !Current()->handedOver ? Current()->target.Get() : nullptr;
}

// Forgets the press without sending an up or OnDragEnd.
void PointerDispatch::Reset() { Current().reset(); }

}  // namespace rt

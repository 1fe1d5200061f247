#pragma once
/// `UScrollRect`: a scroll area for the content of a page, which scrolls along its own axis only
/// and hands every drag that runs across that axis to the areas around it, so that a vertical list
/// inside a pager still lets the pager swipe sideways.
///
/// A drag that begins mostly across the axes the area scrolls is routed to its ancestors for its
/// whole length (`RouteToParent` tells so, until the next drag begins); equal sideways and upward movement is
/// never routed. `DoForParents` calls an action for every component of type T on every ancestor, nearest
/// first, each in its object's component order.
#include <functional>

#include "runtime/core/object.h"
#include "runtime/ui/ui_scroll_area.h"

class UScrollRect : public rt::UiScrollArea {
  RT_COMPONENT(UScrollRect)
 public:
  bool RouteToParent() const { return routeToParent_; }

  template <class T>
  void DoForParents(const std::function<void(T&)>& action) {
    for (rt::Object* o = Obj().Parent(); o; o = o->Parent())
      for (T* t : o->GetAll<T>()) action(*t);
  }

 protected:
  bool OnDragBegin(const rt::PointerEventData& e) override;
  void OnDragEnd(const rt::PointerEventData& e) override;

 private:
  bool routeToParent_ = false;
};

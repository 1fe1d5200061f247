#include "app/widgets/u_scroll_rect.h"

#include <cmath>

#include "runtime/core/describe.h"

RT_DESCRIBE(UScrollRect, rt::UiScrollArea) {}

bool UScrollRect::OnDragBegin(const rt::PointerEventData& e) {
  const glm::vec2 d = e.position - e.pressPosition;
  const float dx = std::abs(d.x), dy = std::abs(d.y);
  routeToParent_ = (!Horizontal() && dx > dy) || (!Vertical() && dx < dy);
  // Declined, the drag goes to the nearest drag handler above, and stays there to its end.
  if (routeToParent_) return false;
  return rt::UiScrollArea::OnDragBegin(e);
}

void UScrollRect::OnDragEnd(const rt::PointerEventData& e) {
  if (!routeToParent_) rt::UiScrollArea::OnDragEnd(e);
  routeToParent_ = false;
}

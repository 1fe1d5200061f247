/*
 * Routes five engine callbacks, each behind its own switch, into one `Refresh`, which rebuilds the
 * local position from a remembered one. Several switches may be on together, and then each
 * callback refreshes in its turn.
 */
#include "app/sprites/local_position_pin.h"

#include "runtime/core/describe.h"
#include "runtime/core/field_codec.h"
#include "runtime/core/object.h"

RT_DESCRIBE(LocalPositionPin, rt::Component) {
  d.Field("onCreate", &LocalPositionPin::onCreate);
  d.Field("onFirstFrame", &LocalPositionPin::onFirstFrame);
  d.Field("onPhysics", &LocalPositionPin::onPhysics);
  d.Field("onFrame", &LocalPositionPin::onFrame);
  d.Field("onLateFrame", &LocalPositionPin::onLateFrame);
  d.Field("isAbsolute", &LocalPositionPin::isAbsolute);
  d.Field("offset", &LocalPositionPin::offset);
  d.Field("lockX", &LocalPositionPin::lockX);
  d.Field("lockY", &LocalPositionPin::lockY);
  d.Field("lockZ", &LocalPositionPin::lockZ);
}

// The position is remembered even with `onCreate` off, because locked axes in later refreshes rely
// on it.
void LocalPositionPin::Awake() {
  originPosition = Obj().LocalPosition();
  if (onCreate) Refresh();
}

void LocalPositionPin::Start() {
  if (onFirstFrame) Refresh();
}
void LocalPositionPin::FixedUpdate() {
  if (onPhysics) Refresh();
}
void LocalPositionPin::Update() {
  if (onFrame) Refresh();
}
void LocalPositionPin::LateUpdate() {
  if (onLateFrame) Refresh();
}

// With offset 1 and x at 5 on creation, a locked x is 6 after every refresh, while an unlocked x
// goes 6, 7, 8 if nothing else moves it. With `isAbsolute` the locks have no effect on the result.
void LocalPositionPin::Refresh() {
  const glm::vec3 now = Obj().LocalPosition();
  if (!lockX) originPosition.x = now.x;
  if (!lockY) originPosition.y = now.y;
  if (!lockZ) originPosition.z = now.z;
  Obj().SetLocalPosition(isAbsolute ? offset : originPosition + offset);
}

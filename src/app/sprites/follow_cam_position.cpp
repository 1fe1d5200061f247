/*
 * Copies one local x to another each late update, without converting between the spaces of the two
 * parents.
 */
#include "app/sprites/follow_cam_position.h"

#include "runtime/core/describe.h"
#include "runtime/core/field_codec.h"

RT_DESCRIBE(FollowCamPosition, rt::Component) { d.Field("cam", &FollowCamPosition::cam); }

void FollowCamPosition::LateUpdate() {
  const rt::Object* c = cam.Get();
  if (!c) return;
  glm::vec3 p = Obj().LocalPosition();
  p.x = c->LocalPosition().x;
  Obj().SetLocalPosition(p);
}

#pragma once
/// `FollowCamPosition`: after every frame's updates, sets its object's local x to the local x of
/// `cam` (a camera's object), keeping its own y and z. Without `cam` it does nothing.
#include "runtime/core/component.h"
#include "runtime/core/object.h"
#include "runtime/core/ref.h"

class FollowCamPosition : public rt::Component {
  RT_COMPONENT(FollowCamPosition)
 public:
  rt::Ref<rt::Object> cam;

 protected:
  void LateUpdate() override;
};

// The transform tweens of `Object`: each reads and writes the object through a Ref, so a tween
// whose object has been destroyed stops instead of writing into freed memory.
#include "runtime/core/object.h"
#include "runtime/tween/tween.h"
#include "runtime/tween/tween_engine.h"
#include "runtime/tween/tween_record.h"

namespace rt {
namespace {

// Shared by the vector tweens. The lambdas dereference the Ref without a check of their own.
// Passing `o` as the target is what lets the engine drop the tween before playing it once the
// object is gone, and lets `KillTweens` find it.
template <class Get, class Set>
Tween Vec3(const char* kind, Object* o, glm::vec3 end, float seconds, Get get, Set set) {
  Ref<Object> ref(o);
  Tween t = tween::To([ref, get] { return get(*ref); }, [ref, set](const glm::vec3& v) { set(*ref, v); }, end,
                      seconds, o);
  // Names whichever record was made last, so it has to follow the creation directly, before
  // another tween is made.
  detail::SetLastKind(kind);
  return t;
}

// The one-axis counterpart of `Vec3`, with the same target and naming rules.
template <class Get, class Set>
Tween Scalar(const char* kind, Object* o, float end, float seconds, Get get, Set set) {
  Ref<Object> ref(o);
  Tween t =
      tween::To([ref, get] { return get(*ref); }, [ref, set](float v) { set(*ref, v); }, end, seconds, o);
  detail::SetLastKind(kind);
  return t;
}

}  // namespace

Tween Object::MoveTo(const glm::vec3& world, float seconds) {
  return Vec3(
      "MoveTo", this, world, seconds, [](Object& o) { return o.Position(); },
      [](Object& o, const glm::vec3& v) { o.SetPosition(v); });
}

Tween Object::MoveLocal(const glm::vec3& local, float seconds) {
  return Vec3(
      "MoveLocal", this, local, seconds, [](Object& o) { return o.LocalPosition(); },
      [](Object& o, const glm::vec3& v) { o.SetLocalPosition(v); });
}

// The setter rereads the other two axes at each step, so a `MoveLocalX` and a `MoveLocalY` can run
// on one object together without undoing each other. A running `MoveLocal` writes all three axes
// and would compete with it.
Tween Object::MoveLocalX(float x, float seconds) {
  return Scalar(
      "MoveLocalX", this, x, seconds, [](Object& o) { return o.LocalPosition().x; },
      [](Object& o, float v) { o.SetLocalPosition({v, o.LocalPosition().y, o.LocalPosition().z}); });
}

Tween Object::MoveLocalY(float y, float seconds) {
  return Scalar(
      "MoveLocalY", this, y, seconds, [](Object& o) { return o.LocalPosition().y; },
      [](Object& o, float v) { o.SetLocalPosition({o.LocalPosition().x, v, o.LocalPosition().z}); });
}

Tween Object::MoveLocalZ(float z, float seconds) {
  return Scalar(
      "MoveLocalZ", this, z, seconds, [](Object& o) { return o.LocalPosition().z; },
      [](Object& o, float v) { o.SetLocalPosition({o.LocalPosition().x, o.LocalPosition().y, v}); });
}

Tween Object::ScaleTo(const glm::vec3& scale, float seconds) {
  return Vec3(
      "ScaleTo", this, scale, seconds, [](Object& o) { return o.LocalScale(); },
      [](Object& o, const glm::vec3& v) { o.SetLocalScale(v); });
}

Tween Object::ScaleTo(float uniform, float seconds) { return ScaleTo(glm::vec3(uniform), seconds); }

Tween Object::ScaleX(float x, float seconds) {
  return Scalar(
      "ScaleX", this, x, seconds, [](Object& o) { return o.LocalScale().x; },
      [](Object& o, float v) { o.SetLocalScale({v, o.LocalScale().y, o.LocalScale().z}); });
}

Tween Object::ScaleY(float y, float seconds) {
  return Scalar(
      "ScaleY", this, y, seconds, [](Object& o) { return o.LocalScale().y; },
      [](Object& o, float v) { o.SetLocalScale({o.LocalScale().x, v, o.LocalScale().z}); });
}

// Without `beyond360` each axis takes the shorter way round: from 350 to 10 degrees it turns 20
// forward, not 340 back.
Tween Object::RotateTo(const glm::vec3& degrees, float seconds, bool beyond360) {
  Ref<Object> ref(this);
  Tween t =
      tween::Rotate([ref] { return ref->LocalEuler(); }, [ref](const glm::vec3& v) { ref->SetLocalEuler(v); },
                    degrees, seconds, beyond360, this);
  detail::SetLastKind("RotateTo");
  return t;
}

// The object's world position when the tween starts becomes the first point of the path, so
// `points` holds just the places to go to.
Tween Object::Path(std::vector<glm::vec3> points, float seconds) {
  Ref<Object> ref(this);
  Tween t = tween::Path([ref] { return ref->Position(); }, [ref](const glm::vec3& v) { ref->SetPosition(v); },
                        std::move(points), seconds, this);
  detail::SetLastKind("Path");
  return t;
}

// Reaches standalone tweens that have this object as target. Sequences, and tweens that were put
// into one, are passed over. The result is the number of tweens acted on.
int Object::KillTweens(bool complete) { return TweenEngine::KillTarget(this, complete); }
int Object::CompleteTweens(bool withCallbacks) { return TweenEngine::CompleteTarget(this, withCallbacks); }

}  // namespace rt

/*
 * Changes single coordinates of an object's local position or scale by reading the whole vector,
 * altering a copy and writing it back once. The position functions share that path through
 * EditPosition and differ only in the lambda they pass.
 */
#include "app/tools/transform_ext.h"

namespace Kestrune::TransformExt {

namespace {

template <class F>
void EditPosition(rt::Object& tf, F edit) {
  glm::vec3 p = tf.LocalPosition();
  edit(p);
  tf.SetLocalPosition(p);
}

}  // namespace

void SetLocalPositionX(rt::Object& tf, float x) {
  EditPosition(tf, [x](glm::vec3& p) { p.x = x; });
}
void SetLocalPositionY(rt::Object& tf, float y) {
  EditPosition(tf, [y](glm::vec3& p) { p.y = y; });
}
void SetLocalPositionZ(rt::Object& tf, float z) {
  EditPosition(tf, [z](glm::vec3& p) { p.z = z; });
}
void AddLocalPositionX(rt::Object& tf, float x) {
  EditPosition(tf, [x](glm::vec3& p) { p.x += x; });
}
void AddLocalPositionY(rt::Object& tf, float y) {
  EditPosition(tf, [y](glm::vec3& p) { p.y += y; });
}
void AddLocalPositionZ(rt::Object& tf, float z) {
  EditPosition(tf, [z](glm::vec3& p) { p.z += z; });
}

void SetLocalPositionXY(rt::Object& tf, float x, float y) {
  EditPosition(tf, [x, y](glm::vec3& p) {
    p.x = x;
    p.y = y;
  });
}

void SetLocalScaleXY(rt::Object& tf, float x, float y) {
  // Only z of the current scale survives: (2, 3, 4) with x 5 and y 6 becomes (5, 6, 4).
  glm::vec3 s = tf.LocalScale();
  tf.SetLocalScale({x, y, s.z});
}

}  // namespace Kestrune::TransformExt

#pragma once
/// `Kestrune::SceneObjectExt`: service objects made on the fly, such as the screen fader.
#include "runtime/core/describe.h"
#include "runtime/core/object.h"

namespace Kestrune::SceneObjectExt {

/// A new empty root object named after the component class T, kept across engine scene loads,
/// with a T added; answers the T.
template <class T>
T* CreateTemporarySceneObjectWithComponent() {
  rt::Object* obj = rt::Object::Create(T::StaticType().Name());
  obj->KeepAcrossLoads();
  return obj->Add<T>();
}

}  // namespace Kestrune::SceneObjectExt

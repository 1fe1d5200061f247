#pragma once
/// Components give scene objects their behaviour.
///
/// A component lives on one `Object` and is owned by it. The engine calls its hooks:
/// - `Awake` once, when the component first finds itself on an active object (at once if it is
///   added to one, else when the object is first activated);
/// - `OnEnable` and `OnDisable` whenever it becomes active-and-enabled or stops being so;
/// - `Start` once, in the first-frame phase of the step after it was first enabled;
/// - `FixedUpdate`, `Update` and `LateUpdate` every step while active and enabled;
/// - `OnDestroy` when it or its object is freed at the end of a frame;
/// - `OnPause`, `OnFocus` and `OnQuit` for the application's own events.
/// An exception that escapes a hook is caught at that hook's boundary and logged as an error.
///
/// Every concrete component class names itself with `RT_COMPONENT(Class)` in its body and
/// describes itself once with `RT_DESCRIBE` in its source (see describe.h): its class name, the
/// fields a scene file may set and the messages it receives.
///
/// Never call `Component::Update()` (or `LateUpdate`, `FixedUpdate`) from an override: the base
/// versions tell the engine that a class has no such hook, and drop the component from that list.
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/core/ref.h"
#include "runtime/core/task.h"

namespace rt {

class Object;
class ComponentType;

template <class T>
class Describer;

#define RT_COMPONENT(Class)                                                 \
 public:                                                                    \
  static const ::rt::ComponentType& StaticType();                           \
  const ::rt::ComponentType& Type() const override { return StaticType(); } \
  friend void RtDescribe_##Class(::rt::Describer<Class>& d);                \
                                                                            \
 private:

class Component : public Identity {
 public:
  Component() = default;
  ~Component() override;

  static const ComponentType& StaticType();
  virtual const ComponentType& Type() const;

  /// The object this component lives on. Valid for the component's whole life.
  Object& Obj() const { return *object_; }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled, and its object active in the hierarchy.
  bool IsActiveAndEnabled() const;
  /// Destroy has been asked for; the component is freed at the end of the frame.
  bool IsDestroying() const { return destroying_; }

  /// Starts a task owned by this component: its first step runs inside this call. The task stops
  /// when the component is destroyed or its object deactivated. Starting on an inactive object
  /// logs an error and answers an empty handle, as the task could never run.
  TaskHandle StartTask(Task task);
  /// Stops every task this component owns, also from inside one of them.
  void StopAllTasks();

  /// "ClassName on Path/To/Object", for log lines.
  std::string Describe() const;

  /// Checks what can only be checked once a whole scene is built (the messages it sends have a
  /// receiver, the sprites it names exist) and appends one line for each problem. The content
  /// check asks every component of every scene and template.
  virtual void Validate(std::vector<std::string>& problems) const {}

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate();
  virtual void Update();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnPause(bool paused) {}
  virtual void OnFocus(bool focused) {}
  virtual void OnQuit() {}

 private:
  friend class Object;
  friend class Engine;
  friend class ComponentType;
  friend struct ComponentAccess;
  friend class TaskScheduler;
  friend class Cloner;

  Object* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool live_ = false;  // OnEnable has run and OnDisable has not
  bool destroying_ = false;
  uint32_t ownedTasks_ = 0;
  uint8_t missingHooks_ = 0;             // per-frame hooks the class turned out not to have
  int32_t listIndex_[3] = {-1, -1, -1};  // position in the engine's fixed, frame and late lists
};

/// Lets the engine call the protected hooks.
struct ComponentAccess {
  static void Awake(Component& c) { c.Awake(); }
  static void OnEnable(Component& c) { c.OnEnable(); }
  static void Start(Component& c) { c.Start(); }
  static void FixedUpdate(Component& c) { c.FixedUpdate(); }
  static void Update(Component& c) { c.Update(); }
  static void LateUpdate(Component& c) { c.LateUpdate(); }
  static void OnDisable(Component& c) { c.OnDisable(); }
  static void OnDestroy(Component& c) { c.OnDestroy(); }
  static void OnPause(Component& c, bool p) { c.OnPause(p); }
  static void OnFocus(Component& c, bool f) { c.OnFocus(f); }
  static void OnQuit(Component& c) { c.OnQuit(); }
};

}  // namespace rt

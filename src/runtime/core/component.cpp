/*
 * Ties a component's enabled flag, tasks and per-frame hooks to its object, the scheduler and the
 * engine. The destructor takes it off the engine's lists and stops its tasks, so neither is left
 * with a dangling pointer. The base per-frame hooks only record that they were reached, which
 * shows that the class has no override.
 */
#include "runtime/core/component.h"

#include "runtime/core/describe.h"
#include "runtime/core/engine.h"
#include "runtime/core/object.h"
#include "runtime/core/task_scheduler.h"

namespace rt {

namespace {
enum : uint8_t { kNoFixed = 1, kNoUpdate = 2, kNoLate = 4 };
}

const ComponentType& Component::StaticType() {
  // A null base ends every walk up the type chain, and a null creator makes this type abstract.
  static ComponentType type("Component", nullptr, nullptr);
  return type;
}

const ComponentType& Component::Type() const { return StaticType(); }

Component::~Component() {
  Engine::Unlist(*this);
  if (ownedTasks_ > 0) TaskScheduler::StopOwnedBy(this);
}

void Component::FixedUpdate() { missingHooks_ |= kNoFixed; }
void Component::Update() { missingHooks_ |= kNoUpdate; }
void Component::LateUpdate() { missingHooks_ |= kNoLate; }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // On an inactive object only the flag changes; the object is not told.
  if (!object_ || !object_->ActiveInHierarchy() || destroying_) return;
  if (enabled) {
    object_->EnableComponent(*this);
  } else {
    object_->DisableComponent(*this);
  }
}

bool Component::IsActiveAndEnabled() const { return enabled_ && object_ && object_->ActiveInHierarchy(); }

TaskHandle Component::StartTask(Task task) { return TaskScheduler::Start(std::move(task), this); }

void Component::StopAllTasks() { TaskScheduler::StopOwnedBy(this); }

std::string Component::Describe() const {
  return Type().Name() + " on " + (object_ ? object_->Path() : std::string("<no object>"));
}

}  // namespace rt

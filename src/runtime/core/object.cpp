/*
 * Implements the scene tree: ownership and order of objects, activation callbacks, messages and
 * cached world transforms. An object sits in exactly one owning list, its parent's children or its
 * scene's roots, and structural changes move the owning pointer between those lists. Activation
 * flows down from UpdateActive, which attaching, reparenting and SetActive rely on to wake and
 * enable components. Transform changes mark the whole subtree dirty, and WorldMatrix rebuilds on
 * demand up through the parents. Callbacks may change the tree while it is being walked, so the
 * loops that run them use indexes and check state again.
 */
#include "runtime/core/object.h"

#include <algorithm>

#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/matrix_inverse.hpp>

#include "runtime/core/describe.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/core/scene.h"
#include "runtime/core/task_scheduler.h"

namespace rt {

Object::Object(std::string name) : name_(std::move(name)) {}

Object::~Object() {
  // Components go first, while their object is still whole.
  components_.clear();
  children_.clear();
}

Object* Object::Create(std::string name, Object* parent) {
  if (parent) {
    auto owned = std::unique_ptr<Object>(new Object(std::move(name)));
    Object* o = owned.get();
    o->parent_ = parent;
    o->scene_ = parent->scene_;
    parent->children_.push_back(std::move(owned));
    // A new object starts inactive in the hierarchy, so this call is what switches it on under an
    // active parent.
    o->UpdateActive(parent->activeInHierarchy_);
    return o;
  }
  return CreateIn(Engine::ActiveScene(), std::move(name));
}

Object* Object::CreateIn(Scene& scene, std::string name) {
  auto owned = std::unique_ptr<Object>(new Object(std::move(name)));
  Object* o = owned.get();
  o->scene_ = &scene;
  scene.roots_.push_back(std::move(owned));
  // A scene counts as an active parent for its roots.
  o->UpdateActive(true);
  return o;
}

void Object::Destroy(Object* object) {
  if (!object || object->destroying_) return;
  // Marks the whole subtree at once, so a later Destroy on a descendant returns early; only the
  // top object is queued here.
  object->Walk(true, [](Object& o) {
    o.destroying_ = true;
    return true;
  });
  Engine::QueueDestroy(object);
}

void Object::Destroy(Component* component) {
  if (!component || component->destroying_) return;
  component->destroying_ = true;
  Engine::QueueDestroy(component);
}

std::string Object::Path() const {
  std::string path = name_;
  for (const Object* p = parent_; p; p = p->parent_) path = p->name_ + "/" + path;
  return path;
}

// ---- Hierarchy ---------------------------------------------------------------------------------

std::unique_ptr<Object> Object::Detach() {
  // Chooses the list by the current parent_ and scene_, so callers must detach before changing
  // either. The object has to be in that list. Both fields keep their old values, and the caller
  // must put the returned pointer into a new list, or the object is freed.
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == this; });
  std::unique_ptr<Object> owned = std::move(*it);
  list.erase(it);
  return owned;
}

void Object::SetSceneRecursive(Scene* scene) {
  Walk(true, [scene](Object& o) {
    o.scene_ = scene;
    return true;
  });
}

void Object::SetParent(Object* parent, bool keepWorld) {
  // With the parent unchanged no world value can change. A child still moves to the end of its
  // siblings, while a root keeps its place.
  if (parent == parent_ && (parent || scene_)) {
    if (parent) {
      // Moving to the end among the same siblings.
      SetSiblingIndex(static_cast<int>(parent->children_.size()) - 1);
    }
    return;
  }
  // A cycle would leave the subtree owning itself and make the loops over parent_ run forever.
  if (parent && (parent == this || parent->IsChildOf(this))) {
    log::Error("{} cannot be put under {}: that is itself or its descendant", Path(), parent->Path());
    return;
  }
  // Read before the move, because these values are derived from the old parent.
  glm::vec3 worldPos = Position();
  glm::vec3 worldEuler = Euler();
  glm::vec3 worldScale = LossyScale();
  auto owned = Detach();
  parent_ = parent;
  if (parent) {
    if (parent->scene_ != scene_) SetSceneRecursive(parent->scene_);
    parent->children_.push_back(std::move(owned));
  } else {
    scene_->roots_.push_back(std::move(owned));
  }
  if (keepWorld) {
    glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1.0f);
    // Euler angles add up along the hierarchy, so the parent's sum is subtracted: world 90 under a
    // parent at 30 gives local 60.
    localEuler_ = parent ? worldEuler - parent->Euler() : worldEuler;
    // Divides by the size of the parent's scale and restores its sign: world 6 under -2 gives 6 /
    // 2 * -1 = -3, and -3 * -2 is 6 again. The lower bound avoids dividing by zero; a parent scale
    // of 0 gives local 0, as its sign is 0.
    localScale_ = worldScale / glm::max(glm::abs(parentScale), glm::vec3(1e-12f)) * glm::sign(parentScale);
    // Needed even though SetPosition follows, since that marks nothing when the local position
    // comes out unchanged.
    MarkTransformDirty();
    SetPosition(worldPos);
  } else {
    MarkTransformDirty();
  }
  // Comes last, so callbacks see the object in its new place with its final transform.
  UpdateActive(parent ? parent->activeInHierarchy_ : true);
}

int Object::SiblingIndex() const {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

void Object::SetSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  int from = SiblingIndex();
  int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (from < 0 || from == to) return;
  auto owned = std::move(list[from]);
  list.erase(list.begin() + from);
  // The index is the final position, counted after the removal: moving A to 2 in A B C D leaves B
  // C D, then gives B C A D.
  list.insert(list.begin() + to, std::move(owned));
}

// Walks one step at a time from this object; an empty path answers the object itself. Empty steps
// and "." are skipped, so "A//B" equals "A/B", and ".." goes to the parent, giving null above a
// root. Among children of the same name the first is taken, with no return to try the others if a
// later step fails.
Object* Object::Find(std::string_view path) const {
  const Object* at = this;
  while (!path.empty() && at) {
    size_t slash = path.find('/');
    std::string_view step = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (step.empty() || step == ".") continue;
    const Object* next = nullptr;
    if (step == "..") {
      next = at->parent_;
    } else {
      for (auto& c : at->children_)
        if (c->name_ == step) {
          next = c.get();
          break;
        }
    }
    at = next;
  }
  return const_cast<Object*>(at);
}

Object* Object::FindDeep(std::string_view name, bool includeInactive) {
  Object* found = nullptr;
  Walk(includeInactive, [&](Object& o) {
    if (o.name_ == name) found = &o;
    return found == nullptr;
  });
  return found;
}

bool Object::IsChildOf(const Object* ancestor) const {
  for (const Object* p = parent_; p; p = p->parent_)
    if (p == ancestor) return true;
  return false;
}

Object* Object::Root() {
  Object* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

void Object::KeepAcrossLoads() {
  if (parent_) {
    log::Error("{}: only a root object can be kept across loads", Path());
    return;
  }
  Scene& keep = Engine::PersistentScene();
  if (scene_ == &keep) return;
  // Detach looks in the old scene's roots, so scene_ may change only afterwards. The active state
  // stays as it is and no callbacks run.
  auto owned = Detach();
  keep.roots_.push_back(std::move(owned));
  SetSceneRecursive(&keep);
}

// ---- Activation --------------------------------------------------------------------------------

void Object::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // Under an inactive parent only the object's own flag changes; the callbacks wait until the
  // parent becomes active.
  UpdateActive(parent_ ? parent_->activeInHierarchy_ : scene_ != nullptr);
}

void Object::EnableComponent(Component& c) {
  if (c.live_ || c.destroying_) return;
  // Set before the callback, so that an OnEnable which disables the component gets a proper
  // OnDisable. The check afterwards then keeps it from being listed or queued for its start.
  c.live_ = true;
  Engine::Guard("OnEnable", c, [&] { ComponentAccess::OnEnable(c); });
  if (c.live_) {
    Engine::List(c);
    if (!c.started_) Engine::QueueStart(c);
  }
}

void Object::DisableComponent(Component& c) {
  if (!c.live_) return;
  c.live_ = false;
  // Taken off the engine's list before OnDisable runs.
  Engine::Unlist(c);
  Engine::Guard("OnDisable", c, [&] { ComponentAccess::OnDisable(c); });
}

// Brings this object and its subtree in line with the parent's state. Stopping when nothing
// changes also ends the descent: a child switched off by itself stays inactive when its parent
// turns on, and its own children are not visited.
void Object::UpdateActive(bool parentActive) {
  bool now = parentActive && activeSelf_;
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  Ref<Object> self(this);
  if (now) {
    // Indexed because Awake or OnEnable may add components. One added here is awoken and enabled
    // at once by Attach, since the object already counts as active; when the loop reaches it,
    // awoken_ and live_ keep the callbacks from running twice.
    for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
      Component& c = *components_[i];
      if (c.destroying_) continue;
      if (!c.awoken_) {
        // Set before the call, so Awake runs once in the component's life, however often the
        // object is switched. Disabled components get it too.
        c.awoken_ = true;
        Engine::Guard("Awake", c, [&] { ComponentAccess::Awake(c); });
        if (!activeInHierarchy_) break;
      }
      if (c.enabled_) EnableComponent(*components_[i]);
    }
  } else {
    for (size_t i = 0; i < components_.size(); ++i) {
      Component& c = *components_[i];
      TaskScheduler::StopOwnedBy(&c);
      DisableComponent(c);
    }
  }
  for (size_t i = 0; i < children_.size(); ++i) {
    if (activeInHierarchy_ != now) break;  // a callback changed this object's state meanwhile
    children_[i]->UpdateActive(activeInHierarchy_);
  }
}

// ---- Components --------------------------------------------------------------------------------

void Object::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->object_ = this;
  components_.push_back(std::move(c));
  // On an inactive object Awake is put off until UpdateActive first turns the object on.
  if (!activeInHierarchy_) return;
  raw->awoken_ = true;
  Engine::Guard("Awake", *raw, [&] { ComponentAccess::Awake(*raw); });
  if (raw->enabled_ && activeInHierarchy_) EnableComponent(*raw);
}

Component* Object::Add(const ComponentType& type) {
  auto c = type.Create();
  if (!c) {
    log::Error("{}: the component class {} cannot be made (abstract)", Path(), type.Name());
    return nullptr;
  }
  Component* raw = c.get();
  Attach(std::move(c));
  return raw;
}

Component* Object::Get(std::string_view className) const {
  const ComponentType* type = ComponentType::Find(className);
  if (!type) return nullptr;
  for (auto& c : components_)
    if (!c->destroying_ && c->Type().Is(*type)) return c.get();
  return nullptr;
}

// ---- Messages ----------------------------------------------------------------------------------

bool Object::SendMessage(std::string_view name, const std::any& arg, Receiver receiver) {
  bool received = false;
  if (activeInHierarchy_) {
    Ref<Object> self(this);
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (c->destroying_) continue;
      const MessageHandler* h = c->Type().FindMessage(name);
      if (!h) continue;
      received = true;
      Ref<Component> keep(c);
      Engine::Guard(name, *c, [&] { (*h)(*c, arg); });
      // The handler may have freed this object, so no member may be touched from here on; the
      // answer is true because a handler was found.
      if (!self) return true;
    }
  }
  if (!received && receiver == Receiver::Required) log::Error("{} has no receiver on {}", name, Path());
  return received;
}

bool Object::BroadcastMessage(std::string_view name, const std::any& arg, Receiver receiver) {
  bool received = false;
  // Gathered before any handler runs, as handlers may change the tree. Objects added meanwhile get
  // nothing, and those freed or deactivated are passed over.
  std::vector<Ref<Object>> targets;
  Walk(false, [&](Object& o) {
    targets.emplace_back(&o);
    return true;
  });
  for (auto& t : targets)
    if (Object* o = t.Get(); o && o->activeInHierarchy_)
      received |= o->SendMessage(name, arg, Receiver::Optional);
  if (!received && receiver == Receiver::Required) log::Error("{} has no receiver under {}", name, Path());
  return received;
}

// ---- Transform ---------------------------------------------------------------------------------

void Object::MarkTransformDirty() {
  // Inactive descendants are included, since their cached matrices depend on this one too. This
  // keeps the rule that a clean matrix has only unchanged ancestors.
  Walk(true, [](Object& o) {
    o.worldDirty_ = true;
    ++o.version_;
    return true;
  });
}

void Object::SetLocalPosition(const glm::vec3& p) {
  if (p == localPosition_) return;
  localPosition_ = p;
  MarkTransformDirty();
}

void Object::SetLocalEuler(const glm::vec3& degrees) {
  if (degrees == localEuler_) return;
  localEuler_ = degrees;
  MarkTransformDirty();
}

void Object::SetLocalScale(const glm::vec3& s) {
  if (s == localScale_) return;
  localScale_ = s;
  MarkTransformDirty();
}

// Each glm call multiplies on the right, so a point is scaled first, then turned about z, x and y,
// then moved. The parent's matrix is refreshed by the same call when it is dirty.
const glm::mat4& Object::WorldMatrix() const {
  if (!worldDirty_) return world_;
  glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_);
  if (localEuler_.y != 0) local = glm::rotate(local, glm::radians(localEuler_.y), {0, 1, 0});
  if (localEuler_.x != 0) local = glm::rotate(local, glm::radians(localEuler_.x), {1, 0, 0});
  if (localEuler_.z != 0) local = glm::rotate(local, glm::radians(localEuler_.z), {0, 0, 1});
  local = glm::scale(local, localScale_);
  world_ = parent_ ? parent_->WorldMatrix() * local : local;
  worldDirty_ = false;
  return world_;
}

uint64_t Object::TransformVersion() const { return version_; }

glm::vec3 Object::Position() const { return glm::vec3(WorldMatrix()[3]); }

void Object::SetPosition(const glm::vec3& world) {
  // Brings the world point into the parent's space, which needs a parent matrix that can be
  // inverted, so no zero scale above.
  SetLocalPosition(parent_ ? glm::vec3(glm::inverse(parent_->WorldMatrix()) * glm::vec4(world, 1.0f))
                           : world);
}

glm::vec3 Object::Euler() const { return parent_ ? parent_->Euler() + localEuler_ : localEuler_; }

void Object::SetEuler(const glm::vec3& degrees) {
  SetLocalEuler(parent_ ? degrees - parent_->Euler() : degrees);
}

// Multiplies axis by axis and leaves rotation out, so it is exact only while rotated parents scale
// uniformly.
glm::vec3 Object::LossyScale() const { return parent_ ? parent_->LossyScale() * localScale_ : localScale_; }

glm::vec3 Object::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(WorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Object::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(glm::inverse(WorldMatrix()) * glm::vec4(world, 1.0f));
}

}  // namespace rt

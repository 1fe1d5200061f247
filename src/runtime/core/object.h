#pragma once
/// Scene objects: a named node with ordered children, components and a transform.
///
/// A scene owns its root objects and every object owns its children and components, so an object
/// lives until it is destroyed or its scene is unloaded. Everyone else holds a `Ref<Object>`.
/// `Destroy` is deferred: the object is freed, with its children and components, at the end of
/// the frame; until then it still answers, and `IsDestroying()` tells that it is going.
///
/// Activation: an object is active in the hierarchy when it and all its parents are active. A
/// change runs the components' `Awake`, `OnEnable` and `OnDisable` at once, inside the call, depth
/// first; deactivating stops the tasks of the object's components.
///
/// The transform is local position, rotation as Euler angles in degrees (applied z, then x, then
/// y) and scale; world values are derived from the parents. In the 2D game x is right, y is up and
/// a lower z is nearer to the camera.
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace rt {

class Scene;
class Tween;
enum class Ease : uint8_t;

/// What `SendMessage` does when no component of the object receives the message.
enum class Receiver : uint8_t { Required, Optional };

class Object final : public Identity {
 public:
  /// Makes an object under `parent`, or as a root of the active scene.
  static Object* Create(std::string name, Object* parent = nullptr);
  /// Makes an object as a root of `scene`.
  static Object* CreateIn(Scene& scene, std::string name);
  /// Frees the object at the end of the frame. Null and already-destroying objects are ignored.
  static void Destroy(Object* object);
  /// Frees the component at the end of the frame.
  static void Destroy(Component* component);
  /// Copies `original` with its children and components under `parent` (or beside it, in the same
  /// scene, when `parent` is null). Components are copied through their described fields, and a
  /// field that refers to something inside the original refers to its copy in the result. The copy
  /// starts active or not as the original is; its callbacks run once it is in place.
  static Object* Instantiate(const Object& original, Object* parent = nullptr);

  ~Object() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  /// "Root/Child/Name".
  std::string Path() const;

  // Hierarchy ------------------------------------------------------------------------------------
  Object* Parent() const { return parent_; }
  /// Moves the object under `parent` (null: a root of its scene), last among its siblings. With
  /// `keepWorld` the world position, rotation and scale stay as they were. Parenting an object
  /// under itself or its own descendant is refused with an error.
  void SetParent(Object* parent, bool keepWorld = true);
  size_t ChildCount() const { return children_.size(); }
  Object* Child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  /// Follows a path of child names ("Root/WarningCircle"), active or not; null when a step fails.
  Object* Find(std::string_view path) const;
  /// The first object at or under this one, depth first, with that name; inactive ones included
  /// only when asked.
  Object* FindDeep(std::string_view name, bool includeInactive = false);
  bool IsChildOf(const Object* ancestor) const;
  Scene* GetScene() const { return scene_; }
  Object* Root();

  // Activation -----------------------------------------------------------------------------------
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool IsDestroying() const { return destroying_; }
  /// Moves the object (a root) to the scene that survives engine scene loads.
  void KeepAcrossLoads();

  // Components -----------------------------------------------------------------------------------
  template <class T>
  T* Add() {
    auto c = std::make_unique<T>();
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  /// Adds a component of a described class by its type.
  Component* Add(const ComponentType& type);
  /// The first component (in component order) that is a T.
  template <class T>
  T* Get() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetAll() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) out.push_back(t);
    return out;
  }
  /// The first T at or under this object, depth first.
  template <class T>
  T* GetInChildren(bool includeInactive = false) {
    T* found = nullptr;
    Walk(includeInactive, [&](Object& o) {
      found = o.Get<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetAllInChildren(bool includeInactive = false) {
    std::vector<T*> out;
    Walk(includeInactive, [&](Object& o) {
      for (T* t : o.GetAll<T>()) out.push_back(t);
      return true;
    });
    return out;
  }
  /// The first T at this object or up through its parents.
  template <class T>
  T* GetInParent() const {
    for (const Object* o = this; o; o = o->parent_)
      if (T* t = o->Get<T>()) return t;
    return nullptr;
  }
  /// The first component whose class is `className` or derives from it.
  Component* Get(std::string_view className) const;
  size_t ComponentCount() const { return components_.size(); }
  Component* ComponentAt(size_t index) const {
    return index < components_.size() ? components_[index].get() : nullptr;
  }

  /// Visits this object and its descendants depth first, children in order; inactive subtrees are
  /// skipped unless asked. The visitor answers false to stop the walk.
  template <class F>
  bool Walk(bool includeInactive, F&& visit) {
    if (!includeInactive && !activeInHierarchy_) return true;
    if (!visit(*this)) return false;
    for (size_t i = 0; i < children_.size(); ++i)
      if (!children_[i]->Walk(includeInactive, visit)) return false;
    return true;
  }

  // Messages -------------------------------------------------------------------------------------
  /// Calls the message handler `name` on every component of this object that receives it, in
  /// component order, passing `arg`. Only an active object receives messages. Answers whether any
  /// component received it; with a required receiver and none, an error is logged.
  bool SendMessage(std::string_view name, const std::any& arg = {}, Receiver receiver = Receiver::Required);
  /// The same for this object and all its active descendants, depth first.
  bool BroadcastMessage(std::string_view name, const std::any& arg = {},
                        Receiver receiver = Receiver::Required);

  // Transform ------------------------------------------------------------------------------------
  const glm::vec3& LocalPosition() const { return localPosition_; }
  void SetLocalPosition(const glm::vec3& p);
  const glm::vec3& LocalEuler() const { return localEuler_; }
  void SetLocalEuler(const glm::vec3& degrees);
  const glm::vec3& LocalScale() const { return localScale_; }
  void SetLocalScale(const glm::vec3& s);
  glm::vec3 Position() const;
  void SetPosition(const glm::vec3& world);
  /// The sum of the Euler angles up the hierarchy (exact for rotations about z).
  glm::vec3 Euler() const;
  void SetEuler(const glm::vec3& degrees);
  glm::vec3 LossyScale() const;
  const glm::mat4& WorldMatrix() const;
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  /// Grows by one with every change of this object's world transform; renderers cache on it.
  uint64_t TransformVersion() const;

  // Tweens of the transform; see tween.h. Each is tagged with this object as its target.
  Tween MoveTo(const glm::vec3& world, float seconds);
  Tween MoveLocal(const glm::vec3& local, float seconds);
  Tween MoveLocalX(float x, float seconds);
  Tween MoveLocalY(float y, float seconds);
  Tween MoveLocalZ(float z, float seconds);
  Tween ScaleTo(const glm::vec3& scale, float seconds);
  Tween ScaleTo(float uniform, float seconds);
  Tween ScaleX(float x, float seconds);
  Tween ScaleY(float y, float seconds);
  /// Turns the local Euler angles to `degrees`. By default the shortest way; with `beyond360`
  /// full turns are made (720 is two turns).
  Tween RotateTo(const glm::vec3& degrees, float seconds, bool beyond360 = false);
  /// Moves through world `points` in order, straight from one to the next.
  Tween Path(std::vector<glm::vec3> points, float seconds);
  /// Kills or completes the tweens whose target is this object (not those inside sequences).
  int KillTweens(bool complete = false);
  int CompleteTweens(bool withCallbacks = true);

 private:
  friend class Scene;
  friend class Engine;
  friend class Component;
  friend class Cloner;
  explicit Object(std::string name);

  void Attach(std::unique_ptr<Component> c);
  void UpdateActive(bool parentActive);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void MarkTransformDirty();
  void SetSceneRecursive(Scene* scene);
  std::unique_ptr<Object> Detach();

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  Object* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroying_ = false;
  glm::vec3 localPosition_{0.0f};
  glm::vec3 localEuler_{0.0f};
  glm::vec3 localScale_{1.0f};
  mutable glm::mat4 world_{1.0f};
  mutable bool worldDirty_ = true;
  mutable uint64_t version_ = 1;
};

}  // namespace rt

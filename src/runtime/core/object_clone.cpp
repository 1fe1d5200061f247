// Copying object trees (`Object::Instantiate`).
#include <map>

#include "runtime/core/describe.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/core/object.h"
#include "runtime/core/scene.h"

namespace rt {

// Copies a tree in two passes: Copy builds the objects and components and records which copy
// belongs to which source, then CopyFields fills in the fields. A field may refer to something
// later in the tree, so none can be remapped until the whole map exists.
class Cloner {
 public:
  std::unique_ptr<Object> Copy(const Object& src) {
    auto copy = std::unique_ptr<Object>(new Object(src.name_));
    map_[&src] = copy.get();
    copy->tag_ = src.tag_;
    copy->layer_ = src.layer_;
    copy->activeSelf_ = src.activeSelf_;
    copy->localPosition_ = src.localPosition_;
    copy->localEuler_ = src.localEuler_;
    copy->localScale_ = src.localScale_;
    for (auto& c : src.components_) {
      if (c->IsDestroying()) continue;
      auto made = c->Type().Create();
      if (!made) {
        // The rest of the tree is still copied; map_ gets no entry for this component.
        log::Error("{} cannot be copied: {} has no description that can make it", src.Path(),
                   c->Type().Name());
        continue;
      }
      made->object_ = copy.get();
      made->enabled_ = c->enabled_;
      map_[c.get()] = made.get();
      pairs_.emplace_back(c.get(), made.get());
      copy->components_.push_back(std::move(made));
    }
    for (auto& child : src.children_) {
      auto cc = Copy(*child);
      cc->parent_ = copy.get();
      copy->children_.push_back(std::move(cc));
    }
    return copy;
  }

  void CopyFields() {
    // An identity inside the tree becomes its copy; anything else, null included, passes through
    // unchanged. With A copied to A2, a field of A's child that names A gets A2, while one that
    // names an object outside the tree keeps its target.
    Remap remap = [this](Identity* id) -> Identity* {
      auto it = map_.find(id);
      return it == map_.end() ? id : it->second;
    };
    for (auto [src, dst] : pairs_)
      for (const FieldInfo* f : src->Type().Fields()) f->copy(*dst, *src, remap);
  }

 private:
  std::map<const Identity*, Identity*> map_;
  std::vector<std::pair<Component*, Component*>> pairs_;
};

Object* Object::Instantiate(const Object& original, Object* parent) {
  Cloner cloner;
  std::unique_ptr<Object> copy = cloner.Copy(original);
  // Runs before the copy joins a scene or has its active state updated, so both steps see finished
  // fields.
  cloner.CopyFields();
  Object* raw = copy.get();
  if (parent) {
    raw->parent_ = parent;
    parent->children_.push_back(std::move(copy));
    raw->SetSceneRecursive(parent->scene_);
    raw->UpdateActive(parent->activeInHierarchy_);
  } else {
    Scene* scene = original.scene_ ? original.scene_ : &Engine::ActiveScene();
    scene->roots_.push_back(std::move(copy));
    raw->SetSceneRecursive(scene);
    raw->UpdateActive(true);
  }
  return raw;
}

}  // namespace rt

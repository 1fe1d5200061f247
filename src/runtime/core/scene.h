#pragma once
/// An engine scene: a named set of root objects that is loaded and unloaded as one.
///
/// Several scenes are loaded at once (a loading screen beside the scene it loads); one of them is
/// active and receives the objects that are made without a parent. A further scene, never
/// unloaded, holds the objects that survive loads (`Object::KeepAcrossLoads`).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class Object;

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  /// False once an unload has been asked for; the scene is freed at the end of the frame.
  bool IsLoaded() const { return loaded_; }
  size_t RootCount() const { return roots_.size(); }
  Object* Root(size_t index) const { return index < roots_.size() ? roots_[index].get() : nullptr; }
  /// The first root with that name, active or not.
  Object* FindRoot(std::string_view name) const;

 private:
  friend class Object;
  friend class Engine;
  std::string name_;
  std::vector<std::unique_ptr<Object>> roots_;
  bool loaded_ = true;
};

}  // namespace rt

#pragma once
/// Scenes and templates from YAML.
///
/// A template (`templates/<name>.yaml`) describes one object tree under the key `object`; a scene
/// (`scenes/<name>.yaml`) describes its root objects under `objects`. An object entry is a map:
///
///     name: OkButton
///     use: ui/button             # start from a template, then apply what follows on top of it
///     active: true
///     position: [0, -2, 0]       # also rotation (Euler degrees) and scale; tag and layer
///     components:
///       - type: SpriteRenderer   # modifies the object's first SpriteRenderer, else adds one
///         sprite: button_green
///     children:
///       - name: Label            # a child of that name that came from the template is modified;
///         components:            # any other entry adds a new child
///           - { type: Label, text: "OK" }
///
/// A field that refers to an object or component holds a path: in a scene its first step names a
/// root object, in a template it starts below the template's object ("/" is that object itself);
/// "." is the object holding the field and "./a/b" starts there. References are resolved once the
/// whole file is built. Everything is built inactive and activated at the end, so components see
/// all their fields set in `Awake`.
///
/// Every problem (a missing file, unknown component, field or key, a bad value, a reference to
/// nothing, a template that uses itself) is an error line that names the file and line; the rest
/// of the file is still built.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/task.h"
#include "runtime/core/value.h"

namespace rt {

class Object;
class Scene;

/// An engine scene being loaded. The objects are built in the background and become part of the
/// game (activated, in a new engine scene) only once activation is allowed; until then the
/// progress stops at 0.9.
class SceneLoad {
 public:
  float Progress() const { return progress_; }
  bool IsDone() const { return done_; }
  bool Failed() const { return failed_; }
  bool AllowsActivation() const { return allowActivation_; }
  void SetAllowActivation(bool allow) { allowActivation_ = allow; }
  /// The loaded scene once done; null before, or when the load failed.
  Scene* GetScene() const { return scene_; }
  const std::string& Name() const { return name_; }

 private:
  friend class SceneLoader;
  std::string name_;
  float progress_ = 0;
  bool done_ = false;
  bool failed_ = false;
  bool allowActivation_ = true;
  Scene* scene_ = nullptr;
};

class SceneLoader {
 public:
  /// Builds the template `templates/<name>.yaml` under `parent` (or as a root of the active scene)
  /// and activates it. Null, after logging, when the template is missing or malformed.
  static Object* Instantiate(std::string_view templateName, Object* parent = nullptr);
  static bool HasTemplate(std::string_view templateName);

  /// The scene files, by name ("title" for scenes/title.yaml).
  static std::vector<std::string> SceneNames();
  static bool HasScene(std::string_view name);
  /// Loads a known scene additively and at once. Null for an unknown name (never taken as a path).
  static Scene* Load(std::string_view name);
  /// Starts an additive load; answers null for an unknown name. Await it with `Wait`.
  static std::shared_ptr<SceneLoad> LoadAsync(std::string_view name);
  /// Waits until the load is done (a task waits on this).
  static Until Wait(std::shared_ptr<SceneLoad> load);

  /// Builds the roots of a parsed scene document into `scene` and activates them.
  static std::vector<Object*> Build(const Value& document, Scene& scene);
  /// Builds one object entry (as in a template) under `parent` or as a root of the active scene.
  static Object* BuildObject(const Value& entry, Object* parent = nullptr);

  /// Errors written by builds since the last call.
  static int TakeErrorCount();

 private:
  static Task CoLoad(std::shared_ptr<SceneLoad> load);
};

}  // namespace rt

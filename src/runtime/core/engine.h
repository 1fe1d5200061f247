#pragma once
/// The frame loop.
///
/// `Step()` advances the game by one fixed step of 1/60 s, in this order: input, fixed updates,
/// first-frame callbacks (`Start`), per-frame callbacks (`Update`), tweens, every task once, late
/// callbacks, destruction, saving. The rules rely on that order. Other engine modules (input,
/// audio, the preference store, HTTP) hang their work on a phase with `AddPhaseHook`.
///
/// The engine's state is static and lazily built; `Reset()` tears everything down so that a test
/// can boot a fresh game in the same process.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/log.h"

namespace rt {

class Scene;
class Object;
class Component;

enum class Phase { Input, Fixed, FirstFrame, Frame, Tweens, Tasks, Late, Destruction, Saving };

class Engine {
 public:
  static void Step();
  /// Runs `n` steps.
  static void Steps(int n);
  /// Destroys every scene, task and tween and rewinds time. Phase hooks stay.
  static void Reset();

  /// The scene that receives new root objects. Made on first use, named "Main".
  static Scene& ActiveScene();
  static void SetActiveScene(Scene& scene);
  /// The scene that is never unloaded.
  static Scene& PersistentScene();
  static Scene& CreateScene(std::string name);
  /// Deactivates and frees the scene's objects at the end of the frame. The persistent scene
  /// cannot be unloaded; unloading the active one makes another loaded scene active.
  static void UnloadScene(Scene& scene);
  static Scene* FindScene(std::string_view name);
  /// Moves every root of `from` (a scene the engine does not own, such as one being loaded) into
  /// `to`, keeping their order and their state.
  static void AdoptRoots(Scene& from, Scene& to);
  static std::vector<Scene*> Scenes();

  /// Every active object with that name, in scene order and depth first; the first one, or null.
  static Object* FindObject(std::string_view name);
  static std::vector<Object*> FindObjects(std::string_view name, bool includeInactive = false);
  /// Every component that is a T, in scene order and depth first.
  template <class T>
  static std::vector<T*> FindAll(bool includeInactive = false) {
    std::vector<T*> out;
    for (Object* root : Roots())
      for (T* t : RootComponents<T>(root, includeInactive)) out.push_back(t);
    return out;
  }
  /// The root objects of every loaded scene, in scene order.
  static std::vector<Object*> Roots();

  /// Runs `hook` every step in `phase`, after the engine's own work of that phase.
  static int AddPhaseHook(Phase phase, std::function<void()> hook);
  static void RemovePhaseHook(int id);

  static void BroadcastPause(bool paused);
  static void BroadcastFocus(bool focused);
  static void BroadcastQuit();

  /// Calls `f`; an exception that escapes it is logged as "<what>: <message>" and swallowed.
  template <class F>
  static void Guard(std::string_view what, F&& f) {
    try {
      f();
    } catch (const std::exception& e) {
      log::Error("{}: {}", what, e.what());
    } catch (...) {
      log::Error("{}: unknown exception", what);
    }
  }
  /// The same for a hook of a component; the log line reads "<hook> of <Class> on <path>: ...".
  /// The text is made only when something escaped, since hooks run every frame.
  template <class F>
  static void Guard(std::string_view hook, const Component& c, F&& f) {
    try {
      f();
    } catch (const std::exception& e) {
      ReportEscape(hook, c, e.what());
    } catch (...) {
      ReportEscape(hook, c, "unknown exception");
    }
  }
  static void ReportEscape(std::string_view hook, const Component& c, std::string_view what);

  // Used by objects and components.
  static void QueueDestroy(Object* object);
  static void QueueDestroy(Component* component);
  static void List(Component& c);
  static void Unlist(Component& c);
  static void QueueStart(Component& c);

 private:
  struct Internal;
  template <class T>
  static std::vector<T*> RootComponents(Object* root, bool includeInactive);
};

}  // namespace rt

#include "runtime/core/object.h"

namespace rt {

template <class T>
std::vector<T*> Engine::RootComponents(Object* root, bool includeInactive) {
  return root->GetAllInChildren<T>(includeInactive);
}

}  // namespace rt

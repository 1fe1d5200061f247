/*
 * Drives the game one step at a time over a single shared state, which owns the scenes and holds
 * the call lists, the queues and the phase hooks. Components register in the lists and the start
 * queue, and Step works through these in a fixed order with the hooks of each phase run after it.
 * Requests to destroy or unload only fill queues, which the destruction phase empties. A slot
 * given up in a call list stays as a null hole until Step closes it at its end.
 */
#include "runtime/core/engine.h"

#include <algorithm>
#include <memory>

#include "runtime/core/component.h"
#include "runtime/core/object.h"
#include "runtime/core/scene.h"
#include "runtime/core/task_scheduler.h"
#include "runtime/core/time.h"
#include "runtime/tween/tween_engine.h"

namespace rt {
namespace {

// The values index State::lists, Component::listIndex_ and kMissingBit, so all three must keep the
// same order.
enum ListKind { kFixed = 0, kFrame = 1, kLate = 2 };
constexpr uint8_t kMissingBit[3] = {1, 2, 4};

struct Hook {
  int id;
  Phase phase;
  std::function<void()> fn;
};

struct State {
  std::vector<std::unique_ptr<Scene>> scenes;
  Scene* active = nullptr;
  Scene* persistent = nullptr;
  // A component's listIndex_ holds its slot here; a null slot belonged to a component taken out
  // since the last compaction.
  std::vector<Component*> lists[3];
  std::vector<Ref<Component>> startQueue;
  std::vector<AnyRef> destroyQueue;
  std::vector<Scene*> unloadQueue;
  std::vector<Hook> hooks;
  int nextHook = 1;
};

State& S() {
  static State s;
  return s;
}

void RunHooks(Phase phase) {
  auto hooks = S().hooks;  // a hook may add or remove hooks
  for (auto& h : hooks)
    if (h.phase == phase) Engine::Guard("engine hook", h.fn);
}

}  // namespace

struct Engine::Internal {
  // Empties the slot instead of erasing it, since erasing would shift later components under a
  // running RunList and falsify their listIndex_. An index of -1 means not listed, so a second
  // call does nothing.
  static void UnlistFrom(Component& c, int k) {
    int32_t& idx = c.listIndex_[k];
    if (idx >= 0) {
      S().lists[k][static_cast<size_t>(idx)] = nullptr;
      idx = -1;
    }
  }

  template <class Call>
  static void RunList(int k, const char* hookName, Call call) {
    auto& list = S().lists[k];
    // The length is taken once, so a component appended during this pass is first called in the
    // next one. Elements are fetched by index because an append may move the vector's storage.
    size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
      Component* c = list[i];
      if (!c) continue;
      Engine::Guard(hookName, *c, [&] { call(*c); });
      // Tested after the call, so a bit set during it takes effect at once; List keeps the
      // component out for as long as the bit is set.
      if (c->missingHooks_ & kMissingBit[k]) UnlistFrom(*c, k);
    }
  }

  // Slides live entries down over the holes and keeps their order: [A, null, B] becomes [A, B],
  // and B's index goes from 2 to 1. It must not run while a RunList is under way, as entries would
  // move past its position.
  static void Compact() {
    for (int k = 0; k < 3; ++k) {
      auto& list = S().lists[k];
      size_t w = 0;
      for (size_t r = 0; r < list.size(); ++r) {
        if (Component* c = list[r]) {
          c->listIndex_[k] = static_cast<int32_t>(w);
          list[w++] = c;
        }
      }
      list.resize(w);
    }
  }

  static void CallOnDestroy(Object& root) {
    root.Walk(true, [](Object& o) {
      for (size_t i = 0; i < o.ComponentCount(); ++i) {
        Component& c = *o.ComponentAt(i);
        if (!c.awoken_) continue;
        Engine::Guard("OnDestroy", c, [&] { ComponentAccess::OnDestroy(c); });
      }
      return true;
    });
  }

  static void Deactivate(Object& o) { o.UpdateActive(false); }

  static void RunStarts() {
    auto& s = S();
    // The queue is taken whole, so a component queued by a Start callback waits for the next step.
    auto starting = std::move(s.startQueue);
    s.startQueue.clear();
    for (auto& ref : starting) {
      Component* c = ref.Get();
      if (!c) continue;
      // Cleared even if the component is skipped below, so one that is not live now can be queued
      // again.
      c->startQueued_ = false;
      if (c->started_ || !c->live_) continue;
      c->started_ = true;
      Guard("Start", *c, [&] { ComponentAccess::Start(*c); });
    }
  }

  static void FreeObject(Object* o, const AnyRef& ref) {
    o->UpdateActive(false);
    CallOnDestroy(*o);
    if (ref.Alive()) o->Detach().reset();
  }

  // OnDestroy runs while the component is still in its owner's list. The callback may change
  // anything, so `ref` is checked before `owner` is used again; erasing the owning pointer is what
  // frees the component.
  static void FreeComponent(Component* c, const AnyRef& ref) {
    Object& owner = c->Obj();
    TaskScheduler::StopOwnedBy(c);
    owner.DisableComponent(*c);
    if (c->awoken_) Guard("OnDestroy", *c, [&] { ComponentAccess::OnDestroy(*c); });
    if (!ref.Alive()) return;
    auto& comps = owner.components_;
    auto it = std::find_if(comps.begin(), comps.end(), [&](auto& p) { return p.get() == c; });
    if (it != comps.end()) comps.erase(it);
  }

  static void FreeScene(Scene* scene) {
    auto& s = S();
    auto it = std::find_if(s.scenes.begin(), s.scenes.end(), [&](auto& p) { return p.get() == scene; });
    if (it == s.scenes.end()) return;
    for (size_t i = 0; i < scene->roots_.size(); ++i) scene->roots_[i]->UpdateActive(false);
    for (size_t i = 0; i < scene->roots_.size(); ++i) CallOnDestroy(*scene->roots_[i]);
    std::unique_ptr<Scene> owned = std::move(*it);
    s.scenes.erase(it);
  }

  // What a callback destroys while others are freed is freed in the same phase.
  static void Destruction() {
    auto& s = S();
    while (!s.destroyQueue.empty() || !s.unloadQueue.empty()) {
      auto queue = std::move(s.destroyQueue);
      s.destroyQueue.clear();
      for (auto& ref : queue) {
        // Null if the target is already gone: when an object is queued ahead of one of its
        // components, freeing the object frees the component too, and the later entry is skipped.
        Identity* id = ref.Get();
        if (!id) continue;
        if (auto* o = dynamic_cast<Object*>(id)) {
          FreeObject(o, ref);
        } else if (auto* c = dynamic_cast<Component*>(id)) {
          FreeComponent(c, ref);
        }
      }
      auto unloads = std::move(s.unloadQueue);
      s.unloadQueue.clear();
      for (Scene* scene : unloads) FreeScene(scene);
    }
  }
};

void Engine::Step() {
  time::BeginStep();
  RunHooks(Phase::Input);
  Internal::RunList(kFixed, "FixedUpdate", [](Component& c) { ComponentAccess::FixedUpdate(c); });
  RunHooks(Phase::Fixed);
  Internal::RunStarts();
  RunHooks(Phase::FirstFrame);
  Internal::RunList(kFrame, "Update", [](Component& c) { ComponentAccess::Update(c); });
  RunHooks(Phase::Frame);
  TweenEngine::Update();
  RunHooks(Phase::Tweens);
  TaskScheduler::RunPhase();
  RunHooks(Phase::Tasks);
  Internal::RunList(kLate, "LateUpdate", [](Component& c) { ComponentAccess::LateUpdate(c); });
  RunHooks(Phase::Late);
  Internal::Destruction();
  RunHooks(Phase::Destruction);
  RunHooks(Phase::Saving);
  // Comes last, when the list passes are over, so that holes left by any phase of this step are
  // closed together.
  Internal::Compact();
}

void Engine::Steps(int n) {
  for (int i = 0; i < n; ++i) Step();
}

void Engine::Reset() {
  auto& s = S();
  for (auto& scene : s.scenes)
    for (size_t i = 0; i < scene->roots_.size(); ++i) Internal::Deactivate(*scene->roots_[i]);
  for (auto& scene : s.scenes)
    for (size_t i = 0; i < scene->roots_.size(); ++i) Internal::CallOnDestroy(*scene->roots_[i]);
  TaskScheduler::Reset();
  TweenEngine::Reset();
  auto scenes = std::move(s.scenes);
  scenes.clear();
  // The hooks are carried over with their counter, so ids handed out earlier still work in
  // RemovePhaseHook and are not given out again.
  auto hooks = std::move(s.hooks);
  int nextHook = s.nextHook;
  s = State{};
  s.hooks = std::move(hooks);
  s.nextHook = nextHook;
  time::Reset();
}

Scene& Engine::ActiveScene() {
  auto& s = S();
  if (!s.active) s.active = &CreateScene("Main");
  return *s.active;
}

void Engine::SetActiveScene(Scene& scene) {
  if (&scene == S().persistent || !scene.loaded_) {
    log::Error("scene {} cannot be made active", scene.Name());
    return;
  }
  S().active = &scene;
}

Scene& Engine::PersistentScene() {
  auto& s = S();
  if (!s.persistent) s.persistent = &CreateScene("KeptAcrossLoads");
  return *s.persistent;
}

Scene& Engine::CreateScene(std::string name) {
  auto& s = S();
  s.scenes.push_back(std::make_unique<Scene>(std::move(name)));
  return *s.scenes.back();
}

void Engine::UnloadScene(Scene& scene) {
  auto& s = S();
  if (&scene == s.persistent) {
    log::Error("the scene of objects kept across loads cannot be unloaded");
    return;
  }
  if (!scene.loaded_) return;
  // Cleared at once, so Scenes and FindScene stop seeing the scene although it is freed only in
  // the destruction phase. It also keeps a second call from queueing the scene twice.
  scene.loaded_ = false;
  s.unloadQueue.push_back(&scene);
  if (s.active == &scene) {
    // The earliest created scene that is still loaded takes over. With none left, active stays
    // null and ActiveScene makes a new "Main" when next asked.
    s.active = nullptr;
    for (auto& other : s.scenes)
      if (other.get() != s.persistent && other->loaded_) {
        s.active = other.get();
        break;
      }
  }
}

// The two must be different scenes, since appending would otherwise grow the list being walked.
// The moves leave null pointers in `from`, which the final clear removes.
void Engine::AdoptRoots(Scene& from, Scene& to) {
  for (auto& root : from.roots_) {
    root->SetSceneRecursive(&to);
    to.roots_.push_back(std::move(root));
  }
  from.roots_.clear();
}

Scene* Engine::FindScene(std::string_view name) {
  for (auto& scene : S().scenes)
    if (scene->loaded_ && scene->Name() == name) return scene.get();
  return nullptr;
}

std::vector<Scene*> Engine::Scenes() {
  std::vector<Scene*> out;
  for (auto& scene : S().scenes)
    if (scene->loaded_) out.push_back(scene.get());
  return out;
}

std::vector<Object*> Engine::FindObjects(std::string_view name, bool includeInactive) {
  std::vector<Object*> out;
  for (Scene* scene : Scenes())
    for (size_t i = 0; i < scene->RootCount(); ++i)
      scene->Root(i)->Walk(includeInactive, [&](Object& o) {
        if (o.Name() == name && !o.IsDestroying()) out.push_back(&o);
        return true;
      });
  return out;
}

std::vector<Object*> Engine::Roots() {
  std::vector<Object*> out;
  for (Scene* scene : Scenes())
    for (size_t i = 0; i < scene->RootCount(); ++i) out.push_back(scene->Root(i));
  return out;
}

Object* Engine::FindObject(std::string_view name) {
  auto all = FindObjects(name, false);
  return all.empty() ? nullptr : all.front();
}

int Engine::AddPhaseHook(Phase phase, std::function<void()> hook) {
  int id = S().nextHook++;
  S().hooks.push_back(Hook{id, phase, std::move(hook)});
  return id;
}

void Engine::RemovePhaseHook(int id) {
  std::erase_if(S().hooks, [id](const Hook& h) { return h.id == id; });
}

namespace {

template <class Call>
void ForEveryComponent(Call call) {
  // References are gathered first and called afterwards, so a callback may change the tree without
  // upsetting the walk. A component that dies before its turn is skipped; one merely disabled by
  // then is still called.
  std::vector<Ref<Component>> all;
  for (Scene* scene : Engine::Scenes())
    for (size_t i = 0; i < scene->RootCount(); ++i)
      scene->Root(i)->Walk(false, [&](Object& o) {
        for (size_t k = 0; k < o.ComponentCount(); ++k)
          if (o.ComponentAt(k)->IsActiveAndEnabled()) all.emplace_back(o.ComponentAt(k));
        return true;
      });
  for (auto& r : all)
    if (Component* c = r.Get()) call(*c);
}

}  // namespace

void Engine::BroadcastPause(bool paused) {
  ForEveryComponent([&](Component& c) { Guard("OnPause", c, [&] { ComponentAccess::OnPause(c, paused); }); });
}

void Engine::BroadcastFocus(bool focused) {
  ForEveryComponent(
      [&](Component& c) { Guard("OnFocus", c, [&] { ComponentAccess::OnFocus(c, focused); }); });
}

void Engine::BroadcastQuit() {
  ForEveryComponent([&](Component& c) { Guard("OnQuit", c, [&] { ComponentAccess::OnQuit(c); }); });
}

void Engine::ReportEscape(std::string_view hook, const Component& c, std::string_view what) {
  log::Error("{} of {}: {}", hook, c.Describe(), what);
}

void Engine::QueueDestroy(Object* object) { S().destroyQueue.emplace_back(object); }
void Engine::QueueDestroy(Component* component) { S().destroyQueue.emplace_back(component); }

// With missingHooks_ at 5, bits 1 and 4 are set and the component enters only the kFrame list.
// Lists it is already in are passed over, so a repeated call adds nothing.
void Engine::List(Component& c) {
  for (int k = 0; k < 3; ++k) {
    if (c.missingHooks_ & kMissingBit[k]) continue;
    if (c.listIndex_[k] >= 0) continue;
    c.listIndex_[k] = static_cast<int32_t>(S().lists[k].size());
    S().lists[k].push_back(&c);
  }
}

void Engine::Unlist(Component& c) {
  for (int k = 0; k < 3; ++k) Internal::UnlistFrom(c, k);
}

// The flag keeps a component in the queue at most once until RunStarts clears it.
void Engine::QueueStart(Component& c) {
  if (c.startQueued_) return;
  c.startQueued_ = true;
  S().startQueue.emplace_back(&c);
}

Scene::~Scene() {
  for (auto& r : roots_) r.reset();
}

Object* Scene::FindRoot(std::string_view name) const {
  for (auto& r : roots_)
    if (r->Name() == name) return r.get();
  return nullptr;
}

}  // namespace rt

// Changes of scene member inside an engine scene, and of engine scene through a loading scene.
#include <algorithm>

#include "app/debugger.h"
#include "app/pool/kx_pool.h"
#include "app/scene/scene.h"
#include "app/scene/scene_state.h"
#include "app/scene/transition.h"
#include "app/task_manager.h"
#include "runtime/assets/scene_loader.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/core/scene.h"
#include "runtime/core/time.h"
#include "runtime/tween/tween_engine.h"

using Kestrune::Diagnostics::Debugger;
using scene_detail::S;

namespace {

/// The engine reports this progress while it holds a loaded scene back from activation.
constexpr float kHeldProgress = 0.9f;
constexpr float kProgressScale = 1.11111f;

std::string NotFound(std::string_view name) { return "'" + std::string(name) + "' scene not found."; }

rt::Task CoChangeScene(std::string name, std::any param) {
  rt::log::Info("=============== [ {} ] ===============", name);
  rt::Object* found = scene_detail::Cached(S().scenes, name);
  Debugger::Assert(found != nullptr, NotFound(name));
  if (!found) co_return;
  rt::Ref<rt::Object> next = found;
  Transition* transition = &Scene::CreateTransition(name, true);
  const float half = Scene::SceneChangeTime() * 0.5f;
  if (Scene::CurrentScene()) co_await transition->TranslateOut(half, next);
  if (!next) co_return;  // its engine scene went meanwhile
  S().currentScene = next;
  co_await transition->TranslateIn(half, std::move(param));
}

void StartChange(std::string_view name, std::any param) {
  scene_detail::Track(TaskManager::StartCoroutine(CoChangeScene(std::string(name), std::move(param))));
}

/// Loads a known engine scene additively and makes it the active one in place of the one that was
/// active, holding its activation for at least `minSec` seconds.
rt::Task CoLoadEngineScene(std::string name, float minSec) {
  rt::Scene& previous = rt::Engine::ActiveScene();
  std::string previousName = previous.Name();
  std::shared_ptr<rt::SceneLoad> load = rt::SceneLoader::LoadAsync(name);
  if (!load) {
    Debugger::LogError("nextScene IsValid false");
    co_return;
  }
  if (minSec > 0) {
    load->SetAllowActivation(false);
    float elapsed = 0;
    float a = 0;
    while (a < kHeldProgress) {
      S().loadingProgress = std::clamp(a * kProgressScale, 0.0f, 1.0f);
      co_await rt::NextFrame();
      elapsed += rt::time::Delta();
      a = std::min(elapsed / minSec, load->Progress());
    }
    load->SetAllowActivation(true);
    S().loadingProgress = 1;
  }
  co_await rt::SceneLoader::Wait(load);
  rt::Scene* next = load->GetScene();
  if (!next) {
    Debugger::LogError("nextScene IsValid false");
    co_return;
  }
  if (Scene::CurrentScene()) {
    co_await S().transition->TranslateOut(Scene::SceneChangeTime() * 0.5f, nullptr);
    S().currentScene = nullptr;
  }
  // The new scene's creation callbacks have run by now; what they asked for (its music, its pool
  // warm-up) is started by completing the tweens, not lost with them.
  rt::Engine::SetActiveScene(*next);
  KXPool::Clear();
  rt::TweenEngine::CompleteAll();
  rt::Scene* old = rt::Engine::FindScene(previousName);
  if (old && old != next && old != &rt::Engine::PersistentScene()) {
    scene_detail::ForgetScene(*old);
    rt::Engine::UnloadScene(*old);
  }
}

/// Ends the running engine scene change however its task ends (also when it is stopped).
struct EngineChangeGuard {
  EngineChangeGuard() = default;
  EngineChangeGuard(const EngineChangeGuard&) = delete;
  EngineChangeGuard& operator=(const EngineChangeGuard&) = delete;
  ~EngineChangeGuard() { S().engineSceneChanging = false; }
};

rt::Task CoChangeEngineScene(std::string engineSceneName, std::string sceneName, std::any param,
                             std::string loadingScene) {
  S().engineSceneChanging = true;
  EngineChangeGuard running;
  if (Scene::CurrentScene()) co_await Scene::CreateTransition("", false).CoTransitionOut(0);
  S().loadingProgress = 0;
  if (loadingScene != Scene::kPassLoading) co_await CoLoadEngineScene(loadingScene, 0);
  co_await CoLoadEngineScene(engineSceneName, 2 * Scene::SceneChangeTime());
  Debugger::Assert(Scene::CurrentScene() == nullptr,
                   "Scene.ChangeEngineScene : a scene member is still current");
  Scene::ChangeTo(sceneName, std::move(param));
  if (Scene::CurrentScene()) co_await Scene::CreateTransition(sceneName, true).CoTransitionOut(0);
}

}  // namespace

void Scene::ChangeTo(std::string_view sceneName, std::any param) {
  if (!CurrentScene()) Init();
  Debugger::Assert(scene_detail::Cached(S().scenes, sceneName) != nullptr, NotFound(sceneName));
  S().moveBackward = false;
  StartChange(sceneName, std::move(param));
}

bool Scene::Back(std::any param) {
  if (S().history.empty()) return false;
  S().moveBackward = true;
  StartChange(S().history.Pop(), std::move(param));
  return true;
}

bool Scene::IsChangingEngineScene() { return S().engineSceneChanging; }

void Scene::ChangeEngineScene(std::string_view engineSceneName, std::string_view sceneName, std::any param,
                              std::string_view loadingScene) {
  if (S().engineSceneChanging) {
    Debugger::LogWarning("Scene.ChangeEngineScene : a change is running, '" + std::string(engineSceneName) +
                         "' is ignored");
    return;
  }
  // Names may come from outside (automation): only scene files count, looked up before anything
  // of the present scene is cleared.
  const bool known = rt::SceneLoader::HasScene(engineSceneName) &&
                     (loadingScene == kPassLoading || rt::SceneLoader::HasScene(loadingScene));
  if (!known) {
    Debugger::LogError("nextScene IsValid false");
    return;
  }
  ClearQueuePopup();
  ClearPopupStack();
  TaskManager::StartCoroutine(CoChangeEngineScene(std::string(engineSceneName), std::string(sceneName),
                                                  std::move(param), std::string(loadingScene)));
}

/*
 * Replaces the loaded engine scenes with the next one, loading first and unloading second, and
 * exposes the handlers' messages by name.
 */
#include "boot/empty_scene.h"

#include "runtime/assets/scene_loader.h"
#include "runtime/core/describe.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/core/scene.h"

RT_DESCRIBE(EmptyScene, rt::Component) {}

RT_DESCRIBE(MenuSceneHandler, rt::Component) {
  d.Message("DoDataExchange", &MenuSceneHandler::DoDataExchange);
  d.Message("OnEnterScene", &MenuSceneHandler::OnEnterScene);
  d.Message("OnLeaveScene", &MenuSceneHandler::OnLeaveScene);
  d.Message("OnClickStart", &MenuSceneHandler::OnClickStart);
}

void EmptyScene::Start() {
  // Taken before the load, so the loop below does not unload the new scene.
  const std::vector<rt::Scene*> before = rt::Engine::Scenes();
  rt::Scene* loading = rt::SceneLoader::Load(kNextScene);
  // A failed load leaves here with the old scenes still loaded.
  if (!loading) return;
  rt::Engine::SetActiveScene(*loading);
  for (rt::Scene* scene : before)
    if (scene != &rt::Engine::PersistentScene()) rt::Engine::UnloadScene(*scene);
}

void MenuSceneHandler::OnClickStart() { rt::log::Info("Start!!!"); }

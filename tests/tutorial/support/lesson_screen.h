#pragma once
/// The shipped play screen for tests that play lessons on it as a player would: a fresh run of the
/// game, a level played on the screen as the game plays it once the ribbon has gone, and where the
/// screen shows an object. Shared by the tests that follow the lessons to their end.
#include <cstdint>
#include <cstdlib>

#include <glm/vec2.hpp>

#include "app/pool/kx_pool.h"
#include "app/scene/scene.h"
#include "app/singleton.h"
#include "app/text/localization_manager.h"
#include "data/data_container.h"
#include "data/model.h"
#include "economy/pursewell_context.h"
#include "match/board/qrv_relay.h"
#include "match/engine/play_hooks.h"
#include "pebblo_tool/play_screen_setup.h"
#include "play/play_scene_handler.h"
#include "runtime/assets/resources.h"
#include "runtime/assets/scene_loader.h"
#include "runtime/core/engine.h"
#include "runtime/core/object.h"
#include "runtime/core/scene.h"
#include "runtime/draw/camera.h"
#include "runtime/draw/sprite_frame.h"
#include "runtime/services/random.h"
#include "runtime/store/prefs.h"
#include "support/engine_fixture.h"
#include "tutorial/tutorial_overlay_handler.h"
#include "tutorial/tutorial_wiring.h"

namespace test::lessons {

constexpr const char* kLanguage = "localization_en";

/// The seeds a lesson is followed on: `byDefault`, or as many as PEBBLO_LESSON_SEEDS asks (50 or more
/// by hand).
inline int Seeds(int byDefault) {
  const char* asked = std::getenv("PEBBLO_LESSON_SEEDS");
  const int n = asked ? std::atoi(asked) : 0;
  return n > 0 ? n : byDefault;
}

/// The sprites, loaded once for the whole run of the tests.
inline void LoadAtlasesOnce() {
  static bool loaded = false;
  if (loaded) return;
  rt::Sprites::LoadAtlases((rt::Resources::Root() / "atlases").string(), false);
  loaded = true;
}

/// No lesson open, and every static of the play screen as a fresh run of the game has it, the
/// rules' hooks and the pool included.
inline void FreshStatics() {
  TutorialOverlayHandler::Deactivate();
  tool::FreshScreen();
  MatchHooks::Reset();
  QRVRelay::Reset();
  KXPool::Clear();
}

/// A fresh run of the game as far as the level set: a fresh engine and store, the shop, the English
/// texts, the lessons plugged in, the random streams seeded; no level set is loaded yet.
inline void FreshRun(int seed) {
  FreshStatics();
  rt::Engine::Reset();
  rt::Prefs::OpenInMemory();
  PursewellContext::EnsureCreated();
  Singleton<LocalizationManager>::Instance().LoadData(kLanguage);
  tutorial::PlugTutorials();
  rt::Random::SeedAll(static_cast<std::uint64_t>(seed));
  DataContainer<Data::Root>::Reset();
}

/// Loads the shipped play scene and plays `level` on it; false when either is missing.
inline bool PlayOnScreen(Data::Level* level) {
  rt::Scene* scene = rt::SceneLoader::Load(PlaySceneHandler::kSceneName);
  if (!scene || !level) return false;
  rt::Engine::SetActiveScene(*scene);
  Scene::Init();
  return tool::StartOnScreen(*level);
}

/// Where the camera that draws `o` shows it, in pixels.
inline glm::vec2 OnScreen(const rt::Object& o) {
  rt::Camera* cam = Scene::FindCameraForObject(const_cast<rt::Object*>(&o));
  return cam ? cam->WorldToScreen(o.Position()) : glm::vec2(-1.0f);
}

/// A test on the play screen with lessons: the sprites loaded once, and every static, the store and
/// the level set left as a fresh run has them.
class LessonScreenTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    LoadAtlasesOnce();
  }
  void TearDown() override {
    FreshStatics();
    rt::Prefs::Close();
    DataContainer<Data::Root>::Reset();
    EngineTest::TearDown();
  }
};

}  // namespace test::lessons

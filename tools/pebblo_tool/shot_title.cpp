// `shot title`, `loading`, `play-in-lobby-loading`: the title as a returning player in the United
// States meets it (terms agreed, so no dialog), entered through the real start-up on a throw-away
// profile; and the two loading screens from their scene files, part-way through a load.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/scene/scene.h"
#include "app/singleton.h"
#include "app/text/localization_manager.h"
#include "boot/director.h"
#include "boot/options.h"
#include "boot/platform_wiring.h"
#include "boot/title_entry.h"
#include "data/data_container.h"
#include "platform/native/native_interface.h"
#include "runtime/assets/resources.h"
#include "runtime/assets/scene_loader.h"
#include "runtime/core/engine.h"
#include "runtime/core/scene.h"
#include "runtime/draw/sprite_frame.h"
#include "runtime/store/prefs.h"
#include "shot_registry.h"

namespace tool {
namespace {

constexpr const char* kLanguage = "localization_en";

// Sets up what the start-up reads before entering it. Preferences live in memory, so the agreed
// terms are not written to a player's stored settings, and they have to be set before EnterTitle
// for the dialog to stay away.
void BuildTitle() {
  rt::Sprites::LoadAtlases((rt::Resources::Root() / "atlases").string(), false);
  rt::Prefs::OpenInMemory();
  rt::Prefs::Get().SetInt("KX_TermsAgree", 1);
  boot::Options options;
  options.country = "US";
  // The folder name is fixed, so later runs reuse it; create_directories accepts one that already
  // exists.
  const std::filesystem::path profile = std::filesystem::temp_directory_path() / "pebblo-shot-title";
  std::filesystem::create_directories(profile);
  boot::InstallPlatform(options, profile);
  Kestrune::NativeInterface::Reset();
  boot::EnterTitle(std::nullopt);
}

// The language, level index and progress are shared state that a loading scene may read as it
// starts, so they are set before the scene is loaded. If the load gives null, the active scene is
// left as it was.
void BuildLoading(const char* scene, int levelIndex, float progress) {
  rt::Sprites::LoadAtlases((rt::Resources::Root() / "atlases").string(), false);
  Singleton<LocalizationManager>::Instance().LoadData(kLanguage);
  Director::currentPlayedLevelIndex = levelIndex;
  Scene::SetLoadingProgress(progress);
  if (rt::Scene* loaded = rt::SceneLoader::Load(scene)) rt::Engine::SetActiveScene(*loaded);
}

// Given 90 steps, three times the loading screens' 30, as the title runs through its real entry
// first.
const ShotRegistrar kTitle{{"title", "the title screen (US, terms agreed)", BuildTitle, {}, 90}};
const ShotRegistrar kLoading{{"loading",
                              "the loading screen on the way to the world map, 62% loaded",
                              [] { BuildLoading("Loading", -1, 0.62f); },
                              {},
                              30}};
// Passes a real level index, 6, where the world map shot above passes -1 for no level.
const ShotRegistrar kPlayInLobbyLoading{{"play-in-lobby-loading",
                                         "the loading screen on the way into a level, 35% loaded",
                                         [] { BuildLoading("PlayInLobbyLoading", 6, 0.35f); },
                                         {},
                                         30}};

}  // namespace
}  // namespace tool

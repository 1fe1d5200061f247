/*
 * Prepares the stage for a popup shot and hands back the popup: atlases and English texts are
 * loaded first, then the backdrop is made, and the template is instantiated last, when its sprites
 * and strings are available.
 */
#include "shot_popup_stage.h"

#include "app/singleton.h"
#include "app/text/localization_manager.h"
#include "runtime/assets/resources.h"
#include "runtime/assets/scene_loader.h"
#include "runtime/draw/sprite_frame.h"
#include "shot_lobby_stage.h"

namespace tool {
namespace {

constexpr const char* kLanguage = "localization_en";

}  // namespace

rt::Object* StagePopup(const std::string& name, const char* background, uint32_t sky) {
  rt::Sprites::LoadAtlases((rt::Resources::Root() / "atlases").string(), false);
  Singleton<LocalizationManager>::Instance().LoadData(kLanguage);
  StageBackdrop(sky, background);
  return rt::SceneLoader::Instantiate("popups/" + name);
}

}  // namespace tool

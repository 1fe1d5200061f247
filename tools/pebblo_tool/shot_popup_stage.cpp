#include "shot_popup_stage.h"

#include "app/singleton.h"
#include "app/text/localization_manager.h"
#include "runtime/assets/resources.h"
#include "runtime/assets/scene_loader.h"
#include "runtime/draw/camera.h"
#include "runtime/draw/sprite_frame.h"
#include "runtime/draw/sprite_renderer.h"

namespace tool {
namespace {

constexpr float kHalfHeight = 11.75f;  // the popup camera's own view
constexpr const char* kLanguage = "localization_en";

}  // namespace

rt::Object* StagePopup(const std::string& name, const char* background, uint32_t sky) {
  rt::Sprites::LoadAtlases((rt::Resources::Root() / "atlases").string(), false);
  Singleton<LocalizationManager>::Instance().LoadData(kLanguage);
  rt::Object* cam = rt::Object::Create("MainCamera");
  cam->SetLocalPosition({0, 0, -10});
  auto* c = cam->Add<rt::Camera>();
  c->SetOrthographicSize(kHalfHeight);
  c->SetClear(rt::ClearMode::Color);
  c->SetBackground(rt::Color::FromHex(sky));
  c->SetDepth(-1);
  rt::Object* bg = rt::Object::Create("Background");
  bg->SetLocalPosition({0, 0, 10});
  bg->Add<rt::SpriteRenderer>()->SetSprite(background);
  return rt::SceneLoader::Instantiate("popups/" + name);
}

}  // namespace tool

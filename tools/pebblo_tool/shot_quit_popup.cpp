// `shot quit-popup`: the quit confirmation from its template, fully shown over a lobby background.
#include "app/singleton.h"
#include "app/text/localization_manager.h"
#include "runtime/assets/resources.h"
#include "runtime/assets/scene_loader.h"
#include "runtime/core/object.h"
#include "runtime/draw/camera.h"
#include "runtime/draw/sprite_frame.h"
#include "runtime/draw/sprite_renderer.h"
#include "shot_registry.h"

namespace tool {
namespace {

constexpr float kHalfHeight = 11.75f;  // the popup camera's own view
constexpr const char* kLanguage = "localization_en";

void BuildQuitPopup() {
  rt::Sprites::LoadAtlases((rt::Resources::Root() / "atlases").string(), false);
  Singleton<LocalizationManager>::Instance().LoadData(kLanguage);
  rt::Object* cam = rt::Object::Create("MainCamera");
  cam->SetLocalPosition({0, 0, -10});
  auto* c = cam->Add<rt::Camera>();
  c->SetOrthographicSize(kHalfHeight);
  c->SetClear(rt::ClearMode::Color);
  c->SetBackground(rt::Color::FromHex(0x8fd3f4));
  c->SetDepth(-1);
  rt::Object* lobby = rt::Object::Create("Lobby");
  lobby->SetLocalPosition({0, 0, 10});
  lobby->Add<rt::SpriteRenderer>()->SetSprite("bg_lobby");
  // The popup as the framework leaves it once shown: its body at full size.
  rt::SceneLoader::Instantiate("popups/QuitPopup");
}

const ShotRegistrar kQuitPopup{{"quit-popup", "the quit confirmation over the lobby", BuildQuitPopup, {}, 2}};

}  // namespace
}  // namespace tool

/*
 * Sets up the scene that the meta game's shots share and edits parts of its templates by path.
 * `StageOverlay` builds on `StageLobby`, which loads the sprites and texts first and then calls
 * `StageBackdrop`, so names can be resolved when the background and the overlay are made. The part
 * helpers work on whichever root they are given and keep no state.
 */
#include "shot_lobby_stage.h"

#include "app/singleton.h"
#include "app/text/localization_manager.h"
#include "economy/pursewell_context.h"
#include "runtime/assets/resources.h"
#include "runtime/assets/scene_loader.h"
#include "runtime/draw/camera.h"
#include "runtime/draw/sprite_frame.h"
#include "runtime/draw/sprite_renderer.h"
#include "runtime/text/label.h"

namespace tool {
namespace {

constexpr float kHalfHeight = 11.75f;
constexpr const char* kLanguage = "localization_en";
constexpr uint32_t kSky = 0x2a9fd6;

}  // namespace

// The camera sees 23.5 units from top to bottom. The background lies 20 units in front of it,
// behind overlays placed at z 0.
void StageBackdrop(uint32_t sky, const std::string& background) {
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
}

void StageLobby() {
  rt::Sprites::LoadAtlases((rt::Resources::Root() / "atlases").string(), false);
  Singleton<LocalizationManager>::Instance().LoadData(kLanguage);
  PursewellContext::EnsureCreated();
  StageBackdrop(kSky, "bg_lobby");
}

rt::Object* StageOverlay() {
  StageLobby();
  rt::Object* overlay = rt::SceneLoader::Instantiate("overlays/WorldOverlay");
  overlay->SetLocalPosition({0, 0, 0});
  overlay->SetActive(true);
  return overlay;
}

void LightTab(rt::Object* overlay, const std::string& tab) {
  // For "BtnMain" its `On` part shows and its `Off` part hides, and the other two tabs get the
  // reverse. An unknown name leaves all three dimmed.
  for (const char* t : {"BtnShop", "BtnMain", "BtnDailyQuest"}) {
    ShowPart(overlay, std::string("BottomSlideButton/") + t + "/On", tab == t);
    ShowPart(overlay, std::string("BottomSlideButton/") + t + "/Off", tab != t);
  }
}

void ShowPart(rt::Object* root, const std::string& path, bool on) {
  if (rt::Object* o = root->Find(path)) o->SetActive(on);
}

// A part without a label is skipped too, but `root` itself must be valid.
void SetPartText(rt::Object* root, const std::string& path, const std::string& text) {
  if (rt::Object* o = root->Find(path))
    if (auto* l = o->Get<rt::Label>()) l->SetText(text);
}

void SetPartSprite(rt::Object* root, const std::string& path, const std::string& sprite) {
  if (rt::Object* o = root->Find(path))
    if (auto* r = o->Get<rt::SpriteRenderer>()) r->SetSprite(sprite);
}

}  // namespace tool

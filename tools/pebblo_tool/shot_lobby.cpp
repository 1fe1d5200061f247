// `shot lobby`, `lobby-later`, `heart-refill-popup`, `store-update-popup`: the lobby with its overlay
// as a new player first sees it and as it stands a few levels on, and the lobby's two popups of its
// own, each from its template over the lobby's background.
#include <string>

#include "app/singleton.h"
#include "app/sprites/spr_progress.h"
#include "app/text/localization_manager.h"
#include "meta/map/store_update_popup_handler.h"
#include "runtime/assets/resources.h"
#include "runtime/assets/scene_loader.h"
#include "runtime/core/object.h"
#include "runtime/draw/camera.h"
#include "runtime/draw/sprite_frame.h"
#include "runtime/draw/sprite_renderer.h"
#include "runtime/text/label.h"
#include "shot_registry.h"

namespace tool {
namespace {

constexpr float kHalfHeight = 11.75f;
constexpr const char* kLanguage = "localization_en";
constexpr const char* kContent = "MainPage/Content/";
/// Enough steps for the friends to settle into their idle poses.
constexpr int kSettle = 30;

void Lobby() {
  rt::Sprites::LoadAtlases((rt::Resources::Root() / "atlases").string(), false);
  Singleton<LocalizationManager>::Instance().LoadData(kLanguage);
  rt::Object* cam = rt::Object::Create("MainCamera");
  cam->SetLocalPosition({0, 0, -10});
  auto* c = cam->Add<rt::Camera>();
  c->SetOrthographicSize(kHalfHeight);
  c->SetClear(rt::ClearMode::Color);
  c->SetBackground(rt::Color::FromHex(0x2a9fd6));
  c->SetDepth(-1);
  rt::Object* bg = rt::Object::Create("Background");
  bg->SetLocalPosition({0, 0, 10});
  bg->Add<rt::SpriteRenderer>()->SetSprite("bg_lobby");
}

void Show(rt::Object* root, const std::string& path, bool on) {
  if (rt::Object* o = root->Find(path)) o->SetActive(on);
}
void SetText(rt::Object* root, const std::string& path, const std::string& text) {
  if (rt::Object* o = root->Find(path))
    if (auto* l = o->Get<rt::Label>()) l->SetText(text);
}

/// The overlay as the lobby leaves it on entry: `friends` friends, the level, the boxes' counts.
rt::Object* Overlay(int friends, const std::string& level, int stars, const std::string& coins, int hearts) {
  Lobby();
  rt::Object* overlay = rt::SceneLoader::Instantiate("overlays/WorldOverlay");
  overlay->SetLocalPosition({0, 0, 0});
  overlay->SetActive(true);
  for (int i = 0; i < friends; ++i) Show(overlay, std::string(kContent) + "Friend" + std::to_string(i), true);
  SetText(overlay, std::string(kContent) + "PlayButton/Label", level);
  SetText(overlay, std::string(kContent) + "StarBox/Bar/Count", std::to_string(stars) + "/20");
  if (rt::Object* bar = overlay->Find(std::string(kContent) + "StarBox/Bar/Fill"))
    bar->Get<SprProgress>()->SetPercent(static_cast<float>(stars % 20) / 20.0f * 100.0f);
  const bool full = stars >= 20;
  Show(overlay, std::string(kContent) + "StarBox/Badge", full);
  Show(overlay, std::string(kContent) + "StarBox/Glow", full);
  SetText(overlay, std::string(kContent) + "StarBox/Badge/Count", std::to_string(stars / 20));
  SetText(overlay, "TopBar/Coins/Count", coins);
  SetText(overlay, "TopBar/Lives/Heart/Count", std::to_string(hearts));
  SetText(overlay, "TopBar/Lives/Time", hearts >= 5 ? "Full" : "18:42");
  Show(overlay, "TopBar/Lives/Plus", hearts < 5);
  return overlay;
}

void BuildLobby() { Overlay(1, "LEVEL 1", 0, "100", 5); }
void BuildLobbyLater() { Overlay(5, "LEVEL 14", 23, "1,250", 3); }

void BuildHeartRefill() {
  Lobby();
  rt::Object* p = rt::SceneLoader::Instantiate("popups/HeartRefillPopup");
  SetText(p, "Body/Heart/Time", "Next life in 18:42");
  Show(p, "Body/CoinOnly", false);
  Show(p, "Body/CoinAndVideo", true);
}

void BuildStoreUpdate() {
  Lobby();
  rt::Object* p = rt::SceneLoader::Instantiate("popups/StoreUpdatePopup");
  SetText(p, "Body/Message", StoreUpdatePopupHandler::MessageText(false));
}

const ShotRegistrar kLobby{{"lobby", "the lobby as a new player first sees it", BuildLobby, {}, kSettle}};
const ShotRegistrar kLobbyLater{
    {"lobby-later", "the lobby at level 14: five friends, a full star box", BuildLobbyLater, {}, kSettle}};
const ShotRegistrar kHeartRefill{
    {"heart-refill-popup", "the lives refill with the video offer", BuildHeartRefill, {}, 2}};
const ShotRegistrar kStoreUpdate{{"store-update-popup", "the update offer", BuildStoreUpdate, {}, 2}};

}  // namespace
}  // namespace tool

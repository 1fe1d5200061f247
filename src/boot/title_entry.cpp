#include "boot/title_entry.h"

#include <string>

#include "app/scene/scene.h"
#include "app/singleton.h"
#include "app/text/localization_manager.h"
#include "boot/director.h"
#include "boot/main_scene_handler.h"
#include "boot/store_notice_popup_handler.h"
#include "platform/native/native_interface.h"
#include "runtime/assets/resources.h"
#include "runtime/assets/scene_loader.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/core/object.h"
#include "runtime/core/scene.h"
#include "runtime/draw/camera.h"
#include "runtime/draw/sprite_renderer.h"

namespace boot {
namespace {

constexpr float kViewHalfHeight = 11.75f;
constexpr const char* kBackground = "bg_title";

/// The first member under the scene's "GameScene" root: the screen the game opens on.
rt::Object* FirstMember(const rt::Scene& scene) {
  for (size_t i = 0; i < scene.RootCount(); ++i)
    if (rt::Object* root = scene.Root(i); root->Name().find(Scene::kGameSceneName) != std::string::npos)
      return root->Child(0);
  return nullptr;
}

/// The title's picture alone, under the refused copy's notice.
void ShowBackdrop() {
  rt::Object* backdrop = rt::Object::Create("Backdrop");
  rt::Object* cam = rt::Object::Create("cam", backdrop);
  cam->SetLocalPosition({0, 0, -10});
  auto* camera = cam->Add<rt::Camera>();
  camera->SetOrthographicSize(kViewHalfHeight);
  camera->SetClear(rt::ClearMode::Color);
  camera->SetBackground(rt::Color::FromHex(0x8fd3f4));
  camera->SetDepth(-1);
  rt::Object* picture = rt::Object::Create("Background", backdrop);
  picture->SetLocalPosition({0, 0, 10});
  picture->Add<rt::SpriteRenderer>()->SetSprite(kBackground);
}

}  // namespace

rt::Scene* EnterTitle(const std::optional<StoreNotice>& notice) {
  rt::Scene* title = rt::SceneLoader::HasScene(kTitleScene) ? rt::SceneLoader::Load(kTitleScene) : nullptr;
  if (!title) {
    rt::log::Error("the title scene '{}' is missing from the assets ({}); the game cannot start", kTitleScene,
                   rt::Resources::Root().string());
    return nullptr;
  }
  rt::Engine::SetActiveScene(*title);
  // The title comes in as every later change does; the Director sets the same once it exists.
  Scene::SetEnableAndroidEscapeEvent(true);
  Scene::SetSceneChangeTime(Director::kSceneChangeTime);
  Scene::SetTransitionName(Director::kTransitionName);
  if (notice && notice->quitOnClose) {
    // The framework finds its members (all left inactive, so the title's handler never starts).
    Scene::Init();
    Singleton<LocalizationManager>::Instance().LoadData(
        MainSceneHandler::LocalizationFileFor(Kestrune::NativeInterface::GetCurrentLocaleID()));
    ShowBackdrop();
    Scene::ShowPopup(StoreNoticePopupHandler::kPopupName, *notice);
    return title;
  }
  if (rt::Object* member = FirstMember(*title)) Scene::ChangeTo(member->Name());
  if (notice) StoreNoticePopupHandler::Show(*notice);
  return title;
}

}  // namespace boot

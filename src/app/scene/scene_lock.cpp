// The input lock, the members' curtains, the back key and the banner blocker.
#include "app/debugger.h"
#include "app/scene/indicator_with_message.h"
#include "app/scene/scene.h"
#include "app/scene/scene_state.h"
#include "app/sprites/sprite_camera.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/core/time.h"
#include "runtime/draw/camera.h"
#include "runtime/input/collider.h"
#include "runtime/input/input.h"

using Kestrune::Diagnostics::Debugger;
using scene_detail::S;

namespace {

/// A raised curtain covers this much more than the member's view, so that no edge shows through.
constexpr float kCurtainMargin = 1.2f;
/// The banner strip's share of the view's height.
constexpr float kBannerShare = 0.078125f;

/// The lock's curtains: the current popup's, else the scene member's and the active overlays'.
void SetTopCurtains(bool isOn) {
  if (rt::Object* popup = S().currentPopup.Get()) {
    Scene::SetCurtain(popup, isOn);
  } else if (S().currentScene.Get()) {
    scene_detail::SetSceneCurtains(isOn);
  }
}

/// The back-key check of each input phase.
void CheckEscape() {
  S().passTime += rt::time::Delta();
  // The back key counts when it is let go, as the device's own back gesture does.
  if (S().isLocked || !rt::Input::WasKeyReleased(rt::Key::Escape)) return;
  // While a popup comes or goes, or the engine scene is being left, nothing on screen is the one to
  // answer: a back key then would open the next popup (the lobby's quit question) over a screen that
  // is on its way out, which the change would leave unclosed.
  if (Scene::IsPopupShowing() || Scene::IsPopupClosing() || S().engineSceneChanging) return;
  // A second press within the interval is dropped and does not restart the timer.
  if (S().passTime < Scene::ESCAPE_TIME_INTERVAL) return;
  S().passTime = 0;
  Scene::Escape();
}

}  // namespace

void Scene::Lock(bool enableCurtain, std::string_view message) {
  rt::log::Info("Scene.Lock");
  SetTopCurtains(true);
  if (enableCurtain) IndicatorWithMessage::Show(message);
  S().isLocked = true;
  if (!S().inputLock.Held()) S().inputLock = rt::Input::Lock();
}

void Scene::Unlock() {
  rt::log::Info("Scene.UnLock");
  SetTopCurtains(false);
  IndicatorWithMessage::Hide();
  S().isLocked = false;
  S().inputLock.Release();
}

bool Scene::IsLocked() { return S().isLocked; }

rt::Object* Scene::GetCurtain(rt::Object* sceneMember) {
  Debugger::Assert(GetHandler(sceneMember) != nullptr, "Scene.GetCurtain : handler is null");
  rt::Object* curtain = sceneMember ? sceneMember->Find("curtain") : nullptr;
  const bool hasCollider = curtain && curtain->Get<rt::BoxCollider>();
  Debugger::Assert(hasCollider, "Scene.GetCurtain : curtain is null");
  return hasCollider ? curtain : nullptr;
}

void Scene::SetCurtain(rt::Object* sceneMember, bool isOn) {
  Debugger::Assert(sceneMember != nullptr, "sceneMember is null");
  if (!sceneMember) return;
  rt::Object* curtain = sceneMember->Find("curtain");
  Debugger::Assert(curtain != nullptr, "curtain is null");
  rt::Object* camObject = sceneMember->Find("cam");
  rt::Camera* cam = camObject ? camObject->Get<rt::Camera>() : nullptr;
  Debugger::Assert(cam != nullptr, "cam is null");
  auto* box = curtain ? curtain->Get<rt::BoxCollider>() : nullptr;
  Debugger::Assert(box != nullptr, "boxCol is null");
  if (!curtain || !cam || !box) return;
  if (isOn) box->SetSize(GetCameraSizeInWorldSpace(*cam) * kCurtainMargin);
  sceneMember->SendMessage("OnCurtainActive", isOn, rt::Receiver::Optional);
  curtain->SetActive(isOn);
}

bool Scene::EnableAndroidEscapeEvent() { return S().enableAndroidEscapeEvent; }

void Scene::SetEnableAndroidEscapeEvent(bool enable) {
  if (S().escapeHook) rt::Engine::RemovePhaseHook(S().escapeHook);
  S().escapeHook = enable ? rt::Engine::AddPhaseHook(rt::Phase::Input, CheckEscape) : 0;
  S().enableAndroidEscapeEvent = enable;
}

void Scene::Escape() {
  rt::Object* target = S().currentPopup.Get();
  if (!target) target = S().currentScene.Get();
  if (!target) {
    Debugger::LogWarning("Escape : Does not response any scene or popup.");
    return;
  }
  target->SendMessage("OnEscape", {}, rt::Receiver::Optional);
}

void Scene::BlockBanner(rt::Camera* cam) {
  Debugger::Assert(cam != nullptr, "Scene.BlockBanner : cam is null");
  if (!cam) return;
  auto* box = cam->Obj().Get<rt::BoxCollider>();
  if (!box) box = cam->Obj().Add<rt::BoxCollider>();
  if (auto* sprite = cam->Obj().Get<SpriteCamera>()) {
    glm::vec2 view = glm::vec2(sprite->ScreenExtents().size);
    box->SetSize({view.x, view.y * kBannerShare});
    box->SetCenter({0, -(view.y * 0.5f * (1 - kBannerShare))});
  } else {
    const float half = cam->OrthographicSize();
    box->SetSize({cam->Aspect() * half * 2, half * 2 * kBannerShare});
    box->SetCenter({0, -(half * (1 - kBannerShare))});
  }
  box->SetEnabled(true);
}

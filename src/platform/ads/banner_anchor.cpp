/*
 * Keeps objects a set margin above the bottom of the screen, and above the ad banner while ads are
 * running. Each enabled anchor joins a shared list and is placed a frame later, then again after
 * an orientation change. When automatic checking is on, one anchor polls the ad state for the
 * whole list and has every listed anchor placed anew when it changes.
 */
#include "platform/ads/banner_anchor.h"

#include <algorithm>

#include "app/debugger.h"
#include "app/scene/scene.h"
#include "app/sprites/sprite_camera.h"
#include "app/tools/kx_screen.h"
#include "app/widgets/orientation_observer.h"
#include "platform/ads/ad_manager.h"
#include "platform/context.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/core/time.h"
#include "runtime/draw/camera.h"

namespace {

struct Statics {
  bool useCheckBannerAnchorAutomatically = false;
  // The one anchor whose `Update` does the polling; the others return at once.
  rt::Ref<BannerAnchor> checkInstance;
  bool bannerActive = true;
  float checkerTick = 0;
  bool previousStatus = false;
  std::vector<rt::Ref<BannerAnchor>> bannerAnchors;
};

// Built on first use, so it does not depend on the order in which static objects in other sources
// are initialised.
Statics& S() {
  static Statics s;
  return s;
}

bool AdsRunning() {
  AdManager* manager = Kestrune::Context::AdManager.Get();
  return manager && manager->Running();
}

}  // namespace

RT_DESCRIBE(BannerAnchor, rt::Component) { d.Field("offsetMilli", &BannerAnchor::offsetMilli); }

bool BannerAnchor::BannerActive() { return S().bannerActive; }

void BannerAnchor::SetBannerActive(bool active) {
  if (S().bannerActive == active) return;
  S().bannerActive = active;
  RearrangeBanners();
}

bool BannerAnchor::UseCheckBannerAnchorAutomatically() { return S().useCheckBannerAnchorAutomatically; }
void BannerAnchor::SetUseCheckBannerAnchorAutomatically(bool use) {
  S().useCheckBannerAnchorAutomatically = use;
}

void BannerAnchor::RearrangeBanners() {
  // Works on a copy, so an anchor that joins or leaves the list during the loop cannot invalidate
  // the iteration.
  auto anchors = S().bannerAnchors;
  for (const rt::Ref<BannerAnchor>& anchor : anchors)
    if (BannerAnchor* a = anchor.Get()) a->Place();
}

void BannerAnchor::ResetStatics() { S() = {}; }

// Only y changes. With the camera at y 0, a half height of 5, a banner of 0.8 and a margin of 0.2,
// the bottom is -5 and the object goes to -4.
void BannerAnchor::Place() {
  rt::Camera* camera = Scene::FindCameraForObject(&Obj());
  Kestrune::Diagnostics::Debugger::Assert(
      camera != nullptr, "BannerAnchor.UpdatePosition() Camera is null : Go[" + Obj().Name() + "]");
  if (!camera) return;
  const float margin = KXCommon::KXTool::ConvertMillimeterToWorldLength(camera, offsetMilli);
  const float banner = AdsRunning() ? KXCommon::KXTool::ConvertPixelToWorldLength(
                                          camera, static_cast<float>(AdManager::GetBannerHeightInPixel()))
                                    : 0.0f;
  float halfHeight = camera->WorldSize().y * 0.5f;
  // A sprite camera's configured extents take precedence over the camera's own world size.
  if (const SpriteCamera* sprites = camera->Obj().Get<SpriteCamera>())
    halfHeight = sprites->Config().ScreenExtents().size.y * 0.5f;
  const float bottom = camera->Obj().Position().y - halfHeight;
  glm::vec3 p = Obj().Position();
  p.y = bottom + banner + margin;
  Obj().SetPosition(p);
}

// Takes a reference rather than `this`, because the anchor may be gone when the next frame comes.
rt::Task BannerAnchor::CoUpdatePosition(rt::Ref<BannerAnchor> anchor) {
  co_await rt::NextFrame();
  if (BannerAnchor* a = anchor.Get()) a->Place();
}

void BannerAnchor::UpdatePosition() { StartTask(CoUpdatePosition(this)); }

void BannerAnchor::OnEnable() {
  if (!S().checkInstance && S().useCheckBannerAnchorAutomatically) {
    S().checkInstance = this;
    // Starting from the present state keeps the first check from reporting a change that did not
    // happen.
    S().previousStatus = AdsRunning();
  }
  orientationListener_ =
      OrientationObserver::onChange().Subscribe(this, [this](ScreenOrientation) { UpdatePosition(); });
  UpdatePosition();
  S().bannerAnchors.emplace_back(this);
}

void BannerAnchor::Update() {
  if (S().checkInstance.Get() != this) return;
  S().checkerTick += rt::time::Delta();
  if (S().checkerTick < checkPeriod) return;
  const bool running = AdsRunning();
  if (running != S().previousStatus) {
    RearrangeBanners();
    S().previousStatus = running;
  }
  // Subtracting keeps the surplus: with a period of 1, a tick of 1.25 leaves 0.25 towards the next
  // check.
  S().checkerTick -= checkPeriod;
}

void BannerAnchor::OnDisable() {
  OrientationObserver::onChange().Unsubscribe(orientationListener_);
  // Entries whose anchor no longer exists are swept out along with this one.
  std::erase_if(S().bannerAnchors, [this](const rt::Ref<BannerAnchor>& a) { return a.Get() == this || !a; });
}

void BannerAnchor::OnDestroy() {
  // Frees the polling role, which the next anchor enabled with automatic checking on takes over.
  if (S().checkInstance.Get() == this) S().checkInstance = nullptr;
}

/*
 * Plays a scene transition by scaling one shape, the spot, together with a plane sized to the
 * camera's view. Show shrinks the spot from amount_ to the scale it had; Hide widens it to
 * amount_, after which Completed switches the overlay off. Both first call SInit, which builds the
 * overlay if none is alive, and then ChooseHole, which may change the spot they go on to scale.
 */
#include "app/widgets/gui_scene_spotlight.h"

#include <cmath>

#include "app/debugger.h"
#include "app/widgets/spotlight_curtain.h"
#include "runtime/anim/mesh_renderer.h"
#include "runtime/assets/content_names.h"
#include "runtime/assets/scene_loader.h"
#include "runtime/draw/camera.h"
#include "runtime/tween/ease.h"
#include "runtime/tween/tween.h"

RT_DESCRIBE(GUISceneSpotlight, SingletonComponent<GUISceneSpotlight>) {}

RT_CONTENT_NAMES(Template, "GUISceneSpotlight",
                 {GUISceneSpotlight::kTemplate, GUISceneSpotlight::kSpotImageTemplate});

namespace {

using Debugger = Kestrune::Diagnostics::Debugger;

constexpr glm::vec3 kOverlayAt{0, 0, -150};
constexpr glm::vec3 kSpotImageAt{0, 0, 5};
constexpr float kHexagonTurn = 30;
constexpr float kPlaneDepth = 0.1f;

// A Ref can still point to an object whose destruction has begun; that one counts as gone.
bool Alive(const rt::Ref<rt::Object>& o) { return o && !o->IsDestroying(); }

}  // namespace

rt::Object* GUISceneSpotlight::Overlay() { return Alive(spotlight_) ? spotlight_.Get() : nullptr; }

void GUISceneSpotlight::SInit() {
  if (Alive(spotlight_)) return;
  // These belonged to the overlay that is gone. If no new one can be made they stay null, and Show
  // and Hide stop early.
  spotImg_ = nullptr;
  spotlight_ = plane_ = spot_ = cam_ = nullptr;
  rt::Object* overlay = rt::SceneLoader::Instantiate(kTemplate);
  if (!overlay) return;
  overlay->SetName(kSpotlightTag);
  spotlight_ = overlay;
  plane_ = overlay->Find("plane");
  spot_ = overlay->Find("spot");
  cam_ = overlay->Find("cam");
  overlay->SetLocalPosition(kOverlayAt);
  // Comes last because it measures through cam_ and resizes plane_.
  UpdateScale();
}

glm::vec2 GUISceneSpotlight::GetScreenSize() {
  rt::Object* cam = cam_.Get();
  rt::Camera* camera = cam ? cam->Get<rt::Camera>() : nullptr;
  Debugger::Assert(camera != nullptr);
  if (!camera) return {0, 0};
  rt::Bounds view = camera->WorldRect();
  return {view.size.x, view.size.y};
}

void GUISceneSpotlight::UpdateScale() {
  glm::vec2 size = GetScreenSize();
  // Twice the diagonal of the view: 16 by 12 has a diagonal of 20 and gives 40. Without a camera
  // it is 0.
  amount_ = 2.0f * std::sqrt(size.x * size.x + size.y * size.y);
  if (rt::Object* plane = plane_.Get()) plane->SetLocalScale({size.x, size.y, kPlaneDepth});
}

rt::Object* GUISceneSpotlight::GetSpotImage() {
  if (!Alive(spotImg_) && Alive(spotlight_)) {
    spotImg_ = rt::SceneLoader::Instantiate(kSpotImageTemplate, spotlight_.Get());
    if (rt::Object* img = spotImg_.Get()) img->SetLocalPosition(kSpotImageAt);
  }
  Debugger::Assert(spotImg_.Get() != nullptr, "Not Find Resource \"transition/spotImg\"");
  return spotImg_.Get();
}

void GUISceneSpotlight::UseMesh(const SpotMesh& mesh) {
  rt::Object* spot = spot_.Get();
  rt::MeshRenderer* renderer = spot ? spot->Get<rt::MeshRenderer>() : nullptr;
  if (renderer) renderer->SetMesh(mesh.vertices, mesh.triangles);
}

void GUISceneSpotlight::ChooseHole(std::optional<std::string_view> mode) {
  // No mode, or a name not listed below, keeps the current shape.
  if (!mode) return;
  if (*mode == "StarSpotlight") {
    UseMesh(GetStarMesh());
  } else if (*mode == "Spotlight") {
    UseMesh(GetCircleMesh());
  } else if (*mode == "HexagonSpotlight") {
    UseMesh(GetHexagonMesh());
    if (rt::Object* spot = spot_.Get()) spot->SetLocalEuler({0, 0, kHexagonTurn});
  } else if (*mode == "Custom") {
    if (rt::Object* img = GetSpotImage()) {
      // Show and Hide read spot_ after this call, so they scale the image; the curtain is given
      // the same object.
      spot_ = img;
      if (rt::Object* plane = plane_.Get())
        if (auto* curtain = plane->Get<SpotlightCurtain>()) curtain->SetSpot(img);
    }
  }
}

void GUISceneSpotlight::Show(float sec, std::optional<std::string_view> mode) {
  SInit();
  rt::Object* overlay = Overlay();
  if (!overlay) return;
  overlay->SetActive(true);
  ChooseHole(mode);
  rt::Object* spot = spot_.Get();
  if (!spot) return;
  // Read before the next line overwrites it, to serve as the tween's end. If a finished Hide left
  // this spot at 0, it shrinks from amount_ to nothing.
  glm::vec3 closed = spot->LocalScale();
  spot->SetLocalScale({amount_, amount_, 1});
  spot->ScaleTo(closed, sec);
}

void GUISceneSpotlight::Hide(float sec, std::optional<std::string_view> mode) {
  SInit();
  if (!Overlay()) return;
  ChooseHole(mode);
  rt::Object* spot = spot_.Get();
  if (!spot) return;
  spot->ScaleTo({amount_, amount_, 1}, sec).SetEase(rt::Ease::InQuad).OnComplete([] { Completed(); });
}

void GUISceneSpotlight::Completed() {
  if (rt::Object* overlay = Overlay()) overlay->SetActive(false);
  // Leaves the spot closed, which is the end scale the next Show reads from it.
  if (rt::Object* spot = spot_.Get()) spot->SetLocalScale({0, 0, 0});
}

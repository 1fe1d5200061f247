// `shot consent-eu`, `consent-kr`, `consent-world`: the first-launch consent dialog as a player in
// Germany, Korea and the United States sees it over the title background, through the real consent
// step on a fresh profile.
#include <memory>
#include <string>

#include "app/scene/scene.h"
#include "app/task_manager.h"
#include "desktop/desktop_device.h"
#include "platform/consent/kx_consent.h"
#include "platform/native/companion.h"
#include "platform/native/native_interface.h"
#include "platform/platform.h"
#include "runtime/assets/resources.h"
#include "runtime/core/object.h"
#include "runtime/draw/camera.h"
#include "runtime/draw/sprite_frame.h"
#include "runtime/draw/sprite_renderer.h"
#include "runtime/store/prefs.h"
#include "shot_registry.h"

namespace tool {
namespace {

// The orthographic size is half the view's height, so the camera shows 11.36 units from top to
// bottom.
constexpr float kBackgroundHalfHeight = 5.68f;

// Sets up everything the consent step works with before starting it: the sprites, the store, a
// device reporting the given country, the task runner and the title backdrop.
void BuildConsent(const std::string& country) {
  rt::Sprites::LoadAtlases((rt::Resources::Root() / "atlases").string(), false);
  // A store in memory starts with no earlier consent answer, so the step runs as on a first
  // launch.
  rt::Prefs::OpenInMemory();
  DesktopDevice::Settings settings;
  settings.country = country;
  settings.versionName = "shot";
  Kestrune::Native::Companion::Install(std::make_shared<DesktopDevice>(settings));
  Kestrune::NativeInterface::Reset();
  TaskManager::EnsureRunner();
  rt::Object* cam = rt::Object::Create("MainCamera");
  cam->SetLocalPosition({0, 0, -10});
  auto* c = cam->Add<rt::Camera>();
  c->SetOrthographicSize(kBackgroundHalfHeight);
  c->SetClear(rt::ClearMode::Color);
  c->SetBackground(rt::Color::FromHex(0x8fd3f4));
  c->SetDepth(-1);
  rt::Object* title = rt::Object::Create("Title");
  // Twenty units in front of the camera at z -10, which leaves the title behind anything placed at
  // z 0.
  title->SetLocalPosition({0, 0, 10});
  title->Add<rt::SpriteRenderer>()->SetSprite("bg_title");
  // Comes last; the shot's three engine steps then run before the picture is drawn.
  KXConsent::Begin({});
}

// Registered when the program starts, by constructing this object. The lambda supplies the country
// because a shot's build function takes no arguments.
const ShotRegistrar kConsentEU{
    {"consent-eu", "the first-launch consent dialog in the EU (DE)", [] { BuildConsent("DE"); }, {}, 3}};
const ShotRegistrar kConsentKR{
    {"consent-kr", "the first-launch consent dialog in Korea (KR)", [] { BuildConsent("KR"); }, {}, 3}};
const ShotRegistrar kConsentWorld{
    {"consent-world", "the first-launch consent dialog elsewhere (US)", [] { BuildConsent("US"); }, {}, 3}};

}  // namespace
}  // namespace tool

// `shot cast`: the characters from their templates, each in its moods, on the lobby's map.
#include "runtime/anim/animator.h"
#include "runtime/assets/resources.h"
#include "runtime/assets/scene_loader.h"
#include "runtime/core/object.h"
#include "runtime/draw/camera.h"
#include "runtime/draw/sprite_frame.h"
#include "runtime/draw/sprite_renderer.h"
#include "shot_registry.h"

namespace tool {
namespace {

constexpr float kHalfHeight = 8;  // a 9 x 16 view, like the game's
constexpr const char* kMoods[] = {"idle", "happy", "sad"};

void BuildCast() {
  rt::Sprites::LoadAtlases((rt::Resources::Root() / "atlases").string(), false);
  rt::Object* cam = rt::Object::Create("MainCamera");
  cam->SetLocalPosition({0, 0, -10});
  auto* c = cam->Add<rt::Camera>();
  c->SetOrthographicSize(kHalfHeight);
  c->SetClear(rt::ClearMode::Color);
  c->SetBackground(rt::Color::FromHex(0x8fd3f4));
  rt::Object* sky = rt::Object::Create("Lobby");
  sky->SetLocalPosition({0, 0, 10});
  sky->Add<rt::SpriteRenderer>()->SetSprite("bg_lobby");
  for (int i = 0; i < 3; ++i) {
    rt::Object* pebblo = rt::SceneLoader::Instantiate("characters/pebblo");
    if (!pebblo) return;
    pebblo->SetLocalPosition({-3.0f + 3.0f * static_cast<float>(i), -1.5f, 0});
    pebblo->Get<rt::Animator>()->Play(kMoods[i]);
  }
}

const ShotRegistrar kCast{{"cast", "Pebblo from his template, idle, happy and sad", BuildCast, {}, 20}};

}  // namespace
}  // namespace tool

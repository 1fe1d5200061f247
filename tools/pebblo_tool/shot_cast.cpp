// `shot cast`: the characters from their templates, each in its moods, on the lobby's map.
#include <string>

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
// In the order of the booster gauge's colours: red, yellow, green, blue, purple, orange.
constexpr const char* kCharacters[] = {"nippet", "tovik", "pebblo", "lirra", "flurry", "pip"};
constexpr float kTopRow = 5.4f;
constexpr float kRowPitch = 2.55f;

void BuildBackdrop() {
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
}

void BuildCast() {
  BuildBackdrop();
  float y = kTopRow;
  for (const char* name : kCharacters) {
    for (int i = 0; i < 3; ++i) {
      rt::Object* who = rt::SceneLoader::Instantiate(std::string("characters/") + name);
      if (!who) return;
      who->SetLocalPosition({-3.0f + 3.0f * static_cast<float>(i), y, 0});
      who->Get<rt::Animator>()->Play(kMoods[i]);
    }
    y -= kRowPitch;
  }
}

constexpr const char* kGaugeMoods[] = {"_01normal", "_02gain", "_03happy", "_04win", "_05sadenss"};
constexpr float kGaugeScale = 0.7f;
constexpr float kGaugePitch = 1.8f;

// The booster gauge's five moods of each character, a column a mood, caught mid-motion.
void BuildGaugeMoods() {
  BuildBackdrop();
  float y = kTopRow;
  for (const char* name : kCharacters) {
    for (int i = 0; i < 5; ++i) {
      rt::Object* who = rt::SceneLoader::Instantiate(std::string("characters/") + name);
      if (!who) return;
      who->SetLocalPosition({-3.6f + kGaugePitch * static_cast<float>(i), y, 0});
      who->SetLocalScale({kGaugeScale, kGaugeScale, 1});
      who->Get<rt::Animator>()->Play(std::string(name) + kGaugeMoods[i]);
    }
    y -= kRowPitch;
  }
}

const ShotRegistrar kGauge{
    {"gauge-moods", "Each character's five booster-gauge moods, normal to sad", BuildGaugeMoods, {}, 12}};
const ShotRegistrar kCast{
    {"cast", "The cast from their templates, each idle, happy and sad", BuildCast, {}, 20}};

}  // namespace
}  // namespace tool

// `shot ui-kit`: the shared button in its colours and states, the popup frame and the busy indicator,
// from their templates, over the lobby. `shot spotlight` and `shot spotlight-heart`: the scene
// spotlight half way through closing its star or its heart over the lobby.
#include <string>

#include "app/widgets/gui_scene_spotlight.h"
#include "runtime/assets/resources.h"
#include "runtime/assets/scene_loader.h"
#include "runtime/core/object.h"
#include "runtime/draw/camera.h"
#include "runtime/draw/sprite_frame.h"
#include "runtime/draw/sprite_renderer.h"
#include "runtime/text/label.h"
#include "runtime/ui/ui_button.h"
#include "shot_registry.h"

namespace tool {
namespace {

constexpr float kHalfHeight = 11.75f;           // the game's view: 13.2 x 23.5 units
constexpr uint32_t kSceneLayers = 0x0fffffffu;  // everything but the overlays' own layers

void Lobby() {
  rt::Sprites::LoadAtlases((rt::Resources::Root() / "atlases").string(), false);
  rt::Object* cam = rt::Object::Create("MainCamera");
  cam->SetLocalPosition({0, 0, -10});
  auto* c = cam->Add<rt::Camera>();
  c->SetOrthographicSize(kHalfHeight);
  c->SetCullingMask(kSceneLayers);
  c->SetClear(rt::ClearMode::Color);
  c->SetBackground(rt::Color::FromHex(0x8fd3f4));
  rt::Object* map = rt::Object::Create("Lobby");
  map->SetLocalPosition({0, 0, 10});
  map->Add<rt::SpriteRenderer>()->SetSprite("bg_lobby");
}

rt::Object* Place(const char* templateName, rt::Object* parent, glm::vec3 at) {
  rt::Object* o = rt::SceneLoader::Instantiate(templateName, parent);
  if (o) o->SetLocalPosition(at);
  return o;
}

void Say(rt::Object* o, const char* path, const std::string& text) {
  if (rt::Object* at = o ? o->Find(path) : nullptr)
    if (auto* label = at->Get<rt::Label>()) label->SetText(text);
}

/// A button of another colour: its drawing, its pressed drawing and a dark outline of that tone.
void Recolour(rt::Object* button, const std::string& sprite, const std::string& pressed, uint32_t outline) {
  if (!button) return;
  button->Get<rt::SpriteRenderer>()->SetSprite(sprite);
  auto* b = button->Get<rt::UiButton>();
  b->SetStateSprite(rt::ButtonState::Normal, sprite);
  b->SetStateSprite(rt::ButtonState::Pressed, pressed);
  if (auto* label = button->Find("Label")->Get<rt::Label>())
    label->SetOutline(rt::Color::FromHex(outline), label->OutlineWidth());
}

void BuildUiKit() {
  Lobby();
  rt::Object* popup = Place("ui/popup_frame", nullptr, {0, 0, 0});
  if (!popup) return;
  // Its own camera sees the same rectangle as the main one, since it sits in the middle here.
  Say(popup, "Body/Title/Label", "Settings");
  rt::Object* body = popup->Find("Body");
  body->SetLocalPosition({0, 1.2f, 0});
  rt::Object* play = Place("ui/button", body, {0, 2.6f, -0.1f});
  Say(play, "Label", "Play");
  rt::Object* later = Place("ui/button", body, {0, 0.6f, -0.1f});
  Say(later, "Label", "Later");
  Recolour(later, "button_pink", "button_pink_pressed", 0xa3245e);
  rt::Object* held = Place("ui/button", body, {-2.4f, -1.6f, -0.1f});
  Say(held, "Label", "Held");
  if (held) {  // the look of a finger on it: sunk, squashed, a little darker
    held->Get<rt::SpriteRenderer>()->SetSprite("button_pressed_green");
    held->SetLocalScale({0.92f, 0.92f, 1});
  }
  rt::Object* off = Place("ui/button", body, {2.4f, -1.6f, -0.1f});
  Say(off, "Label", "Off");
  if (off) {
    off->Get<rt::UiButton>()->SetInteractable(false);
    auto* label = off->Find("Label")->Get<rt::Label>();
    label->SetOutline(rt::Color::FromHex(0x6b7280), label->OutlineWidth());
  }
  rt::Object* busy = Place("ui/indicator_with_message", nullptr, {0, -8.6f, 0});
  if (busy) {
    busy->Find("cam")->SetActive(false);
    busy->Find("Dim")->SetActive(false);
    for (const char* part : {"Card", "Card/Spinner", "Card/Message"}) busy->Find(part)->SetLayer(0);
    Say(busy, "Card/Message", "Loading...");
  }
}

/// The lobby with Pebblo in the middle, a scene change half way into the hole of `mode`.
void SpotlightOver(const char* mode) {
  Lobby();
  rt::Object* pebblo = rt::SceneLoader::Instantiate("characters/pebblo");
  if (pebblo) pebblo->SetLocalPosition({0, -0.9f, 0});
  GUISceneSpotlight::Show(0.5f, mode);
}

const ShotRegistrar kUiKit{
    {"ui-kit", "the shared button, popup frame and busy indicator", BuildUiKit, {}, 20}};
const ShotRegistrar kSpotlight{{"spotlight",
                                "the scene spotlight closing its star over the lobby",
                                [] { SpotlightOver("StarSpotlight"); },
                                {},
                                17}};
const ShotRegistrar kSpotlightHeart{{"spotlight-heart",
                                     "the scene spotlight closing its heart over the lobby",
                                     [] { SpotlightOver("Custom"); },
                                     {},
                                     17}};

}  // namespace
}  // namespace tool

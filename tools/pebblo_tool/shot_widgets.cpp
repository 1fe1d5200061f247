// `shot widgets`: the system's own widgets on a popup page over the lobby: slide switches off and on
// (and one held), a tiled and a fitted frame beside a stretched one, an expanded bubble beside a
// plainly scaled one, a round spot and a pager with its dots. `shot widgets-message`: the message
// bubble shown on the main camera over the lobby.
#include <string>

#include "app/sprites/plane_mesh_object.h"
#include "app/sprites/spr_sliced_sprite.h"
#include "app/sprites/spr_sprite_expand.h"
#include "app/text/message_block.h"
#include "app/text/widget.h"
#include "app/widgets/slide_switch.h"
#include "app/widgets/u_scroll_page.h"
#include "runtime/assets/resources.h"
#include "runtime/assets/scene_loader.h"
#include "runtime/core/object.h"
#include "runtime/draw/camera.h"
#include "runtime/draw/mask.h"
#include "runtime/draw/sprite_frame.h"
#include "runtime/draw/sprite_renderer.h"
#include "runtime/input/collider.h"
#include "runtime/text/label.h"
#include "runtime/ui/ui_scroll_area.h"
#include "shot_registry.h"

namespace tool {
namespace {

// An orthographic size runs from the middle of the view to its top edge, so this is half of the
// 23.5 units.
constexpr float kHalfHeight = 11.75f;  // the game's view: 13.2 x 23.5 units

// Sets the stage that both shots share. The atlases are loaded first because the sprites after
// that are asked for by name. The camera stands at z -10 and the map at z 10, so what a shot
// places around z 0 lies between them, and a smaller z is nearer to the camera. The camera is
// returned for BuildMessage, which shows its bubble on it.
rt::Camera* Lobby() {
  rt::Sprites::LoadAtlases((rt::Resources::Root() / "atlases").string(), false);
  rt::Object* cam = rt::Object::Create("MainCamera");
  cam->SetTag("MainCamera");
  cam->SetLocalPosition({0, 0, -10});
  auto* c = cam->Add<rt::Camera>();
  c->SetOrthographicSize(kHalfHeight);
  c->SetClear(rt::ClearMode::Color);
  c->SetBackground(rt::Color::FromHex(0x8fd3f4));
  rt::Object* map = rt::Object::Create("Lobby");
  map->SetLocalPosition({0, 0, 10});
  map->Add<rt::SpriteRenderer>()->SetSprite("bg_lobby");
  return c;
}

// Makes one brown caption under `parent`; `at` is local to that parent, so the caption moves along
// with it.
rt::Label* Text(rt::Object* parent, const std::string& text, glm::vec3 at, float size = 0.42f) {
  rt::Object* o = rt::Object::Create("Text", parent);
  o->SetLocalPosition(at);
  auto* label = o->Add<rt::Label>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetColor(rt::Color::FromHex(0x7a4a2a));
  return label;
}

// Puts a caption and a switch in one row around `at`: with x -1.6 the caption stands at -3.8 and
// the switch at -0.2. Answers null when the template gives no object; the caption is there by then
// and stays.
rt::Object* Switch(rt::Object* parent, const std::string& name, glm::vec3 at, bool on) {
  Text(parent, name, at + glm::vec3(-2.2f, 0, -0.05f), 0.5f);
  rt::Object* s = rt::SceneLoader::Instantiate("ui/slide_switch", parent);
  if (!s) return nullptr;
  s->SetLocalPosition(at + glm::vec3(1.4f, 0, -0.05f));
  // Only an "on" switch is set; for "off" the state that the template brings is kept.
  if (on) s->Get<SlideSwitch>()->InitWithOnState(true);
  return s;
}

// Sprite, mode and size are the same on every call, so two frames side by side differ by nothing
// but the flags. At 3.1 units wide and with centres 3.6 apart, neighbours keep a gap of 0.5.
SprSlicedSprite* Frame(rt::Object* parent, glm::vec3 at, bool tiled, bool fit) {
  rt::Object* o = rt::Object::Create("Frame", parent);
  o->SetLocalPosition(at);
  auto* f = o->Add<SprSlicedSprite>();
  f->SetSprite("panel_blue");
  f->SetMode(rt::SpriteMode::Sliced);
  f->SetSize({3.1f, 2.0f});
  f->SetIsTiled(tiled);
  f->SetIsFit(fit);
  return f;
}

void BuildWidgets() {
  Lobby();
  rt::Object* popup = rt::SceneLoader::Instantiate("ui/popup_frame");
  if (!popup) return;
  if (auto* title = popup->Find("Body/Title/Label")->Get<rt::Label>()) title->SetText("Widgets");
  rt::Object* body = popup->Find("Body");
  body->SetLocalPosition({0, 0.8f, 0});
  // The drawn size and the collider are set together so that the area that takes touches stays
  // equal to the visible panel. The title and the close button below are placed for this size:
  // with the panel centred on the body its edges are at 5.5 and 7.5, so the button at 5.05, 7.05
  // sits 0.45 inside the corner. A new panel size needs new positions there too.
  if (auto* panel = popup->Find("Body/Panel")) {
    panel->Get<rt::SpriteRenderer>()->SetSize({11, 15});
    panel->Get<rt::BoxCollider>()->SetSize({11, 15});
  }
  popup->Find("Body/Title")->SetLocalPosition({0, 7.55f, 0});
  popup->Find("Body/Close")->SetLocalPosition({5.05f, 7.05f, -0.5f});

  Switch(body, "Sound", {-1.6f, 5.6f, 0}, true);
  rt::Object* music = Switch(body, "Music", {-1.6f, 4.4f, 0}, false);
  Switch(body, "Hints", {-1.6f, 3.2f, 0}, true);
  if (music) {  // the look of a finger on it: the knob stretched, the grey plate shrinking
    auto* knob = music->Find("Handle")->Get<SprSlicedSprite>();
    knob->SetSize({0.84f, 0.7f});
    music->Find("Front")->SetLocalScale({0.35f, 0.35f, 1});
  }

  Text(body, "stretched     tiled     fitted", {0, 1.7f, -0.05f}, 0.36f);
  // The three calls follow the words of the caption above from left to right.
  Frame(body, {-3.6f, 0.4f, -0.05f}, false, false);
  Frame(body, {0, 0.4f, -0.05f}, true, false);
  Frame(body, {3.6f, 0.4f, -0.05f}, true, true);

  Text(body, "scaled                 expanded", {0, -1.3f, -0.05f}, 0.36f);
  // Both bubbles get the same sprite and the same uneven scale of 6 by 1.6. Only the second, at x
  // 2.5, also gets the expanding component, so what differs in the picture is that component's
  // work.
  for (int i = 0; i < 2; ++i) {
    rt::Object* o = rt::Object::Create("Bubble", body);
    o->SetLocalPosition({i == 0 ? -2.5f : 2.5f, -2.4f, -0.05f});
    o->SetLocalScale({6, 1.6f, 1});
    o->Add<rt::SpriteRenderer>()->SetSprite("badge_green");
    if (i == 1) o->Add<SprSpriteExpand>()->SetMarginRate({0.3f, 0.3f, 0.4f, 0.4f});
  }

  rt::Object* spot = rt::Object::Create("Spot", body);
  spot->SetLocalPosition({-3.4f, -4.6f, -0.04f});
  auto* glow = spot->Add<PlaneRoundSpotObject>();
  // An inner radius of 0 fills the spot to its middle, while the ring further down starts at 0.6
  // and keeps a hole. The star is a child at z -0.01, which puts it just in front of the spot.
  glow->SetRadii(0, 1.1f);
  glow->SetColorOuterBlur(rt::Color::FromHex(0xffd23f));
  rt::Object* star = rt::Object::Create("Star", spot);
  star->SetLocalPosition({0, 0, -0.01f});
  star->Add<rt::SpriteRenderer>()->SetSprite("icon_star");
  rt::Object* ring = rt::Object::Create("Ring", body);
  ring->SetLocalPosition({-1.2f, -4.6f, -0.04f});
  auto* r = ring->Add<PlaneRoundSpotObject>();
  r->SetRadii(0.6f, 0.9f);
  r->SetColorOuterBlur(rt::Color::FromHex(0xff6fae));

  // A pager of three pages, the second one current, with its dots under it. The dots stand at the
  // centre of the pager's parent, so the pager has a parent of its own.
  rt::Object* holder = rt::Object::Create("PagerHolder", body);
  holder->SetLocalPosition({2.6f, -4.6f, -0.05f});
  rt::Object* pager = rt::Object::Create("Pager", holder);
  // The pager stays inactive until its area, content, pages and dots are all in place, so no
  // half-built pager is ever active. Anything added to its set-up belongs before it is switched on
  // again.
  pager->SetActive(false);
  pager->Add<rt::BoxCollider>();
  pager->Add<rt::ClipMask>();
  auto* area = pager->Add<rt::UiScrollArea>();
  area->SetAxes(true, false);
  // The view is exactly as large as one page's plate, 4.4 by 1.8; change the two together, or a
  // neighbouring page shows or the current one is cut.
  area->SetViewSize({4.4f, 1.8f});
  rt::Object* content = rt::Object::Create("Content", pager);
  area->SetContent(content);
  // The order of the names is the order of the pages, counted from 0: heart, coin, gift. Index 1,
  // chosen at the end, is therefore the coin.
  for (const char* icon : {"icon_heart", "icon_coin", "icon_gift"}) {
    rt::Object* page = rt::Object::Create(icon, content);
    auto* plate = page->Add<rt::SpriteRenderer>();
    plate->SetSprite("panel_cream");
    plate->SetMode(rt::SpriteMode::Sliced);
    plate->SetSize({4.4f, 1.8f});
    rt::Object* pic = rt::Object::Create("Icon", page);
    pic->SetLocalPosition({0, 0, -0.01f});
    pic->Add<rt::SpriteRenderer>()->SetSprite(icon);
  }
  auto* pages = pager->Add<UScrollPage>();
  pages->SetIndicator(true, "icon_star", "icon_star_empty", UScrollPage::INDICATOR_POSITION::BOTTOM, 0.8f);
  pager->SetActive(true);
  pages->SetCurrentIndex(1);
}

// The text is set before the bubble is shown. Without the character the shot still goes on, but
// without a message there is nothing to show and it ends with the lobby alone.
void BuildMessage() {
  rt::Camera* cam = Lobby();
  rt::Object* pebblo = rt::SceneLoader::Instantiate("characters/pebblo");
  if (pebblo) pebblo->SetLocalPosition({0, 3, 0});
  MessageBlock* m = Widget::Create<MessageBlock>();
  if (!m) return;
  m->SetText("Saving your progress...");
  m->Show(*cam);
}

const ShotRegistrar kWidgets{
    {"widgets", "the slide switch, tiled frames, meshes and the pager", BuildWidgets, {}, 30}};
const ShotRegistrar kWidgetsMessage{
    {"widgets-message", "the message bubble over the lobby", BuildMessage, {}, 30}};

}  // namespace
}  // namespace tool

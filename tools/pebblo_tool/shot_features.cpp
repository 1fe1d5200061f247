// The `features` shot: one screen that shows every drawing feature of the engine, so that a
// change to the drawing layer can be judged by eye.
#include <fmt/format.h>

#include <cmath>

#include <glm/common.hpp>
#include <glm/vec4.hpp>

#include "demo_atlas.h"
#include "runtime/anim/animator.h"
#include "runtime/anim/sprite_animator.h"
#include "runtime/assets/scene_loader.h"
#include "runtime/assets/value_io.h"
#include "runtime/core/describe.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/core/object.h"
#include "runtime/draw/camera.h"
#include "runtime/draw/immediate.h"
#include "runtime/draw/mask.h"
#include "runtime/draw/sprite_renderer.h"
#include "runtime/draw/texture.h"
#include "runtime/input/collider.h"
#include "runtime/text/label.h"
#include "runtime/tween/tween.h"
#include "runtime/ui/ui_item.h"
#include "shot_registry.h"

namespace tool {
namespace {

using rt::Color;
using rt::Object;
using rt::SpriteMode;
using rt::SpriteRenderer;

// Orthographic sizes here are half heights, so 8 stands for 16 units from top to bottom.
constexpr float kViewHalfHeight = 8;  // the main view is 9 x 16 units
// Layer numbers are bit positions in a camera's culling mask: layer 1 is the bit value 2 and layer
// 2 the bit value 4. The main camera's mask leaves both bits out.
constexpr int kRenderLayer = 1;       // what the render-to-texture camera sees
constexpr int kInsetLayer = 2;        // what the picture-in-picture camera sees
// The two side stages stand far outside the main view, which reaches only 4.5 units to each side
// of x = 0, and 50 units apart from each other.
constexpr glm::vec3 kRenderSpot{100, 0, 0};
constexpr glm::vec3 kInsetSpot{50, 0, 0};
constexpr int kTargetPixels = 256;
const Color kCream{1.0f, 0.97f, 0.88f, 1};

// `at` is local to `parent`. The cameras stand at z = -10 and look towards larger z, so a smaller
// z is nearer: backdrops use 5 or 20, things on top use negative values. Only x and y are scaled,
// which leaves the depths of children untouched.
SpriteRenderer* Sprite(Object* parent, const std::string& name, const std::string& sprite, glm::vec3 at,
                       float scale = 1) {
  Object* o = Object::Create(name, parent);
  o->SetLocalPosition(at);
  o->SetLocalScale(glm::vec3(scale, scale, 1));
  auto* r = o->Add<SpriteRenderer>();
  r->SetSprite(sprite);
  return r;
}

// The size goes to the sliced renderer and the object's scale stays 1, so the border art isn't
// stretched with the panel.
SpriteRenderer* Panel(Object* parent, const std::string& name, glm::vec3 at, glm::vec2 size,
                      const Color& tint = kCream) {
  auto* r = Sprite(parent, name, "panel", at);
  r->SetMode(SpriteMode::Sliced);
  r->SetSize(size);
  r->SetColor(tint);
  return r;
}

// The camera gets no parent, so `at` is a world position. Cameras with a lower `depth` draw first;
// this screen uses -1 for the render target, 0 for the main view and 1 for the inset.
rt::Camera* MakeCamera(const std::string& name, glm::vec3 at, float halfHeight, float depth, uint32_t mask,
                       const Color& background) {
  Object* o = Object::Create(name);
  o->SetLocalPosition(at);
  auto* c = o->Add<rt::Camera>();
  c->SetOrthographicSize(halfHeight);
  c->SetDepth(depth);
  c->SetCullingMask(mask);
  c->SetClear(rt::ClearMode::Color);
  c->SetBackground(background);
  return c;
}

// Reaches only the objects that exist at the time of the call, so a stage must have all its
// children before this runs. A child added later would not get the layer and could be missed by
// the stage's camera.
void SetLayer(Object* o, int layer) {
  o->Walk(true, [&](Object& x) {
    x.SetLayer(layer);
    return true;
  });
}

void Bob(Object* o, float by, float seconds) {
  o->MoveLocalY(o->LocalPosition().y + by, seconds)
      .SetEase(rt::Ease::InOutSine)
      .SetLoops(-1, rt::LoopType::Yoyo);
}

// The names given here are looked up later: `MakeTappable` finds `Plain0` onwards, and
// `BuildMotion` finds `Plain5` and `FlipXY`. Rename them in all places together.
void BuildPlainAndFlips(Object* root) {
  Panel(root, "Shelf", {0, 6.85f, 5}, {8.7f, 1.9f});
  const auto& gems = DemoGems();
  // Six gems are centred on x = 0: the first lies at -3.6 and the last at -3.6 + 1.44 * 5 = 3.6.
  for (size_t i = 0; i < gems.size(); ++i)
    Sprite(root, "Plain" + std::to_string(i), gems[i], {-3.6f + 1.44f * static_cast<float>(i), 6.85f, 0},
           0.95f);
  const char* names[4] = {"AsDrawn", "FlipX", "FlipY", "FlipXY"};
  for (int i = 0; i < 4; ++i) {
    auto* p = Sprite(root, names[i], "pebblo", {-3.3f + 2.2f * static_cast<float>(i), 4.3f, 0}, 1.15f);
    // The index picks the flips in the order of `names`: 0 none, 1 x only, 2 y only, 3 both.
    p->SetFlip(i == 1 || i == 3, i == 2 || i == 3);
  }
}

void BuildCorners(Object* root) {
  auto* jelly = Sprite(root, "Jelly", "gem_blue", {-3.3f, 2.0f, 0}, 1.1f);
  // Corners 0 and 1 keep their places while 2 and 3 both shift 0.25 in x, so the picture leans
  // instead of moving. Their different y offsets add a tilt.
  jelly->SetCorner(2, {0.25f, 0.2f});
  jelly->SetCorner(3, {0.25f, -0.1f});
  auto* wave = Sprite(root, "Wave", "gem_green", {-1.5f, 2.0f, 0}, 1.1f);
  wave->SetCorner(0, {-0.15f, 0});
  wave->SetCorner(1, {0.15f, 0});
  wave->SetCorner(2, {-0.2f, 0.15f});
  wave->SetCorner(3, {-0.2f, 0.15f});
  auto* gradient = Sprite(root, "Gradient", "white", {0.55f, 2.0f, 0});
  gradient->SetMode(SpriteMode::Sliced);
  gradient->SetSize({1.6f, 1.6f});
  gradient->SetCornerColor(0, Color::FromHex(0xe8384f));
  gradient->SetCornerColor(1, Color::FromHex(0xffc627));
  gradient->SetCornerColor(2, Color::FromHex(0x3cc45a));
  gradient->SetCornerColor(3, Color::FromHex(0x2f8ff0));
  auto* title = Panel(root, "PinkPanel", {3.05f, 2.0f, 0}, {2.6f, 1.6f}, Color::White());
  title->SetCornerColor(0, Color::FromHex(0xff7eb6));
  title->SetCornerColor(1, Color::FromHex(0xffb3d1));
  title->SetCornerColor(2, Color::FromHex(0xffd36e));
  title->SetCornerColor(3, Color::FromHex(0xff7eb6));
  // Lies at the pink panel's centre but 0.1 nearer the camera, so it draws over it. The tiled size
  // is scaled by the object's 0.5: 4.2 x 1.28 becomes 2.1 x 0.64, which stays inside the 2.6 x 1.6
  // panel.
  auto* strip = Sprite(root, "TiledStars", "gem_yellow", {3.05f, 2.0f, -0.1f}, 0.5f);
  strip->SetMode(SpriteMode::Tiled);
  strip->SetSize({4.2f, 1.28f});
}

// The frame is a sibling of the masked column, not a child, so the clip doesn't cut it. The moving
// content hangs one level below the mask, so it slides while the clip rectangle stays still.
void BuildClipColumn(Object* root) {
  Panel(root, "ColumnFrame", {-3.35f, -1.8f, 5}, {1.9f, 5.6f}, Color::FromHex(0xd9ecff));
  Object* column = Object::Create("ScrollColumn", root);
  column->SetLocalPosition({-3.35f, -1.8f, 0});
  column->Add<rt::ClipMask>()->SetSize({1.55f, 5.1f});
  Object* content = Object::Create("Content", column);
  const auto& gems = DemoGems();
  // Item centres run from 3.1 down to 3.1 - 1.38 * 7 = -6.56, while the clip box reaches only 2.55
  // up and down, so the column is cut at both ends. The modulo starts the gems again once the list
  // runs out.
  for (int i = 0; i < 8; ++i)
    Sprite(content, "Item" + std::to_string(i), gems[static_cast<size_t>(i) % gems.size()],
           {0, 3.1f - 1.38f * static_cast<float>(i), 0}, 1.05f);
  // At 3.0 wide against a clip of 1.55, this bar shows the cut at the left and right sides. Its z
  // of 1 keeps it behind the gems.
  Sprite(content, "Wide", "ice_tile", {0, -0.7f, 1}, 1)->SetMode(SpriteMode::Tiled);
  content->Find("Wide")->Get<SpriteRenderer>()->SetSize({3.0f, 0.3f});
  Bob(content, 0.6f, 1.5f);
}

void BuildCurtain(Object* root) {
  Object* board = Object::Create("Board", root);
  board->SetLocalPosition({1.15f, -1.8f, 0});
  Panel(board, "BoardFrame", {0, 0, 5}, {4.9f, 4.9f}, Color::FromHex(0x35507a));
  const auto& gems = DemoGems();
  // Each row starts two gems further on: 0, 2, 4. The last cell gives 2 + 2 * 2 = 6, which wraps
  // to gem 0 when there are six.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x)
      Sprite(board, fmt::format("Cell{}{}", x, y), gems[static_cast<size_t>(x + 2 * y) % gems.size()],
             {1.47f * static_cast<float>(x - 1), 1.47f * static_cast<float>(y - 1), 0}, 1.0f);
  // Nearer than the gems and larger than the 4.9 frame, so it dims the whole board except where
  // the holes cut it.
  auto* curtain = Sprite(board, "Curtain", "white", {0, 0, -1});
  curtain->SetMode(SpriteMode::Sliced);
  curtain->SetSize({5.4f, 5.2f});
  curtain->SetColor({0.03f, 0.05f, 0.15f, 0.72f});
  curtain->SetCutByHoles(true);
  // Offsets in cells from the board's centre: the holes fall on `Cell02` and `Cell20`. At 1.4 they
  // are slightly smaller than the 1.47 cell pitch, so each opens on one cell only.
  for (auto [x, y] : {std::pair{-1, 1}, std::pair{1, -1}}) {
    Object* hole = Object::Create("Hole", board);
    hole->SetLocalPosition({1.47f * static_cast<float>(x), 1.47f * static_cast<float>(y), 0});
    hole->Add<rt::HoleMask>()->SetSize({1.4f, 1.4f});
  }
}

// Data runs from the stage through its own camera into a texture, then through a sprite frame
// named `render_view` onto a sprite in the main view.
rt::TextureId BuildRenderToTexture(Object* root) {
  Object* stage = Object::Create("RenderStage");
  stage->SetLocalPosition(kRenderSpot);
  Object* ring = Object::Create("Ring", stage);
  const auto& gems = DemoGems();
  for (size_t i = 0; i < gems.size(); ++i) {
    // Spreads the gems evenly round a full turn: with six, gem 1 stands at 1/6 of 2 pi, about
    // 1.047 radians, which is (0.75, 1.30) on the 1.5 radius.
    float a = static_cast<float>(i) / static_cast<float>(gems.size()) * 6.2831853f;
    Sprite(ring, "RingGem" + std::to_string(i), gems[i], {1.5f * std::cos(a), 1.5f * std::sin(a), 0}, 0.9f);
  }
  Sprite(stage, "Middle", "pebblo", {0, -0.3f, 0}, 1.0f);
  // Only the ring turns, since `Middle` hangs on the stage. The linear ease keeps the speed
  // constant where one 8 second turn meets the next.
  ring->RotateTo({0, 0, 360}, 8, true).SetEase(rt::Ease::Linear).SetLoops(-1);
  SetLayer(stage, kRenderLayer);

  rt::TextureId target = rt::Textures::Create(kTargetPixels, kTargetPixels, {}, true);
  // Depth -1 puts this camera before the main one, so the texture is filled before the main view
  // shows it.
  auto* cam = MakeCamera("RenderCamera", kRenderSpot + glm::vec3(0, 0, -10), 2.6f, -1, 1u << kRenderLayer,
                         Color::FromHex(0x0f6f78));
  cam->SetTarget(target);
  rt::SpriteFrame shown;
  shown.name = "render_view";
  shown.atlas = "runtime";
  shown.texture = target;
  shown.pixelSize = {kTargetPixels, kTargetPixels};
  // Must come before the `RenderView` sprite below, which asks for this frame by name.
  rt::Sprites::Add(shown);
  Panel(root, "ScreenFrame", {-2.45f, -6.35f, 5}, {2.9f, 2.9f}, Color::FromHex(0xffd36e));
  Sprite(root, "RenderView", "render_view", {-2.45f, -6.35f, 0}, 0.95f);
  return target;
}

// The sky is 4 units high and the camera sees 3.2, so no gap shows above or below it. `SetLayer`
// runs once all the sprites are there.
void BuildInset() {
  Object* stage = Object::Create("InsetStage");
  stage->SetLocalPosition(kInsetSpot);
  auto* back = Sprite(stage, "Sky", "white", {0, 0, 5});
  back->SetMode(SpriteMode::Sliced);
  back->SetSize({12, 4});
  back->SetCornerColor(0, Color::FromHex(0xffe3ef));
  back->SetCornerColor(1, Color::FromHex(0xffe3ef));
  back->SetCornerColor(2, Color::FromHex(0x9fd8ff));
  back->SetCornerColor(3, Color::FromHex(0x9fd8ff));
  auto* hero = Sprite(stage, "Hero", "pebblo", {-1.2f, 0, 0}, 1.6f);
  Bob(&hero->Obj(), 0.25f, 0.8f);
  Sprite(stage, "Friend", "gem_purple", {1.0f, -0.2f, 0}, 1.2f);
  Sprite(stage, "Friend2", "gem_orange", {2.4f, 0.1f, 0}, 1.0f);
  SetLayer(stage, kInsetLayer);
  auto* cam = MakeCamera("InsetCamera", kInsetSpot + glm::vec3(0, 0, -10), 1.6f, 1, 1u << kInsetLayer,
                         Color::FromHex(0xffe3ef));
  // Fractions of the screen: x runs from 0.56 to 0.98 and y from 0.02 to 0.19. Depth 1 draws this
  // picture over the main view.
  cam->SetViewport({0.56f, 0.02f, 0.42f, 0.17f});
}

void BuildText(Object* root) {
  Object* o = Object::Create("Caption", root);
  // Nearer than the board's gems at z 0, which it partly overlaps.
  o->SetLocalPosition({1.1f, -0.62f, -1});
  auto* label = o->Add<rt::Label>();
  label->SetText(
      "<color=#ffd36e>Pebblo</color> Match \u00b7 \u0e2a\u0e27\u0e31\u0e2a\u0e14\u0e35 \u00b7 "
      "\uc548\ub155\ud558\uc138\uc694, a caption that wraps and fits its box");
  label->SetFontSize(0.42f);
  label->SetBoxSize({5.0f, 0.9f});
  label->SetFit(true);
  label->SetOutline(Color::FromHex(0x1b2a4a), 0.12f);
}

// What moves: a frame clip, a keyframed bob, sparkles and a scrolling strip, written as a scene
// file would write them.
constexpr const char* kMotion = R"(
name: Motion
children:
  - name: Strip
    position: [0, 5.5, 1]
    components:
      - type: MeshRenderer
        sprite: ice_tile
        uvScroll: [0.4, 0]
        vertices:
          - {position: [-4.4, -0.32, 0], uv: [0, 1]}
          - {position: [4.4, -0.32, 0], uv: [9, 1]}
          - {position: [4.4, 0.32, 0], uv: [9, 0]}
          - {position: [-4.4, 0.32, 0], uv: [0, 0]}
        triangles: [0, 1, 2, 0, 2, 3]
  - name: Sparkles
    position: [-3.3, 4.3, -2]
    components:
      - type: ParticleSystem
        sprite: gem_yellow
        rateOverTime: 14
        startLifetime: [0.6, 1.2]
        startSpeed: [0.6, 1.4]
        startSize: [0.12, 0.3]
        shape: circle
        shapeRadius: 0.6
        gravity: [0, -0.6, 0]
        blend: additive
)";

void BuildMotion(Object* root) {
  // If the text doesn't parse, the error is logged and the function ends, so the frame clip and
  // the keyframed bob below are left out as well.
  rt::ParseResult parsed = rt::ParseYaml(kMotion, "features motion");
  if (!parsed.value) {
    rt::log::Error("{}", parsed.error);
    return;
  }
  rt::SceneLoader::BuildObject(*parsed.value, root);
  // The last shelf gem cycles through the six pictures; the last pebble bobs on its keyframes.
  if (Object* gem = root->Find("Plain5")) {
    auto* clips = gem->Add<rt::SpriteAnimator>();
    clips->AddClip({"cycle", DemoGems(), 4});
    clips->Play("cycle");
  }
  // The keys are absolute heights: 4.3 is the row height set in `BuildPlainAndFlips`, so both must
  // change together. The first and last keys are equal, so the loop closes without a jump.
  if (Object* pebble = root->Find("FlipXY")) {
    rt::ParseResult bob = rt::ParseYaml(
        "bob: {loop: true, tracks: [{path: ., property: position.y, interp: smooth, keys: [[0, 4.3], [0.6, "
        "4.6], "
        "[1.2, 4.3]]}]}",
        "features bob");
    auto* animator = pebble->Add<rt::Animator>();
    const rt::FieldInfo* states = rt::Animator::StaticType().FindField("states");
    // Fills the animator through its type's field table, ahead of `Play`, which asks for `bob` by
    // name.
    if (bob.value && states) states->read(*animator, *bob.value, {});
    animator->Play("bob");
  }
}

// The shelf's gems answer a tap: the tapped one turns pale, so a click can be seen landing.
void MakeTappable(Object* root) {
  for (size_t i = 0; i < DemoGems().size(); ++i) {
    Object* gem = root->Find("Plain" + std::to_string(i));
    if (!gem) continue;
    // Scaled by the gem's 0.95 this is about 1.24 wide, less than the 1.44 between gems, so
    // neighbouring tap areas don't overlap.
    gem->Add<rt::BoxCollider>()->SetSize({1.3f, 1.3f});
    auto* item = gem->Add<rt::UiItem>();
    rt::Ref<SpriteRenderer> look(gem->Get<SpriteRenderer>());
    item->onClick.Subscribe(item, [look, name = gem->Name()](rt::UiItem&) {
      // The alpha is the only record of the state, so taps toggle: the first goes from 1 to 0.35,
      // the next back to 1.
      bool pale = look->GetColor().a < 1;
      look->SetColor(pale ? Color::White() : Color{1, 1, 1, 0.35f});
      fmt::print("tapped {}\n", name);
      // Pushes the line out at once, even when the output is a pipe and would be buffered.
      std::fflush(stdout);
    });
  }
}

void BuildFeatures() {
  // Without the atlas nothing is built. `FeatureOverlay` then finds no cameras and draws nothing.
  if (!LoadDemoAtlas(false)) return;
  auto* main = MakeCamera("MainCamera", {0, 0, -10}, kViewHalfHeight, 0,
                          ~((1u << kRenderLayer) | (1u << kInsetLayer)), Color::FromHex(0x0b1a2e));
  (void)main;
  Object* root = Object::Create("Features");
  auto* ice = Sprite(root, "Ice", "ice_tile", {0, 0, 20});
  ice->SetMode(SpriteMode::Tiled);
  // Slightly larger than the 9 x 16 view, so its edges stay out of sight; z 20 puts it behind
  // everything else.
  ice->SetSize({9.2f, 16.2f});
  ice->SetColor({0.8f, 0.9f, 1.0f, 1});
  BuildPlainAndFlips(root);
  BuildCorners(root);
  BuildClipColumn(root);
  BuildCurtain(root);
  BuildRenderToTexture(root);
  BuildInset();
  BuildText(root);
  // This and `BuildMotion` find their objects by name under `root`, so they must follow
  // `BuildPlainAndFlips`.
  MakeTappable(root);
  BuildMotion(root);
}

/// Immediate overlays: a frame round the inset camera and the clip mask, and a cross-hair.
void FeatureOverlay() {
  rt::Object* insetCam = rt::Engine::FindObject("InsetCamera");
  rt::Object* mainCam = rt::Engine::FindObject("MainCamera");
  if (!insetCam || !mainCam) return;
  glm::vec4 r = insetCam->Get<rt::Camera>()->PixelRect();
  // `r` holds x, y, width and height, so the far corner is the sum of both pairs. The frame stands
  // 4 pixels outside the inset.
  rt::Immediate::RectOutline({r.x - 4, r.y - 4}, {r.x + r.z + 4, r.y + r.w + 4}, Color::FromHex(0xffd36e), 4);
  auto* cam = mainCam->Get<rt::Camera>();
  if (rt::Object* column = rt::Engine::FindObject("ScrollColumn")) {
    rt::Bounds b = column->Get<rt::ClipMask>()->WorldRect();
    glm::vec2 a = cam->WorldToScreen(b.Min()), c = cam->WorldToScreen(b.Max());
    // The y axis may turn over between world and screen, so the corners are sorted again before
    // drawing.
    rt::Immediate::RectOutline(glm::min(a, c), glm::max(a, c), {1, 0.4f, 0.6f, 0.9f}, 3);
  }
  // The same spot as the `RenderView` sprite in `BuildRenderToTexture`; move them together.
  glm::vec2 centre = cam->WorldToScreen({-2.45f, -6.35f, 0});
  rt::Immediate::Line(centre - glm::vec2(30, 0), centre + glm::vec2(30, 0), {1, 1, 1, 0.8f}, 3);
  rt::Immediate::Line(centre - glm::vec2(0, 30), centre + glm::vec2(0, 30), {1, 1, 1, 0.8f}, 3);
  rt::Immediate::Rect({16, 16}, {196, 40}, {0.02f, 0.05f, 0.12f, 0.6f});
  // Sprites are 26 wide in steps of 30: the last spans 170 to 196 and ends flush with the backing
  // rectangle. The list must hold at least six names.
  for (int i = 0; i < 6; ++i)
    rt::Immediate::Sprite(DemoGems()[static_cast<size_t>(i)], {20.0f + 30 * i, 18}, {46.0f + 30 * i, 38});
}

// Registered during static initialisation. The 45 steps give the particles, tweens and clips time
// to be under way in the picture.
const ShotRegistrar kFeatures{
    {"features",
     "every drawing feature: plain, sliced, tiled, flipped and bent sprites, corner "
     "colours, cameras with depth and a viewport, clip and hole masks, a render target, "
     "immediate overlays, text, frame clips, keyframes, particles and a scrolling mesh",
     BuildFeatures, FeatureOverlay, 45}};

}  // namespace
}  // namespace tool

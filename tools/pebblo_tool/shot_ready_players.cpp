// `shot ready-NAME`: the ready players that no game code fires (the lightning bolt, the block crash
// strokes and honey stroke, the sparkle, the marshmallow run, the chain pop) and the path map's level
// nodes, each drawn from the game's own templates at a moment where its look can be judged.
#include <fmt/format.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/pool/kx_pool.h"
#include "data/json_file_system.h"
#include "data/model.h"
#include "match/effects/block_crash.h"
#include "match/effects/chain_pop_builder.h"
#include "match/effects/effect_star.h"
#include "match/effects/lightning.h"
#include "match/effects/show_heel.h"
#include "match/effects/special_effect2.h"
#include "meta/map/level_item.h"
#include "runtime/assets/resources.h"
#include "runtime/core/engine.h"
#include "runtime/core/object.h"
#include "runtime/draw/camera.h"
#include "runtime/draw/sprite_frame.h"
#include "runtime/draw/sprite_renderer.h"
#include "runtime/store/prefs.h"
#include "runtime/ui/ui_item.h"
#include "shot_registry.h"

namespace tool {
namespace {

// Converts the milliseconds in shot names to engine steps, so it has to match the engine's step
// rate for those names to hold.
constexpr int kFps = 60;
const rt::Color kBoard = rt::Color::FromHex(0x1d4a97);

// Loads the atlases and makes the camera, so each builder calls it before it creates its own
// objects. The camera stands at z -100, in front of scenes built around z 0. halfView becomes the
// orthographic size: a larger value takes in more of the scene and draws it smaller.
void Stage(float halfView, rt::Color background = kBoard) {
  rt::Sprites::LoadAtlases((rt::Resources::Root() / "atlases").string(), false);
  rt::Object* camObj = rt::Object::Create("Camera");
  camObj->SetLocalPosition({0, 0, -100});
  auto* cam = camObj->Add<rt::Camera>();
  cam->SetOrthographicSize(halfView);
  cam->SetClear(rt::ClearMode::Color);
  cam->SetBackground(background);
}

// Integer division drops the part step: 50 ms gives 3 steps, 17 ms gives 1 and 83 ms gives 4 (4980
// / 1000). The tool then runs the shot's own registered step, so the drawn frame is one step
// later.
void StepMs(int ms) { rt::Engine::Steps(ms * kFps / 1000); }

// Fires one diagonal, one level and one short steep bolt. A bolt that the pool can't supply is
// skipped and the others are still drawn.
void Lightning3() {
  Stage(6);  // the bolts' ends stand inside the view
  const glm::vec3 ends[][2] = {
      {{-3, -3, 0}, {3, 3, 0}}, {{-3, 2, 0}, {2.5f, 2, 0}}, {{0, -3.5f, 0}, {0.5f, -1, 0}}};
  for (const auto& e : ends)
    if (auto* bolt = KXPool::GetItem<Lightning>("Lightning")) bolt->EmitLightning(e[0], e[1], 5);
  // With the one step in the registration, the frame falls four steps after firing, about 67 ms.
  rt::Engine::Steps(3);
}

// Shared by the block crash shots: show picks the stroke and ms the moment. The crash is reset at
// the origin and its effect object switched on before the stroke starts, and only then does time
// run. Without a pooled crash just the background is drawn.
void Crash(const std::function<void(SpecialEffect2&)>& show, int ms) {
  Stage(8);
  auto* crash = KXPool::GetItem<BlockCrash>("BlockCrash");
  if (!crash) return;
  crash->Reset({0, 0, 0}, 0);
  crash->specialEffect->Obj().SetActive(true);
  show(*crash->specialEffect);
  StepMs(ms);
}

// Builds the sparkle by hand from three beam sprites instead of taking it from the pool.
void Star(int ms) {
  Stage(1.2f);
  rt::Object* root = rt::Object::Create("Star");
  auto* star = root->Add<EffectStar>();
  for (int i = 0; i < 3; ++i) {
    rt::Object* line = rt::Object::Create("Line", root);
    auto* r = line->Add<rt::SpriteRenderer>();
    r->SetSprite("fx_beam");
    line->SetLocalScale({0.6f, 0.35f, 1});
    star->lines.emplace_back(line);
  }
  // Init runs once the list holds all three lines, and Act starts the motion after that. An
  // earlier Init would see a shorter list.
  star->Init();
  star->Act();
  StepMs(ms);
}

// Builds four figures with their shadows under one root. The root is switched off before ShowHeel
// is added, so the component does not go live with empty lists, and this function does not switch
// it on again itself.
void Heel(int ms) {
  Stage(7);
  rt::Object* root = rt::Object::Create("Heels");
  root->SetLocalPosition({-2.0f, -4.5f, 0});  // the figures start in view and hop off at the top right
  root->SetActive(false);
  auto* heel = root->Add<ShowHeel>();
  const char* figures[] = {"flurry_body", "lirra_body", "nippet_body", "flurry_body"};
  for (const char* f : figures) {
    rt::Object* figure = rt::Object::Create("Figure", root);
    figure->Add<rt::SpriteRenderer>()->SetSprite(f);
    rt::Object* shadow = rt::Object::Create("Shadow", root);
    shadow->Add<rt::SpriteRenderer>()->SetSprite("flurry_shadow");
    // Figure and shadow are added in pairs, so the same index in both lists belongs to one runner.
    heel->marshmallows.emplace_back(figure);
    heel->marshmallowShadows.emplace_back(shadow);
  }
  heel->marshmallowPaths.resize(
      ShowHeel::kPathCount);  // the run uses the fixed table; the curves only check it
  heel->ShowAnimation();
  StepMs(ms);
}

// Lays out a 3 x 3 grid of buttons around the origin: row 0, column 0 lands at (-1.5, 2) and row
// 2, column 2 at (1.5, -2).
void ChainPopShot(int ms) {
  Stage(4, rt::Color::FromHex(0x6a3d8f));
  rt::Object* panel = rt::Object::Create("Panel");
  panel->SetActive(false);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      rt::Object* b = rt::Object::Create(fmt::format("Button{}{}", row, col), panel);
      b->SetLocalPosition({(col - 1) * 1.5f, (1 - row) * 2.0f, 0});
      b->Add<rt::SpriteRenderer>()->SetSprite("btn_play");
      b->Add<rt::UiItem>();
    }
  // The builder joins while the panel is still inactive, so by the time the panel goes live the
  // nine buttons are in place and the interval is set.
  auto* pop = panel->Add<ChainPopBuilder>();
  pop->popIntervalSec = 0.1f;
  panel->SetActive(true);
  StepMs(ms);
}

// The level set that the node shot draws: one theme of twelve levels, the first five cleared.
struct NodeData {
  std::unique_ptr<Data::Root> root;
};

void Nodes() {
  rt::Prefs::OpenInMemory();
  Data::JsonFileSystem::SetFileSystem(std::make_shared<Data::ResourceFileSystem>());
  Stage(5.6f, rt::Color::FromHex(0x7cc46a));
  // Static, because the nodes are handed raw theme and level pointers and are still stepped and
  // drawn after this function returns. A local tree would leave such pointers dangling.
  static NodeData data;
  data.root = std::make_unique<Data::Root>();
  data.root->gameData = std::make_unique<Data::GameData>();
  data.root->gameData->key = "gameData";
  data.root->themes.emplace();
  auto theme = std::make_unique<Data::Theme>();
  theme->key = "themes.0";
  theme->levels.emplace();
  for (int i = 0; i < 12; ++i) {
    theme->levels->push_back(std::make_unique<Data::Level>());
    theme->levels->back()->key = "themes.0.levels." + std::to_string(i);
  }
  theme->episodes.emplace();
  theme->episodes->push_back(std::make_unique<Data::Episode>());
  // The count is text and has to agree with the twelve levels made in the loop above.
  theme->episodes->back()->count = "12";
  data.root->themes->push_back(std::move(theme));
  // Initialize needs the finished tree. The local theme was moved from, so the theme is fetched
  // again through the root.
  data.root->Initialize();
  Data::Theme* t = data.root->ThemeAt(0);
  for (int i = 0; i < 5; ++i) {
    t->LevelAt(i)->record().Cleared = true;
    // Grades run 1, 2, 3, 1, 2 over the five cleared levels, so each grade appears.
    t->LevelAt(i)->record().Grade = i % 3 + 1;
  }
  // Indices 1 to 3 show special kinds on cleared levels, 6 to 9 and 11 on levels not yet cleared.
  // Indices 0, 4, 5 and 10 stay plain for comparison.
  t->LevelAt(1)->isCollectSinkerGame = true;
  t->LevelAt(2)->isHardLevel = true;
  t->LevelAt(3)->isMovingMoleGame = true;
  t->LevelAt(6)->isBossGame = true;
  t->LevelAt(6)->panels = std::vector<int>{0, 41};
  t->LevelAt(7)->isClearUnderLayerGame = true;
  t->LevelAt(8)->puzzleInfos.emplace();
  t->LevelAt(9)->panels = std::vector<int>{11};
  t->LevelAt(9)->isBossGame = true;
  // The episode's last level is its boss, as in the game's levels (it takes no number of its own).
  t->LevelAt(11)->isBossGame = true;
  t->LevelAt(11)->panels = std::vector<int>{42};
  // Three nodes a row, four rows. i / 3 is an integer division made before the cast, so index 0
  // stands at (-1.3, 3) and index 11 at (2.5, -3).
  for (int i = 0; i < 12; ++i) {
    auto* node = KXPool::GetItem<LevelItem>(LevelItem::kTemplate);
    if (!node) return;
    // Shifted right, so that the boss beside a node of the first column stays in view.
    node->Obj().SetLocalPosition({(i % 3 - 1) * 1.9f + 0.6f, (1.5f - static_cast<float>(i / 3)) * 2.0f, 0});
    node->UpdateItem(t, t->LevelAt(i));
  }
  rt::Engine::Steps(1);
}

// The initializer runs during static initialization and registers the whole family; the returned
// bool only gives the lambda a variable to initialize.
const bool kRegistered = [] {
  RegisterShot(
      {"ready-lightning", "three lightning bolts a moment after they were fired", Lightning3, {}, 1});
  const std::pair<const char*, std::function<void(SpecialEffect2&)>> crashes[] = {
      {"cross", [](SpecialEffect2& s) { s.ShowEffectCrossLineX(3); }},
      {"linebomb", [](SpecialEffect2& s) { s.ShowEffectLineBomb(0); }},
      {"rainbowx", [](SpecialEffect2& s) { s.ShowEffectRainbowX(); }},
      {"honey", [](SpecialEffect2& s) { s.PlayHoneyLine(600, false, 1); }},
  };
  // Makes eight shots, from ready-crash-cross-150 to ready-crash-honey-500. show and ms are copied
  // into the closure, because it is called long after the loop and the local table are gone.
  for (const auto& [name, show] : crashes)
    for (int ms : {150, 500})
      RegisterShot({fmt::format("ready-crash-{}-{}", name, ms),
                    fmt::format("the block crash's {} stroke {} ms after it started", name, ms),
                    [show = show, ms = ms] { Crash(show, ms); },
                    {},
                    1});
  for (int ms : {17, 50, 83})
    RegisterShot({fmt::format("ready-star-{}", ms),
                  fmt::format("the sparkle {} ms in", ms),
                  [ms] { Star(ms); },
                  {},
                  1});
  // At 0 ms StepMs runs no step, so that frame shows the run after only the one registered step.
  for (int ms : {0, 700, 1500})
    RegisterShot({fmt::format("ready-heel-{}", ms),
                  fmt::format("the marshmallow run {} ms in", ms),
                  [ms] { Heel(ms); },
                  {},
                  1});
  for (int ms : {50, 150, 600})
    RegisterShot({fmt::format("ready-chainpop-{}", ms),
                  fmt::format("a chain pop of three rows {} ms in", ms),
                  [ms] { ChainPopShot(ms); },
                  {},
                  1});
  RegisterShot({"ready-level-nodes", "level nodes of the path map in every state and kind", Nodes, {}, 1});
  return true;
}();

}  // namespace
}  // namespace tool

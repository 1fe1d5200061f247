// `shot map-NAME`: the path map built from theme items, as a map screen would use them: two themes
// of level nodes along their paths, the end of a theme with its stars replayed, and the episode
// reward that the theme's end offers.
#include <fmt/format.h>

#include <memory>
#include <string>

#include "app/tools/bezier_spline.h"
#include "data/data_container.h"
#include "data/json_file_system.h"
#include "data/model.h"
#include "meta/map/level_item.h"
#include "meta/map/spline_decorator.h"
#include "meta/map/world_map_scene_handler.h"
#include "meta/map/world_map_theme.h"
#include "meta/reward/episode_clear_popup_handler.h"
#include "runtime/assets/resources.h"
#include "runtime/core/engine.h"
#include "runtime/core/object.h"
#include "runtime/draw/camera.h"
#include "runtime/draw/sprite_frame.h"
#include "runtime/draw/sprite_renderer.h"
#include "runtime/store/prefs.h"
#include "shot_popup_stage.h"
#include "shot_registry.h"

namespace tool {
namespace {

constexpr int kFps = 60;
constexpr int kThemes = 2;
constexpr int kLevels = 8;
constexpr int kEpisodeSize = 4;
constexpr int kRewardCoin = 50;
constexpr float kHalfView = 11.75f;

/// Two themes of eight levels in episodes of four, each episode paying coins; `cleared` levels of
/// the first theme are cleared with one to three stars.
void MakeLevelSet(int cleared) {
  rt::Prefs::OpenInMemory();
  Data::JsonFileSystem::SetFileSystem(std::make_shared<Data::ResourceFileSystem>());
  auto root = std::make_unique<Data::Root>();
  root->gameData = std::make_unique<Data::GameData>();
  root->gameData->key = "gameData";
  root->themes.emplace();
  for (int t = 0; t < kThemes; ++t) {
    auto theme = std::make_unique<Data::Theme>();
    theme->key = fmt::format("themes.{}", t);
    theme->id = fmt::format("T{}", t);
    theme->levels.emplace();
    for (int i = 0; i < kLevels; ++i) {
      theme->levels->push_back(std::make_unique<Data::Level>());
      theme->levels->back()->key = fmt::format("themes.{}.levels.{}", t, i);
    }
    theme->episodes.emplace();
    for (int e = 0; e < kLevels / kEpisodeSize; ++e) {
      theme->episodes->push_back(std::make_unique<Data::Episode>());
      theme->episodes->back()->key = fmt::format("themes.{}.episodes.{}", t, e);
      theme->episodes->back()->count = std::to_string(kEpisodeSize);
      theme->episodes->back()->rewardCoin = kRewardCoin;
    }
    root->themes->push_back(std::move(theme));
  }
  DataContainer<Data::Root>::Install(std::move(root));
  Data::Root* set = DataContainer<Data::Root>::Data();
  set->Initialize();
  Data::Theme* first = set->ThemeAt(0);
  for (int i = 0; i < cleared; ++i) {
    first->LevelAt(i)->record().Cleared = true;
    first->LevelAt(i)->record().Grade = i % 3 + 1;
  }
  first->LevelAt(3)->isHardLevel = true;
  first->LevelAt(kLevels - 1)->isCollectSinkerGame = true;
  set->ThemeAt(1)->LevelAt(2)->isMovingMoleGame = true;
  set->currentTheme = first;
}

/// The map: a handler with one root per theme, each with a winding path of stepping stones, the
/// theme items built and the window refreshed around the first theme. The nodes are put on their
/// paths here, since the theme items leave their placing to the map.
WorldMapSceneHandler* Map(bool withCamera) {
  rt::Sprites::LoadAtlases((rt::Resources::Root() / "atlases").string(), false);
  if (withCamera) {
    rt::Object* camObj = rt::Object::Create("Camera");
    camObj->SetLocalPosition({0, 0, -100});
    auto* cam = camObj->Add<rt::Camera>();
    cam->SetOrthographicSize(kHalfView);
    cam->SetClear(rt::ClearMode::Color);
    // A plain lagoon: the lobby's picture paints a path of its own.
    cam->SetBackground(rt::Color::FromHex(0x4fb8d8));
  }
  rt::Object* mapObj = rt::Object::Create("WorldMapScene");
  auto* map = mapObj->Add<WorldMapSceneHandler>();
  rt::Object* stone = rt::Object::Create("map_step", mapObj);
  stone->Add<rt::SpriteRenderer>()->SetSprite("map_step");
  stone->SetActive(false);
  for (int t = 0; t < kThemes; ++t) {
    rt::Object* root = rt::Object::Create(fmt::format("Theme{}", t), mapObj);
    root->SetLocalPosition({0, t == 0 ? -10.0f : 0.5f, 5});
    root->Add<WorldMapTheme>()->themeIndex = t;
    auto* path = root->Add<BezierSpline>();
    path->points = {{-3.6f, 0, 0}, {5, 1.5f, 0},  {4, 3.5f, 0}, {0, 4.5f, 0},
                    {-4, 5.5f, 0}, {-5, 7.5f, 0}, {3.4f, 9, 0}};
    rt::Object* stones = rt::Object::Create("Stones", root);
    auto* decorator = stones->Add<SplineDecorator>();
    decorator->spline = rt::Ref<BezierSpline>(path);
    decorator->frequency = 34;
    decorator->items = {rt::Ref<rt::Object>(stone)};
    decorator->lookForward = false;
    decorator->Build();
    // The stone to copy waits hidden; its copies are laid out shown.
    for (size_t i = 0; i < stones->ChildCount(); ++i) stones->Child(i)->SetActive(true);
    map->themeObjs.emplace_back(root->Get<WorldMapTheme>());
  }
  map->MakeThemeItems();
  map->StartTask(map->CoUpdateThemeItems(0, false, "NONE", false, false, false));
  rt::Engine::Steps(1);
  for (auto& [index, item] : *map->themeItems)
    for (const auto& node : item.levelItems)
      if (LevelItem* n = node.Get()) {
        glm::vec3 at = item.path->GetPointByDistance(n->splinePos);
        at.z = 0;
        n->Obj().SetPosition(at);
      }
  return map;
}

void ThemeItems() {
  MakeLevelSet(3);
  Map(true);
  rt::Engine::Steps(1);
}

/// The first theme done: its last node replays its stars (two of three popped in) while the next
/// theme has been opened by the first theme's set-up.
void ThemeEnd() {
  MakeLevelSet(kLevels);
  WorldMapSceneHandler* map = Map(true);
  Data::Root* set = DataContainer<Data::Root>::Data();
  WorldMapSceneHandler::currentThemeForScroll = set->ThemeAt(0);
  WorldMapSceneHandler::currentLevelForScroll = set->ThemeAt(0)->LevelAt(kLevels - 1);
  map->StartTask(map->CoAnimationStar());
  rt::Engine::Steps(kFps * 7 / 10);
}

/// The reward of the theme's last episode as the map opens it: the popup with the map's own
/// parameter (the camp fire of a theme's last level and the episode's coins).
void ThemeReward() {
  rt::Object* popup = StagePopup(EpisodeClearPopupHandler::kPopupName, "bg_lobby", 0x5cc6c8);
  if (!popup) return;
  MakeLevelSet(kLevels);
  WorldMapSceneHandler* map = Map(false);
  map->Obj().SetActive(false);
  map->SetCurrentLevel(false);
  if (!map->CanGetReward()) return;
  popup->Get<EpisodeClearPopupHandler>()->OnEnterPopup(map->EpisodeRewardParam());
}

const bool kRegistered = [] {
  RegisterShot({"map-theme-items", "two themes of level nodes along their paths", ThemeItems, {}, 1});
  RegisterShot(
      {"map-theme-end", "a theme's last node replaying its stars, the next theme opened", ThemeEnd, {}, 1});
  RegisterShot({"map-theme-reward", "the reward that a theme's end offers", ThemeReward, {}, 30});
  return true;
}();

}  // namespace
}  // namespace tool

/*
 * Builds a playable lobby for the map tests and gives them the means to drive and read it. SetUp
 * clears state kept in statics, writes a patched copy of the shipped lobby scene and installs a
 * made-up level set; Enter then loads that scene and enters it through Scene. After that, Press
 * feeds pointer events, For steps the engine, and Text, Shown, Stack and Logged read the outcome.
 * Objects are looked up by path on each call, so the helpers keep no pointers between calls and
 * need Enter first.
 */
#include "meta/map/support/lobby_fixture.h"

#include <fmt/format.h>

#include <chrono>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "app/debugger.h"
#include "app/director_statics.h"
#include "app/pool/kx_pool.h"
#include "app/scene/scene.h"
#include "app/scene/scene_hooks.h"
#include "app/sound/kx_sound_helper.h"
#include "app/tools/bezier_spline.h"
#include "data/data_container.h"
#include "data/json_file_system.h"
#include "data/model.h"
#include "economy/heart_system.h"
#include "economy/pursewell_context.h"
#include "economy/wallet.h"
#include "meta/map/world_map_scene_handler.h"
#include "meta/map/world_map_theme.h"
#include "meta/overlay/world_overlay_handler.h"
#include "platform/context.h"
#include "runtime/assets/scene_loader.h"
#include "runtime/core/describe.h"
#include "runtime/core/engine.h"
#include "runtime/core/object.h"
#include "runtime/draw/camera.h"
#include "runtime/input/collider.h"
#include "runtime/input/input.h"
#include "runtime/services/clock.h"
#include "runtime/store/prefs.h"
#include "runtime/text/label.h"

namespace lobby_test {

RT_DESCRIBE(StandInReadyPopup, rt::Component) {
  d.Message("DoDataExchange", &StandInReadyPopup::DoDataExchange);
  d.Message("OnEnterPopup", &StandInReadyPopup::OnEnterPopup);
  d.Message("OnLeavePopup", &StandInReadyPopup::OnLeavePopup);
  d.Message("OnEscape", &StandInReadyPopup::OnEscape);
}

RT_DESCRIBE(StandInPlayScene, rt::Component) {
  d.Message("DoDataExchange", &StandInPlayScene::DoDataExchange);
  d.Message("OnEnterScene", &StandInPlayScene::OnEnterScene);
  d.Message("OnLeaveScene", &StandInPlayScene::OnLeaveScene);
}

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 540, kHeight = 960;
// Text and Shown put this in front of the path they get; Press tries it first and then takes the
// path from a root.
constexpr const char* kContent = "UIOverlay/WorldOverlay/MainPage/Content/";

/// The ready popup, a member of the play screen's floor, as a stand-in with the shipped popup's place.
constexpr const char* kReadyStandIn =
    "      - name: LevelReadyPopup\n"
    "        position: [0, 400, 0]\n"
    "        components: [{type: StandInReadyPopup}]\n"
    "        children:\n"
    "          - {name: cam, components: [{type: Camera, orthographicSize: 11.75}]}\n"
    "          - {name: curtain, active: false, components: [{type: BoxCollider, size: [40, 40]}]}\n";

constexpr const char* kIntroStandIn = "  - {name: StoryIntro, active: false}\n";

/// The shipped lobby with the stand-in in place of the ready popup's entry (its `use:` line and the
/// override below it).
std::string LobbyWithStandIn(const fs::path& shipped) {
  std::ifstream in(shipped);
  std::stringstream out;
  std::string line;
  bool skipping = false;
  while (std::getline(in, line)) {
    // The how-to-play popup's handler lives on the tutorials' floor, above the meta-game.
    if (line.find("- use: popups/HowToPlayPopup") != std::string::npos) continue;
    // So does the story's opening: an empty object of its name stands in.
    if (line.find("- use: tutorial/StoryIntro") != std::string::npos) {
      out << kIntroStandIn;
      continue;
    }
    if (line.find("- use: popups/LevelReadyPopup") != std::string::npos) {
      out << kReadyStandIn;
      skipping = true;
      continue;
    }
    // A line starting with exactly six spaces and a dash is the next entry of the same list and
    // ends the skipping. A nested entry with ten spaces matches at position 4, not 0, so it is
    // still dropped with the override.
    if (skipping && line.find("      - ") == 0) skipping = false;
    if (!skipping) out << line << "\n";
  }
  return out.str();
}

rt::Object* RootNamed(const std::string& name) {
  for (rt::Object* root : rt::Engine::Roots())
    if (root->Name() == name) return root;
  return nullptr;
}

// The part before the first slash names a root and the rest is searched below it, so
// "UIOverlay/WorldOverlay" looks for WorldOverlay in the root UIOverlay. A path without a slash is
// the root itself. Null when either is missing.
rt::Object* Find(const std::string& path) {
  const size_t slash = path.find('/');
  rt::Object* root = RootNamed(path.substr(0, slash));
  return root && slash != std::string::npos ? root->Find(path.substr(slash + 1)) : root;
}

}  // namespace

void LobbyTest::SetUp() {
  EngineTest::SetUp();
  // A static outlives the test that set it, so the parameter of the test before could otherwise
  // still be here.
  StandInPlayScene::lastParam.reset();
  rt::Prefs::OpenInMemory();
  rt::Screen::SetSize(kWidth, kHeight);
  Kestrune::Wallet::Reset();
  HeartSystem::ResetStatics();
  DirectorStatics::ResetStatics();
  WorldMapSceneHandler::ResetStatics();
  KXPool::Clear();
  Scene::Reset();
  SetSceneHooks({});
  KXSoundHelper::SetEnableSFX(false);
  KXSoundHelper::SetEnableBGM(false);

  assets_.Open("lobby");
  assets_.WriteScene("WorldMapScene", LobbyWithStandIn(assets_.Shipped() / "scenes" / "WorldMapScene.yaml"));
  assets_.WriteScene("PlayScene", test::StandInScene("PlayScene", "StandInPlayScene"));
  assets_.WritePlainLoadingScenes();
  MakeLevelSet(60);
  PursewellContext::EnsureCreated();
  // The title leaves the run's quest manager (the registry, the day's quests, the quest kinds).
  if (rt::Object* quests = rt::SceneLoader::Instantiate("Templates/QuestManager")) quests->KeepAcrossLoads();
  // Registered near the end, so that log_ starts after the set-up's own lines. The callback holds
  // a pointer to this fixture, which is why TearDown must unregister it; the line is copied
  // because a view does not own its text.
  logHandler_ = Kestrune::Diagnostics::Debugger::Application::RegisterLogCallback(
      [this](std::string_view line, std::string_view, std::string_view) { log_.emplace_back(line); });
  Kestrune::Diagnostics::Debugger::SetEnableLocalLog(true);
}

void LobbyTest::TearDown() {
  Kestrune::Diagnostics::Debugger::Application::UnregisterLogCallback(logHandler_);
  Kestrune::Diagnostics::Debugger::SetEnableLocalLog(false);
  Scene::Reset();
  // Runs before the level set and the wallet are dropped, so that code it sets off still finds
  // them.
  EngineTest::TearDown();
  WorldMapSceneHandler::ResetStatics();
  DataContainer<Data::Root>::Reset();
  Kestrune::Wallet::Reset();
  Kestrune::Context::Reset();
  rt::Input::Reset();
  rt::Prefs::Close();
  assets_.Close();
}

void LobbyTest::MakeLevelSet(int levels, int episodeSize, int starsPerEpisode) {
  MakeLevelSet(std::vector<int>{levels}, episodeSize, starsPerEpisode);
}

void LobbyTest::MakeLevelSet(const std::vector<int>& levelsPerTheme, int episodeSize, int starsPerEpisode) {
  auto root = std::make_unique<Data::Root>();
  root->gameData = std::make_unique<Data::GameData>();
  root->gameData->key = "gameData";
  root->themes.emplace();
  for (size_t t = 0; t < levelsPerTheme.size(); ++t) {
    const int levels = levelsPerTheme[t];
    auto theme = std::make_unique<Data::Theme>();
    theme->key = fmt::format("themes.{}", t);
    theme->id = fmt::format("T{}", t);
    theme->name = fmt::format("Theme{}", t);
    theme->levels.emplace();
    for (int i = 0; i < levels; ++i) {
      auto level = std::make_unique<Data::Level>();
      level->key = fmt::format("themes.{}.levels.{}", t, i);
      theme->levels->push_back(std::move(level));
    }
    theme->episodes.emplace();
    // The last episode takes what is left: 7 levels in episodes of 3 give counts of 3, 3 and 1.
    // `episodeSize` must be above zero, or the loop would never end.
    for (int e = 0; e * episodeSize < levels; ++e) {
      auto episode = std::make_unique<Data::Episode>();
      episode->key = fmt::format("themes.{}.episodes.{}", t, e);
      episode->Index = e;
      episode->count = std::to_string(std::min(episodeSize, levels - e * episodeSize));
      episode->requireStarCount = starsPerEpisode * e;
      theme->episodes->push_back(std::move(episode));
    }
    root->themes->push_back(std::move(theme));
  }
  Data::JsonFileSystem::SetFileSystem(std::make_shared<Data::ResourceFileSystem>());
  // Install takes the root over, so from here on it is reached through Data(). A second call puts
  // a new set in place: levels and themes have to be fetched again after it.
  DataContainer<Data::Root>::Install(std::move(root));
  DataContainer<Data::Root>::Data()->Initialize();
}

// With `g` 4, levels 1, 2 and 3 are cleared and 4 is left as it was. It only adds: a later call
// with a smaller `g` closes nothing again.
void LobbyTest::ClearUpTo(int g, int grade) {
  for (int i = 1; i < g; ++i) {
    Data::Level& level = Global(i);
    level.record().Cleared = true;
    level.record().Grade = grade;
    level.SaveContext();
  }
}

// Global numbers start at 1 and run on across themes: with six levels per theme, 7 is the second
// theme's first. Throws for a number without a level.
Data::Level& LobbyTest::Global(int g) {
  Data::Level* level = DataContainer<Data::Root>::Data()->GetLevelFromIndex(g);
  if (!level) throw std::runtime_error(fmt::format("no level {}", g));
  return *level;
}

void LobbyTest::Enter(std::any param) {
  if (noticeShownToday) {
    const std::chrono::year_month_day today{
        std::chrono::floor<std::chrono::days>(rt::Clocks::LocalNow().Wall())};
    // The mark is only the day of the month, taken from the local clock.
    rt::Prefs::Get().SetInt("IMPORTANTNOTICE_TODAY", static_cast<int>(static_cast<unsigned>(today.day())));
  }
  rt::Scene* scene = rt::SceneLoader::Load(WorldMapSceneHandler::kSceneName);
  // A failed ASSERT leaves this helper but not the test that called it; the test's next call to
  // Lobby() then throws.
  ASSERT_NE(scene, nullptr);
  rt::Engine::SetActiveScene(*scene);
  if (!param.has_value()) param = std::map<std::string, std::any>{{"moveType", std::string("NONE")}};
  Scene::ChangeTo(WorldMapSceneHandler::kSceneName, std::move(param));
  For(1.0);
}

void LobbyTest::Press(const std::string& path) {
  rt::Object* target = Find(kContent + path);
  if (!target) target = Find(path);
  ASSERT_NE(target, nullptr) << path;
  rt::Camera* cam = Scene::FindCameraForObject(target);
  ASSERT_NE(cam, nullptr) << path;
  // The camera that draws the object turns its position into a screen point, so the input has to
  // find the target from that point alone. Down and up are some frames apart, and the longer wait
  // afterwards lets the press take effect.
  const glm::vec2 at = cam->WorldToScreen(target->Position());
  rt::Input::PushPointer({rt::PointerAction::Down, rt::PointerButton::Left, at});
  For(0.1);
  rt::Input::PushPointer({rt::PointerAction::Up, rt::PointerButton::Left, at});
  For(0.6);
}

std::string LobbyTest::TopPopup() {
  rt::Object* top = Scene::CurrentPopup();
  return top ? top->Name() : std::string();
}

std::vector<std::string> LobbyTest::Stack() {
  std::vector<std::string> names;
  // An entry whose popup is already gone gives null and is left out.
  for (const auto& item : Scene::PopupStack())
    if (rt::Object* popup = item->popup.Get()) names.push_back(popup->Name());
  return names;
}

std::string LobbyTest::Text(const std::string& path) {
  rt::Object* o = Find(kContent + path);
  rt::Label* label = o ? o->Get<rt::Label>() : nullptr;
  return label ? label->Text() : "<none>";
}

// A path that matches nothing gives false as well, so a check for hidden depends on the path being
// right.
bool LobbyTest::Shown(const std::string& path) {
  rt::Object* o = Find(kContent + path);
  return o && o->ActiveInHierarchy();
}

// Counts 60 frames to the second plus one, so that a wait ending exactly then is over: 1.0 gives
// 61 frames, and 0 still gives one.
void LobbyTest::For(double seconds) { Step(static_cast<int>(seconds * 60) + 1); }

// Throws instead of giving null, so a call before Enter fails the test with its reason.
WorldMapSceneHandler& LobbyTest::Lobby() {
  rt::Object* member = Find("GameScene/WorldMapScene");
  WorldMapSceneHandler* handler = member ? member->Get<WorldMapSceneHandler>() : nullptr;
  if (!handler) throw std::runtime_error("the lobby is not loaded");
  return *handler;
}

WorldOverlayHandler& LobbyTest::Overlay() {
  rt::Object* member = Find("UIOverlay/WorldOverlay");
  WorldOverlayHandler* handler = member ? member->Get<WorldOverlayHandler>() : nullptr;
  if (!handler) throw std::runtime_error("the overlay is not loaded");
  return *handler;
}

std::vector<std::string> LobbyTest::Logged(const std::string& text) const {
  std::vector<std::string> lines;
  for (const std::string& line : log_)
    if (line.find(text) != std::string::npos) lines.push_back(line);
  return lines;
}

std::vector<rt::Object*> LobbyTest::AddThemeRoots(int count) {
  std::vector<rt::Object*> roots;
  for (int i = 0; i < count; ++i) {
    rt::Object* root = rt::Object::Create(fmt::format("Theme{}", i), &Lobby().Obj());
    root->Add<WorldMapTheme>()->themeIndex = i;
    root->Add<BezierSpline>()->points = {{0, 0, 0}, {1, 2, 0}, {2, 2, 0}, {3, 0, 0}};
    // Appended in order, so a root's place in `themeObjs` matches its theme index on the first
    // call; a second call would add the same indices again.
    Lobby().themeObjs.emplace_back(root->Get<WorldMapTheme>());
    roots.push_back(root);
  }
  return roots;
}

}  // namespace lobby_test

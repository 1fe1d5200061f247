#include "play/support/play_scene_fixture.h"
#include "play/support/play_statics.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <memory>
#include <sstream>
#include <string_view>

#include "app/debugger.h"
#include "app/director_statics.h"
#include "app/pool/kx_pool.h"
#include "app/scene/scene.h"
#include "app/scene/scene_hooks.h"
#include "app/sound/kx_sound_helper.h"
#include "data/data_container.h"
#include "data/json_file_system.h"
#include "data/model.h"
#include "economy/heart_system.h"
#include "economy/pursewell_context.h"
#include "economy/wallet.h"
#include "match/board/qrv_relay.h"
#include "match/engine/game_manager.h"
#include "match/engine/play_hooks.h"
#include "platform/analytics/zepta_helper.h"
#include "platform/context.h"
#include "play/play_scene_handler.h"
#include "play/score_reports.h"
#include "play/tutorial_hooks.h"
#include "runtime/assets/resources.h"
#include "runtime/assets/scene_loader.h"
#include "runtime/core/describe.h"
#include "runtime/core/engine.h"
#include "runtime/core/object.h"
#include "runtime/draw/camera.h"
#include "runtime/draw/sprite_frame.h"
#include "runtime/input/collider.h"
#include "runtime/store/prefs.h"

namespace play_test {

// The framework reaches members by message name, so a method missing from this list would not be
// called that way. The names must match the messages sent, letter for letter.
RT_DESCRIBE(StandInPopup, rt::Component) {
  d.Message("DoDataExchange", &StandInPopup::DoDataExchange);
  d.Message("OnEnterPopup", &StandInPopup::OnEnterPopup);
  d.Message("OnLeavePopup", &StandInPopup::OnLeavePopup);
  d.Message("OnEscape", &StandInPopup::OnEscape);
}

RT_DESCRIBE(StandInOverlay, rt::Component) {
  d.Message("DoDataExchange", &StandInOverlay::DoDataExchange);
  d.Message("OnEnterUIOveray", &StandInOverlay::OnEnterUIOveray);
  d.Message("OnLeaveUIOveray", &StandInOverlay::OnLeaveUIOveray);
  d.Message("OnGameReady", &StandInOverlay::OnGameReady);
  d.Message("ArrangeItemButtons", &StandInOverlay::ArrangeItemButtons);
  d.Message("UpdateItems", &StandInOverlay::UpdateItems);
  d.Message("OnTopMissionUI", &StandInOverlay::OnTopMissionUI);
  d.Message("UpdateMaskPositionAndSize", &StandInOverlay::UpdateMaskPositionAndSize);
}

RT_DESCRIBE(StandInMap, rt::Component) {
  d.Message("DoDataExchange", &StandInMap::DoDataExchange);
  d.Message("OnEnterScene", &StandInMap::OnEnterScene);
  d.Message("OnLeaveScene", &StandInMap::OnLeaveScene);
}

namespace {

namespace fs = std::filesystem;

constexpr int kSide = 9;
constexpr int kCells = kSide * kSide;
/// An empty panel (a hole) in the engine's default panel table.
constexpr int kHoleCode = 1;
// So long a delay that no hint comes up within the seconds a test runs.
constexpr float kNoHints = 1e6f;
/// The popups that the play screen and its overlay open by name.
constexpr const char* kPopups[] = {"RibbonPopup", "LevelReadyPopup", "ContinuePopup",  "ClearPopup",
                                   "FailPopup",   "PausePopup",      "HavingFunPopup", "StorePopup"};

// Fills every per-cell list to 81 entries, giving a plain board with no holes that any test can
// enter or draw on. The lists are optional members, so they are assigned whole before DrawHoles or
// a test writes single cells.
void Fill(Data::Level& level) {
  level.panels = std::vector<int32_t>(kCells, 0);
  level.pieces = std::vector<int32_t>(kCells, 0);
  level.colors = std::vector<int32_t>(kCells, 0);
  level.backlayers = std::vector<int32_t>(kCells, -1);
  level.startPieces = std::vector<bool>(kCells, true);
  constexpr int32_t kEqualWeight = 10;
  // Six colours with the same weight, 10 of 60 each, so none is favoured.
  level.hardProbability = std::vector<int32_t>(6, kEqualWeight);
  level.allowedMoves = 20;
  constexpr int32_t kUnreachable = 999;
  level.isClearNormalBlockGame = true;
  // With 20 moves and 999 pieces to collect, a level does not end as won by chance; tests end it
  // themselves through GameOver.
  level.numToGet = std::vector<int32_t>{kUnreachable, 0, 0, 0, 0, 0};
  // Three star scores, as every level of the set has: the overlay's score bar grades by them.
  level.scoreToReach = std::vector<int32_t>{1000, 2000, 3000};
}

/// A member with its camera and curtain, as the framework wants of every screen, popup and overlay.
rt::Object* StandInMember(const std::string& name, rt::Object* root) {
  rt::Object* member = rt::Object::Create(name, root);
  // Inactive from the start, so the member stays hidden until the framework shows it, and the
  // component that Enter adds does not wake early.
  member->SetActive(false);
  rt::Object* camObj = rt::Object::Create("cam", member);
  camObj->Add<rt::Camera>()->SetDepth(5);
  rt::Object* curtain = rt::Object::Create("curtain", member);
  curtain->Add<rt::BoxCollider>()->SetSize({40, 40});
  // The curtain starts switched off; its 40 by 40 collider would otherwise lie over the screen.
  curtain->SetActive(false);
  return member;
}

/// The shipped play screen without the lines of the members of the floors above play: the meta-game's
/// and the tutorials' how-to-play popup.
std::string WithoutMetaMembers(const fs::path& shipped) {
  // Matched as plain text anywhere in a line, so each entry has to be specific enough not to hit a
  // line that the play screen needs.
  static constexpr std::array<std::string_view, 10> kMeta = {
      "use: popups/RewardPopup",       "use: popups/HavingFunPopup", "use: popups/RatePopup",
      "use: popups/SendFeedbackPopup", "use: popups/ThankyouPopup",  "use: popups/BuyPopup",
      "use: popups/StorePopup",        "name: SupportDesk",          "type: SupportDeskManager",
      "use: popups/HowToPlayPopup"};
  std::ifstream in(shipped);
  std::stringstream out;
  std::string line;
  // Works line by line without parsing the scene: a matching line goes and the others stay in
  // order with their indentation, which carries the structure in YAML.
  while (std::getline(in, line)) {
    const bool meta = std::any_of(kMeta.begin(), kMeta.end(),
                                  [&](std::string_view m) { return line.find(m) != std::string::npos; });
    if (!meta) out << line << "\n";
  }
  return out.str();
}

/// Takes a shipped member out of the framework's sight (renamed at once, freed at the frame's end).
void Retire(rt::Object* member) {
  // Null is accepted because Enter passes on the result of Find directly, and a popup whose line
  // was filtered out of the scene is not there to be found.
  if (!member) return;
  member->SetName(member->Name() + " (shipped)");
  rt::Object::Destroy(member);
}

rt::Object* RootNamed(const std::string& name) {
  for (rt::Object* root : rt::Engine::Roots())
    if (root->Name() == name) return root;
  return nullptr;
}

}  // namespace

std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

void StandInPopup::OnEnterPopup(const std::any& p) {
  // Kept so that PopupParam can return what the popup was opened with; a second opening overwrites
  // it.
  param = p;
  Journal().push_back(Obj().Name() + ".OnEnterPopup");
}
void StandInOverlay::OnEnterUIOveray(const std::any&) { Journal().push_back("PlayOverlay.OnEnterUIOveray"); }
void StandInOverlay::OnLeaveUIOveray() { Journal().push_back("PlayOverlay.OnLeaveUIOveray"); }
void StandInOverlay::OnGameReady(const std::any& levelIndex) {
  // The cast wants exactly an int and throws std::bad_any_cast for another type, so a sender that
  // changes its parameter type shows up here. OnTopMissionUI does the same with bool.
  Journal().push_back(fmt::format("PlayOverlay.OnGameReady {}", std::any_cast<int>(levelIndex)));
}
void StandInOverlay::ArrangeItemButtons() { Journal().push_back("PlayOverlay.ArrangeItemButtons"); }
void StandInOverlay::UpdateItems() { Journal().push_back("PlayOverlay.UpdateItems"); }
void StandInOverlay::OnTopMissionUI(const std::any& on) {
  Journal().push_back(fmt::format("PlayOverlay.OnTopMissionUI {}", std::any_cast<bool>(on)));
}
void StandInOverlay::UpdateMaskPositionAndSize(const std::any& framing) {
  const auto& f = std::any_cast<const PlaySceneHandler::MaskFraming&>(framing);
  // Each framing is added to a static list, so a test can check the whole sequence and not just
  // the last one; SetUp empties it.
  framings.push_back({f.isBoardCenterFix, f.fixedRate});
}
void StandInMap::OnEnterScene(const std::any& param) { lastParam = param; }

void PlaySceneTest::SetUp() {
  EngineTest::SetUp();
  Journal().clear();
  // Static members outlive the fixture object, so what the last test left in them has to go before
  // a new screen is entered.
  StandInOverlay::framings.clear();
  StandInMap::lastParam.reset();
  rt::Prefs::OpenInMemory();
  ResetPlayStatics();

  // The shipped assets, with a stand-in world map beside the shipped scenes.
  assets_.Open("play", [](const std::string&) { return true; });
  // The meta-game's popups and its support desk live on a floor that these tests do not link: the
  // play screen is read without them, and opens them by name as it does when they are missing.
  assets_.WriteScene("PlayScene", WithoutMetaMembers(assets_.Shipped() / "scenes" / "PlayScene.yaml"));
  assets_.WriteScene("WorldMapScene", test::StandInScene("WorldMapScene", "StandInMap"));
  assets_.WritePlainLoadingScenes();
  // One theme of 40 levels, so global numbers 1 to 40 are positions 0 to 39 of the same theme.
  MakeLevelSet(1, 40);
  // Hints are not what these tests look at, and their effect is no template of this scene.
  auto noHints = [] {
    if (GameManager* gm = QRVRelay::GM()) gm->suggestionTimer = kNoHints;
  };
  // The timer is set at ready and again at start, so a value set between the two does not bring
  // the hints back. The subscriptions are kept in members because they must last as long as the
  // test.
  hintsOff_ = QRVRelay::OnGameReady.Subscribe(noHints);
  hintsOffAtStart_ = QRVRelay::OnGameStart.Subscribe(noHints);
  ZEPTAHelper::ResetStatics();
  PursewellContext::EnsureCreated();
  // The analytics go to the local log, where the tests read them.
  Kestrune::Diagnostics::Debugger::SetEnableLocalLog(true);
  // The callback holds `this` and appends to the fixture's own log, so it must be unregistered
  // before the fixture is gone.
  logHandler_ = Kestrune::Diagnostics::Debugger::Application::RegisterLogCallback(
      [this](std::string_view line, std::string_view, std::string_view) { log_.emplace_back(line); });
}

void PlaySceneTest::TearDown() {
  // Unregistered first, so that the lines logged while the scene and engine come down no longer
  // reach this fixture. The scene is reset while the engine still runs, and the assets close last.
  Kestrune::Diagnostics::Debugger::Application::UnregisterLogCallback(logHandler_);
  Kestrune::Diagnostics::Debugger::SetEnableLocalLog(false);
  Scene::Reset();
  EngineTest::TearDown();
  ClearPlayStatics();
  assets_.Close();
}

// Builds the whole data tree in memory in place of shipped level data. Each theme gets one episode
// that covers all its levels, and keys carry both indices: the twelfth level of the first theme is
// "level0_11".
void PlaySceneTest::MakeLevelSet(int themes, int levelsPerTheme) {
  auto root = std::make_unique<Data::Root>();
  root->gameData = std::make_unique<Data::GameData>();
  root->gameData->key = "gameData";
  root->themes.emplace();
  for (int t = 0; t < themes; ++t) {
    auto theme = std::make_unique<Data::Theme>();
    theme->key = fmt::format("theme{}", t);
    theme->id = fmt::format("T{}", t);
    theme->name = fmt::format("Theme{}", t);
    theme->levels.emplace();
    for (int i = 0; i < levelsPerTheme; ++i) {
      auto level = std::make_unique<Data::Level>();
      level->key = fmt::format("level{}_{}", t, i);
      Fill(*level);
      theme->levels->push_back(std::move(level));
    }
    theme->episodes.emplace();
    auto episode = std::make_unique<Data::Episode>();
    episode->key = fmt::format("episode{}", t);
    // The episode's count is stored as text, so the number is converted.
    episode->count = std::to_string(levelsPerTheme);
    theme->episodes->push_back(std::move(episode));
    root->themes->push_back(std::move(theme));
  }
  Data::JsonFileSystem::SetFileSystem(std::make_shared<Data::ResourceFileSystem>());
  // Ownership passes to the container here and `root` is empty afterwards, which is why Initialize
  // is called through the container.
  DataContainer<Data::Root>::Install(std::move(root));
  DataContainer<Data::Root>::Data()->Initialize();
}

// Numbers start at 1 and run on across themes. The reference is to the installed level itself, so
// what a test changes before Enter is what gets played.
Data::Level& PlaySceneTest::Global(int globalIndex) {
  Data::Level* level = DataContainer<Data::Root>::Data()->GetLevelFromIndex(globalIndex);
  EXPECT_NE(level, nullptr) << "no level " << globalIndex;
  return *level;
}

void PlaySceneTest::DrawHoles(Data::Level& level, const std::vector<int>& columns,
                              const std::vector<int>& rows) {
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      bool hole = std::find(columns.begin(), columns.end(), x) != columns.end() ||
                  std::find(rows.begin(), rows.end(), y) != rows.end();
      // Rows are stored from the top while y counts from the bottom. Cell (0, 8) is therefore
      // index 0, and (2, 0) is (9 - 1 - 0) * 9 + 2 = 74. A cell becomes a hole if its column or
      // its row is listed; others keep their panel.
      if (hole) (*level.panels)[static_cast<size_t>((kSide - 1 - y) * kSide + x)] = kHoleCode;
    }
}

void PlaySceneTest::Enter(Data::Level& level) {
  // The scene is loaded by hand before ChangeTo, which gives a chance to swap its members before
  // the framework enters it.
  rt::Scene* scene = rt::SceneLoader::Load(PlaySceneHandler::kSceneName);
  ASSERT_NE(scene, nullptr);
  rt::Engine::SetActiveScene(*scene);
  rt::Object* popups = RootNamed(Scene::kPopupWndName);
  rt::Object* overlays = RootNamed(Scene::kUIOverlayName);
  ASSERT_TRUE(popups && overlays);
  for (const char* name : kPopups) {
    // Normally every shipped popup is retired and replaced. With shippedMembers_ set they stay,
    // and the next line fills in only those that the filtered scene lacks, such as the store.
    if (!shippedMembers_) Retire(popups->Find(name));
    if (!popups->Find(name)) StandInMember(name, popups)->Add<StandInPopup>();
  }
  if (!shippedMembers_) Retire(overlays->Find(PlaySceneHandler::kOverlayName));
  if (!overlays->Find(PlaySceneHandler::kOverlayName))
    StandInMember(PlaySceneHandler::kOverlayName, overlays)->Add<StandInOverlay>();
  // The level travels as a Data::Level pointer, so it must stay alive while the screen is in use;
  // the installed data set owns it.
  Scene::ChangeTo(PlaySceneHandler::kSceneName, &level);
  For(1.5);
}

void PlaySceneTest::PassRibbon() {
  Close(PlaySceneHandler::kRibbonPopup);
  For(0.5);
}

void PlaySceneTest::Close(const std::string& name, std::any result) {
  // Closing a popup that is not on top would test something else. The assertion ends this helper,
  // not the calling test, which goes on with its next line.
  ASSERT_EQ(TopPopup(), name);
  Scene::ClosePopup(name, std::move(result));
  For(1.0);
}

std::string PlaySceneTest::TopPopup() {
  rt::Object* top = Scene::CurrentPopup();
  return top ? top->Name() : std::string();
}

std::any PlaySceneTest::PopupParam(const std::string& name) {
  rt::Object* popups = RootNamed(Scene::kPopupWndName);
  rt::Object* popup = popups ? popups->Find(name) : nullptr;
  StandInPopup* standIn = popup ? popup->Get<StandInPopup>() : nullptr;
  return standIn ? standIn->param : std::any();
}

std::string PlaySceneTest::MapMove() {
  // The pointer form of any_cast gives null for an empty or different parameter instead of
  // throwing. An empty string thus means that the map was not entered with a move type.
  const auto* param = std::any_cast<Economy::WorldMapParam>(&StandInMap::lastParam);
  if (!param) return "";
  auto found = param->find(Economy::kMoveTypeKey);
  return found == param->end() ? "" : std::any_cast<std::string>(found->second);
}

std::vector<std::string> PlaySceneTest::Logged(const std::string& text) const {
  std::vector<std::string> lines;
  for (const std::string& line : log_)
    if (line.find(text) != std::string::npos) lines.push_back(line);
  return lines;
}

void PlaySceneTest::GameOver(bool isWin, int grade, int score) {
  // As the rules end a level: the engine stops (OVER), then reports.
  GM().SetScore(score);
  // A win is reported with reason NONE and a loss as out of moves. The score is set beforehand so
  // that the report carries it.
  GM().EndGame(isWin ? GAMEOVER_REASON::NONE : GAMEOVER_REASON::MOVE, isWin, grade);
  For(1.0);
}

// Sixty steps count as one second. The cast cuts off fractions, and the extra step makes sure that
// the full time has passed: 0.5 gives 31 steps, 1.0 gives 61, and 0 still gives one.
void PlaySceneTest::For(double seconds) { Step(static_cast<int>(seconds * 60) + 1); }

PlaySceneHandler& PlaySceneTest::Handler() {
  rt::Object* game = RootNamed(Scene::kGameSceneName);
  rt::Object* member = game ? game->Find(PlaySceneHandler::kSceneName) : nullptr;
  PlaySceneHandler* handler = member ? member->Get<PlaySceneHandler>() : nullptr;
  // Throws because a reference cannot stand for a missing screen; the test then fails with this
  // message instead of crashing on a null pointer.
  if (!handler) throw std::runtime_error("the play screen is not loaded");
  return *handler;
}

GameManager& PlaySceneTest::GM() {
  rt::Object* game = RootNamed(Scene::kGameSceneName);
  // Looked up anew on each call, so the result belongs to the screen loaded now. The path follows
  // the shipped scene's hierarchy, and renaming a node on it makes this throw.
  rt::Object* board = game ? game->Find("PlayScene/Stage/Board") : nullptr;
  GameManager* gm = board ? board->Get<GameManager>() : nullptr;
  if (!gm) throw std::runtime_error("the play screen has no board");
  return *gm;
}

}  // namespace play_test

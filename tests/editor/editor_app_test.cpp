// The editor keeps its hands off the player's progress: it runs on a store in memory, and a level
// it tries has a record of its own.
#include "editor/editor_app.h"

#include <SDL_keycode.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/scene/scene.h"
#include "editor/editor_session.h"
#include "editor/level_editor_scene_handler.h"
#include "editor/shipped_levels.h"
#include "match/board/board.h"
#include "match/board/qrv_utils.h"
#include "match/engine/game_manager.h"
#include "match/engine/play_hooks.h"
#include "play/play_scene_handler.h"
#include "runtime/assets/resources.h"
#include "runtime/core/object.h"
#include "runtime/draw/camera.h"
#include "runtime/store/prefs.h"
#include "support/engine_fixture.h"
#include "support/expect_errors.h"
#include "support/shipped_assets.h"
#include "support/swipe.h"

namespace {

namespace fs = std::filesystem;

class EditorAppTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    // Each test has folders of its own: ctest runs them side by side.
    const std::string name = std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                             "_" + std::to_string(::getpid());
    profile_ = fs::temp_directory_path() / ("pebblo_editor_profile_" + name);
    folder_ = fs::temp_directory_path() / ("pebblo_editor_app_levels_" + name);
    fs::remove_all(profile_);
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    fs::copy_file(test::ShippedLevels() / "1.txt", folder_ / "1.txt");
  }
  void TearDown() override {
    Editor::EditorSession::Reset();
    rt::Prefs::OpenInMemory();
    fs::remove_all(profile_);
    fs::remove_all(folder_);
    test::EngineTest::TearDown();
  }
  fs::path profile_, folder_;
};

TEST_F(EditorAppTest, TryingALevelLeavesThePlayersStoredProgressAsItWas) {
  ASSERT_FALSE(rt::Prefs::Open(profile_, "Pebblo Match").has_value());
  rt::Prefs::Get().SetInt("progress", 7);
  ASSERT_TRUE(rt::Prefs::Get().Commit());

  ASSERT_TRUE(Editor::LoadEditorContent(true));
  EXPECT_FALSE(rt::Prefs::Get().IsPersistent());
  auto& session = Editor::EditorSession::Start(folder_, folder_ / "none.txt", folder_ / "none.txt");
  session.Open(1);
  Data::Level& trial = session.TrialLevel();
  EXPECT_EQ(trial.key, std::optional<std::string>("editor_trial"));
  // What a played level writes goes to the editor's store.
  trial.record().Cleared = true;
  trial.SaveContext();
  rt::Prefs::Get().SetInt("progress", 1);
  rt::Prefs::Commit();

  rt::Prefs::OpenInMemory();
  ASSERT_FALSE(rt::Prefs::Open(profile_, "Pebblo Match").has_value());
  EXPECT_EQ(rt::Prefs::Get().GetInt("progress"), 7);
  EXPECT_EQ(rt::Prefs::Get().KeysWithPrefix("").size(), 1u);
}

TEST_F(EditorAppTest, ClosingTheWindowAsksBeforeUnsavedChangesAreDropped) {
  test::ExpectErrors log;  // the missing settings and presets files are reported
  auto& session = Editor::EditorSession::Start(folder_, folder_ / "none.txt", folder_ / "none.txt");
  session.Open(1);
  EXPECT_TRUE(session.RequestQuit()) << "nothing to lose: it ends at once";
  session.Changed();
  EXPECT_FALSE(session.RequestQuit());
  EXPECT_EQ(session.question.action, Editor::EditorSession::Pending::Quit);
  session.Answer(false);
  EXPECT_FALSE(session.QuitAgreed());
  EXPECT_FALSE(session.RequestQuit()) << "kept editing: the next close asks again";
  session.Answer(true);
  EXPECT_TRUE(session.QuitAgreed());
}

/// A level tried from the editor in the real play scene, headless, on the shipped scenes.
class EditorTrialTest : public EditorAppTest {
 protected:
  static constexpr int kTried = 12;
  void SetUp() override {
    EditorAppTest::SetUp();
    fs::copy_file(test::ShippedLevels() / fmt(kTried), folder_ / fmt(kTried));
    assets_.Open("editor_trial", [](const std::string&) { return true; });
    assets_.WritePlainLoadingScenes();
    PlaySceneHandler::ResetStatics();
    // The game's lessons as boot plugs them: one for every level and step asked about.
    MatchHooks& hooks = MatchHooks::Instance();
    hooks.tutorialAvailable = [this](int32_t stage, int32_t) {
      lessonsAsked_.push_back(stage);
      return std::optional<std::string>("tutorial_1");
    };
    hooks.tutorialActivate = [this](const std::string& id) { lessonsStarted_.push_back(id); };
    noMusic_.emplace();
  }
  void TearDown() override {
    // The level's music has no clip here, and the pause popup's help page has its handler on the
    // tutorials' floor, which this test does not link.
    if (noMusic_)
      for (const std::string& e : noMusic_->Errors())
        EXPECT_TRUE(e.find("bgm") != std::string::npos || e.find("HowToPlayPopup") != std::string::npos) << e;
    noMusic_.reset();
    MatchHooks::Instance().tutorialAvailable = nullptr;
    MatchHooks::Instance().tutorialActivate = nullptr;
    Scene::Reset();
    EditorAppTest::TearDown();
    PlaySceneHandler::ResetStatics();
    assets_.Close();
  }
  static std::string fmt(int number) { return std::to_string(number) + ".txt"; }
  template <class F>
  static bool Until(F done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }

  test::ShippedAssets assets_;
  std::optional<test::ExpectErrors> noMusic_;
  std::vector<int32_t> lessonsAsked_;
  std::vector<std::string> lessonsStarted_;
};

TEST_F(EditorTrialTest, ATriedBoardPlaysWithoutALessonAndTheBackKeyBringsItBackUnchanged) {
  ASSERT_TRUE(Editor::LoadEditorContent(true));
  const Editor::EditorStart start = Editor::DefaultEditorStart(rt::Resources::Root());
  auto& session = Editor::EditorSession::Start(folder_, start.settings, start.presets);
  session.Open(kTried);
  ASSERT_EQ(session.doc.Number(), std::optional<int>(kTried)) << session.status;
  // The designer paints a red piece on the lowest cell that holds one.
  Editor::LEItem red;
  red.type = Editor::LEItem::TYPE::PIECE;
  red.color = Editor::LEItem::RED;
  session.helper.CurrentItem = &red;
  KXCommon::Point painted{0, 0};
  for (int i = 0; i < 81; ++i) {
    const KXCommon::Point p{i % 9, i / 9};
    const Editor::LECell& c = session.doc.Cells().cells[static_cast<size_t>(*Editor::LEHelper::EntryOf(p))];
    if (c.startPiece && Editor::LEHelper::CanPlacePiece(c.panelIndex)) {
      painted = p;
      break;
    }
  }
  session.helper.OnPointerEnter(*Editor::LEHelper::EntryOf(painted), true);
  session.Changed();
  const std::string edited = Editor::LevelFileText(session.doc.Composed(), {});

  Scene::ChangeEngineScene(LevelEditorSceneHandler::kSceneName, LevelEditorSceneHandler::kSceneName, {},
                           Scene::kPassLoading);
  ASSERT_TRUE(Until([] { return LevelEditorSceneHandler::Entered() != nullptr; }, 5));
  EXPECT_FALSE(Editor::TakeTrialKey(SDLK_ESCAPE)) << "while editing, the back key is the editor's";
  LevelEditorSceneHandler::Entered()->PlayLevel();
  ASSERT_TRUE(Until(
      [] {
        return QRVUtils::GM && QRVUtils::GM->State() == QRV_GAMESTATE::PLAY && QRVUtils::GM->IsStable() &&
               !Scene::CurrentPopup();
      },
      20));
  GameManager* gm = QRVUtils::GM;
  ASSERT_NE(gm->CurrentLevel(), nullptr);
  EXPECT_EQ(gm->CurrentLevel()->GlobalIndex(), kTried) << "the trial keeps the level's number";
  EXPECT_EQ(gm->Item(painted.X, painted.Y)->ColorIndex(), 0) << "the painted red piece";
  EXPECT_TRUE(lessonsAsked_.empty());
  EXPECT_TRUE(lessonsStarted_.empty());

  // A swipe of a move the board offers is taken as in the game.
  std::vector<GameManager::SuggestableCell> moves = gm->GetSuggestablePieces();
  ASSERT_FALSE(moves.empty());
  rt::Camera* cam = Scene::FindCameraForObject(&gm->Obj());
  ASSERT_NE(cam, nullptr);
  const int movesBefore = gm->Moves();
  test::Swipe(
      cam->WorldToScreen(gm->Obj().TransformPoint(moves.front().cell->LocalPosition())),
      cam->WorldToScreen(gm->Obj().TransformPoint(moves.front().candidates.front()->LocalPosition())));
  EXPECT_TRUE(Until([&] { return gm->Moves() == movesBefore + 1; }, 3));
  EXPECT_TRUE(Until([gm] { return gm->IsStable(); }, 10));

  EXPECT_TRUE(Editor::TakeTrialKey(SDLK_ESCAPE));
  ASSERT_TRUE(Until([] { return LevelEditorSceneHandler::Entered() != nullptr; }, 10));
  EXPECT_FALSE(session.trying);
  EXPECT_EQ(Editor::LevelFileText(session.doc.Composed(), {}), edited);
  EXPECT_TRUE(session.doc.Modified()) << "the unsaved edit is still there to save";
  EXPECT_TRUE(MatchHooks::Instance().tutorialAvailable) << "the game's lessons are back";
  EXPECT_TRUE(lessonsStarted_.empty());
}

class EditorKeysTest : public test::EngineTest {};

TEST_F(EditorKeysTest, AHeldLevelKeyActsOnItsPressAndRepeatsOnceItHasBeenHeldLongEnough) {
  auto* scene = rt::Object::Create("editor")->Add<LevelEditorSceneHandler>();
  constexpr float kFrame = 1.f / 60;
  // Next held for 1.3 s: on the press, then at 0.4, 0.8 and 1.2 s.
  std::vector<int> frames;
  for (int frame = 0; frame < 78; ++frame)
    if (scene->TrackingKeyboardInput(1, kFrame) == 1) frames.push_back(frame);
  ASSERT_EQ(frames.size(), 4u);
  EXPECT_EQ(frames[0], 0);
  EXPECT_NEAR(frames[1], 24, 1);
  EXPECT_NEAR(frames[3], 72, 1);
  EXPECT_TRUE(scene->needContinuousKey && scene->isClicked);
  // The other key is a new press; letting go ends the repeat.
  EXPECT_EQ(scene->TrackingKeyboardInput(-1, kFrame), -1);
  EXPECT_FALSE(scene->needContinuousKey);
  EXPECT_EQ(scene->TrackingKeyboardInput(-1, LevelEditorSceneHandler::KEYBOARD_INPUT_DELAY / 2), 0);
  EXPECT_EQ(scene->TrackingKeyboardInput(0, kFrame), 0);
  EXPECT_FALSE(scene->isClicked);
  EXPECT_EQ(scene->inputHoldSec, 0);
  // Tapped, the key acts once for each press.
  int steps = 0;
  for (int tap = 0; tap < 3; ++tap) {
    steps += scene->TrackingKeyboardInput(1, kFrame);
    steps += scene->TrackingKeyboardInput(1, kFrame);
    steps += scene->TrackingKeyboardInput(0, kFrame);
  }
  EXPECT_EQ(steps, 3);
}

TEST(EditorStartTest, FromABuildTreeTheEditorOpensTheSourceTreesLevels) {
  const fs::path top = fs::temp_directory_path() / ("pebblo_editor_start_" + std::to_string(::getpid()));
  fs::remove_all(top);
  const fs::path source = top / "assets" / "Data" / "text" / "MASTER" / "split";
  const fs::path built = top / "build" / "sanitize" / "assets";
  fs::create_directories(source);
  fs::create_directories(built / "Data");
  EXPECT_EQ(Editor::DefaultEditorStart(built).levelDir, source.lexically_normal());
  // Assets that hold the level texts themselves (an assets folder given by hand) are used as they are.
  EXPECT_EQ(Editor::DefaultEditorStart(top / "assets").levelDir, source);
  fs::remove_all(top);
}

}  // namespace

// The editor keeps its hands off the player's progress: it runs on a store in memory, and a level
// it tries has a record of its own.
#include "editor/editor_app.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "editor/editor_session.h"
#include "editor/shipped_levels.h"
#include "runtime/store/prefs.h"
#include "support/engine_fixture.h"
#include "support/expect_errors.h"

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

TEST(EditorStartTest, FromABuildTreeTheEditorOpensTheSourceTreesLevels) {
  const fs::path top = fs::temp_directory_path() / "pebblo_editor_start";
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

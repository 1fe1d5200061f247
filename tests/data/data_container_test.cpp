/*
 * Checks how the game picks, loads, replaces and saves its level set, against small files written
 * into a temporary folder. A postfix names the file, Data() loads it on first use and keeps it,
 * and Reload swaps it for the set of the current postfix. The container is static, so tests that
 * load repeatedly call Reset between cases. The sets differ in their number of levels, and that
 * number tells which file was read. The later tests cover the authoring side, where a set is text
 * with linked level files.
 */
#include "data/data_container.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/tools/kx_random.h"
#include "data/data_builder.h"
#include "data/json_file_system.h"
#include "data/level_json.h"
#include "data/level_set_root.h"
#include "data_fixture.h"
#include "platform/analytics/cloud_analytics_helper.h"
#include "platform/analytics/zepta_helper.h"
#include "runtime/assets/resources.h"
#include "support/engine_fixture.h"
#include "support/expect_errors.h"

namespace {

namespace fs = std::filesystem;
using Container = DataContainer<Data::Root>;

/// A temporary assets folder holding level sets made on the spot.
class ContainerTest : public test::DataTest {
 protected:
  void SetUp() override {
    test::DataTest::SetUp();
    // The old root is remembered before it is replaced, since TearDown has to put it back for the
    // tests that follow in the same program.
    oldRoot_ = rt::Resources::Root();
    dir_ = fs::temp_directory_path() / ("pebblo-data-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    rt::Resources::SetRoot(dir_);
    // Two roots are redirected: packaged binary sets come from the resources root, while authoring
    // text and saved binaries use the data path. Leaving one out would let a test reach outside
    // its folder.
    Data::ResourceFileSystem::SetDataPath(dir_);
  }
  void TearDown() override {
    rt::Resources::SetRoot(oldRoot_);
    Data::ResourceFileSystem::SetDataPath(std::nullopt);
    // The source may still be a closure from the A/B test, so an empty one replaces it.
    KXCommon::KXTool::SetAdidSource({});
    fs::remove_all(dir_);
    test::DataTest::TearDown();
  }
  /// Writes a set of one theme with `levels` levels under `name`.
  void WriteSet(const std::string& name, int levels) {
    Data::Root root;
    root.gameData = std::make_unique<Data::GameData>();
    root.gameData->key = "gameData";
    root.themes.emplace();
    root.themes->push_back(std::make_unique<Data::Theme>());
    auto& t = *root.themes->back();
    t.key = "themes.0";
    t.levels.emplace();
    // The levels are empty messages; they are there to be counted, and each still adds a holder to
    // the context pool.
    for (int i = 0; i < levels; ++i) t.levels->push_back(std::make_unique<Data::Level>());
    t.episodes.emplace();
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the next line can load it.
    std::ofstream(dir_ / name, std::ios::binary) << Data::DataBuilder::Encode(root);
  }
  fs::path dir_;
  fs::path oldRoot_;
};

// Both files exist with different sizes, 3 levels and 1, so the count proves that the MASTER file
// was read and not the one without a postfix.
TEST_F(ContainerTest, TheDefaultSetIsMasterAndLoadsOnce) {
  WriteSet("Data.Root.MASTER.bin", 3);
  WriteSet("Data.Root.bin", 1);
  LevelSetRoot::Instance()->SetDataset();  // no configured component: a temporary one, no A/B test
  EXPECT_EQ(Container::GetPostfix(), "MASTER");
  EXPECT_EQ(ZEPTAHelper::Prefix(), ".MASTER");
  EXPECT_EQ(CloudAnalyticsHelper::Prefix(), ".MASTER");
  Data::Root* set = Container::Data();
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->TotalLevelCount(), 3);
  // The second call has to return the same object; a second load would give another address.
  EXPECT_EQ(Container::Data(), set);
  // SetDataset has also set the two analytics prefixes, which are static, so they are cleared here
  // by hand.
  ZEPTAHelper::ResetStatics();
  CloudAnalyticsHelper::ResetStatics();
  rt::Engine::Reset();
}

TEST_F(ContainerTest, AbTestingPicksBySumOfTheAdvertisingIdBytes) {
  struct Case {
    std::vector<LevelSetInfo> sets;
    int idSum;
    std::optional<std::string> chosen;
  };
  // The choice matches the id sum modulo the total weight, tested against running totals. 1234
  // leaves 34, below 50, so A; 1299 leaves 99, so B; 1250 leaves exactly 50, which already belongs
  // to B. With weights 0 and 10, 1230 leaves 0, and a weight of 0 cannot win, so B again. An empty
  // list chooses nothing.
  for (const Case& c : std::vector<Case>{{{{"A", 50}, {"B", 50}}, 1234, "A"},
                                         {{{"A", 50}, {"B", 50}}, 1299, "B"},
                                         {{{"A", 50}, {"B", 50}}, 1250, "B"},
                                         {{{"A", 0}, {"B", 10}}, 1230, "B"},
                                         {{}, 1234, std::nullopt}}) {
    SCOPED_TRACE(c.idSum);
    // Without this the postfix of the previous case would remain, and the empty list could not be
    // seen to leave none.
    Container::Reset();
    // An id whose bytes add up to idSum: as many 'z' (122) as fit, then the rest.
    std::string id(c.idSum / 122, 'z');
    // For 1234 this gives ten 'z' (1220) and one byte of 14. The rest is below 122, so it fits in
    // one character.
    if (c.idSum % 122) id += static_cast<char>(c.idSum % 122);
    KXCommon::KXTool::SetAdidSource([id] { return id; });
    LevelSetRoot root;
    root.IsABTesting = true;
    root.LevelSets = c.sets;
    root.SetDataset();
    EXPECT_EQ(Container::GetPostfix(), c.chosen);
  }
}

// With no postfix set, the name has no middle part, and Data() loads the file on first use.
TEST_F(ContainerTest, NoPostfixLoadsTheUnnamedSet) {
  WriteSet("Data.Root.bin", 2);
  ASSERT_NE(Container::Data(), nullptr);
  EXPECT_EQ(Container::Data()->TotalLevelCount(), 2);
}

TEST_F(ContainerTest, AMissingOrDamagedSetFallsBackToMaster) {
  // Mended: start-up used to go on with no set at all.
  WriteSet("Data.Root.MASTER.bin", 4);
  // The bytes announce a theme of 9 bytes but only one follows, so B exists and is damaged, while
  // A has no file at all. Both have to end the same way.
  std::ofstream(dir_ / "Data.Root.B.bin") << "\x12\x09\x42";
  for (const char* postfix : {"A", "B"}) {
    SCOPED_TRACE(postfix);
    Container::Reset();
    test::ExpectErrors expect;
    Container::SetPostfix(postfix);
    ASSERT_NE(Container::Data(), nullptr);
    EXPECT_EQ(Container::Data()->TotalLevelCount(), 4);
    // The postfix changes along with the set, so what reports the set's name names the one in play
    // and not the one asked for.
    EXPECT_EQ(Container::GetPostfix(), "MASTER");
    EXPECT_TRUE(expect.Saw("the MASTER set is used"));
  }
  {
    // No A/B entry qualified, so no postfix: the unnamed set is missing too.
    Container::Reset();
    test::ExpectErrors expect;
    ASSERT_NE(Container::Data(), nullptr);
    EXPECT_EQ(Container::GetPostfix(), "MASTER");
  }
  Container::Reset();
  // Now the fallback itself is missing, and that is the case in which Data() returns null.
  fs::remove(dir_ / "Data.Root.MASTER.bin");
  test::ExpectErrors expect;
  Container::SetPostfix("MASTER");
  EXPECT_EQ(Container::Data(), nullptr);
  EXPECT_TRUE(expect.Saw("No level set could be loaded: Data.Root.MASTER.bin"));
  // No Reset stands between the failure and this file, so the next call must look again and not
  // remember the null.
  WriteSet("Data.Root.MASTER.bin", 1);
  EXPECT_NE(Container::Data(), nullptr);  // a failed load is tried again
}

TEST_F(ContainerTest, AFailedReloadKeepsTheSetItsPostfixAndItsHolders) {
  WriteSet("Data.Root.MASTER.bin", 2);
  WriteSet("Data.Root.tevra.bin", 5);
  Container::SetPostfix("MASTER");
  Data::Root* master = Container::Data();
  const auto holders = Data::ContextPool::list();
  EXPECT_EQ(holders.size(), 4u);  // game, theme, two levels
  // This pointer is kept across the reload on purpose: game code may hold a level while the set is
  // replaced.
  Data::Level* held = master->GetLevelFromIndex(1);

  Container::SetPostfix("tevra");
  ASSERT_TRUE(Container::Reload());
  EXPECT_EQ(Container::Data()->TotalLevelCount(), 5);
  // One game, one theme and five levels make 7, so the four holders of the old set have left the
  // pool.
  EXPECT_EQ(Data::ContextPool::list().size(), 7u);
  // A level of the replaced set stays readable for whoever still holds it.
  EXPECT_EQ(held->record().Grade, 0);

  // The file of the set in play is removed as well, so the set can survive only by being kept in
  // memory, not by being read again.
  fs::remove(dir_ / "Data.Root.tevra.bin");
  Data::Root* tevra = Container::Data();
  const auto tevraHolders = Data::ContextPool::list();
  test::ExpectErrors expect;
  // The postfix already says MASTER when Reload fails. It has to go back to tevra, or the name and
  // the data would no longer belong together.
  Container::SetPostfix("MASTER");
  fs::remove(dir_ / "Data.Root.MASTER.bin");
  // Mended: a failed reload used to replace the set with nothing.
  EXPECT_FALSE(Container::Reload());
  EXPECT_EQ(Container::Data(), tevra);
  EXPECT_EQ(Container::GetPostfix(), "tevra");
  EXPECT_EQ(Data::ContextPool::list(), tevraHolders);
  EXPECT_TRUE(expect.Saw("the set in play is kept"));
}

TEST_F(ContainerTest, SaveBinaryWritesZerosAndNeverTruncatesOnNoTarget) {
  Container::SetPostfix("MASTER");
  Data::Root root;
  root.gameData = std::make_unique<Data::GameData>();
  ASSERT_TRUE(Container::SaveBinary(&root));
  fs::path file = dir_ / "Data" / "Resources" / "Data.Root.MASTER.bin.bytes";
  // The two bytes are the tag of gameData and a length of 0: an empty message is still written,
  // because it is present.
  EXPECT_EQ(fs::file_size(file), 2u);  // gameData {}
  test::ExpectErrors expect;
  // Mended: a missing target used to truncate the file.
  EXPECT_FALSE(Container::SaveBinary(nullptr));
  // The size is unchanged, which shows that the missing target was refused before the file was
  // opened for writing.
  EXPECT_EQ(fs::file_size(file), 2u);
  EXPECT_EQ(expect.Errors().size(), 1u);
}

TEST_F(ContainerTest, ADownloadedFileIsReadButNotUsed) {
  WriteSet("Data.Root.MASTER.bin", 2);
  Container::SetPostfix("MASTER");
  Data::Root* before = Container::Data();
  {
    // Mended: a missing file used to be read anyway.
    test::ExpectErrors expect;
    Container::LoadBinaryFromFile(dir_ / "nothing.bin");
    EXPECT_TRUE(expect.Saw("File not Exist : "));
    // After a missing file the very same set stays in place, pointer included.
    EXPECT_EQ(Container::Data(), before);
  }
  // Nine levels against the packaged two make it plain which set is in use after the file has been
  // read.
  WriteSet("levelData.bin.bytes", 9);
  Container::LoadBinaryFromFile(dir_ / "levelData.bin.bytes");
  ASSERT_NE(Container::Data(), nullptr);
  EXPECT_EQ(Container::Data()->TotalLevelCount(), 2);  // the packaged set again
}

TEST_F(ContainerTest, TheAuthoringPathReadsTheSetTextAndItsLinkedLevels) {
  Container::SetPostfix("MASTER");
  fs::create_directories(dir_ / "Data/text/MASTER/split");
  // An entry in levels may be a text or an object. The text "split/1" is a link to split/1.txt
  // beside the set, which gives 12 moves; the object is the level itself, with 7. Order in the
  // list decides the index in both cases.
  std::ofstream(dir_ / "Data/text/MASTER/Data.Root.txt")
      << R"({"gameData": {"key": "gameData"}, "themes": [{"key": "themes.0", "levels": ["split/1", {"allowedMoves": 7}], "episodes": []}]})";
  std::ofstream(dir_ / "Data/text/MASTER/split/1.txt") << "{\n\t\"allowedMoves\": 12\n}\n";
  auto set = Container::Load();
  ASSERT_NE(set, nullptr);
  ASSERT_EQ(set->TotalLevelCount(), 2);
  EXPECT_EQ(set->ThemeAt(0)->LevelAt(0)->allowedMoves, 12);
  EXPECT_EQ(set->ThemeAt(0)->LevelAt(1)->allowedMoves, 7);

  // The stray brace is the 14th character of the second line: two spaces, nine for the name and
  // colon, a space and the bracket come before it. Line and column both count from 1.
  std::ofstream(dir_ / "Data/text/MASTER/Data.Root.txt") << "{\n  \"themes\": [}";
  test::ExpectErrors expect;
  EXPECT_EQ(Container::Load(), nullptr);
  EXPECT_TRUE(expect.Saw("JsonError : "));
  EXPECT_TRUE(expect.Saw("on Data.Root.txt Line:2  Col:14"));
  fs::remove(dir_ / "Data/text/MASTER/Data.Root.txt");
  // A text that does not exist gives an empty set, while a damaged one gives null, so a caller can
  // tell a new set from a broken one.
  auto empty = Container::Load();
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->ThemeCount(), 0);
  // The game's file system writes nothing.
  Container::Save(empty.get());
  EXPECT_TRUE(expect.Saw("ResourceFileSystem.Write is not implemented while writing Data.Root"));
}

TEST_F(ContainerTest, SavingTheSetTextGivesEveryHolderItsKeyByPosition) {
  struct Capture : Data::IJsonFileSystem {
    std::string written;
    std::optional<std::string> Read(std::string_view) override { return std::nullopt; }
    void Write(std::string_view, std::string_view content) override { written = content; }
    std::string LoadContext(std::string_view) override { return {}; }
    void SaveContext(std::string_view, std::string_view) override {}
  };
  auto capture = std::make_shared<Capture>();
  Data::JsonFileSystem::SetFileSystem(capture);
  Data::Root root;
  root.gameData = std::make_unique<Data::GameData>();
  root.themes.emplace();
  root.themes->push_back(std::make_unique<Data::Theme>());
  auto& t = *root.themes->back();
  t.levels.emplace();
  t.levels->push_back(std::make_unique<Data::Level>());
  t.levels->push_back(std::make_unique<Data::Level>());
  // The level starts with a wrong key on purpose. Saving sets keys by position in the given set
  // itself, so the second level of the first theme becomes themes.0.levels.1.
  t.levels->back()->key = "somewhere.else";
  t.episodes.emplace();
  t.episodes->push_back(std::make_unique<Data::Episode>());
  Container::Save(&root);
  EXPECT_EQ(t.levels->back()->key, "themes.0.levels.1");
  // The text is parsed again and its keys compared, which shows that they were set before the text
  // was written and not only in memory.
  auto back = Data::ReadRootText(capture->written);
  auto* set = std::get_if<std::unique_ptr<Data::Root>>(&back);
  ASSERT_NE(set, nullptr) << capture->written;
  EXPECT_EQ((*set)->gameData->key, "gameData");
  EXPECT_EQ((*set)->ThemeAt(0)->key, "themes.0");
  EXPECT_EQ((*set)->ThemeAt(0)->LevelAt(0)->key, "themes.0.levels.0");
  EXPECT_EQ((*set)->ThemeAt(0)->LevelAt(1)->key, "themes.0.levels.1");
  EXPECT_EQ((*(*set)->ThemeAt(0)->episodes)[0]->key, "themes.0.episodes.0");

  // With no set to save, nothing reaches the file system (and nothing is read through null).
  capture->written = "untouched";
  test::ExpectErrors expect;
  Container::Save(nullptr);
  // The marker would be overwritten by any write, even an empty one, so finding it intact shows
  // that the file system was not called to write.
  EXPECT_EQ(capture->written, "untouched");
  EXPECT_EQ(expect.Errors().size(), 1u);
}

}  // namespace

// A level file played from outside the set: it plays as itself, and its games are seeded from what
// it holds, not from where it lies.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "bot_engine_table.h"
#include "bot_play.h"
#include "data/data_container.h"
#include "data/level_json.h"
#include "data/model.h"
#include "fake_bot.h"
#include "match/engine/game_manager.h"
#include "playtest.h"
#include "playtest_process.h"

namespace {

namespace fs = std::filesystem;
using tool::playtest::GameRequest;
using tool::playtest::GameResult;

/// A folder of this test's own, gone with it.
struct Folder {
  fs::path path = fs::temp_directory_path() / fmt::format("pebblo-level-file-{}", getpid());
  Folder() { fs::create_directories(path); }
  ~Folder() { fs::remove_all(path); }
};

/// Writes level `number` of the shipped set to `file`, as a designer would save it.
void WriteShippedLevel(int number, const fs::path& file) {
  DataContainer<Data::Root>::Reset();
  DataContainer<Data::Root>::SetPostfix("MASTER");
  Data::Root* set = DataContainer<Data::Root>::Data();
  ASSERT_NE(set, nullptr);
  set->Initialize();
  const Data::Level* level = set->GetLevelFromIndex(number);
  ASSERT_NE(level, nullptr);
  std::ofstream(file, std::ios::binary) << Data::WriteLevelText(level->Params());
}

/// The table, with a look at whether the level ended by handing over to a scripted stage.
class Table : public tool::bot::EngineTable {
 public:
  bool HandedOver() const { return handedToNextStage_; }
};

/// The digest of the row of `level` in the command's JSON output; empty when there is none.
std::string Digest(const std::string& out, const std::string& level) {
  const size_t row = out.find("{\"level\":\"" + level + "\"");
  if (row == std::string::npos) return "";
  const std::string key = "\"digest\":\"";
  const size_t at = out.find(key, row);
  const size_t end = at == std::string::npos ? at : out.find('"', at + key.size());
  return end == std::string::npos ? "" : out.substr(at + key.size(), end - at - key.size());
}

TEST(LevelFile, ALessonLevelsCopyPlaysAsItselfWithoutTheScriptedStage) {
  // Level 1 of the set ends by handing over to its next scripted stage; a copy of it is no lesson.
  Folder folder;
  const fs::path copy = folder.path / "copy-of-1.txt";
  WriteShippedLevel(1, copy);
  Table table;
  GameResult r = tool::bot::PlayGame(table, GameRequest{copy.string(), 0, 11}, test::kRealGameTimeLimit);
  EXPECT_EQ(r.errors, 0) << r.problem;
  EXPECT_TRUE(table.Ended());
  EXPECT_FALSE(table.HandedOver()) << "the copy ended through level 1's scripted stage";
  const Data::Root* set = DataContainer<Data::Root>::Data();
  ASSERT_NE(set, nullptr);
  ASSERT_NE(table.GM(), nullptr);
  EXPECT_GT(table.GM()->CurrentLevel()->GlobalIndex(), set->TotalLevelCount());
}

TEST(LevelFile, ItsGamesAreSeededFromItsContentNotItsPath) {
  Folder folder;
  fs::create_directories(folder.path / "a");
  fs::create_directories(folder.path / "b");
  const fs::path one = folder.path / "a" / "level.txt";
  const fs::path same = folder.path / "b" / "another-name.txt";
  const fs::path other = folder.path / "a" / "other.txt";
  WriteShippedLevel(70, one);
  WriteShippedLevel(70, same);
  WriteShippedLevel(71, other);
  // The same file typed another way.
  const std::string typed = (folder.path / "a" / ".." / "a" / "level.txt").string();
  auto [out, code] = test::Playtest(fmt::format("{} {} {} {} --games 3 --seed 4 --jobs 1 --json",
                                                one.string(), typed, same.string(), other.string()));
  ASSERT_EQ(code, 0) << out;
  const std::string d = Digest(out, one.string());
  ASSERT_FALSE(d.empty()) << out;
  EXPECT_EQ(Digest(out, typed), d) << out;
  EXPECT_EQ(Digest(out, same.string()), d) << out;
  EXPECT_NE(Digest(out, other.string()), d) << out;
}

}  // namespace

/*
 * Writes small preset files to a temporary path and reads them back, to pin how names, probability
 * lists and selected indexes relate. A list is looked up by its contents and answers with the
 * position of its entry. Files that cannot be used end in empty lists and a logged warning.
 */
#include "editor/probability_preset.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "support/expect_errors.h"

namespace {

namespace fs = std::filesystem;

class ProbabilityPresetTest : public ::testing::Test {
 protected:
  // The path holds the test's name and the process id, so tests running side by side do not
  // overwrite each other's file.
  void SetUp() override {
    path_ = fs::temp_directory_path() /
            ("editor_preset_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
             "_" + std::to_string(::getpid()) + ".txt");
  }
  void TearDown() override { fs::remove(path_); }
  fs::path path_;
};

TEST_F(ProbabilityPresetTest, EntriesAreReadNamedAndMatchedByTheirLists) {
  std::ofstream(path_) << R"({
    "regenPieceConvertProbability": [{"name": "a", "prob": [1, 2]}, {"name": "b", "prob": [3]},
                                     {"name": "c", "prob": [4, 5, 6]}],
    "witchbossAttackConvertProbability": [{"name": "w0", "prob": [0]}, {"name": "w1", "prob": [9, 9]}],
    "specificBlockGenerate": [],
    "randomchangerConvertProbability": [{"name": "r", "prob": [7]}]
  })";
  auto preset = Editor::ProbabilityPreset::Read(path_);
  EXPECT_EQ(preset.regenPieceConvertProbabilityNames, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(preset.GetRegenPieceConvertProbabilityIdx({4, 5, 6}), 2);
  // The whole list has to match: {4, 5, 6} is entry 2, while its beginning {4, 5} is no entry and
  // gives -1.
  EXPECT_EQ(preset.GetRegenPieceConvertProbabilityIdx({4, 5}), -1);
  preset.UpdateIdx({{7}, {9, 9}, {1}, {}});
  EXPECT_EQ(preset.witchbossAttackConvertProbabilityIdx, 1);
  EXPECT_EQ(preset.bossAngryAttackConvertProbabilityIdx, 0);  // no match stays on entry 0
  EXPECT_EQ(preset.randomchangerConvertProbabilityIdx, 0);
  // Index 0 does not prove that an entry exists, since this list is empty and still reads 0.
  EXPECT_EQ(preset.specificBlockGenerateIdx, 0);
}

TEST_F(ProbabilityPresetTest, AMissingOrBrokenFileGivesEmptyListsAndSaysSo) {
  for (const char* text :
       {"", "{\"regenPieceConvertProbability\": [{\"name\": 3}]}", "[1, ", "[{\"name\": \"a\"}]", "7"}) {
    fs::remove(path_);
    // An empty text writes nothing, so after the remove above Read() meets a missing file.
    if (*text) std::ofstream(path_) << text;
    test::ExpectErrors log;
    auto preset = Editor::ProbabilityPreset::Read(path_);
    ASSERT_EQ(log.Warnings().size(), 1u) << text;
    EXPECT_NE(log.Warnings()[0].find(path_.string()), std::string::npos) << text;
    EXPECT_TRUE(preset.regenPieceConvertProbability.empty()) << text;
    EXPECT_TRUE(preset.regenPieceConvertProbabilityNames.empty()) << text;
    EXPECT_EQ(preset.GetRegenPieceConvertProbabilityIdx({1}), -1);
  }
}

}  // namespace

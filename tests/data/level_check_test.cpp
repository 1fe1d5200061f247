/*
 * Checks that CheckLevel accepts a sound level, names the right field for each way of spoiling it,
 * and finds nothing wrong in the packaged levels. The first test works on a small level built in
 * memory, damaged by one function per case. The second decodes the packaged root, initializes it
 * and runs the same check over the levels it holds.
 */
#include "data/level_check.h"

#include <gtest/gtest.h>

#include <functional>

#include "data/data_builder.h"
#include "data_fixture.h"
#include "runtime/assets/resources.h"
#include "sound_level.h"

namespace {

using LevelCheckTest = test::DataTest;

Data::LevelParams Sound() { return test::SoundLevel(); }

// Cell lists run from the top row down while y counts up from the bottom, so entry 0 is (0, 8),
// entry 9 is (0, 7) and entry 80 is (8, 0). A problem with a whole list names the field alone; one
// with an entry adds its cell or its index.
TEST_F(LevelCheckTest, EachProblemNamesItsFieldAndCell) {
  EXPECT_TRUE(Data::CheckLevel(Sound()).empty());
  struct Case {
    const char* name;
    std::function<void(Data::LevelParams&)> spoil;
    const char* field;
  };
  for (const Case& c : std::vector<Case>{
           {"short cell list", [](auto& l) { l.colors->pop_back(); }, "colors"},
           {"colour code 8 at the top left", [](auto& l) { (*l.colors)[0] = 8; }, "colors (0, 8)"},
           {"panel code past the table at the bottom right", [](auto& l) { (*l.panels)[80] = 58; },
            "panels (8, 0)"},
           {"negative piece code", [](auto& l) { (*l.pieces)[9] = -1; }, "pieces (0, 7)"},
           {"no moves", [](auto& l) { l.allowedMoves = 0; }, "allowedMoves"},
           {"five colour goals", [](auto& l) { l.numToGet->pop_back(); }, "numToGet"},
           {"a colour goal asking nothing", [](auto& l) { l.numToGet = std::vector<std::int32_t>(6, 0); },
            "numToGet"},
           {"a colour to collect that never comes", [](auto& l) { (*l.numToGet)[5] = 3; },
            "hardProbability[5]"},
           {"no weights at all", [](auto& l) { l.hardProbability = std::vector<std::int32_t>(6, 0); },
            "hardProbability"},
           {"no goal", [](auto& l) { l.isClearNormalBlockGame = false; }, "goals"},
           {"under-layer goal without under-layers", [](auto& l) { l.isClearUnderLayerGame = true; },
            "backlayers"},
           {"two thresholds", [](auto& l) { l.scoreToReach->pop_back(); }, "scoreToReach"},
           {"falling thresholds", [](auto& l) { (*l.scoreToReach)[2] = 1500; }, "scoreToReach[2]"},
           {"no thresholds", [](auto& l) { l.scoreToReach.reset(); }, "scoreToReach"},
           {"a lane off the board", [](auto& l) { l.defaultSpawnColumn = std::vector<std::int32_t>{0, 9}; },
            "defaultSpawnColumn[1]"},
           {"half a goal cell", [](auto& l) { l.sinkerGoal = std::vector<std::int32_t>{1}; }, "sinkerGoal"},
           {"a chameleon goal of none", [](auto& l) { l.isClearChameleonGame = true; },
            "chameleonTargetCount"},
       }) {
    SCOPED_TRACE(c.name);
    // Each case gets its own copy, so the damage of one does not reach the next.
    Data::LevelParams l = Sound();
    c.spoil(l);
    auto problems = Data::CheckLevel(l);
    // Must stop the test here, since front() on an empty list is undefined.
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems.front().field, c.field) << problems.front().what;
  }
}

TEST_F(LevelCheckTest, EveryPackagedLevelIsSound) {
  std::optional<std::string> bytes = rt::Resources::ReadText("Data.Root.MASTER.bin");
  ASSERT_TRUE(bytes);
  auto decoded = Data::DataBuilder::DecodeRoot(*bytes);
  // Alternative 0 holds the decoded root; std::get<0> below would throw on the other one.
  ASSERT_EQ(decoded.index(), 0u);
  auto& root = *std::get<0>(decoded);
  root.Initialize();
  ASSERT_GE(root.TotalLevelCount(), 10);
  // Levels are numbered from 1 but keys count from 0, so level 1 has the key themes.0.levels.0.
  // The key check also requires every packaged level to lie in the first theme.
  for (int i = 1; i <= root.TotalLevelCount(); ++i) {
    Data::Level* l = root.GetLevelFromIndex(i);
    for (const auto& p : Data::CheckLevel(*l))
      ADD_FAILURE() << "level " << i << ": " << p.field << ": " << p.what;
    EXPECT_EQ(l->panels->size(), 81u);
    EXPECT_EQ(l->key, "themes.0.levels." + std::to_string(i - 1));
  }
}

}  // namespace

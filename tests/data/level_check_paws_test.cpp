// The level rules of the hero's path and of the spawners' limits.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/level_check.h"
#include "data/level_codes.h"
#include "data_fixture.h"
#include "sound_level.h"

namespace {

using LevelCheckPaws = test::DataTest;

/// The entry of cell (x, y) in a cell list (top row first).
size_t Entry(int x, int y) { return static_cast<size_t>((8 - y) * 9 + x); }

// The three arguments are pasted into the JSON text without escaping, so they must be plain words
// free of quotes and backslashes.
std::string Record(const char* type, const char* in, const char* out) {
  return std::string(R"({"Type":")") + type + R"(","In":")" + in + R"(","Out":")" + out +
         R"(","ImageType":"DEFAULT","PortalIndex":0})";
}

/// A sound paths level: the hero on (0, 4), the path along row 4 to (3, 4).
Data::LevelParams PathLevel() {
  // The sound level's only goal is its colour goal; flag and counts are both cleared so that the
  // path is the one goal left.
  Data::LevelParams l = test::SoundLevel();
  l.isClearNormalBlockGame = false;
  l.numToGet.reset();
  l.isPawsuseLevel = true;
  // One text for each of the 9 x 9 cells; an empty text means no path there. Entry puts (0, 4) at
  // (8 - 4) * 9 + 0 = 36, so the path fills entries 36 to 39.
  l.pawsInfos = std::vector<std::string>(81);
  (*l.pawsInfos)[Entry(0, 4)] = Record("BEGIN", "LEFT", "RIGHT");
  (*l.pawsInfos)[Entry(1, 4)] = Record("MIDDLE", "LEFT", "RIGHT");
  (*l.pawsInfos)[Entry(2, 4)] = Record("MIDDLE", "LEFT", "RIGHT");
  (*l.pawsInfos)[Entry(3, 4)] = Record("END", "LEFT", "RIGHT");
  (*l.pieces)[Entry(0, 4)] = Data::piece_code::kHero;
  return l;
}

}  // namespace

// A way out that finds no match is reported at the cell it leaves: once (2, 4) takes its way in
// from UP, the RIGHT way out of (1, 4) no longer fits, and the problem names (1, 4).
TEST_F(LevelCheckPaws, APathAgreesWithItsNeighboursAndCarriesOneHeroOnItsStart) {
  EXPECT_TRUE(Data::CheckLevel(PathLevel()).empty());
  struct Case {
    const char* name;
    std::function<void(Data::LevelParams&)> spoil;
    const char* field;
  };
  for (const Case& c : std::vector<Case>{
           {"a paths level without a path", [](auto& l) { l.pawsInfos = std::vector<std::string>(81); },
            "pawsInfos"},
           {"a record that is no record", [](auto& l) { (*l.pawsInfos)[Entry(1, 4)] = "{oops"; },
            "pawsInfos (1, 4)"},
           {"a way out that the next cell does not take",
            [](auto& l) { (*l.pawsInfos)[Entry(2, 4)] = Record("MIDDLE", "UP", "RIGHT"); },
            "pawsInfos (1, 4)"},
           {"a way out onto a cell without a path", [](auto& l) { (*l.pawsInfos)[Entry(3, 4)] = ""; },
            "pawsInfos (2, 4)"},
           {"a way out off the board",
            [](auto& l) { (*l.pawsInfos)[Entry(0, 4)] = Record("BEGIN", "RIGHT", "LEFT"); },
            "pawsInfos (0, 4)"},
           // The cell after the early end comes in from a cell that leads nowhere.
           {"two ends", [](auto& l) { (*l.pawsInfos)[Entry(2, 4)] = Record("END", "LEFT", "RIGHT"); },
            "pawsInfos (3, 4)"},
           {"the hero beside the start",
            [](auto& l) {
              (*l.pieces)[Entry(0, 4)] = 0;
              (*l.pieces)[Entry(1, 4)] = Data::piece_code::kHero;
            },
            "pieces (1, 4)"},
           {"a second hero", [](auto& l) { (*l.pieces)[Entry(5, 5)] = Data::piece_code::kHero; },
            "pieces (5, 5)"},
           {"a start without a hero", [](auto& l) { (*l.pieces)[Entry(0, 4)] = 0; }, "pieces (0, 4)"},
       }) {
    SCOPED_TRACE(c.name);
    Data::LevelParams l = PathLevel();
    c.spoil(l);
    auto problems = Data::CheckLevel(l);
    ASSERT_FALSE(problems.empty());
    // One change may cause several problems and only the first is compared, so the order in which
    // CheckLevel reports them matters to this table.
    EXPECT_EQ(problems.front().field, c.field) << problems.front().what;
  }
}

// The four cells agree all round: (5, 1) leaves UP into (5, 2), that one LEFT into (4, 2), then
// DOWN into (4, 1) and RIGHT back to (5, 1). No single step is at fault, so the one problem names
// the list without a cell.
TEST_F(LevelCheckPaws, ALoopAwayFromThePathIsRefused) {
  Data::LevelParams l = PathLevel();
  (*l.pawsInfos)[Entry(5, 1)] = Record("MIDDLE", "LEFT", "UP");
  (*l.pawsInfos)[Entry(5, 2)] = Record("MIDDLE", "DOWN", "LEFT");
  (*l.pawsInfos)[Entry(4, 2)] = Record("MIDDLE", "RIGHT", "DOWN");
  (*l.pawsInfos)[Entry(4, 1)] = Record("MIDDLE", "UP", "RIGHT");
  auto problems = Data::CheckLevel(l);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems.front().field, "pawsInfos");
}

TEST_F(LevelCheckPaws, AnEnabledSpawnerAsksForNoMinimumAboveItsMaximum) {
  Data::LevelParams l = PathLevel();
  // All four entries have a minimum of 5 above a maximum of 1, so enabling the third alone shows
  // that the other three stay unjudged.
  l.blockerInfos = std::vector<Data::ImpressionInfo>(4, {.enable = false, .minCount = 5, .maxCount = 1});
  EXPECT_TRUE(Data::CheckLevel(l).empty()) << "a disabled spawner's limits are never read";
  (*l.blockerInfos)[2].enable = true;
  auto problems = Data::CheckLevel(l);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems.front().field, "blockerInfos[2]");

  // Starts from a new level, or the enabled spawner above would add a second problem to the count.
  l = PathLevel();
  l.moveBombEnable = true;
  l.defaultFallBackTime = 10;  // a time bomb starts with moves to go
  l.moveBombMinNumber = 3;
  l.moveBombMaxNumber = 2;
  problems = Data::CheckLevel(l);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems.front().field, "moveBombMinNumber");
}

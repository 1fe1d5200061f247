// The level rules of the bosses.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/level_check.h"
#include "data/level_codes.h"
#include "data_fixture.h"
#include "sound_level.h"

namespace {

using LevelCheckBosses = test::DataTest;

// The lists start with the top row, so y is turned over: (0, 8) is entry 0, (4, 4) is entry 40 and
// (0, 0) is entry 72.
size_t Entry(int x, int y) { return static_cast<size_t>((8 - y) * 9 + x); }

// Writes a boss with (x, y) as its bottom-left cell, giving each cell the code and a record with
// its number in the boss. Nothing checks the edges, so the caller must leave room to the right and
// above. Both lists must already be allocated.
void PutBoss(Data::LevelParams& l, int code, int x, int y) {
  // The first four offsets form a 2 x 2 square and the last two add a third column, so one table
  // serves all sizes. At (3, 3) a four-cell boss gets index 0 at (3, 3), 1 at (4, 3), 2 at (3, 4)
  // and 3 at (4, 4).
  const int places[6][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 0}, {2, 1}};
  const int cells = code == Data::panel_code::kBoss4 ? 1 : code == Data::panel_code::kCave ? 6 : 4;
  for (int i = 0; i < cells; ++i) {
    (*l.panels)[Entry(x + places[i][0], y + places[i][1])] = code;
    (*l.panelInfos)[Entry(x + places[i][0], y + places[i][1])] = "{\"Index\":" + std::to_string(i) + "}";
  }
}

/// A sound boss level with boss `code` on (3, 3); angry, it may also drop a time bomb.
Data::LevelParams BossLevel(int code = Data::panel_code::kBoss1) {
  Data::LevelParams l = test::SoundBossLevel();
  // Two rows of five numbers. The second number of a row is the kind's code and the fifth its
  // weight, as the cases below show by spoiling them; the row that holds a piece code starts with
  // 1, the one with a panel code with 2.
  l.bossAngryAttackProbability =
      std::vector<std::int32_t>{1, Data::piece_code::kTimeBomb, 0, 0, 5, 2, Data::panel_code::kSnow, 0, 1, 5};
  PutBoss(l, code, 3, 3);
  return l;
}

}  // namespace

TEST_F(LevelCheckBosses, EveryBossKindMakesASoundLevel) {
  for (int code : {Data::panel_code::kBoss1, Data::panel_code::kBoss2, Data::panel_code::kBoss3,
                   Data::panel_code::kBoss4, Data::panel_code::kBoss5, Data::panel_code::kBoss6,
                   Data::panel_code::kCave}) {
    // Adds the boss code to a failure message, since the loop runs the same check for all kinds.
    SCOPED_TRACE(code);
    const auto problems = Data::CheckLevel(BossLevel(code));
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front().field << ": " << problems.front().what;
  }
  Data::LevelParams piece = BossLevel();
  // The panel boss and its records have to go before the boss piece is set, or the level would
  // hold two bosses.
  piece.panels = std::vector<std::int32_t>(81, 0);
  piece.panelInfos = std::vector<std::string>(81);
  (*piece.pieces)[Entry(4, 4)] = Data::piece_code::kBoss;
  EXPECT_TRUE(Data::CheckLevel(piece).empty());
}

TEST_F(LevelCheckBosses, ABossLevelIsRefusedWhatItsBossCannotPlay) {
  struct Case {
    const char* name;
    // The boss placed before the edit; the slider, jumper and walker cases each need a boss of
    // their own kind.
    int code;
    std::function<void(Data::LevelParams&)> spoil;
    const char* field;
  };
  // Problems of a boss's shape are reported at its bottom-left cell: spoiling (4, 4) is expected
  // as panels (3, 3). A bracketed number after a table's name is the row, so entry 6 of the angry
  // table lies in row 6 / 5 = 1.
  for (const Case& c : std::vector<Case>{
           {"no boss on a boss level", Data::panel_code::kBoss1,
            [](auto& l) {
              l.panels = std::vector<std::int32_t>(81, 0);
              l.panelInfos = std::vector<std::string>(81);
            },
            "isBossGame"},
           {"two bosses", Data::panel_code::kBoss1,
            [](auto& l) { PutBoss(l, Data::panel_code::kBoss6, 6, 6); }, "isBossGame"},
           {"a boss on a level that is none", Data::panel_code::kBoss1, [](auto& l) { l.isBossGame = false; },
            "isBossGame"},
           {"a boss cell without its record", Data::panel_code::kBoss1,
            [](auto& l) { (*l.panelInfos)[Entry(4, 4)] = ""; }, "panels (3, 3)"},
           {"a quarter missing", Data::panel_code::kBoss1, [](auto& l) { (*l.panels)[Entry(4, 4)] = 0; },
            "panels (3, 3)"},
           {"angry at full health", Data::panel_code::kBoss1, [](auto& l) { l.bossAngryHealth = 5; },
            "bossAngryHealth"},
           {"a table that is no rows of five", Data::panel_code::kBoss1,
            [](auto& l) { l.bossAttackProbability->push_back(1); }, "bossAttackProbability"},
           {"a row that is never drawn", Data::panel_code::kBoss1,
            [](auto& l) { (*l.bossAttackProbability)[4] = 0; }, "bossAttackProbability[0]"},
           {"a row of a multi-cell kind", Data::panel_code::kBoss1,
            [](auto& l) { (*l.bossAngryAttackProbability)[6] = Data::panel_code::kCakeA; },
            "bossAngryAttackProbability[1]"},
           {"a row naming no kind", Data::panel_code::kBoss1,
            [](auto& l) { (*l.bossAttackProbability)[1] = 99; }, "bossAttackProbability[0]"},
           {"a snow cell off the board", Data::panel_code::kBoss1,
            [](auto& l) { l.startBlockers = std::vector<std::int32_t>{81}; }, "startBlockers[0]"},
           {"snow onto a sinker", Data::panel_code::kBoss1,
            [](auto& l) {
              // Snow cells are numbered from the bottom row up, so 0 means (0, 0), the cell that
              // gets the ice pop at entry 72 of the pieces. By the same count 81 in the case above
              // is one past the last cell.
              l.angryBlockers = std::vector<std::int32_t>{0};
              (*l.pieces)[Entry(0, 0)] = Data::piece_code::kIcePop;
            },
            "angryBlockers[0]"},
           {"a slider walled in", Data::panel_code::kBoss3,
            [](auto& l) {
              // The boss covers columns 3 and 4 of rows 3 and 4, so holes in columns 2 and 5 of
              // both rows block it on either side.
              for (int y : {3, 4})
                for (int x : {2, 5}) (*l.panels)[Entry(x, y)] = Data::panel_code::kHole;
            },
            "panels (3, 3)"},
           {"a jumper beside the hero", Data::panel_code::kBoss5,
            [](auto& l) { (*l.pieces)[Entry(0, 8)] = Data::piece_code::kHero; }, "cell (0, 8)"},
           {"a walker over a cake", Data::panel_code::kBoss6,
            [](auto& l) {
              // Builds the whole cake from (0, 0) to (1, 1), which relies on the four quarter
              // codes following one another from kCakeA.
              for (int i = 0; i < 4; ++i) (*l.panels)[Entry(i % 2, i / 2)] = Data::panel_code::kCakeA + i;
            },
            "cell (0, 0)"},
       }) {
    SCOPED_TRACE(c.name);
    Data::LevelParams l = BossLevel(c.code);
    c.spoil(l);
    auto problems = Data::CheckLevel(l);
    // Guards the front() in the message below. A failure here leaves the whole test, so the cases
    // after it do not run.
    ASSERT_FALSE(problems.empty());
    bool named = false;
    // Looks through the whole list, because one edit may break several rules and their order does
    // not matter here.
    for (const auto& p : problems) named = named || p.field == c.field;
    EXPECT_TRUE(named) << "first: " << problems.front().field << ": " << problems.front().what;
  }
}

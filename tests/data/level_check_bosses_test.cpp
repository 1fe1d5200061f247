// The level rules of the bosses.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/level_check.h"
#include "data_fixture.h"

namespace {

using LevelCheckBosses = test::DataTest;

constexpr int kEmpty = 1, kSnow = 6, kCave = 11, kCake = 18, kBoss1 = 40, kBoss2 = 41, kBoss3 = 42,
              kBoss4 = 43, kBoss5 = 44, kBoss6 = 45;
constexpr int kSinker = 8, kHero = 19, kBossPiece = 31;

size_t Entry(int x, int y) { return static_cast<size_t>((8 - y) * 9 + x); }

void PutBoss(Data::LevelParams& l, int code, int x, int y) {
  const int places[6][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 0}, {2, 1}};
  const int cells = code == kBoss4 ? 1 : code == kCave ? 6 : 4;
  for (int i = 0; i < cells; ++i) {
    (*l.panels)[Entry(x + places[i][0], y + places[i][1])] = code;
    (*l.panelInfos)[Entry(x + places[i][0], y + places[i][1])] = "{\"Index\":" + std::to_string(i) + "}";
  }
}

/// A sound boss level: boss `code` on (3, 3), full health 5, angry at 2, one snow row in each table.
Data::LevelParams BossLevel(int code = kBoss1) {
  Data::LevelParams l;
  l.panels = std::vector<std::int32_t>(81, 0);
  l.pieces = std::vector<std::int32_t>(81, 0);
  l.colors = std::vector<std::int32_t>(81, 0);
  l.panelInfos = std::vector<std::string>(81);
  l.allowedMoves = 20;
  l.scoreToReach = std::vector<std::int32_t>{1000, 2000, 3000};
  l.hardProbability = std::vector<std::int32_t>{1, 1, 1, 1, 1, 0};
  l.isBossGame = true;
  l.bossHealth = 5;
  l.bossAngryHealth = 2;
  l.bossAttackProbability = std::vector<std::int32_t>{2, kSnow, 0, 0, 10};
  l.bossAngryAttackProbability = std::vector<std::int32_t>{1, 14, 0, 0, 5, 2, kSnow, 0, 1, 5};
  PutBoss(l, code, 3, 3);
  return l;
}

}  // namespace

TEST_F(LevelCheckBosses, EveryBossKindMakesASoundLevel) {
  for (int code : {kBoss1, kBoss2, kBoss3, kBoss4, kBoss5, kBoss6, kCave}) {
    SCOPED_TRACE(code);
    const auto problems = Data::CheckLevel(BossLevel(code));
    EXPECT_TRUE(problems.empty()) << problems.front().field << ": " << problems.front().what;
  }
  Data::LevelParams piece = BossLevel();
  piece.panels = std::vector<std::int32_t>(81, 0);
  piece.panelInfos = std::vector<std::string>(81);
  (*piece.pieces)[Entry(4, 4)] = kBossPiece;
  EXPECT_TRUE(Data::CheckLevel(piece).empty());
}

TEST_F(LevelCheckBosses, ABossLevelIsRefusedWhatItsBossCannotPlay) {
  struct Case {
    const char* name;
    int code;
    std::function<void(Data::LevelParams&)> spoil;
    const char* field;
  };
  for (const Case& c : std::vector<Case>{
           {"no boss on a boss level", kBoss1,
            [](auto& l) {
              l.panels = std::vector<std::int32_t>(81, 0);
              l.panelInfos = std::vector<std::string>(81);
            },
            "isBossGame"},
           {"two bosses", kBoss1, [](auto& l) { PutBoss(l, kBoss6, 6, 6); }, "isBossGame"},
           {"a boss on a level that is none", kBoss1, [](auto& l) { l.isBossGame = false; }, "isBossGame"},
           {"a boss cell without its record", kBoss1, [](auto& l) { (*l.panelInfos)[Entry(4, 4)] = ""; },
            "panels (3, 3)"},
           {"a quarter missing", kBoss1, [](auto& l) { (*l.panels)[Entry(4, 4)] = 0; }, "panels (3, 3)"},
           {"angry at full health", kBoss1, [](auto& l) { l.bossAngryHealth = 5; }, "bossAngryHealth"},
           {"a table that is no rows of five", kBoss1, [](auto& l) { l.bossAttackProbability->push_back(1); },
            "bossAttackProbability"},
           {"a row that is never drawn", kBoss1, [](auto& l) { (*l.bossAttackProbability)[4] = 0; },
            "bossAttackProbability[0]"},
           {"a row of a multi-cell kind", kBoss1, [](auto& l) { (*l.bossAngryAttackProbability)[6] = kCake; },
            "bossAngryAttackProbability[1]"},
           {"a row naming no kind", kBoss1, [](auto& l) { (*l.bossAttackProbability)[1] = 99; },
            "bossAttackProbability[0]"},
           {"a snow cell off the board", kBoss1,
            [](auto& l) { l.startBlockers = std::vector<std::int32_t>{81}; }, "startBlockers[0]"},
           {"snow onto a sinker", kBoss1,
            [](auto& l) {
              l.angryBlockers = std::vector<std::int32_t>{0};
              (*l.pieces)[Entry(0, 0)] = kSinker;
            },
            "angryBlockers[0]"},
           {"a slider walled in", kBoss3,
            [](auto& l) {
              for (int y : {3, 4})
                for (int x : {2, 5}) (*l.panels)[Entry(x, y)] = kEmpty;
            },
            "panels (3, 3)"},
           {"a jumper beside the hero", kBoss5, [](auto& l) { (*l.pieces)[Entry(0, 8)] = kHero; },
            "cell (0, 8)"},
           {"a walker over a cake", kBoss6,
            [](auto& l) {
              for (int i = 0; i < 4; ++i) (*l.panels)[Entry(i % 2, i / 2)] = kCake + i;
            },
            "cell (0, 0)"},
       }) {
    SCOPED_TRACE(c.name);
    Data::LevelParams l = BossLevel(c.code);
    c.spoil(l);
    auto problems = Data::CheckLevel(l);
    ASSERT_FALSE(problems.empty());
    bool named = false;
    for (const auto& p : problems) named = named || p.field == c.field;
    EXPECT_TRUE(named) << "first: " << problems.front().field << ": " << problems.front().what;
  }
}

// Every boss kind side by side on a drawn boss level, through real turns of the boss step: which
// hits cost it health, when it throws after its entry and its anger, its regular attack every few
// moves, and its removal after its death.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "app/pool/kx_pool.h"
#include "match/board/game_item.h"
#include "match/elements/boss/boss_fixture.h"
#include "match/elements/boss/boss_piece.h"
#include "match/pieces/line_pieces.h"

namespace {

using test::BossTest;
using test::Level;

constexpr int32_t kHorizontalCode = 1;

/// A boss kind as a level places it: a panel boss by its panel code at (2, 2), the piece boss at (3, 3).
struct Kind {
  const char* name;
  int32_t code;
  bool piece = false;
};
constexpr Kind kBoss1{"boss 1", test::kBoss1}, kBoss2{"boss 2", test::kBoss2}, kBoss3{"boss 3", test::kBoss3},
    kBoss4{"boss 4", test::kBoss4}, kBoss5{"boss 5", test::kBoss5}, kBoss6{"boss 6", test::kBoss6},
    kCave{"cave", test::kCave}, kPieceBoss{"piece boss", test::kBossPieceCode, true};

/// Snow of three lives, which a turn's splashes do not clear.
const std::vector<int32_t> kSnowTable{2, test::kSnowCode, 0, 2, 1};

class BossKinds : public BossTest {
 protected:
  /// A 7 x 7 level of `kind` with throws of `kSnowTable`, one block a throw, none of them regular.
  static void Put(Level& level, const Kind& kind, int32_t health, int32_t angry) {
    if (kind.piece) {
      MakePieceBoss(level, health, angry);
      level.data.maxBossAttackCountOnScreen = 10;
    } else {
      MakeBoss(level, kind.code, {2, 2}, health, angry);
    }
    level.data.bossAttackProbability = kSnowTable;
    level.data.bossAngryAttackProbability = kSnowTable;
    level.data.bossAttackCount = 1;
    level.data.bossAngryAttackCount = 1;
  }
  /// A cell of the boss, wherever its moves have taken it: the cell of the piece boss, the root of
  /// a panel boss.
  static Board& BossCell(Level& level) {
    for (const auto& bd : level.GM().boards)
      if (bd->IsFilled() && dynamic_cast<BossPiece*>(bd->PD())) return *bd;
    return *level.GM().bossPump->bossBds.front();
  }
  /// A hammer on the boss, which costs every kind one health, and the turn that follows.
  static void Wound(Level& level) {
    level.GM().SetAvailableDestroyForBoss();
    Board::HitParams hit;
    hit.item = GAME_ITEM::HAMMER;
    hit.hitPoint = {6, 6};
    BossCell(level).Hit(hit);
    Turn(level);
  }
  static std::set<Board*> Snow(Level& level) {
    std::set<Board*> out;
    for (const auto& bd : level.GM().boards)
      if (bd->PND() == level.GM().PanelTypes[test::kSnowCode]) out.insert(bd.get());
    return out;
  }
};

TEST_F(BossKinds, EachKindTakesHealthFromTheHitsItsRulesName) {
  // In one wave, after one re-arming: a special far away, then a splash beside the boss. Splash
  // hits all come from no point; a kind damaged by splash takes them unforced, so the disarmed boss
  // feels nothing, while bosses 5 and 6 take them as forced hits from a point not yet counted. The
  // piece boss counts only specials and boosters, and a single splash only dazes it.
  Board::HitParams farSpecial;
  farSpecial.hitPoint = {6, 6};
  farSpecial.performPower = false;
  Board::HitParams splash;
  splash.isSplashHit = true;
  Board::HitParams special = farSpecial;
  Board::HitParams booster = farSpecial;
  booster.item = GAME_ITEM::HONEY_STICK;
  Board::HitParams powerless = farSpecial;
  struct Case {
    Kind kind;
    int specialThenSplash, specialOnly, boosterOnly, powerlessOnly;
  };
  for (const Case& c : {Case{kBoss1, 1, 1, 1, 0}, Case{kBoss2, 1, 1, 1, 0}, Case{kBoss3, 1, 1, 1, 0},
                        Case{kBoss4, 1, 1, 1, 0}, Case{kBoss5, 2, 1, 1, 0}, Case{kBoss6, 2, 1, 1, 0},
                        Case{kCave, 1, 1, 1, 0}, Case{kPieceBoss, 1, 1, 1, 0}}) {
    SCOPED_TRACE(c.kind.name);
    KXPool::Clear();
    Level level(test::Board7());
    Put(level, c.kind, 20, 0);
    level.Start();
    special.hitPD = level.GM().PieceTypes[kHorizontalCode];
    ASSERT_TRUE(special.hitPD->Is<HorizontalPiece>());
    farSpecial.hitPD = special.hitPD;
    auto loss = [&level](std::initializer_list<Board::HitParams> hits) {
      level.GM().SetAvailableDestroyForBoss();
      const int32_t before = level.GM().BossHealth();
      for (const Board::HitParams& hit : hits) BossCell(level).Hit(hit);
      return before - level.GM().BossHealth();
    };
    EXPECT_EQ(loss({farSpecial, splash}), c.specialThenSplash) << "a special, then a splash";
    EXPECT_EQ(loss({special}), c.specialOnly) << "a special without power";
    EXPECT_EQ(loss({booster}), c.boosterOnly) << "a booster without power";
    EXPECT_EQ(loss({powerless}), c.powerlessOnly) << "a hit with no power, special or booster";
    level.Settle();
  }
}

TEST_F(BossKinds, EachKindThrowsAfterItsEntryAndItsAngerOnlyAsItsRulesSay) {
  struct Case {
    Kind kind;
    bool throwsAtEntry, throwsAtAnger;
  };
  for (const Case& c : {Case{kBoss1, true, true}, Case{kBoss2, true, true}, Case{kBoss3, false, false},
                        Case{kBoss4, false, false}, Case{kBoss5, true, true}, Case{kBoss6, false, false},
                        Case{kCave, false, false}, Case{kPieceBoss, false, false}}) {
    SCOPED_TRACE(c.kind.name);
    KXPool::Clear();
    Level level(test::Board7());
    Put(level, c.kind, 5, 4);
    level.data.startBlockers = std::vector<int32_t>{0};
    level.data.angryBlockers = std::vector<int32_t>{6};
    level.Start();
    EXPECT_TRUE(Boss::IsStartIdleMode());
    EXPECT_FALSE(Boss::IsStartMode()) << "the entry is queued and the state moves on at once";
    EXPECT_EQ(level.GM().bossPump->startStep, BossPump::STEP::FINISH);
    EXPECT_EQ(!Snow(level).empty(), c.throwsAtEntry);
    Move(level);
    Wound(level);
    EXPECT_TRUE(Boss::IsAngryIdleMode());
    EXPECT_FALSE(Boss::IsAngryMode()) << "every reader after the change sees the angry idle state";
    EXPECT_EQ(level.GM().bossPump->angryStep, BossPump::STEP::FINISH);
    EXPECT_EQ(B().PrevAttackMove, c.throwsAtAnger ? 1 : 0) << "a throw records the move it came in";
  }
}

TEST_F(BossKinds, EachKindAttacksEverySecondMoveWithItsOwnThrow) {
  // -1: some cells that held no snow now do. Boss 3 throws one 2 x 2 square; boss 4 strikes its
  // diagonals and throws nothing, and leaves the cell it jumped from.
  struct Case {
    Kind kind;
    int newSnow;
  };
  for (const Case& c : {Case{kBoss1, -1}, Case{kBoss2, -1}, Case{kBoss3, 4}, Case{kBoss4, 0},
                        Case{kBoss5, -1}, Case{kBoss6, -1}, Case{kCave, -1}, Case{kPieceBoss, -1}}) {
    SCOPED_TRACE(c.kind.name);
    KXPool::Clear();
    Level level(test::Board7());
    Put(level, c.kind, 5, 0);
    level.data.bossAttackPerMove = 2;
    level.Start();
    Move(level);
    EXPECT_EQ(B().PrevAttackMove, 0) << "not due after one move";
    const std::set<Board*> before = Snow(level);
    Move(level);
    EXPECT_EQ(B().PrevAttackMove, 2);
    EXPECT_EQ(level.GM().bossPump->attackStep, BossPump::STEP::FINISH);
    int fresh = 0;
    for (Board* bd : Snow(level)) fresh += before.contains(bd) ? 0 : 1;
    if (c.newSnow < 0)
      EXPECT_GT(fresh, 0);
    else
      EXPECT_EQ(fresh, c.newSnow);
    if (c.kind.code == test::kBoss4)
      EXPECT_EQ(Cells(level, test::kBoss4), 1) << "the boss stands on one cell";
  }
}

TEST_F(BossKinds, EveryPanelBossLeavesTheBoardWhenItsDeathHasPlayed) {
  for (const Kind& kind : {kBoss2, kBoss3, kBoss4, kBoss5, kBoss6}) {
    SCOPED_TRACE(kind.name);
    KXPool::Clear();
    Level level(test::Board7());
    Put(level, kind, 1, 0);
    level.Start();
    Wound(level);
    EXPECT_EQ(level.GM().BossHealth(), 0);
    level.Step(300);
    level.Settle();
    EXPECT_EQ(Boss::Current(), nullptr);
    EXPECT_EQ(Cells(level, kind.code), 0) << "its cells become plain";
    EXPECT_TRUE(level.GM().bossPump->bossBds.empty());
  }
}

}  // namespace

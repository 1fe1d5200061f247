// The boss's mood on drawn boss levels: entry, damage, anger, death and removal; the health bar;
// and a replay and a continue of the same boss.
#include <gtest/gtest.h>

#include "app/pool/kx_pool.h"
#include "match/board/qrv_relay.h"
#include "match/elements/boss/boss_fixture.h"
#include "runtime/anim/animator.h"
#include "runtime/core/object.h"

namespace {

using test::BossTest;
using test::Level;

// The boss covers the four cells from (2, 2) to (3, 3), and the hits are aimed at different ones
// on purpose. Health runs 5, 4, 2, 2, 1 through the test.
TEST_F(BossTest, ABossLevelEntersItsBossAndHitsCostItOneHealthEach) {
  Level level(test::Board7());
  MakeBoss(level, test::kBoss1, {2, 2});
  level.Start();
  ASSERT_NE(Boss::Current(), nullptr);
  EXPECT_EQ(B().State(), Boss::STATE::START_IDLE) << "game ready queues the entry";
  EXPECT_EQ(B().type, static_cast<int32_t>(BOSS_TYPE::BOSS1));
  EXPECT_EQ(level.GM().bossPump->startStep, BossPump::STEP::FINISH) << "the entry has run";
  ASSERT_TRUE(B().bossForm);
  EXPECT_TRUE(B().bossForm->ActiveSelf()) << "the entrance shows the form";
  EXPECT_EQ(level.GM().bossPump->bossBds.size(), 4u);
  const int64_t score = level.GM().Score();
  Strike(level, {3, 3}, {6, 6});
  EXPECT_EQ(level.GM().BossHealth(), 4) << "every boss cell leads to the one boss";
  EXPECT_EQ(level.GM().Score() - score, 500);
  EXPECT_EQ(B().State(), Boss::STATE::START_IDLE);
  // Between two re-armings: one health to hits from one point, one more for each other point.
  level.GM().SetAvailableDestroyForBoss();
  // These hits skip the turn that `Strike` would run, so all three fall between the same two
  // re-armings. The first from (6, 6) costs one, its repeat nothing, and the one from (0, 6) one
  // more: 4 becomes 2.
  for (Point from : {Point{6, 6}, Point{6, 6}, Point{0, 6}}) {
    Board::HitParams hit;
    hit.hitPoint = from;
    level.At(2, 2).Hit(hit);
  }
  EXPECT_EQ(level.GM().BossHealth(), 2);
  for (int i = 0; i < 2; ++i) {
    Board::HitParams splash;
    splash.isSplashHit = true;
    level.At(2, 3).Hit(splash);
  }
  EXPECT_EQ(level.GM().BossHealth(), 2) << "splash hits all come from no point: none counts until re-armed";
  level.GM().SetAvailableDestroyForBoss();
  Board::HitParams splash;
  splash.isSplashHit = true;
  level.At(2, 3).Hit(splash);
  EXPECT_EQ(level.GM().BossHealth(), 1);
  level.Settle();
}

TEST_F(BossTest, TheFullHealthAnnouncementAndHitsAfterDeathLeaveTheBossAlone) {
  Level level(test::Board7());
  MakeBoss(level, test::kBoss1, {2, 2});
  level.Start();
  const int64_t score = level.GM().Score();
  // The event is fired by hand with 5, the default full health of `MakeBoss`. Listeners must tell
  // it from real damage, or setting up a level would already add score and raise dust.
  QRVRelay::FireOnChangeBossHealth(5, -1);
  EXPECT_EQ(level.GM().Score(), score);
  EXPECT_FALSE(B().dust->ActiveSelf()) << "no dust for the announcement at set-up";
  EXPECT_EQ(B().State(), Boss::STATE::START_IDLE);
}

TEST_F(BossTest, TheBossTurnsAngryOnceAtItsAngryHealthAndDiesAtZero) {
  Level level(test::Board7());
  // Health starts at 3 and anger at 2, so the first strike lands exactly on the threshold, the
  // second leaves 1 and the third kills.
  MakeBoss(level, test::kBoss1, {2, 2}, 3, 2);
  level.data.angryBlockers = std::vector<int32_t>{0};
  level.Start();
  Strike(level, {2, 2}, {6, 6});
  EXPECT_EQ(level.GM().BossHealth(), 2);
  EXPECT_EQ(B().State(), Boss::STATE::ANGRY_IDLE);
  EXPECT_TRUE(Boss::IsAngryIdleMode());
  EXPECT_EQ(level.GM().bossPump->angryStep, BossPump::STEP::FINISH) << "the angry action ran";
  EXPECT_EQ(level.At(0, 0).PND(), level.GM().PanelTypes[test::kSnowCode]) << "boss 1 snowed its angry cell";
  level.GM().SetAvailableDestroyForBoss();
  // Each blow comes from a new point and after a re-arming, so none is dropped as a repeat. The
  // boss is already angry here and only loses health.
  Strike(level, {2, 2}, {6, 5});
  level.GM().SetAvailableDestroyForBoss();
  const int64_t score = level.GM().Score();
  Board::HitParams hit;
  hit.hitPoint = {6, 4};
  // The killing blow is a bare hit without a turn, so the score and the DEAD state are read before
  // the board moves on. It pays 5000 where an ordinary blow pays 500.
  level.At(2, 2).Hit(hit);
  EXPECT_EQ(level.GM().BossHealth(), 0);
  EXPECT_EQ(level.GM().Score() - score, 5000);
  EXPECT_EQ(B().State(), Boss::STATE::DEAD);
  Turn(level);
  EXPECT_NE(Boss::Current(), nullptr) << "the death clips are still playing";
  // The boss is given back only after its death clips, so the board coming to rest is not enough;
  // the frames have to be stepped through as well.
  level.Step(150);
  level.Settle();
  EXPECT_EQ(Boss::Current(), nullptr) << "the death clips end and the boss is given back";
  EXPECT_EQ(Cells(level, test::kBoss1), 0) << "its cells become plain";
  EXPECT_TRUE(level.GM().bossPump->bossBds.empty());
}

TEST_F(BossTest, WithTheAngryHealthAtFullHealthTheFirstDamageSkipsTheAngryAction) {
  Level level(test::Board7());
  // With both values at 3 the first strike goes from 3 to 2, past the threshold without ever
  // landing on it. The angry cell is still listed, so its lack of snow shows that the action was
  // skipped and not that it had no target.
  MakeBoss(level, test::kBoss1, {2, 2}, 3, 3);
  level.data.angryBlockers = std::vector<int32_t>{0};
  level.Start();
  Strike(level, {2, 2}, {6, 6});
  EXPECT_EQ(B().State(), Boss::STATE::ANGRY_IDLE);
  EXPECT_NE(level.At(0, 0).PND(), level.GM().PanelTypes[test::kSnowCode]) << "no angry action";
}

TEST_F(BossTest, AClipIsAwaitedForItsLengthNotItsLengthSquared) {
  // The damage clip of the forms lasts 0.5 s; it returns to idle after 0.5 s, not 0.25 s or 1 s.
  Level level(test::Board7());
  MakeBoss(level, test::kBoss1, {2, 2});
  level.Start();
  auto* form = B().bossForm->Get<BossForm>();
  ASSERT_NE(form, nullptr);
  form->ShowBossAnimation("damage");
  // At 60 steps a second, 20 steps are about 0.33 s, already past the 0.25 s of a squared length.
  // The next 20 make 0.67 s, past the true 0.5 s but short of 1 s, so either wrong wait fails a
  // check.
  level.Step(20);
  EXPECT_EQ(form->PlayingClip(1), "damage");
  level.Step(20);
  EXPECT_EQ(form->PlayingClip(1), "");
  EXPECT_EQ(form->PlayingClip(4), "idle");
}

TEST_F(BossTest, ABossHitBeforeItsEntranceStandsThereWhenItIsShown) {
  // The first fall may splash the boss while its form is still hidden for the entrance.
  Level level(test::Board7());
  MakeBoss(level, test::kBoss1, {2, 2});
  level.Start();
  auto* form = B().bossForm->Get<BossForm>();
  B().SetActiveBossForm(false);
  // The clip is asked for while the form is hidden. Once shown, the form must be idle at once and
  // still idle 60 steps later, so the damage clip neither sticks nor starts late.
  B().ShowAnimation("damage");
  B().SetActiveBossForm(true);
  EXPECT_EQ(form->PlayingClip(4), "idle");
  level.Step(60);
  EXPECT_EQ(form->PlayingClip(4), "idle");
}

TEST_F(BossTest, AReplayOfTheSameBossAttacksAfterItsMovesPerAttackAgain) {
  Level level(test::Board7());
  MakeBoss(level, test::kBoss6, {2, 2});
  level.data.bossAttackPerMove = 2;
  level.data.bossAttackCount = 1;
  level.data.bossAttackProbability = std::vector<int32_t>{2, test::kSnowCode, 0, 0, 1};
  level.Start();
  // With an attack every 2 moves, six moves leave `PrevAttackMove` at 6. If that survived the
  // replay, the next throw would wait until well after the second move.
  for (int i = 0; i < 6; ++i) Move(level);
  EXPECT_EQ(B().PrevAttackMove, 6);
  ::Boss* same = ::Boss::Current();
  // The play scene sets the same level up again: the same boss object stays in use.
  level.GM().Reset(&level.data, false);
  level.GM().StartGame();
  level.Settle();
  ASSERT_EQ(Boss::Current(), same);
  EXPECT_EQ(B().PrevAttackMove, 0) << "zeroed at game ready";
  // The snow is counted after the restart, so the final comparison sees only what the replayed
  // boss throws.
  const int snow = Cells(level, test::kSnowCode);
  Move(level);
  Move(level);
  EXPECT_EQ(B().PrevAttackMove, 2) << "the boss throws on the second move, not after the sixth";
  EXPECT_GT(Cells(level, test::kSnowCode), snow);
}

}  // namespace

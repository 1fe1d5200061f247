// The booster gauge on a drawn board: filling from destroyed pieces, the bar and its label, and
// deliveries through the turn loop's gauge step, with the real pool and tweens.
#include "match/engine/special_offer_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/pool/kx_pool.h"
#include "data/model.h"
#include "economy/local_daily_quest_mgr.h"
#include "match/board/game_piece.h"
#include "match/effects/default_effect.h"
#include "match/effects/pool_assets.h"
#include "match/engine/drawn_board.h"
#include "match/engine/pumps.h"
#include "runtime/core/engine.h"
#include "runtime/text/label.h"

namespace {

// Drives the gauge on small drawn boards: pieces are destroyed or the count is set by hand, time
// is stepped, and the label, bar, pool and board are read back. The fixture hands its own level to
// the game manager, so a test can change it between deliveries. A delivery runs by asking the
// gauge step for its successor once a frame; while it answers itself, the turn is held. The
// processing flag and the fixed cells are static, so the fixture resets them around the tests.
constexpr int kFps = 60;

class Gauge : public test::DrawnBoard {
 protected:
  void SetUp() override {
    DrawnBoard::SetUp();
    // Just red and blue get ball templates, so a test that collects another colour must add its
    // own.
    for (const char* c : {"red", "blue"}) {
      assets->Effect(std::string("effect_templates/boosterballsmall_") + c,
                     "    - name: CenterBall\n      components:\n        - {type: SpriteRenderer}\n");
      assets->Effect(std::string("effect_templates/boosterballlarge_") + c, "    - name: bubble\n");
    }
    for (const char* name : {"boosterfull", "boosterarrive", "boostergain"})
      assets->Effect(std::string("effect_templates/") + name);
    test::UseGameLooks();
    level.isSpecialItemOfferGame = true;
    level.collectedBlockForSpecialOffer = 0;  // red
    level.howManyTargetBlockForSpecialOffer = 10;
    level.specialOfferBlock = 2;  // bomb
    level.specialOfferBlockCreateCnt = 1;
    gm->SetCurrentLevel(&level);
    gm->isSpecaialOfferGame = true;
    gm->collectedBlockForSpecialOffer = 0;
    rt::Object* overlay = rt::Object::Create("overlay");
    gauge = overlay->Add<SpecialOfferManager>();
    gauge->progress = rt::Object::Create("bar", overlay)->Add<rt::SpriteRenderer>();
    gauge->progress->SetMode(rt::SpriteMode::Sliced);
    gauge->progressText = rt::Object::Create("label", overlay)->Add<rt::Label>();
    gauge->collectingTargetImg = rt::Object::Create("icon", overlay)->Add<rt::SpriteRenderer>();
    SpecialOfferPump::processing = false;
  }
  void TearDown() override {
    // The list is static and would otherwise carry fixed cells into the next test, where boosters
    // would land on them first.
    SpecialOfferManager::fixedTagetPositions.clear();
    SpecialOfferPump::processing = false;
    DrawnBoard::TearDown();
  }

  // Adding 0.5 before the cast rounds to the nearest frame, so 1.1 s gives 66 frames even if the
  // float product falls just short.
  static void StepSeconds(float s) { Step(static_cast<int>(s * kFps + 0.5f)); }
  static size_t LentEffects(const std::string& lowerName) {
    size_t n = 0;
    for (rt::Object* o : KXPool::GetUsingItems(lowerName))
      if (o->Get<KXRecycler>()->State() == RecycleState::InUse) ++n;
    return n;
  }
  std::string Label() const { return gauge->progressText->Text(); }
  float BarWidth() const { return gauge->progress->Size().x; }
  std::vector<Point> BombCells() {
    std::vector<Point> out;
    for (const auto& bd : gm->boards)
      if (dynamic_cast<BombPiece*>(bd->PD())) out.push_back(bd->PT());
    return out;
  }
  /// Runs the gauge step until it lets go of the turn, at most `seconds`; answers the frames taken.
  int RunDelivery(float seconds) {
    SpecialOfferPump& pump = *gm->specialOfferpump;
    for (int frame = 0; frame < static_cast<int>(seconds * kFps); ++frame) {
      // The step is asked before time moves, so 0 means it handed over without a frame, and -1
      // that the time ran out. A limit of 0.3 s allows 18 frames.
      if (pump.Next() != &pump) return frame;
      Step();
    }
    return -1;
  }

  Data::Level level;
  SpecialOfferManager* gauge = nullptr;
};

}  // namespace

TEST_F(Gauge, TheLabelAndBarShowTheCountAgainstTheTarget) {
  struct Case {
    int32_t target, count;
    const char* label;
    float width;
    bool full;
  };
  // A full bar is 180 wide and the shown count is capped at the target: 9 of 10 gives 162, 5 of 20
  // gives 45, and 14 of 10 still shows 10/10. A target of 0 or -1 appears on both sides of the
  // label with an empty bar.
  const Case cases[] = {
      {10, 9, "9/10", 162, false}, {10, 10, "10/10", 180, true}, {10, 14, "10/10", 180, true},
      {20, 5, "5/20", 45, false},  {0, 3, "0/0", 0, false},      {-1, 3, "-1/-1", 0, false},
  };
  gauge->Init();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Init is not called again, so UpdateProgress has to read the target from the level each time.
    level.howManyTargetBlockForSpecialOffer = c.target;
    gauge->currentCollectingBlockNumberForSpecialOffer = c.count;
    gauge->UpdateProgress();
    EXPECT_EQ(Label(), c.label);
    EXPECT_FLOAT_EQ(BarWidth(), c.width);
    EXPECT_EQ(gauge->IsFull(), c.full) << "a target below 1 never fills the gauge";
  }
}

TEST_F(Gauge, DestroyedPiecesOfItsColourSendABubbleThatFillsIt) {
  Draw({"r b r"});
  level.howManyTargetBlockForSpecialOffer = 2;
  gauge->Init();
  EXPECT_EQ(Label(), "0/2");
  normal->OnPieceDestroy(*At(0, 0).Piece(), true);
  normal->OnPieceDestroy(*At(1, 0).Piece(), true);  // blue: not collected
  // The count rises within the call, ahead of the label, so the gauge can be full while its last
  // bubble is still flying.
  EXPECT_EQ(gauge->currentCollectingBlockNumberForSpecialOffer, 1);
  EXPECT_EQ(LentEffects("effect_templates/boosterballsmall_red"), 1u);
  StepSeconds(0.8f);
  EXPECT_EQ(Label(), "1/2") << "shown when the bubble arrives";
  StepSeconds(1.1f);
  EXPECT_EQ(LentEffects("effect_templates/boosterballsmall_red"), 0u);

  gm->SetState(QRV_GAMESTATE::BONUS);
  // This piece is red and would have raised the count to 2 during play.
  normal->OnPieceDestroy(*At(2, 0).Piece(), true);
  EXPECT_EQ(gauge->currentCollectingBlockNumberForSpecialOffer, 1) << "nothing is counted in bonus time";
}

TEST_F(Gauge, InitKeepsTheFixedCellsOnTheBoard) {
  // Read as pairs of x and y: (3, 4) and (5, 5) stay, (9, 1) lies off the nine-wide board, and the
  // trailing 7 has no partner.
  level.specialOfferReceiveCells = std::vector<int32_t>{3, 4, 9, 1, 5, 5, 7};
  gauge->Init();
  EXPECT_EQ(SpecialOfferManager::fixedTagetPositions, (std::vector<Point>{{3, 4}, {5, 5}}));
  level.specialOfferReceiveCells = std::vector<int32_t>{};
  gauge->Init();
  EXPECT_TRUE(SpecialOfferManager::fixedTagetPositions.empty());
}

TEST_F(Gauge, ADeliveryLandsEveryBoosterOnItsOwnCellAndGivesTheTurnBack) {
  // Exactly as many red pieces as boosters: a repeated cell would lose one.
  Draw({"r b g b",  //
        "b r g r"});
  level.specialOfferBlockCreateCnt = 3;
  level.howManyTargetBlockForSpecialOffer = 2;
  gauge->Init();
  gauge->currentCollectingBlockNumberForSpecialOffer = 2;
  auto* quests = rt::Object::Create("quests")->Add<LocalDailyQuestMgr>();
  gm->gameDayQuestData = quests;
  SpecialOfferPump& pump = *gm->specialOfferpump;
  // The first call launches the delivery: the flag is set and both quest counters go up before any
  // frame has run.
  ASSERT_EQ(pump.Next(), &pump);
  EXPECT_TRUE(SpecialOfferPump::processing);
  EXPECT_EQ(quests->Quest_UseBoostergaugeCount, 1) << "one delivery, counted once";
  EXPECT_EQ(quests->Quest_UseBoostergaugeCount_Singular, 1);
  StepSeconds(1.6f);
  EXPECT_TRUE(BombCells().empty()) << "the balls land 1.7 s after the start";
  EXPECT_EQ(pump.Next(), &pump);
  // Stepping 1.6 s and then at most 0.3 s brackets the landing at 1.7 s: no bomb before it, all
  // three and the turn back by 1.9 s.
  const int frames = RunDelivery(0.3f);
  ASSERT_GE(frames, 0) << "the turn loop never got its turn back";
  std::vector<Point> bombs = BombCells();
  // Orders by row from the bottom with nine cells to a row: (1, 0) is 1, (3, 0) is 3 and (0, 1) is
  // 9, so the order of the boards does not matter.
  std::sort(bombs.begin(), bombs.end(), [](Point a, Point b) { return a.X + 9 * a.Y < b.X + 9 * b.Y; });
  EXPECT_EQ(bombs, (std::vector<Point>{{1, 0}, {3, 0}, {0, 1}}));
  for (Point p : bombs) EXPECT_EQ(At(p).ColorIndex(), 0);
  EXPECT_FALSE(SpecialOfferPump::processing);
  EXPECT_EQ(gauge->currentCollectingBlockNumberForSpecialOffer, 0);
  EXPECT_EQ(Label(), "0/2");
  EXPECT_EQ(LentEffects("effect_templates/boosterballlarge_red"), 0u) << "the large balls go back";
  EXPECT_EQ(LentEffects("effect_templates/boosterfull"), 0u) << "so does the full-gauge effect";
}

TEST_F(Gauge, TheFirstBoosterPrefersACellNextToASpecial) {
  // Of the four red pieces only (3, 1) stands beside a special, the line piece below it.
  Draw({"r b r r r",  //
        "b g b Hg b"});
  level.howManyTargetBlockForSpecialOffer = 1;
  gauge->Init();
  // Repeated because one hit could be luck: an even pick among the four red pieces would choose
  // (3, 1) three times running once in 64.
  for (int delivery = 0; delivery < 3; ++delivery) {
    // A fresh board removes the last round's bomb, which could itself draw the next booster to a
    // neighbour.
    Draw({"r b r r r", "b g b Hg b"});
    gauge->currentCollectingBlockNumberForSpecialOffer = 1;
    ASSERT_GE(RunDelivery(3.0f), 0);
    EXPECT_EQ(BombCells(), (std::vector<Point>{{3, 1}}));
  }
}

TEST_F(Gauge, FixedCellsAreUsedOnceUnlessTheListLoops) {
  Draw({"r r r",  //
        "r b r",  //
        "r r r"});
  // The centre is blue, so a booster choosing by colour cannot land there, and a bomb on (1, 1)
  // must come from the fixed list.
  level.specialOfferReceiveCells = std::vector<int32_t>{1, 1};
  level.specialOfferBlockCreateCnt = 2;
  level.howManyTargetBlockForSpecialOffer = 1;
  for (bool loop : {false, true}) {
    SCOPED_TRACE(loop ? "looping" : "once");
    level.specialOfferReceiveListLoop = loop;
    Draw({"r r r", "r b r", "r r r"});
    // Refills the fixed list once per mode and not between the two deliveries, so the second
    // delivery sees what the first one left.
    gauge->Init();
    for (int delivery = 0; delivery < 2; ++delivery) {
      Draw({"r r r", "r b r", "r r r"});
      gauge->currentCollectingBlockNumberForSpecialOffer = 1;
      ASSERT_GE(RunDelivery(3.0f), 0);
      const std::vector<Point> bombs = BombCells();
      // Even a looping list must not send both boosters of one delivery to (1, 1), or one bomb
      // would be missing.
      EXPECT_EQ(bombs.size(), 2u);
      const bool tookFixed = std::find(bombs.begin(), bombs.end(), Point{1, 1}) != bombs.end();
      // The fixed cell takes the first booster whatever its colour; once used it is gone unless
      // the list loops.
      EXPECT_EQ(tookFixed, delivery == 0 || loop) << "delivery " << delivery;
    }
  }
}

TEST_F(Gauge, TheOlderChoiceAlsoTakesAFixedCellFirst) {
  Draw({"r r r",  //
        "r b r",  //
        "r r r"});
  level.specialOfferReceiveCells = std::vector<int32_t>{1, 1};
  gauge->Init();
  // Asking is enough to take the fixed cell off the list, so two calls in a row give different
  // answers without any delivery.
  const std::vector<Board*> first = gauge->GetCandidates(0);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0]->PT(), (Point{1, 1})) << "the fixed cell, whatever its colour";
  EXPECT_TRUE(SpecialOfferManager::fixedTagetPositions.empty()) << "and it is used up";
  const std::vector<Board*> next = gauge->GetCandidates(0);
  ASSERT_EQ(next.size(), 1u);
  EXPECT_EQ(next[0]->ColorIndex(), 0) << "then a piece of the colour";
}

TEST_F(Gauge, ADeliveryWithNothingToSendStillEmptiesTheGaugeAndGoesOn) {
  SpecialOfferPump& pump = *gm->specialOfferpump;
  // No boosters per delivery.
  Draw({"r r b"});
  level.howManyTargetBlockForSpecialOffer = 1;
  level.specialOfferBlockCreateCnt = 0;
  gauge->Init();
  gauge->currentCollectingBlockNumberForSpecialOffer = 3;
  // With no ball to wait for, the step hands over in the same call and drops the surplus count of
  // 3 to 0; a count left standing would keep the gauge full.
  EXPECT_NE(pump.Next(), &pump);
  EXPECT_FALSE(SpecialOfferPump::processing);
  EXPECT_EQ(gauge->currentCollectingBlockNumberForSpecialOffer, 0);

  // No free normal piece on the board: both boosters are skipped.
  Draw({"Hr Vb #"});
  level.specialOfferBlockCreateCnt = 2;
  gauge->currentCollectingBlockNumberForSpecialOffer = 1;
  // The limit of 1 s is shorter than the 1.7 s a landing takes, so skipped boosters must free the
  // step without waiting out a flight.
  ASSERT_GE(RunDelivery(1.0f), 0);
  EXPECT_FALSE(SpecialOfferPump::processing);
  EXPECT_EQ(gauge->currentCollectingBlockNumberForSpecialOffer, 0);
  EXPECT_TRUE(BombCells().empty());

  // A level set-up in the middle of a delivery frees the step.
  SpecialOfferPump::processing = true;
  pump.ResetPump();
  EXPECT_FALSE(SpecialOfferPump::processing);

  // So does a fresh start of the gauge, which stops the delivery's boosters.
  Draw({"r r b"});
  level.specialOfferBlockCreateCnt = 1;
  gauge->currentCollectingBlockNumberForSpecialOffer = 1;
  ASSERT_EQ(pump.Next(), &pump);
  StepSeconds(0.2f);
  gauge->Init();
  EXPECT_NE(pump.Next(), &pump) << "the turn loop is not kept waiting for a booster that never lands";
  // This ends 2.2 s after the launch, past the usual landing, so a booster still under way would
  // have left its bomb by now.
  StepSeconds(2.0f);
  EXPECT_TRUE(BombCells().empty());
}

TEST_F(Gauge, WithoutTheGaugeTheStepHandsOverAtOnce) {
  // The level's own flag stays set and the count of 99 is far above the target of 10, so the
  // manager's flag alone has to stop the delivery.
  gm->isSpecaialOfferGame = false;
  SpecialOfferPump& pump = *gm->specialOfferpump;
  gauge->currentCollectingBlockNumberForSpecialOffer = 99;
  EXPECT_NE(pump.Next(), &pump);
  EXPECT_FALSE(SpecialOfferPump::processing);
}

// Runs without the fixture, so the names are looked up without the small templates that SetUp
// registers.
TEST(GaugeContent, EveryGaugeEffectOfTheGameIsAPlayableEffect) {
  rt::Engine::Reset();
  test::UseGameLooks();
  std::vector<std::string> names{"Effect_Templates/BoosterFull", "Effect_Templates/BoosterArrive",
                                 "Effect_Templates/BoosterGain"};
  for (const char* c : {"red", "yellow", "green", "blue", "purple", "orange"}) {
    names.push_back(std::string("Effect_Templates/BoosterBallSmall_") + c);
    names.push_back(std::string("Effect_Templates/BoosterBallLarge_") + c);
  }
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    rt::Object* fx = KXPool::GetItem(name);
    ASSERT_NE(fx, nullptr);
    ASSERT_NE(fx->Get<DefaultEffect>(), nullptr);
    EXPECT_TRUE(fx->Get<DefaultEffect>()->_effect);
    KXPool::Abandon(fx);
  }
  // The fixture's templates use these same child names; if the game's effects changed them, the
  // tests above would still pass against the old ones.
  EXPECT_NE(KXPool::GetItem("Effect_Templates/BoosterBallSmall_red")->Find("CenterBall"), nullptr);
  EXPECT_NE(KXPool::GetItem("Effect_Templates/BoosterBallLarge_red")->Find("bubble"), nullptr);
  rt::Engine::Reset();
}

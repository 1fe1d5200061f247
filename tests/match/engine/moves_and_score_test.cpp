// The moves counter and the score bar, driven through the hub as the engine drives them.
#include "match/engine/moves_and_score.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/model.h"
#include "match/board/qrv_relay.h"
#include "match/board/qrv_utils.h"
#include "match/effects/pool_assets.h"
#include "match/engine/game_manager.h"
#include "runtime/anim/particle_system.h"
#include "runtime/draw/sprite_renderer.h"
#include "runtime/text/label.h"
#include "support/engine_fixture.h"

using rt::Object;

namespace {

constexpr int kFps = 60;

class Counter : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    test::UseGameLooks();
    gm = Object::Create("engine")->Add<GameManager>();
    QRVUtils::GM = gm;
    gm->SetCurrentLevel(&level);
    Object* overlay = Object::Create("overlay");
    // The overlay stays inactive while it is wired, so whatever its components do on activation
    // finds the labels, banner and stars in place.
    overlay->SetActive(false);
    moves = overlay->Add<TimeOrMove>();
    moves->clearCondition = Object::Create("caption", overlay)->Add<rt::Label>();
    moves->count = Object::Create("number", overlay)->Add<rt::Label>();
    banner = Object::Create("banner", overlay);
    // A home away from the origin, so that a slide starting from zero instead of from home would
    // be noticed.
    banner->SetLocalPosition({2, 3, 0});
    banner->SetActive(false);
    moves->warningMessage = banner;
    moves->bonusEffect = Object::Create("sparkle", overlay)->Add<rt::ParticleSystem>();
    score = overlay->Add<ScoreProgress>();
    score->scoreText = Object::Create("score", overlay)->Add<rt::Label>();
    score->progressFg = Object::Create("bar", overlay)->Add<rt::SpriteRenderer>();
    score->progressFg->SetSprite("obj_progress_inner_Red");
    score->progressFg->SetMode(rt::SpriteMode::Sliced);
    for (auto& star : score->stars) {
      Object* mark = Object::Create("star", overlay);
      star = mark->Add<rt::SpriteRenderer>();
      // The effect hangs below the star mark, where the star test finds it through GetInChildren.
      Object::Create("glitter", mark)->Add<rt::ParticleSystem>();
    }
    overlay->SetActive(true);
  }
  void TearDown() override {
    QRVUtils::GM = nullptr;
    QRVRelay::Reset();
    EngineTest::TearDown();
  }
  // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not lose
  // one: 0.07 s is 4.2 frames and runs 4.
  static void StepSeconds(float s) { Step(static_cast<int>(s * kFps + 0.5f)); }
  // The allowance is written before the event, because the counter reads it from the level when
  // the game starts.
  void Start(int32_t allowed) {
    level.allowedMoves = allowed;
    QRVRelay::FireOnGameStart();
  }
  /// One move less, and the half second the number takes to count.
  void MovesLeft(int32_t left) {
    QRVRelay::FireOnChangeRemainMove(left);
    StepSeconds(0.5f);
  }
  bool Pulsing() const { return moves->warningSeq.IsActive(); }
  rt::Label& Number() const { return *moves->count; }

  Data::Level level;
  GameManager* gm = nullptr;
  TimeOrMove* moves = nullptr;
  ScoreProgress* score = nullptr;
  Object* banner = nullptr;
};

}  // namespace

TEST_F(Counter, OnALongLevelTheBannerSlidesAtFiveAndTheNumberPulsesToTheLastMove) {
  Start(25);
  EXPECT_EQ(moves->clearCondition->Text(), "MOVES");
  EXPECT_EQ(Number().Text(), "25");
  // Six is the last count without a warning; the next event, at five, must start banner and pulse
  // at once, before any frame runs.
  MovesLeft(6);
  EXPECT_FALSE(banner->ActiveSelf());
  EXPECT_FALSE(Pulsing());
  QRVRelay::FireOnChangeRemainMove(5);
  EXPECT_TRUE(banner->ActiveSelf());
  EXPECT_TRUE(Pulsing());
  for (int32_t left : {4, 3, 2, 1}) {
    MovesLeft(left);
    EXPECT_TRUE(Pulsing()) << left;
    EXPECT_EQ(Number().Text(), std::to_string(left));
  }
  // By the end of this second the banner has had three seconds since the count reached five.
  StepSeconds(1.0f);
  EXPECT_FALSE(banner->ActiveSelf()) << "hidden once it has slid out";
  EXPECT_LT(Number().GetColor().g, 0.9f) << "tinted by the pulse";
  MovesLeft(0);
  EXPECT_FALSE(Pulsing());
  EXPECT_EQ(Number().Text(), "0");
  // Zero stops the pulse, and the number gets half a second more to return to its normal size.
  Step(30);
  EXPECT_EQ(Number().Obj().LocalScale(), glm::vec3(1, 1, 1));
  MovesLeft(-2);
  EXPECT_EQ(Number().Text(), "0") << "a negative count shows as 0";
}

TEST_F(Counter, EveryBannerSlideStartsFromItsHome) {
  Start(30);
  // The second round is the real check: if a slide took its home from wherever the last one left
  // the banner, the start at 2 - 15 = -13 would shift.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    QRVRelay::FireOnChangeRemainMove(5);
    EXPECT_FLOAT_EQ(banner->LocalPosition().x, 2 - 15) << "slides in from 15 units left of home";
    StepSeconds(0.5f);
    EXPECT_NEAR(banner->LocalPosition().x, 2, 0.01);
    // With the half second before it, this makes 1.6 s from the event, enough for the banner to
    // pause and slide out.
    StepSeconds(1.1f);
    EXPECT_FALSE(banner->ActiveSelf());
    EXPECT_EQ(banner->LocalPosition(), glm::vec3(2, 3, 0)) << "put back at home";
    MovesLeft(8);  // extra moves, then down to five again
  }
}

TEST_F(Counter, AShortLevelPulsesWithoutTheBannerAndExtraMovesEndThePulse) {
  Start(15);
  QRVRelay::FireOnChangeRemainMove(5);
  EXPECT_FALSE(banner->ActiveSelf());
  EXPECT_TRUE(Pulsing());
  MovesLeft(3);
  StepSeconds(0.3f);
  // Taken in the middle of a pulse, so that the comparison after the extra moves has a tinted
  // colour to hold on to.
  const rt::Color tint = Number().GetColor();
  QRVRelay::FireOnChangeRemainMove(8);
  EXPECT_FALSE(Pulsing());
  EXPECT_EQ(Number().GetColor(), tint) << "the tint is kept after extra moves";
  StepSeconds(0.07f);
  EXPECT_GT(Number().Obj().LocalScale().x, 1.0f) << "the number pops";
}

TEST_F(Counter, InBonusTimeEveryChangePopsAndSparklesAndNoBannerShows) {
  // A start at 25 would bring up the banner at five in normal play, so its absence below is due to
  // the bonus state.
  Start(25);
  gm->SetState(QRV_GAMESTATE::BONUS);
  for (int32_t left : {6, 5, 4}) {
    QRVRelay::FireOnChangeRemainMove(left);
    EXPECT_FALSE(Pulsing()) << left;
    EXPECT_FALSE(banner->ActiveSelf()) << left;
    EXPECT_TRUE(moves->bonusEffect->IsPlaying()) << left;
    StepSeconds(0.5f);
  }
}

TEST_F(Counter, TheScoreBarFillsTowardsTheThirdStarAndIsEmptyWithoutOne) {
  struct Case {
    std::vector<int32_t> thresholds;
    int64_t score;
    float width, left, right;
  };
  const float third = 1.0f / 3.0f;
  // The width is 172 * score / third threshold, capped at 172: 15 of 300 gives 8.6. The left
  // border is width / 45, capped at a third: 8.6 / 45 is about 0.19, while 20 / 45 is cut to a
  // third. In these rows only the full bar has a right border. A third threshold of 0, or none,
  // leaves the bar empty instead of dividing by it.
  const Case cases[] = {
      {{100, 200, 300}, 300, 172, third, third},
      {{100, 200, 300}, 600, 172, third, third},
      {{100, 200, 300}, 15, 8.6f, 8.6f / 45, 0},
      {{100, 150, 172}, 20, 20, third, 0},
      {{100, 200, 0}, 500, 0, 0, 0},
      {{100, 200}, 500, 0, 0, 0},
  };
  Start(20);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    // The thresholds change between calls without a new game start, so the bar has to read them
    // from the level on each score.
    level.scoreToReach = c.thresholds;
    score->OnChangeScore(c.score);
    EXPECT_NEAR(score->progressFg->Size().x, c.width, 0.01);
    EXPECT_FLOAT_EQ(score->progressFg->Size().y, 19);
    EXPECT_NEAR(score->leftBorder, c.left, 1e-4);
    EXPECT_NEAR(score->rightBorder, c.right, 1e-4);
  }
}

TEST_F(Counter, StarsLightOnceEachAndAGameStartPutsThemOut) {
  level.scoreToReach = std::vector<int32_t>{100, 200, 300};
  Start(20);
  for (auto& star : score->stars) EXPECT_EQ(star->Sprite(), "obj_star_progress_off");
  auto glitter = [&](size_t i) { return score->stars[i]->Obj().GetInChildren<rt::ParticleSystem>(); };
  // Stops the effects and removes their particles, so that a later IsPlaying can only mean the
  // effect was started again.
  auto settle = [&] {
    for (size_t i = 0; i < 3; ++i) {
      glitter(i)->Stop();
      glitter(i)->Clear();
    }
  };
  settle();
  // One big step past the second star: both light, in order, each once.
  QRVRelay::FireOnChangeScore(250);
  EXPECT_EQ(score->stars[0]->Sprite(), "obj_star_progress_on");
  EXPECT_EQ(score->stars[1]->Sprite(), "obj_star_progress_on");
  EXPECT_EQ(score->stars[2]->Sprite(), "obj_star_progress_off");
  EXPECT_TRUE(glitter(0)->IsPlaying() && glitter(1)->IsPlaying());
  EXPECT_FALSE(glitter(2)->IsPlaying());
  settle();
  // Still between the second and third thresholds, so no new star is due and neither lit one may
  // sparkle again.
  QRVRelay::FireOnChangeScore(260);
  EXPECT_FALSE(glitter(0)->IsPlaying()) << "an effect plays once a level";
  EXPECT_EQ(score->isAchievedScores, (std::array<bool, 3>{true, true, false}));
  // The score text counts up over time, so it is read only after a pause.
  StepSeconds(0.4f);
  EXPECT_EQ(score->scoreText->Text(), "260");

  // A second start on the same bar must clear the text, the achieved flags, the star sprites and
  // the fill.
  Start(20);
  EXPECT_EQ(score->scoreText->Text(), "0");
  EXPECT_EQ(score->isAchievedScores, (std::array<bool, 3>{false, false, false}));
  EXPECT_EQ(score->stars[0]->Sprite(), "obj_star_progress_off");
  EXPECT_FLOAT_EQ(score->progressFg->Size().x, 0);
}

TEST_F(Counter, AtGameReadyTheNumberCountsUpFromWhatItShows) {
  level.allowedMoves = 18;
  // Extra moves are added to the level's allowance, so the number has to end at 18 + 2 = 20.
  gm->ExtraMoves = 2;
  QRVRelay::FireOnGameReady();  // the number shows nothing yet: it counts from 0
  EXPECT_EQ(moves->clearCondition->Text(), "MOVES");
  // Halfway through the half-second count the number must lie strictly between 0 and 20; a direct
  // jump to the total would fail here.
  StepSeconds(0.25f);
  const int shown = std::stoi(Number().Text());
  EXPECT_GT(shown, 0);
  EXPECT_LT(shown, 20);
  StepSeconds(0.3f);
  EXPECT_EQ(Number().Text(), "20");
  EXPECT_EQ(Number().GetColor(), (rt::Color{1.0f, 0.931f, 0.0f, 1.0f}));
}

TEST_F(Counter, ACopiedScoreBarKeepsItsOwnStarMarks) {
  // The play screen makes its overlay from a template: the marks are configured, not built.
  Object* copy = Object::Instantiate(score->Obj());
  auto* copied = copy->Get<ScoreProgress>();
  ASSERT_NE(copied, nullptr);
  ASSERT_EQ(copied->stars.size(), 3u);
  for (auto& star : copied->stars) {
    ASSERT_TRUE(star);
    // A mark still pointing into the template would have the original overlay as its parent, and
    // lighting it would change the template's star instead of the copy's.
    EXPECT_EQ(star->Obj().Parent(), copy) << "each mark is the copy's own";
  }
}

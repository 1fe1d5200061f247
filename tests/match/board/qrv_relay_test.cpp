/*
 * Checks the static match event relay: the tests subscribe lambdas that record what arrives, fire
 * events and compare the record with what was sent. The fixture gives the relay a GameManager
 * whose current level is the fixture's own, so a test sets the star thresholds by writing to that
 * level. The listeners and the manager pointer are static and would leak from test to test, so
 * they are reset around each one. Subscriptions are held in locals, because resetting one removes
 * its handler.
 */
#include "match/board/qrv_relay.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data/model.h"
#include "match/board/qrv_utils.h"
#include "match/engine/game_manager.h"
#include "runtime/core/object.h"
#include "support/engine_fixture.h"
#include "support/expect_errors.h"

namespace {

class Relay : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    QRVRelay::Reset();
    gm_ = rt::Object::Create("engine")->Add<GameManager>();
    QRVUtils::GM = gm_;
    // The level is lent by address, so a test can change level_ after SetUp and the next score is
    // graded against the new thresholds.
    gm_->SetCurrentLevel(&level_);
  }
  void TearDown() override {
    QRVRelay::Reset();
    QRVUtils::GM = nullptr;
    test::EngineTest::TearDown();
  }

  /// The stars raised for each score, 0 where none was raised.
  std::vector<int> StarsFor(std::initializer_list<int64_t> scores) {
    std::vector<int> out;
    int last = 0;
    // This subscription is also what makes the relay read the thresholds, which it leaves alone
    // while nobody listens for stars.
    auto sub = QRVRelay::OnAchieveStar.Subscribe([&](int32_t grade) { last = grade; });
    for (int64_t score : scores) {
      // Cleared before each firing, so a score that raises no star records 0 and not the grade of
      // the score before it.
      last = 0;
      QRVRelay::FireOnChangeScore(score);
      out.push_back(last);
    }
    return out;
  }

  GameManager* gm_ = nullptr;
  Data::Level level_;
};

}  // namespace

TEST_F(Relay, EveryScoreChangeGradesAgainstTheThreeThresholds) {
  // The grade is the number of thresholds reached, and equality counts: 1000 gives 1, while 2999
  // reaches 1000 and 2000 and gives 2. Each score is graded on its own.
  level_.scoreToReach = std::vector<int32_t>{1000, 2000, 3000};
  std::vector<int64_t> scores;
  auto sub = QRVRelay::OnChangeScore.Subscribe([&](int64_t s) { scores.push_back(s); });
  // Repeats are raised again: listeners must tolerate them.
  EXPECT_EQ(StarsFor({999, 1000, 2999, 3000, 5000, 3100}), (std::vector<int>{0, 1, 2, 3, 3, 3}));
  EXPECT_EQ(scores, (std::vector<int64_t>{999, 1000, 2999, 3000, 5000, 3100}));
}

TEST_F(Relay, WithoutStarListenersTheThresholdsAreNotRead) {
  // With no star handler subscribed, a level without thresholds must not keep the score from its
  // own listeners.
  level_.scoreToReach = std::nullopt;
  int changes = 0;
  auto sub = QRVRelay::OnChangeScore.Subscribe([&](int64_t) { ++changes; });
  QRVRelay::FireOnChangeScore(10);
  EXPECT_EQ(changes, 1);
}

TEST_F(Relay, FewerThanThreeThresholdsRaiseNoStarAndAreLogged) {
  for (auto thresholds :
       {std::optional<std::vector<int32_t>>{}, std::optional<std::vector<int32_t>>{{100, 200}}}) {
    // 5000 is above both 100 and 200, so the expected 0 shows that a short list is not graded in
    // part.
    level_.scoreToReach = thresholds;
    test::ExpectErrors errors;
    EXPECT_EQ(StarsFor({5000}), std::vector<int>{0});
    EXPECT_TRUE(errors.Saw("[ASSERT]_QRVRelay.FireOnChangeScore"));
  }
}

TEST_F(Relay, AHandlerAddedTwiceRunsTwiceAndLeavesOneByOne) {
  int moves = 0;
  auto onMove = [&] { ++moves; };
  auto first = QRVRelay::OnPlayerMove.Subscribe(onMove);
  // The same lambda makes two independent subscriptions. The first firing adds 2; after one is
  // reset the second firing adds 1, which makes 3.
  auto second = QRVRelay::OnPlayerMove.Subscribe(onMove);
  QRVRelay::FireOnPlayerMove();
  EXPECT_EQ(moves, 2);
  first.Reset();
  QRVRelay::FireOnPlayerMove();
  EXPECT_EQ(moves, 3);
}

TEST_F(Relay, ATapWithNoCellStillReachesTheListenersInOrder) {
  std::vector<std::string> order;
  // Both handlers write to one list, and the panel handler is subscribed first although the piece
  // is fired first, so the list shows the order of firing.
  auto panel = QRVRelay::OnClickPanel.Subscribe([&](Point p) { order.push_back("panel " + p.ToString()); });
  auto piece = QRVRelay::OnClickPiece.Subscribe([&](Point p) { order.push_back("piece " + p.ToString()); });
  QRVRelay::FireOnClickPiece({3, 4});
  QRVRelay::FireOnClickPanel({1, 2});
  EXPECT_EQ(order, (std::vector<std::string>{"piece [3,4]", "panel [1,2]"}));
}

TEST_F(Relay, CountEventsCarryTheirValues) {
  std::vector<std::string> seen;
  auto a = QRVRelay::OnCollectSpecialJewel.Subscribe(
      [&](SJ_COMBINE_TYPE t, int32_t n) { seen.push_back(std::string(Name(t)) + " " + std::to_string(n)); });
  auto b = QRVRelay::OnCollectTreasureForDisplay.Subscribe(
      [&](SINKER_TYPE t, int32_t n) { seen.push_back(std::string(Name(t)) + " " + std::to_string(n)); });
  auto c = QRVRelay::OnGameOver.Subscribe([&](bool win, int32_t grade, int32_t score) {
    seen.push_back((win ? "win " : "lose ") + std::to_string(grade) + " " + std::to_string(score));
  });
  QRVRelay::FireOnCollectSpecialJewel(SJ_COMBINE_TYPE::LINE_RAINBOW, 2);
  // The negative count must arrive as it was sent, with no clamping to zero.
  QRVRelay::FireOnCollectTreasureForDisplay(SINKER_TYPE::SINKER_3, -1);
  QRVRelay::FireOnGameOver(true, 3, 12000);
  EXPECT_EQ(seen, (std::vector<std::string>{"LINE_RAINBOW 2", "SINKER_3 -1", "win 3 12000"}));
}

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "match/board/board.h"
#include "match/board/qrv_relay.h"
#include "match/engine/drawn_board.h"
#include "match/engine/game_manager.h"
#include "match/engine/pumps.h"

namespace {

class Shuffling : public test::DrawnBoard {
 protected:
  /// The colours the level's sequence will hand out, in order, from letters.
  void Sequence(const std::string& letters) {
    gm->regenColors.clear();
    for (char c : letters) gm->regenColors.push_back(Colour(c));
    gm->regenTotalCount = static_cast<int32_t>(gm->regenColors.size());
    gm->regenColorIndex = 0;
  }
  /// Starts the shuffle and lets it run to its end (notice, search, scramble).
  void RunShuffle() {
    gm->SetState(QRV_GAMESTATE::PLAY);
    gm->Shuffle();
    EXPECT_EQ(gm->State(), QRV_GAMESTATE::SHUFFLE);
    Step(2 * 60);
  }
  static std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
  }
  /// Ten scramble frames draw ten colourings of the four pieces.
  static constexpr int kScrambleDraws = 10;
};

}  // namespace

TEST_F(Shuffling, ABoardWithoutAMoveIsRecolouredIntoOneWithAMove) {
  Draw({"r g r g", "Hb . # Bb"});
  ASSERT_FALSE(gm->IsSuggestablePieces());
  // The first colouring has no move, the second has one; the scramble draws after them.
  Sequence(
      "rgrg"
      "rrgr" +
      Repeat("bbbb", kScrambleDraws));
  int notices = 0;
  auto sub = QRVRelay::OnShuffle.Subscribe([&] { ++notices; });
  RunShuffle();
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(gm->State(), QRV_GAMESTATE::PLAY);
  EXPECT_EQ(Row(1, 4), "rrgr");
  EXPECT_TRUE(gm->IsSuggestablePieces());
  // Specials keep their kind and colour; holes and empty cells stay as they are.
  EXPECT_EQ(At(0, 0).PD(), horizontal);
  EXPECT_EQ(At(3, 0).PD(), bomb);
  EXPECT_EQ(Row(0, 4), "b..b");
}

TEST_F(Shuffling, ABoardThatAlreadyHasAMoveKeepsItsColours) {
  Draw({"r g r r"});
  Sequence("bbbb");
  RunShuffle();
  EXPECT_EQ(gm->State(), QRV_GAMESTATE::PLAY);
  EXPECT_EQ(Row(0, 4), "rgrr");
}

TEST_F(Shuffling, TheLevelIsLostOnlyWhenNoPassFindsAMove) {
  constexpr int kPasses = 1001;
  struct PassCase {
    const char* name;
    int firstPassWithMove;  // 1-based; above kPasses: never
    QRV_GAMESTATE end;
  };
  const std::vector<PassCase> cases{
      {"found on the 1000th pass", 1000, QRV_GAMESTATE::PLAY},
      {"found on the last pass", kPasses, QRV_GAMESTATE::PLAY},
      {"never found", kPasses + 1, QRV_GAMESTATE::OVER},
  };
  for (const PassCase& c : cases) {
    SCOPED_TRACE(c.name);
    Draw({"r g r g"});
    const int failing = std::min(c.firstPassWithMove - 1, kPasses);
    Sequence(Repeat("rgrg", failing) + Repeat("rrgr", kPasses - failing) + Repeat("bbbb", kScrambleDraws));
    RunShuffle();
    EXPECT_EQ(gm->State(), c.end);
    if (c.end == QRV_GAMESTATE::PLAY) EXPECT_EQ(Row(0, 4), "rrgr");
  }
}

TEST_F(Shuffling, TheStepStartsTheShuffleOnceAndHandsBackToIdle) {
  Draw({"r g r g"});
  Sequence("rgrr");
  gm->SetState(QRV_GAMESTATE::PLAY);
  ShufflePump& step = *gm->shufflePump;
  EXPECT_EQ(step.Next(), &step);
  EXPECT_TRUE(step.shuffled);
  EXPECT_EQ(step.Next(), &step);
  Step(2 * 60);
  EXPECT_EQ(gm->State(), QRV_GAMESTATE::PLAY);
  EXPECT_EQ(step.Next(), gm->idlePump);
  EXPECT_FALSE(step.shuffled);
}

// The bot's play loop at a scripted table: a game played to its end, its digest, and each way a
// game goes wrong (a stuck step, logged errors, broken board rules, refused drags, views kept).
#include <gtest/gtest.h>

#include <functional>

#include "bot_play.h"
#include "expect_errors.h"
#include "runtime/core/log.h"

namespace {

using namespace tool::bot;
using tool::playtest::Bot;
using tool::playtest::GameRequest;
using tool::playtest::GameResult;

/// A small game: three legal drags; each accepted drag keeps the board busy for a few frames,
/// scores 30, recolours the dragged cell and counts a move; the level is won after `movesToWin`.
class ScriptedTable : public Table {
 public:
  int movesToWin = 5;
  int busyFrames = 10;
  bool refuseAll = false;
  int stuckAfterMove = -1;      // from then on the board stays in one step for ever
  int errorOnMove = -1;         // a logged error while that move settles
  int viewlessOnMove = -1;      // a piece without a view once that move has settled
  int strayFramesAfterEnd = 0;  // a view no cell holds stays out that long after the end (-1: for ever)

  bool Start(const GameRequest&) override {
    for (int x = 0; x < 3; ++x) {
      Cell& c = board_.At({x, 0});
      c.piece = "NormalPiece";
      c.color = x;
      c.matchable = c.swappable = true;
    }
    return true;
  }
  void Step() override {
    ++frame_;
    if (busy_ > 0 && --busy_ == 0) Land();
    if (ended_ && strayLeft_ > 0) --strayLeft_;
  }
  std::string StepName() const override { return busy_ > 0 || stuck_ ? "WAIT" : ended_ ? "none" : "IDLE"; }
  bool WaitsForMove() const override { return busy_ == 0 && !stuck_ && !ended_; }
  bool Ended() const override { return ended_; }
  bool Won() const override { return ended_; }
  int32_t Moves() const override { return board_.moves; }
  Position Snapshot() const override { return board_; }
  Goals RemainingGoals() const override { return {}; }
  std::vector<Move> LegalMoves() const override {
    return {{{0, 0}, {1, 0}}, {{1, 0}, {2, 0}}, {{2, 0}, {2, 1}}};
  }
  void Drag(const Move& move) override {
    ++drags;
    if (refuseAll) return;
    dragged_ = move;
    busy_ = busyFrames;
  }
  std::vector<CounterReading> Counters() const override { return {{"MoveBombPiece", 0, 0}}; }
  std::vector<LentView> UnheldViews() const override {
    return ended_ && strayLeft_ != 0 ? std::vector<LentView>{{5, "pool/gem"}} : std::vector<LentView>{};
  }

  int drags = 0;

 private:
  void Land() {
    ++board_.moves;
    board_.score += 30;
    Cell& c = board_.At(dragged_.from);
    c.color = (c.color + 1 + dragged_.to.Y) % 6;
    if (board_.moves == errorOnMove) rt::log::Error("Board : a fall into [1,0] never completed");
    if (board_.moves == viewlessOnMove) board_.At({0, 0}).hasView = false;
    stuck_ = board_.moves == stuckAfterMove;
    ended_ = board_.moves >= movesToWin;
    strayLeft_ = strayFramesAfterEnd;
  }

  Position board_;
  Move dragged_;
  int64_t frame_ = 0;
  int busy_ = 0;
  bool stuck_ = false, ended_ = false;
  int strayLeft_ = 0;
};

GameResult Play(const std::function<void(ScriptedTable&)>& setUp, uint64_t seed = 1, Bot bot = Bot::Random) {
  ScriptedTable table;
  setUp(table);
  return PlayGame(table, GameRequest{"1", 0, seed, bot});
}

TEST(BotPlay, AGameRunsToItsEndAndItsSeedFixesItsDigest) {
  GameResult r = Play([](ScriptedTable&) {});
  EXPECT_TRUE(r.won);
  EXPECT_FALSE(r.stalled);
  EXPECT_EQ(r.errors, 0) << r.problem;
  EXPECT_EQ(r.moves, 5);
  EXPECT_GE(r.frames, 5 * 10);
  EXPECT_DOUBLE_EQ(r.seconds, static_cast<double>(r.frames) / 60);
  EXPECT_EQ(Play([](ScriptedTable&) {}).digest, r.digest);
  // Another seed drags other cells, so other boards are folded in.
  bool differs = false;
  for (uint64_t seed = 2; seed < 6; ++seed) differs |= Play([](ScriptedTable&) {}, seed).digest != r.digest;
  EXPECT_TRUE(differs);
}

TEST(BotPlay, EveryWayAGameGoesWrongIsCountedWithItsFirstLine) {
  struct Case {
    const char* what;
    std::function<void(ScriptedTable&)> setUp;
    bool stalled;
    int errors;
    std::string problem;
  };
  const std::vector<Case> cases = {
      {"a step that never ends", [](ScriptedTable& t) { t.stuckAfterMove = 2; }, true, 0,
       "the WAIT step ran 30 s"},
      {"a logged error", [](ScriptedTable& t) { t.errorOnMove = 2; }, false, 1,
       "error: Board : a fall into [1,0] never completed"},
      {"a piece without a view", [](ScriptedTable& t) { t.viewlessOnMove = 3; }, false, 3,
       "invariant: [0,0]: a NormalPiece without a view"},
      {"every drag refused", [](ScriptedTable& t) { t.refuseAll = true; }, true, 0,
       "every move the search offers is refused, among them [0,0] -> [1,0]"},
      {"a view kept past the limit", [](ScriptedTable& t) { t.strayFramesAfterEnd = -1; }, false, 1,
       "invariant: 1 pooled pool/gem never given back, held by no cell"},
      {"a view kept a while", [](ScriptedTable& t) { t.strayFramesAfterEnd = 120; }, false, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::ExpectErrors expected;
    GameResult r = Play(c.setUp);
    EXPECT_EQ(r.stalled, c.stalled);
    EXPECT_EQ(r.errors, c.errors);
    EXPECT_EQ(r.problem, c.problem);
    EXPECT_EQ(r.won, !c.stalled);
  }
}

TEST(BotPlay, ARefusedDragIsNotTriedAgainOnTheSameBoard) {
  ScriptedTable table;
  table.refuseAll = true;
  GameResult r = PlayGame(table, GameRequest{"1", 0, 9, Bot::Goals});
  EXPECT_TRUE(r.stalled);
  EXPECT_EQ(table.drags, 3) << "each of the three offered drags once";
}

}  // namespace

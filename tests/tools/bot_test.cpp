// The bot's own judgement, on boards written out by hand: which cells a move matches, which move
// the goals bot picks, the digest, the stall clock, what counts as an error and the board checks.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/debugger.h"
#include "bot_chooser.h"
#include "bot_error_watch.h"
#include "bot_invariants.h"
#include "bot_position.h"
#include "bot_stall_clock.h"
#include "expect_errors.h"
#include "runtime/core/log.h"

namespace {

using namespace tool::bot;
using tool::playtest::Bot;

/// A board from rows written top first, as the board looks: a letter is a plain piece of colour
/// r y g b p o, '*' a special, '.' an empty cell. Rows are laid from the bottom-left corner.
Position Board(std::vector<std::string> rows) {
  Position p;
  const std::string colors = "rygbpo";
  for (size_t r = 0; r < rows.size(); ++r) {
    int32_t y = static_cast<int32_t>(rows.size() - 1 - r);
    for (size_t i = 0, x = 0; i < rows[r].size(); ++i) {
      char ch = rows[r][i];
      if (ch == ' ') continue;
      Cell& c = p.At({static_cast<int32_t>(x++), y});
      if (ch == '.') continue;
      c.piece = ch == '*' ? "BombPiece" : "NormalPiece";
      c.color = ch == '*' ? 0 : static_cast<int32_t>(colors.find(ch));
      c.matchable = c.swappable = true;
      c.special = ch == '*' ? 2 : 0;
    }
  }
  return p;
}

std::set<std::pair<int, int>> Cells(const std::vector<Point>& v) {
  std::set<std::pair<int, int>> out;
  for (Point p : v) out.insert({p.X, p.Y});
  return out;
}

TEST(BotMatch, ASwapFindsTheLinesAndSquaresItMakes) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    Move move;
    std::set<std::pair<int, int>> cells;
  };
  const std::vector<Case> cases = {
      {"a line of four in the row",
       {"r r b r", "g y r g"},
       {{2, 0}, {2, 1}},
       {{0, 1}, {1, 1}, {2, 1}, {3, 1}}},
      {"lines on both sides of the swap",
       {"r b b", "b r r"},
       {{0, 0}, {0, 1}},
       {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}},
      {"a column through the mover", {"g b", "g y", "y g"}, {{0, 0}, {1, 0}}, {{0, 0}, {0, 1}, {0, 2}}},
      {"a square", {"r r y", "r b r"}, {{1, 0}, {2, 0}}, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
      {"no line: nothing", {"r b r", "g y g"}, {{1, 0}, {1, 1}}, {}},
      // The mover's old cell holds the other piece after the swap, so it cannot close the square.
      {"no square through the old cell", {"r r", "b r"}, {{0, 0}, {1, 0}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Cells(CellsMatchedBy(Board(c.rows), c.move)), c.cells);
  }
}

TEST(BotChooser, TheGoalsBotPrefersWantedColoursSpecialsAndGoalCells) {
  // Two moves of three pieces each: a red line in the third row, a yellow one at the bottom.
  Position p = Board({"g b g b", "r y r g", "b r b y", "y y p y"});
  const Move red{{1, 1}, {1, 2}};
  const Move yellow{{2, 0}, {3, 0}};
  BotRandom random(1);
  Goals wantYellow;
  wantYellow.colorsLeft[1] = 10;
  Goals wantRed;
  wantRed.colorsLeft[0] = 10;
  EXPECT_GT(ScoreMove(p, red, {}), 0);
  EXPECT_EQ(ChooseMove(p, {red, yellow}, wantYellow, Bot::Goals, random), yellow);
  EXPECT_EQ(ChooseMove(p, {red, yellow}, wantRed, Bot::Goals, random), red);

  // A goal cell beside the red line tips the choice when no colour is wanted.
  EXPECT_EQ(ScoreMove(p, red, {}), ScoreMove(p, yellow, {}));
  Goals targets;
  targets.targets = true;
  p.At({0, 3}).goalTarget = true;
  EXPECT_EQ(ChooseMove(p, {yellow, red}, targets, Bot::Goals, random), red);

  // Two specials side by side beat a plain line of four.
  Position q = Board({"* * g g", "g g b g"});
  EXPECT_EQ(ChooseMove(q, {{{2, 0}, {2, 1}}, {{0, 1}, {1, 1}}}, {}, Bot::Goals, random),
            (Move{{0, 1}, {1, 1}}));

  // A special beside a plain piece, with no line to make, still beats a plain line of three.
  Position r = Board({"* g b", "g b g"});
  r.At({0, 1}).matchable = false;  // as a rainbow: it takes part in no line
  EXPECT_EQ(ChooseMove(r, {{{1, 0}, {1, 1}}, {{0, 1}, {1, 1}}}, {}, Bot::Goals, random),
            (Move{{0, 1}, {1, 1}}));

  EXPECT_EQ(ChooseMove(q, {}, {}, Bot::Goals, random), std::nullopt);
}

TEST(BotChooser, UnderLayersInTheReachOfASpecialTheMoveSetsOffCount) {
  // The red line of the middle row takes in a line piece, which would clear the rest of the row.
  Position plain = Board({"g b g b g", "r y r g b", "b r b y g"});
  const Move red{{1, 0}, {1, 1}};
  Position line = plain;
  line.At({0, 1}).piece = "HorizontalPiece";
  line.At({0, 1}).special = 1;
  for (Position* p : {&plain, &line}) p->At({4, 1}).shaded = p->At({3, 2}).shaded = 0;
  Goals layers;
  layers.underLayers = true;
  EXPECT_GT(ScoreMove(line, red, layers), ScoreMove(plain, red, layers)) << "the layer at the row's end";
  EXPECT_EQ(ScoreMove(line, red, {}) - ScoreMove(plain, red, {}), 0) << "no goal: the reach counts nothing";
  // A layer outside the row is out of the line piece's reach.
  Position off = line;
  off.At({4, 1}).shaded = -1;
  Position offPlain = plain;
  offPlain.At({4, 1}).shaded = -1;
  EXPECT_EQ(ScoreMove(off, red, layers), ScoreMove(offPlain, red, layers));
}

TEST(BotChooser, OnACrowdedBoardTheBotSwapsSpecialsInItsShareOfTurns) {
  // A line of five against a special swapped with a plain piece (a rainbow: it makes no line).
  Position p = Board({"r r g r r", "* b r b g"});
  p.At({0, 0}).matchable = false;
  const Move five{{2, 0}, {2, 1}};
  const Move special{{0, 0}, {1, 0}};
  BotRandom random(5);
  EXPECT_EQ(ChooseMove(p, {five, special}, {}, Bot::Goals, random), five);
  EXPECT_EQ(ChooseMove(p, {five, special}, {}, Bot::Goals, random, 1.0), special);
  int specials = 0;
  for (int i = 0; i < 400; ++i)
    specials += ChooseMove(p, {five, special}, {}, Bot::Goals, random, 0.5) == special;
  EXPECT_GT(specials, 120);
  EXPECT_LT(specials, 280);
  // Without a special on the board the share changes nothing.
  Position plain = Board({"r r g r r", "g b r b g"});
  EXPECT_EQ(ChooseMove(plain, {five, special}, {}, Bot::Goals, random, 1.0), five);
}

TEST(BotChooser, TheRandomBotTakesEveryLegalMoveAndFollowsItsSeed) {
  Position p = Board({"r y r r", "y r y y"});
  const std::vector<Move> legal = {{{1, 1}, {1, 0}}, {{0, 1}, {0, 0}}, {{3, 1}, {3, 0}}};
  BotRandom a(42), b(42), c(43);
  std::vector<Move> pa, pb, pc;
  for (int i = 0; i < 60; ++i) {
    pa.push_back(*ChooseMove(p, legal, {}, Bot::Random, a));
    pb.push_back(*ChooseMove(p, legal, {}, Bot::Random, b));
    pc.push_back(*ChooseMove(p, legal, {}, Bot::Random, c));
  }
  EXPECT_EQ(pa, pb);
  EXPECT_NE(pa, pc);
  for (const Move& m : legal) EXPECT_NE(std::find(pa.begin(), pa.end(), m), pa.end());
}

TEST(BotDigest, EveryFieldAndTheOrderOfMovesTakePart) {
  const Position base = Board({"r y g", "b p o"});
  using Change = void (*)(Position&);
  const std::vector<std::pair<const char*, Change>> changes = {
      {"kind", [](Position& p) { p.At({0, 0}).piece = "XPiece"; }},
      {"colour", [](Position& p) { p.At({0, 0}).color = 0; }},
      {"matchable", [](Position& p) { p.At({1, 0}).matchable = false; }},
      {"view", [](Position& p) { p.At({1, 0}).hasView = false; }},
      {"panel", [](Position& p) { p.At({2, 0}).panel = "FrostPanel"; }},
      {"panel lives", [](Position& p) { p.At({2, 0}).panelLives = 1; }},
      {"under layer", [](Position& p) { p.At({8, 8}).shaded = 0; }},
      {"time bomb", [](Position& p) { p.At({0, 1}).fallBackTime = 4; }},
      {"score", [](Position& p) { p.score = 90; }},
      {"moves", [](Position& p) { p.moves = 1; }},
  };
  EXPECT_EQ(HashPosition(base), HashPosition(Board({"r y g", "b p o"})));
  std::set<uint64_t> hashes{HashPosition(base)};
  for (const auto& [what, change] : changes) {
    Position p = base;
    change(p);
    EXPECT_TRUE(hashes.insert(HashPosition(p)).second) << what << " leaves the hash as it was";
  }
  Position other = base;
  other.score = 30;
  EXPECT_NE(FoldPosition(FoldPosition(0, base), other), FoldPosition(FoldPosition(0, other), base));
}

TEST(BotStallClock, ALongStepOrAnIdleBoardWithoutMovesIsAStall) {
  constexpr double kFrame = 1.0 / 60;
  StallClock steps;
  std::optional<std::string> stall;
  // Steps that change keep the clock at zero however long the game runs.
  for (int i = 0; i < 60 * 120 && !stall; ++i) stall = steps.Observe(i % 2 ? "DROP" : "MATCH", kFrame, false);
  EXPECT_EQ(stall, std::nullopt);
  int frames = 0;
  while (!stall && frames < 60 * 40) {
    stall = steps.Observe("WAIT", kFrame, false);
    ++frames;
  }
  ASSERT_TRUE(stall);
  EXPECT_EQ(*stall, "the WAIT step ran 30 s");
  EXPECT_NEAR(frames * kFrame, StallClock::kStepLimit, 2 * kFrame);
  EXPECT_EQ(steps.Observe("WAIT", kFrame, false), std::nullopt) << "a stall is told once";

  StallClock idle;
  stall.reset();
  for (int i = 0; i < 100; ++i) stall = idle.Observe("IDLE", kFrame, true);  // a shuffle's margin
  EXPECT_EQ(stall, std::nullopt);
  idle.Moved();
  for (int i = 0; i < 100; ++i) EXPECT_EQ(idle.Observe("IDLE", kFrame, true), std::nullopt);
  for (int i = 0; i < 30 && !stall; ++i) stall = idle.Observe("IDLE", kFrame, true);
  ASSERT_TRUE(stall);
  EXPECT_EQ(stall->rfind("the board idles with no move and no end", 0), 0u) << *stall;
}

TEST(BotErrorWatch, CountsEveryErrorAndNamesTheFirst) {
  test::ExpectErrors expected;
  ErrorWatch watch;
  rt::log::Warning("a warning is no error");
  EXPECT_EQ(watch.Errors(), 0);
  Kestrune::Diagnostics::Debugger::Assert(false, "Board : lost count.");
  rt::log::Error("Update of Block on Board/piece: use of an empty Ref");
  watch.Add("[3,4]: a NormalPiece without a view");
  EXPECT_EQ(watch.Errors(), 3);
  // The diagnostics write an assertion's text with its spaces as underscores.
  EXPECT_EQ(watch.First(), "assertion: Board_:_lost_count.");

  EXPECT_EQ(ErrorWatch::Describe("task CoPump: use of a Ref whose target was destroyed"),
            "empty Ref: task CoPump: use of a Ref whose target was destroyed");
  EXPECT_EQ(ErrorWatch::Describe("pool: no template 'gem'\nsecond line"), "error: pool: no template 'gem'");
  ErrorWatch own;
  own.Add("a pooled gem never given back\nstack");
  EXPECT_EQ(own.First(), "invariant: a pooled gem never given back");
}

TEST(BotInvariants, PiecesWithoutViewsCountersAndViewsNeverGivenBack) {
  Position p = Board({"r y", "g b"});
  EXPECT_TRUE(CheckSettled(p, {{"MoveBombPiece", 2, 2}}).empty());
  p.At({1, 0}).hasView = false;
  p.At({0, 1}).piece.clear();  // an empty cell needs no view
  p.At({0, 1}).hasView = false;
  EXPECT_EQ(CheckSettled(p, {{"MoveBombPiece", 3, 2}, {"ChameleonPiece", 0, 0}}),
            (std::vector<std::string>{"[1,0]: a NormalPiece without a view",
                                      "the live count of MoveBombPiece is 3, the board holds 2"}));
  // A destroyed piece's view still shrinking away accounts for one more in the live count, no more.
  EXPECT_TRUE(CheckSettled(Board({"r"}), {{"AbsorberPiece", 1, 0, 1}}).empty());
  EXPECT_EQ(
      CheckSettled(Board({"r"}), {{"AbsorberPiece", 3, 1, 1}, {"TwoTwo", 0, 0, 1}}),
      (std::vector<std::string>{"the live count of AbsorberPiece is 3, the board holds 1 and 1 are leaving",
                                "the live count of TwoTwo is 0, the board holds 0 and 1 are leaving"}));
  EXPECT_EQ(CheckGivenBack({{7, "pool/gem"}, {9, "pool/frost"}, {12, "pool/gem"}}),
            (std::vector<std::string>{"1 pooled pool/frost never given back, held by no cell",
                                      "2 pooled pool/gem never given back, held by no cell"}));
  EXPECT_TRUE(CheckGivenBack({}).empty());
}

}  // namespace

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "data/records.h"
#include "economy/game_record.h"
#include "match/board/board.h"
#include "match/elements/element_pieces.h"
#include "match/elements/panel_kinds.h"
#include "match/engine/game_manager.h"
#include "match/engine/mission_collect_manager.h"
#include "match/engine/pumps.h"
#include "match/pieces/destroy_log.h"
#include "match/pieces/piece_kinds.h"
#include "match/pieces/special_goals.h"
#include "match/support/drawn_level.h"
#include "support/expect_errors.h"

namespace {

using Points = std::vector<Point>;
using test::DestroyLog;
using test::Level;

class RainbowCombination : public test::DrawnLevelTest {};

constexpr int kFramesPerSecond = 60;
/// The swap's merge.
constexpr double kMerge = 0.175;

struct Lifetime {
  int32_t rainbows = 0;
  int32_t bombs = 0;
  static Lifetime Now() {
    const Data::GameDataRecord* r = Economy::GameRecord();
    return r ? Lifetime{r->RainbowLollipopCount, r->BombLollipopCount} : Lifetime{};
  }
};

int Frames(double seconds) { return static_cast<int>(seconds * kFramesPerSecond + 0.5); }

/// The rainbow at (1, 0) beside its partner at (2, 0); the plain reds are (4, 0), (0, 2), (3, 2) and
/// (4, 3), and no line or square stands anywhere. No red stands where the refill of the rainbow's
/// emptied cell, or of a cell the chain empties, moves pieces before the chain reaches them.
std::vector<std::string> BoardWithPartner(const std::string& partner) {
  return {"g b g b r",  //
          "r g b r g",  //
          "b g g b b",  //
          "g R " + partner + " b r"};
}

}  // namespace

TEST_F(RainbowCombination, APlainPartnerClearsItsColourWhicheverPieceMoved) {
  struct Case {
    const char* name;
    Point from, to;
  };
  for (const Case& c :
       {Case{"the rainbow moved", {1, 0}, {2, 0}}, Case{"the partner moved", {2, 0}, {1, 0}}}) {
    SCOPED_TRACE(c.name);
    Level level{""};
    level.Draw(BoardWithPartner("r"));
    test::CountSpecialGoals(level);
    level.Settle();
    const Lifetime before = Lifetime::Now();
    const int64_t score = level.GM().Score();
    DestroyLog log;
    level.Swap(c.from, c.to).Step(Frames(kMerge + 1.0));
    EXPECT_EQ(log.CellsBy("SpecialFive"), (Points{{2, 0}, {4, 0}, {0, 2}, {3, 2}, {4, 3}}));
    for (const DestroyLog::Entry& e : log.By("SpecialFive"))
      EXPECT_NEAR(e.seconds, kMerge + 0.77, DestroyLog::kLate);
    // The rainbow's 10 at the target, and 10 for each red it cleared.
    EXPECT_EQ(level.GM().Score() - score, 10 + 5 * 10);
    EXPECT_EQ(level.Count<SpecialFive>(), 0);
    EXPECT_EQ(test::SpecialGoal(level, SJ_COMBINE_TYPE::RAINBOW), 1);
    EXPECT_EQ(Lifetime::Now().rainbows - before.rainbows, 1);
    level.Settle();
  }
}

TEST_F(RainbowCombination, ASpecialPartnerTurnsItsColourIntoSpecialsThatGoOffOneAFrame) {
  struct Case {
    const char* partner;
    std::set<std::string> kinds;  // what the plain reds may become
    std::vector<SJ_COMBINE_TYPE> goals;
    int32_t rainbows, bombs;
    bool partnerMoves = false;  // the partner is dragged onto the rainbow, not the other way
  };
  const std::vector<Case> cases{
      {"Hr",
       {"VerticalPiece", "HorizontalPiece"},
       {SJ_COMBINE_TYPE::LINE, SJ_COMBINE_TYPE::RAINBOW, SJ_COMBINE_TYPE::LINE_RAINBOW},
       1,
       0},
      {"Vr",
       {"VerticalPiece", "HorizontalPiece"},
       {SJ_COMBINE_TYPE::LINE, SJ_COMBINE_TYPE::RAINBOW, SJ_COMBINE_TYPE::LINE_RAINBOW},
       1,
       0},
      {"Br",
       {"RainbowBombPiece"},
       {SJ_COMBINE_TYPE::BOMB, SJ_COMBINE_TYPE::RAINBOW, SJ_COMBINE_TYPE::BOMB_RAINBOW},
       1,
       1},
      {"Xr",
       {"RainbowXPiece"},
       {SJ_COMBINE_TYPE::X, SJ_COMBINE_TYPE::RAINBOW, SJ_COMBINE_TYPE::RAINBOW_X},
       1,
       0},
      {"Tr", {"TwotwoPiece"}, {}, 0, 0},
      {"Br",
       {"RainbowBombPiece"},
       {SJ_COMBINE_TYPE::BOMB, SJ_COMBINE_TYPE::RAINBOW, SJ_COMBINE_TYPE::BOMB_RAINBOW},
       1,
       1,
       true},
  };
  const Points converted{{4, 0}, {0, 2}, {3, 2}};
  const Point caged{4, 3};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.partner) + (c.partnerMoves ? ", moved" : ""));
    Level level{""};
    level.Draw(BoardWithPartner(c.partner));
    test::CountSpecialGoals(level);
    level.Settle();
    level.At(caged).ResetPanel(level.GM().GetPanelType<CagePanel>(), 0, nullptr, -1);
    const std::string partnerKind = level.At(2, 0).PD()->ClassName();
    const Lifetime before = Lifetime::Now();
    DestroyLog log;
    // The partner always ends at the target, and the rainbow leaves the other cell.
    const Point from = c.partnerMoves ? Point{2, 0} : Point{1, 0};
    const Point to = c.partnerMoves ? Point{1, 0} : Point{2, 0};
    level.Swap(from, to).Step(Frames(kMerge) + 1);
    for (int type = 0; type < static_cast<int>(SJ_COMBINE_TYPE::MAX_COUNT); ++type) {
      const auto t = static_cast<SJ_COMBINE_TYPE>(type);
      const bool counted = std::find(c.goals.begin(), c.goals.end(), t) != c.goals.end();
      EXPECT_EQ(test::SpecialGoal(level, t), counted ? 1 : 0) << Name(t);
    }
    EXPECT_EQ(Lifetime::Now().rainbows - before.rainbows, c.rainbows);
    EXPECT_EQ(Lifetime::Now().bombs - before.bombs, c.bombs);

    // The trails reach the reds 0.75 s on; each plain red becomes one of the kinds, the caged one stays.
    level.Step(Frames(0.8));
    for (Point p : converted) {
      ASSERT_TRUE(level.At(p).IsFilled());
      EXPECT_TRUE(c.kinds.contains(level.At(p).PD()->ClassName())) << level.At(p).PD()->ClassName();
      EXPECT_EQ(level.At(p).ColorIndex(), 0);
    }
    EXPECT_TRUE(level.At(caged).PD()->Is<NormalPiece>());
    EXPECT_TRUE(log.entries.empty());

    // Once the turn is idle the chain sets off the partner, then the converted pieces in cell order,
    // one a frame; the caged cell loses its cage instead.
    level.Step(Frames(1.5));
    std::vector<DestroyLog::Entry> chain = log.By("");
    ASSERT_GE(chain.size(), 4u);
    chain.resize(4);
    EXPECT_EQ(chain[0].cell, to);
    EXPECT_EQ(chain[0].kind, partnerKind);
    Points cells;
    for (const DestroyLog::Entry& e : chain) cells.push_back(e.cell);
    EXPECT_EQ(cells, (Points{to, {4, 0}, {0, 2}, {3, 2}}));
    EXPECT_GE(chain[0].seconds, kMerge + 2.0);
    for (size_t i = 1; i < chain.size(); ++i)
      EXPECT_NEAR(chain[i].seconds - chain[i - 1].seconds, DestroyLog::kFrame, DestroyLog::kFrame / 2);
    EXPECT_FALSE(level.At(caged).PND()->Is<CagePanel>());
    level.Settle();
  }
}

TEST_F(RainbowCombination, TwoRainbowsClearAFullBoardRingByRing) {
  std::vector<std::string> rows;
  constexpr const char* kThree = "rgb";
  for (int32_t y = 8; y >= 0; --y) {
    std::string row;
    for (int32_t x = 0; x < 9; ++x) {
      const bool rainbow = y == 4 && (x == 4 || x == 5);
      row += rainbow ? std::string("R") : std::string(1, kThree[(x + 2 * y) % 3]);
      row += ' ';
    }
    rows.push_back(row);
  }
  Level level{""};
  level.Draw(rows);
  test::CountSpecialGoals(level);
  level.Settle();
  const Lifetime before = Lifetime::Now();
  const int64_t score = level.GM().Score();
  DestroyLog log;
  level.Swap({4, 4}, {5, 4}).Step(Frames(kMerge + 1.0));

  const std::vector<DestroyLog::Entry> hits = log.By("SpecialFive");
  EXPECT_EQ(hits.size(), 79u);
  for (const DestroyLog::Entry& e : hits) {
    const int ring = std::max(std::abs(e.cell.X - 5), std::abs(e.cell.Y - 4));
    EXPECT_NEAR(e.seconds, kMerge + 0.25 + 0.1 * ring, DestroyLog::kLate) << e.cell.X << "," << e.cell.Y;
  }
  int filled = 0;
  for (const auto& bd : level.GM().boards) filled += bd->IsFilled() ? 1 : 0;
  EXPECT_EQ(filled, 0);
  // 10 for the partner rainbow and 10 for each piece cleared.
  EXPECT_EQ(level.GM().Score() - score, 10 + 79 * 10);
  EXPECT_EQ(test::SpecialGoal(level, SJ_COMBINE_TYPE::RAINBOW), 2);
  EXPECT_EQ(test::SpecialGoal(level, SJ_COMBINE_TYPE::RAINBOWS), 1);
  EXPECT_EQ(Lifetime::Now().rainbows - before.rainbows, 2);
  level.Settle();
}

TEST_F(RainbowCombination, TheChainPassesOverAPieceThatCannotBeDestroyed) {
  // The rainbow keeps a move on the board, so that it is never shuffled.
  Level level{"g b R", "b g b"};
  level.Start();
  level.At(0, 0).ResetPiece(level.GM().GetPieceType<PenguinPiece>(), 0);
  level.Settle();
  SpecialFive* rainbow = level.GM().GetPieceType<SpecialFive>();
  DestroyLog log;
  rainbow->StartTask(rainbow->CoChainDestroy({&level.At(0, 0), &level.At(1, 0)}, 0.0f, 0.0f));
  level.Step(10).Settle();
  EXPECT_EQ(log.CellsBy(""), (Points{{1, 0}}));
  ASSERT_TRUE(level.At(0, 0).IsFilled());
  EXPECT_TRUE(level.At(0, 0).PD()->Is<PenguinPiece>());
}

TEST_F(RainbowCombination, TheChainWaitsForAMoveThePlayerStarted) {
  // The red at (2, 2), on the X piece's up-right diagonal, swaps with the green beside it to make a
  // column of greens.
  Level level{"g b r g", "y Xr g b", "b y g r"};
  level.Settle();
  SpecialFive* rainbow = level.GM().GetPieceType<SpecialFive>();
  DestroyLog log;
  rainbow->StartTask(rainbow->CoChainDestroy({&level.At(1, 1)}, 0.0f, 0.0f));
  // The chain has seen the turn loop at rest; the move starts before its first destroy.
  level.GM().DragFromHere({2, 2}, {3, 2});
  ASSERT_EQ(level.At(2, 2).State(), Board::STATE::SWAP);
  level.Step(Frames(1.0)).Settle();
  // The match the move makes is destroyed in no kind's name too; the chain's X is among them.
  const std::vector<DestroyLog::Entry> chain = log.By("");
  const auto fired =
      std::find_if(chain.begin(), chain.end(), [](const DestroyLog::Entry& e) { return e.kind == "XPiece"; });
  ASSERT_NE(fired, chain.end());
  EXPECT_GE(fired->seconds, kMerge) << "not before the slide has ended";
  const std::vector<DestroyLog::Entry> diagonals = log.By("XPiece");
  const auto upRight = std::find_if(diagonals.begin(), diagonals.end(),
                                    [](const DestroyLog::Entry& e) { return e.cell == Point{2, 2}; });
  ASSERT_NE(upRight, diagonals.end());
  EXPECT_EQ(upRight->kind, "NormalPiece");
}

TEST_F(RainbowCombination, APieceDestroyedInMidFallStillLetsItsCellFill) {
  Level level{"r R", "g b", "b r", "r g", "g b", "b r"};
  level.Settle();
  SpecialFive* rainbow = level.GM().GetPieceType<SpecialFive>();
  DestroyLog log;
  // Once the bottom cell is refilled, the column moves down a cell; the chain reaches (0, 3) while
  // the piece from above is still falling into it.
  constexpr float kApart = 0.35f;
  rainbow->StartTask(rainbow->CoChainDestroy({&level.At(0, 0), &level.At(0, 3)}, 0.0f, kApart));
  level.Step(Frames(1.0)).Settle();
  const std::vector<DestroyLog::Entry> chain = log.By("");
  ASSERT_EQ(chain.size(), 2u);
  EXPECT_EQ(chain[1].cell, (Point{0, 3}));
  EXPECT_TRUE(chain[1].falling);
  for (const std::string& row : level.Rows()) EXPECT_EQ(row.find('.'), std::string::npos) << row;
  EXPECT_EQ(level.Count<SpecialFive>(), 1);
}

TEST_F(RainbowCombination, TheBoardIsNotAtRestBetweenTwoPiecesOfTheChain) {
  // Were it at rest, a move could start there and the next piece's power would hit it mid-swap.
  Level level{"g b R", "b g b"};
  level.Settle();
  SpecialFive* rainbow = level.GM().GetPieceType<SpecialFive>();
  DestroyLog log;
  rainbow->StartTask(rainbow->CoChainDestroy({&level.At(0, 0), &level.At(1, 0)}, 0.0f, 0.0f));
  for (int frame = 0; frame < 30 && log.entries.size() < 2; ++frame) {
    level.Step();
    if (log.entries.size() == 1) EXPECT_FALSE(level.GM().IsAllBoardStable()) << frame;
  }
  EXPECT_EQ(log.CellsBy(""), (Points{{0, 0}, {1, 0}}));
  level.Settle();
}

TEST_F(RainbowCombination, AChangeOfNoCellIsReported) {
  Level level{"r"};
  level.Start();
  SpecialFive* rainbow = level.GM().GetPieceType<SpecialFive>();
  test::ExpectErrors errors;
  rainbow->StartTask(rainbow->CoChangePiece(nullptr, 0.0f, rainbow, 0));
  EXPECT_TRUE(errors.Saw("SpecialFive.CoChangePiece_:_Board_is_null.")) << errors.Errors().size();
}

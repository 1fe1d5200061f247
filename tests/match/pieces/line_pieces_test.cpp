// The line pieces' power on a drawn level: which cells, when, and for how many points; what a
// line does with land, penguins and absorbers; and a line handed to a 2 x 2 piece.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/local_daily_quest_mgr.h"
#include "match/pieces/piece_kinds.h"
#include "match/pieces/power_fixture.h"

namespace {

using test::Level;

class LinePieces : public test::PowerTest {};

constexpr int32_t kSide = 7;
constexpr double kFrame = 1.0 / 60.0;

}  // namespace

TEST_F(LinePieces, ALineClearsItsRowOrColumnOneCellAfterAnother) {
  struct Case {
    const char* name;
    Point at;
    const char* token;
    std::vector<std::string> destroyed;
    Point step;  ///< one cell further along the line
  };
  const std::vector<Case> cases{
      {"a horizontal piece at the left edge hits only cells to its right",
       {0, 3},
       "Hy",
       {".......", ".......", ".......", "xxxxxxx", ".......", ".......", "......."},
       {1, 0}},
      {"a vertical piece at the top hits only cells below it",
       {3, 6},
       "Vy",
       {"...x...", "...x...", "...x...", "...x...", "...x...", "...x...", "...x..."},
       {0, -1}},
      {"a vertical piece in the middle runs both ways",
       {3, 3},
       "Vy",
       {"...x...", "...x...", "...x...", "...x...", "...x...", "...x...", "...x..."},
       {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KXPool::Clear();
    Level level{"r"};
    level.Draw(test::Plain(kSide, kSide, {{c.at, c.token}}));
    test::CountSpecialGoals(level);
    const test::Wave wave = test::Fire(level, c.at);
    EXPECT_EQ(wave.Mask(kSide, kSide), c.destroyed);
    // The special's 10 and 10 for each of the six plain pieces.
    EXPECT_EQ(wave.points, 70);
    EXPECT_EQ(wave.goals[static_cast<size_t>(SJ_COMBINE_TYPE::LINE)], 1);
    // The cell k places away is hit 0.1 + 0.1 x (k - 1) s after the line fires.
    for (int32_t k = 1; k <= 3; ++k) {
      const Point pt{c.at.X + c.step.X * k, c.at.Y + c.step.Y * k};
      EXPECT_NEAR(wave.At(pt), 0.1 + 0.1 * (k - 1), 1.5 * kFrame) << "k " << k;
    }
    level.Settle();
  }
}

TEST_F(LinePieces, ALinePassesPenguinsAndEndsAtAnAbsorber) {
  Level level{"r"};
  level.Draw(test::Plain(kSide, 3, {{{1, 1}, "A"}, {{3, 1}, "Hy"}, {{5, 1}, "Pr"}}));
  const test::Wave wave = test::Fire(level, {3, 1});
  // Left: the absorber is hit and spares what lies behind it. Right: the penguin is passed over
  // and the line goes on behind it, on its own time.
  EXPECT_EQ(wave.Mask(kSide, 3), (std::vector<std::string>{".......", ".xxxx.x", "......."}));
  EXPECT_NEAR(wave.At({6, 1}), 0.3, 1.5 * kFrame);
  // The absorber's 50, the special's 10 and three plain pieces.
  EXPECT_EQ(wave.points, 90);
  EXPECT_TRUE(level.At(5, 1).IsFilled());
  level.Settle();
}

TEST_F(LinePieces, TwoLinesClearTheTargetsRowAndColumnAndEarnItsUnderLayer) {
  Level level{"r"};
  level.Draw(test::Plain(kSide, kSide, {{{2, 3}, "Vy"}, {{3, 3}, "Vp+"}}));
  const test::Wave wave = test::Drag(level, {2, 3}, {3, 3});
  EXPECT_EQ(wave.Mask(kSide, kSide), (std::vector<std::string>{"...x...", "...x...", "...x...", "xx..xxx",
                                                               "...x...", "...x...", "...x..."}));
  EXPECT_EQ(wave.points, 10 + 10 + level.GM().backlayersScore + 11 * 10);
  EXPECT_EQ(level.At(3, 3).ShadedDurability(), -1);
  level.Settle();
}

TEST_F(LinePieces, ALineMergedIntoATwotwoPieceDoesNotFireAndItsKindStillDoes) {
  Level level{"r"};
  level.Draw(test::Plain(kSide, kSide, {{{2, 3}, "Vy"}, {{3, 3}, "Tp"}, {{5, 5}, "Vy"}}));
  level.Settle();
  auto* vertical = level.GM().GetPieceType<VerticalPiece>();
  auto* twotwo = level.GM().GetPieceType<TwotwoPiece>();
  ASSERT_NE(vertical, nullptr);
  ASSERT_NE(twotwo, nullptr);
  // The move search's question changes nothing.
  EXPECT_TRUE(vertical->IsCombinable(*level.At(2, 3).Piece(), *level.At(3, 3).Piece()));
  EXPECT_EQ(twotwo->comboType, TwotwoPiece::Combination_type::NONE);
  EXPECT_FALSE(vertical->doNotShowEffect);

  level.GM().DragFromHere({2, 3}, {3, 3});
  ASSERT_TRUE(StepUntil(level, [&] { return !level.At(2, 3).IsFilled(); }));
  EXPECT_EQ(twotwo->comboType, TwotwoPiece::Combination_type::V_);
  EXPECT_FALSE(vertical->doNotShowEffect);
  // Nothing of the line piece's own column was hit by it.
  EXPECT_TRUE(level.At(2, 2).IsFilled());
  EXPECT_TRUE(level.At(2, 4).IsFilled());
  level.Settle();

  const Point other = level.GM().GetPieces<VerticalPiece>().front()->Owner()->PT();
  const test::Wave wave = test::Fire(level, other);
  int32_t column = 0;
  for (const test::Destroyed& d : wave.destroyed) column += d.hitKind == "VerticalPiece" ? 1 : 0;
  EXPECT_GT(column, 0);
  level.Settle();
}

TEST_F(LinePieces, EachSpecialCountsItsDailyQuestAndPeelsItsUnderLayer) {
  struct Case {
    const char* token;
    int LocalDailyQuestMgr::* counter;
  };
  const std::vector<Case> cases{{"Hy+", &LocalDailyQuestMgr::Quest_UseLineBreakerCount},
                                {"Vy+", &LocalDailyQuestMgr::Quest_UseLineBreakerCount},
                                {"Xy+", &LocalDailyQuestMgr::Quest_UseXBreakerCount},
                                {"By+", &LocalDailyQuestMgr::Quest_UseBombBreakerCount}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.token);
    KXPool::Clear();
    Level level{"r"};
    level.Draw(test::Plain(kSide, kSide, {{{3, 3}, c.token}}));
    level.Settle();
    LocalDailyQuestMgr* quests = level.GM().Obj().Add<LocalDailyQuestMgr>();
    level.GM().gameDayQuestData = quests;
    const test::Wave wave = test::Fire(level, {3, 3});
    EXPECT_EQ(quests->*c.counter, 1);
    EXPECT_EQ(level.At(3, 3).ShadedDurability(), -1);
    int32_t plain = 0;
    for (const test::Destroyed& d : wave.destroyed) plain += d.kind == "NormalPiece" ? 1 : 0;
    EXPECT_EQ(wave.points, 10 + level.GM().backlayersScore + 10 * plain);
    level.Settle();
  }
}

// The creators' weighted picks: the custom creator's kind from the level's list, and the glass
// creator's start and regrown pieces from its cell's list.
#include <gtest/gtest.h>

#include <map>

#include "match/board/board_panel.h"
#include "match/elements/creator_panels.h"
#include "match/elements/time_bomb_piece.h"
#include "match/engine/game_manager.h"
#include "match/pieces/line_pieces.h"
#include "match/pieces/piece_kinds.h"
#include "match/support/drawn_level.h"
#include "runtime/core/describe.h"
#include "support/expect_errors.h"

namespace {

constexpr int32_t kGlass = 32;

using Creators = test::DrawnLevelTest;

TEST_F(Creators, TheCustomCreatorPicksKindsByWeightAndNothingWithoutAList) {
  test::Level level{"? ? ?"};
  level.data.specificBlockGenerate = std::vector<int32_t>{3, 1, 5, 3};
  level.Start();
  auto* creator = level.GM().GetPanelType<CreatorPiecePanel>();
  ASSERT_TRUE(creator);
  std::map<int32_t, int> picks;
  constexpr int kDraws = 4000;
  for (int i = 0; i < kDraws; ++i) ++picks[creator->GetPieceIndex()];
  EXPECT_EQ(picks.size(), 2u);
  EXPECT_NEAR(picks[3], kDraws / 4, kDraws / 20);
  EXPECT_NEAR(picks[5], kDraws * 3 / 4, kDraws / 20);

  // The pre-level popup gives every level its list of specials; the creator's own list may be absent.
  test::Level bare{"? ? ?"};
  bare.data.specialPieces = std::vector<int32_t>(14, 0);
  bare.Start();
  EXPECT_EQ(bare.GM().GetPanelType<CreatorPiecePanel>()->GetPieceIndex(), -1);
  bare.data.specificBlockGenerate = std::vector<int32_t>{3, 0};
  EXPECT_EQ(bare.GM().GetPanelType<CreatorPiecePanel>()->GetPieceIndex(), -1) << "no positive weight";
}

TEST_F(Creators, EachCreatorAsksItsKindsInItsOrderAndElseMakesAPlainPiece) {
  struct Row {
    const char* name;
    int32_t code;
    bool bombs;  ///< the time-bomb kind's spawn test says yes
    bool bombExpected;
  };
  for (const Row& row :
       {Row{"a bomb creator", 12, true, true}, Row{"a bomb creator, no bomb due", 12, false, false},
        Row{"a spiral-bomb creator", 15, true, true},
        Row{"a spiral-bomb creator, neither due", 15, false, false},
        Row{"an ice-cream-bomb creator", 16, true, true},
        Row{"a chest-key creator, as a plain one", 46, true, false},
        Row{"a plain creator", 3, true, false}}) {
    SCOPED_TRACE(row.name);
    test::Level level{"? ? ?", "? ? ?"};
    level.SetPanel({1, 1}, row.code);
    level.data.defaultFallBackTime = 10;
    level.data.moveBombMaxNumber = 5;
    level.data.moveBombGenerateInterval = row.bombs ? 0 : 99;
    level.Start();
    level.At(1, 0).RemovePiece();
    level.At(1, 0).IsNeedDropCheck = true;
    level.Settle();
    ASSERT_TRUE(level.At(1, 0).IsFilled());
    EXPECT_EQ(level.At(1, 0).PD()->Is<TimeBombPiece>(), row.bombExpected)
        << level.At(1, 0).PD()->Type().Name();
    if (!row.bombExpected)
      EXPECT_TRUE(level.At(1, 0).PD()->Is<NormalPiece>()) << level.At(1, 0).PD()->Type().Name();
  }
}

TEST_F(Creators, AGlassCellStartsAndRegrowsWithItsOwnPick) {
  test::Level level{"? ? ?", "? ? ?"};
  // Only the vertical line piece in yellow has a weight.
  level.SetPanel({1, 1}, kGlass, -1, R"({"PieceInfo": [1, 0, 2, 2, 5, 1]})");
  level.Start();
  ASSERT_TRUE(level.At(1, 1).PD()->Is<VerticalPiece>());
  EXPECT_EQ(level.At(1, 1).ColorIndex(), 1);
  level.At(1, 1).RemovePiece();
  level.Settle();
  ASSERT_TRUE(level.At(1, 1).IsFilled());
  EXPECT_TRUE(level.At(1, 1).PD()->Is<VerticalPiece>())
      << "the glass cell regrew its pick, not a piece from above";

  // A colour past the last one would start a piece that never matches: it is kept to the last colour.
  test::Level past{"? ? ?", "? ? ?"};
  past.SetPanel({1, 1}, kGlass, -1, R"({"PieceInfo": [0, 1, 9]})");
  past.Start();
  ASSERT_TRUE(past.At(1, 1).IsFilled());
  EXPECT_EQ(past.At(1, 1).ColorIndex(), 5);
}

TEST_F(Creators, AGlassCellWithoutAPositiveWeightAssertsAndStartsWithAPlainPiece) {
  test::Level level{"? ? ?", "? ? ?"};
  level.SetPanel({1, 1}, kGlass, -1, R"({"PieceInfo": [1, 0, 2]})");
  test::ExpectErrors errors;
  level.Start();
  ASSERT_TRUE(level.At(1, 1).IsFilled());
  EXPECT_TRUE(level.At(1, 1).PD()->Is<NormalPiece>());
  EXPECT_GE(level.At(1, 1).ColorIndex(), 0);
  ASSERT_FALSE(errors.Errors().empty());
  EXPECT_NE(errors.Errors().front().find("pieceIndex"), std::string::npos) << errors.Errors().front();
}

}  // namespace

/*
 * Calls the plain piece kind's methods directly on small drawn boards and checks both what they
 * return and what they change on the board. The earlier tests need no turn to run: they pass cells
 * and lists in by hand and read back scores, quest counters or edited lists. Frames are stepped
 * just where an effect takes time, after a successful match and during the rainbow power. Cells
 * are written {x, y} with y = 0 at the bottom, while drawings list the top row first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/local_daily_quest_mgr.h"
#include "match/board/board.h"
#include "match/engine/drawn_board.h"
#include "match/engine/game_manager.h"
#include "match/engine/pumps.h"
#include "match/pieces/piece_kinds.h"

namespace {

using Points = std::vector<Point>;

class Plain : public test::DrawnBoard {};

}  // namespace

TEST_F(Plain, APieceScoresOnlyWhenNotMatchedAndPeelsAShadedLayer) {
  Draw({"r r"});
  EXPECT_EQ(normal->OnPieceDestroy(*At(0, 0).Piece(), true), 0);
  EXPECT_EQ(normal->OnPieceDestroy(*At(0, 0).Piece(), false), 10);
  At(1, 0).SetShadedDurability(1);
  // Passing true again keeps the piece's own 10 out of the result, so the sum is the layer's score
  // alone.
  EXPECT_EQ(normal->OnPieceDestroy(*At(1, 0).Piece(), true), gm->backlayersScore);
  EXPECT_EQ(At(1, 0).ShadedDurability(), 0);
}

TEST_F(Plain, RedYellowAndBluePiecesCountForTheDailyQuests) {
  LocalDailyQuestMgr* quests = kinds->Add<LocalDailyQuestMgr>();
  gm->gameDayQuestData = quests;
  // Two yellows and one green, so that counting green (colour index 2) as yellow shows.
  Draw({"r y g b p o r y"});
  // Passing true shows that matched pieces count for the quests even though they score nothing
  // themselves.
  for (int32_t xx = 0; xx < 8; ++xx) normal->OnPieceDestroy(*At(xx, 0).Piece(), true);
  EXPECT_EQ(quests->Quest_RedPieceCount, 2);
  EXPECT_EQ(quests->Quest_YellowPieceCount, 2);
  EXPECT_EQ(quests->Quest_BluePieceCount, 1);
}

// The lists leave out the base, so two cells in one list mean a line of three; a list of one is
// dropped, even beside a full one.
TEST_F(Plain, ALineOfThreeIsTheOnlyShapeAPlainPieceTakes) {
  Draw({"r r r g g"});
  std::vector<Board*> pair{&At(3, 0)};
  std::vector<Board*> run{&At(1, 0), &At(2, 0)};
  std::vector<Board*> none;
  // Starts at -1 so that the 0 checked below proves Match wrote it on failure too.
  int32_t score = -1;
  Board* base = &At(3, 0);
  EXPECT_FALSE(normal->Match(base, pair, none, none, score));
  EXPECT_EQ(score, 0);
  EXPECT_EQ(PointsOf(normal->GetMatchedBoards(none, run)), (Points{{1, 0}, {2, 0}}));
  EXPECT_EQ(PointsOf(normal->GetMatchedBoards(run, pair)), (Points{{1, 0}, {2, 0}}));
  EXPECT_TRUE(normal->GetMatchedBoards(pair, none).empty());
  base = &At(0, 0);
  EXPECT_TRUE(normal->Match(base, run, none, none, score));
  Step(60);
  EXPECT_FALSE(At(0, 0).IsFilled());
  EXPECT_EQ(normal->GetSpawnableDefinition({0, 0}), normal);
}

// In the first case the base (0, 0) trades places with (2, 0), the first plain cell of the row:
// the base pointer moves there and the list's second entry becomes (0, 0). The column is searched
// when the row has no plain piece.
TEST_F(Plain, ASpecialIsBornOffAMysteryPieceOnTheFirstPlainPieceOfARun) {
  struct MysteryCase {
    const char* name;
    std::vector<std::string> board;
    Points row;
    Points col;
    bool moved;
    Point base;
    Points rowAfter;  // the mystery piece takes the plain piece's place, to be hit with the run
    Points colAfter;
  };
  const std::vector<MysteryCase> cases{
      {"first plain piece of the row",
       {"Mr Mr r r"},
       {{1, 0}, {2, 0}, {3, 0}},
       {},
       true,
       {2, 0},
       {{1, 0}, {0, 0}, {3, 0}},
       {}},
      {"else of the column",
       {"r", "r", "Mr Mr"},
       {{1, 0}},
       {{0, 1}, {0, 2}},
       true,
       {0, 1},
       {{1, 0}},
       {{0, 0}, {0, 2}}},
      {"no plain piece: the base stays",
       {"Mr Mr Mr"},
       {{1, 0}, {2, 0}},
       {},
       false,
       {0, 0},
       {{1, 0}, {2, 0}},
       {}},
      {"a plain base is not moved", {"r r Mr"}, {{1, 0}, {2, 0}}, {}, false, {0, 0}, {{1, 0}, {2, 0}}, {}},
  };
  for (const MysteryCase& c : cases) {
    SCOPED_TRACE(c.name);
    Draw(c.board);
    // Built anew for each case, since the call edits both lists and the base pointer in place.
    std::vector<Board*> row;
    for (Point p : c.row) row.push_back(&At(p));
    std::vector<Board*> col;
    for (Point p : c.col) col.push_back(&At(p));
    Board* base = &At(0, 0);
    EXPECT_EQ(normal->SwapMysteryPiece(base, row, col), c.moved);
    EXPECT_EQ(base->PT(), c.base);
    EXPECT_EQ(PointsOf(row), c.rowAfter);
    EXPECT_EQ(PointsOf(col), c.colAfter);
  }
}

TEST_F(Plain, ThePuzzleRainbowHoldsTheTurnUntilItsHitsAreMade) {
  assets->Write("templates/pool/rainbowanimation.yaml",
                "object:\n  name: RainbowAnimation\n  components:\n    - {type: KXRecycler}\n  children:\n"
                "    - name: Root\n      children:\n        - name: RainbowImage\n"
                "          components:\n            - {type: SpriteRenderer}\n");
  Draw({"b g b g", "r b r r"});
  // In bonus time the power leaves the game record alone.
  gm->SetState(QRV_GAMESTATE::BONUS);
  Board& source = At(1, 0);
  normal->PerformPuzzleSpecialficePower(*source.Piece());
  // Checked before any frame is stepped: the call itself must already hold the turn, or a move
  // could start before the first hit.
  EXPECT_EQ(gm->Pump(), static_cast<GamePump*>(gm->waitStablePump));
  EXPECT_FALSE(gm->IsAllBoardStable());
  Step(30);
  EXPECT_FALSE(source.IsStable());
  Step(90);
  EXPECT_TRUE(gm->IsAllBoardStable());
  // Every piece of one colour on the board was hit, and only those.
  const std::string top = Row(1, 4);
  const std::string bottom = Row(0, 4);
  // The colour cleared is not fixed, so each possible outcome is compared as a whole board; the
  // source at (1, 0) is blue and goes only with the blues.
  const bool blueHit = top ==
                           "."
                           "g"
                           "."
                           "g" &&
                       bottom == "r.rr";
  const bool redHit = top == "bgbg" && bottom == ".b..";
  const bool greenHit = top == "b.b." && bottom == "rbrr";
  EXPECT_TRUE(blueHit || redHit || greenHit) << top << " / " << bottom;
}

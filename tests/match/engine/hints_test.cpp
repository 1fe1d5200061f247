#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "match/board/board.h"
#include "match/elements/boss/boss_piece.h"
#include "match/engine/drawn_board.h"
#include "match/engine/game_manager.h"
#include "match/pieces/piece_kinds.h"
#include "runtime/core/describe.h"

namespace {

/// A rainbow that combines with any matchable piece, as the real one will.
class CombiningRainbow : public SpecialFive {
  RT_COMPONENT(CombiningRainbow)
 public:
  bool IsCombinable(GamePiece&, GamePiece& other) override {
    return other.PD() != nullptr && other.PD()->isMatchable;
  }
};
RT_DESCRIBE(CombiningRainbow, SpecialFive) {}

using Points = std::vector<Point>;

/// The piece boss's place in the engine's default kind table.
constexpr size_t kBossPlace = 31;

class Hints : public test::DrawnBoard {
 protected:
  struct Hint {
    Point key;
    QRV_DIRECTION direction;
    Points cells;
    bool operator==(const Hint&) const = default;
  };
  std::optional<Hint> Best() {
    std::optional<GameManager::SuggestedMove> move = gm->GetBigSuggestablePieces();
    if (!move) return std::nullopt;
    return Hint{move->key->PT(), move->direction, PointsOf(move->matchedBoards)};
  }
};

}  // namespace

TEST_F(Hints, AMoveIsFoundWhereASwapMakesALine) {
  struct MoveCase {
    const char* name;
    std::vector<std::string> board;
    bool hasMove;
  };
  const std::vector<MoveCase> cases{
      {"a piece steps down into a row", {"g r g", "r g r"}, true},
      {"a piece steps along a row", {"r g r r"}, true},
      {"no swap makes three", {"r g r g", "b y b y"}, false},
      {"too few pieces", {"r r"}, false},
      // The only line would need the penguin's cell, and a penguin never moves aside.
      {"only into a penguin's cell", {"r Pg r r"}, false},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    Draw(c.board);
    EXPECT_EQ(gm->IsSuggestablePieces(), c.hasMove);
    EXPECT_EQ(gm->GetBigSuggestablePieces().has_value(), c.hasMove);
  }
}

TEST_F(Hints, APenguinCellIsNoSwapTarget) {
  Draw({"r Pg r r"});
  EXPECT_TRUE(gm->GetCandidatesOfMatch(At(0, 0)).empty());
  EXPECT_TRUE(gm->GetCandidatesOfMatch(At(1, 0)).empty());
  EXPECT_TRUE(gm->GetSuggestablePieces().empty());
}

TEST_F(Hints, APieceBossIsNoSwapTarget) {
  // The boss stands on its cell as the boss itself, which takes no touch: the red could only reach
  // its row through the boss's cell, so no move is offered and the board is shuffled instead.
  assets->Write("templates/pool/boss.yaml",
                "object:\n  name: Boss\n  components:\n    - {type: KXRecycler}\n");
  Draw({"r g r r"});
  At(1, 0).ResetPiece(Kind<Boss4Piece>(kBossPlace), 0);
  ASSERT_TRUE(At(1, 0).PD()->Is<BossPiece>());
  EXPECT_TRUE(gm->GetCandidatesOfMatch(At(0, 0)).empty());
  EXPECT_TRUE(gm->GetSuggestablePieces().empty());
  EXPECT_FALSE(gm->IsSuggestablePieces());
  EXPECT_FALSE(gm->GetBigSuggestablePieces().has_value());
}

TEST_F(Hints, EveryCellWithAMoveIsListedInCellOrderWithItsTargets) {
  // The bottom row's last piece steps left into a row of blues; the top row's first steps right.
  Draw({"r g r r", "b b g b"});
  std::vector<std::pair<Point, Points>> listed;
  for (const GameManager::SuggestableCell& move : gm->GetSuggestablePieces())
    listed.emplace_back(move.cell->PT(), PointsOf(move.candidates));
  const std::vector<std::pair<Point, Points>> expected{{Point{3, 0}, Points{Point{2, 0}}},
                                                       {Point{0, 1}, Points{Point{1, 1}}}};
  EXPECT_EQ(listed, expected);
}

TEST_F(Hints, TheBestPairOfSpecialsIsHintedFirst) {
  struct PairCase {
    const char* name;
    std::vector<std::string> board;
    Hint hint;
  };
  const std::vector<PairCase> cases{
      {"two bombs beat a bomb and a line",
       {"g Bg y", "Hr Bb y"},
       {{1, 0}, QRV_DIRECTION::UP, {{1, 0}, {1, 1}}}},
      {"a rainbow beside a line beats two bombs",
       {"Br y g R", "Bb g y Hb"},
       {{3, 0}, QRV_DIRECTION::UP, {{3, 0}, {3, 1}}}},
      {"2 x 2 pieces make no pair", {"Tr Tg y", "g y g"}, {}},
  };
  for (const PairCase& c : cases) {
    SCOPED_TRACE(c.name);
    Draw(c.board);
    std::optional<GameManager::SuggestedMove> pair = gm->GetBigSpecialPieces();
    if (c.hint.cells.empty()) {
      EXPECT_FALSE(pair.has_value());
      continue;
    }
    ASSERT_TRUE(pair.has_value());
    EXPECT_EQ((Hint{pair->key->PT(), pair->direction, PointsOf(pair->matchedBoards)}), c.hint);
  }
}

TEST_F(Hints, TheMoveThatMakesTheLargerSpecialIsHintedBeforeAnEarlierPlainOne) {
  // (0,0) stepping right makes a plain three; (2,2) stepping down makes five in a row.
  Draw({"y y r y y",  //
        "r r g r r",  //
        "b g b b o"});
  EXPECT_EQ(Best(), (Hint{{2, 2}, QRV_DIRECTION::DOWN, {{1, 1}, {0, 1}, {3, 1}, {4, 1}, {2, 2}}}));
  Draw({"y y g y y",  //
        "r r g r r",  //
        "b g b b o"});
  EXPECT_EQ(Best(), (Hint{{0, 0}, QRV_DIRECTION::RIGHT, {{2, 0}, {3, 0}, {0, 0}}}));
}

TEST_F(Hints, ACombinablePairAfterAPenguinIsStillHinted) {
  CombiningRainbow* combining = kinds->Add<CombiningRainbow>();
  DefaultValueSetter::SetPieceValue(combining);
  // The penguin is the board's first cell; the only pair lies after it.
  Draw({"y g .", "Pr b g"});
  At(2, 1).ResetPiece(combining, 0);
  EXPECT_TRUE(gm->IsSuggestablePieces());
  std::optional<Hint> hint = Best();
  ASSERT_TRUE(hint.has_value());
  EXPECT_EQ(hint->key, (Point{2, 0}));
  EXPECT_EQ(hint->direction, QRV_DIRECTION::UP);
  EXPECT_EQ(hint->cells, (Points{{2, 0}, {2, 1}}));
}

TEST_F(Hints, TheDelayIsShortOnlyOnTheFirstNineLevels) {
  Data::Level level;
  const auto delayAt = [&](int32_t index) {
    level.Index = index;
    gm->SetTimesuggestion(level);
    return gm->suggestionTimer;
  };
  EXPECT_FLOAT_EQ(delayAt(8), 0.5f);
  EXPECT_FLOAT_EQ(delayAt(9), 5.0f);
}

// Also: every hinted piece goes back to its own size, whatever the screen, not larger than the rest.
TEST_F(Hints, AHintNodsTheKeyPieceUntilItIsStopped) {
  Draw({"y y g y", "r g r r"});
  Board& key = At(0, 0);
  std::vector<glm::vec3> sizes;
  for (const auto& bd : gm->boards)
    if (bd->IsFilled()) sizes.push_back(bd->Piece()->GO()->LocalScale());
  ASSERT_TRUE(gm->SuggestPiece());
  ASSERT_EQ(gm->suggestedPieces.size(), 3u);
  const std::vector<rt::Ref<rt::Object>> shown = gm->suggestedPieces;
  EXPECT_EQ(gm->suggestedKeyPieces, key.Piece()->GO());
  Step(15);
  EXPECT_NE(key.Piece()->GO()->Position(), key.Position());
  // Asked again for the same move, the running hint is left alone.
  EXPECT_TRUE(gm->SuggestPiece());
  EXPECT_EQ(gm->suggestedPieces, shown);
  gm->StopSuggestPiece();
  EXPECT_TRUE(gm->suggestedPieces.empty());
  EXPECT_TRUE(gm->suggestedPieceorgScale.empty());
  const glm::vec3 rested = key.Piece()->GO()->Position();
  Step(15);
  EXPECT_EQ(key.Piece()->GO()->Position(), rested);
  EXPECT_EQ(rested.x, key.Position().x);
  EXPECT_EQ(rested.y, key.Position().y);
  size_t i = 0;
  for (const auto& bd : gm->boards)
    if (bd->IsFilled())
      EXPECT_EQ(bd->Piece()->GO()->LocalScale(), sizes[i++]) << bd->PT().X << "," << bd->PT().Y;
}

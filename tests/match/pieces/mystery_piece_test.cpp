// The mystery piece: what each row of the conversion table makes of its cell, the weighted draw
// of the row, and the counting of its spawns.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/pool/kx_pool.h"
#include "match/board/qrv_relay.h"
#include "match/elements/element_pieces.h"
#include "match/elements/panel_definition.h"
#include "match/pieces/piece_kinds.h"
#include "match/support/drawn_level.h"

namespace {

class Mystery : public test::DrawnLevelTest {
 protected:
  static MysteryPiece& Kind(test::Level& level) { return *level.GM().GetPieceType<MysteryPiece>(); }
};

}  // namespace

TEST_F(Mystery, EachRowOfTheTableTurnsTheCellIntoItsPieceAndPanel) {
  struct Row {
    std::set<std::string> pieces;  // empty: the cell is left without a piece
    std::string panel;             // empty: the panel stays
    int32_t durability;
    bool coloured;
  };
  const std::set<std::string> line{"HorizontalPiece", "VerticalPiece"};
  const std::vector<Row> rows{
      {line, "", 0, true},
      {{"BombPiece"}, "", 0, true},
      {{"SpecialFive"}, "", 0, false},
      {line, "FrostPanel", 0, true},
      {{"BombPiece"}, "FrostPanel", 0, true},
      {{"SpecialFive"}, "FrostPanel", 0, false},
      {{}, "SnowPanel", 0, false},
      {{}, "SnowPanel", 1, false},
      {{}, "SnowPanel", 2, false},
      {{}, "SnowPanel", 3, false},
      {{}, "SnowPanel", 4, false},
      {{}, "CaramelPanel", 0, false},
      {{}, "FactoryPanel", 0, false},
      {{"PenguinPiece"}, "", 0, true},
      {{"SpiralSnowPiece"}, "", 0, false},
      {{"TimeBombPiece"}, "", 0, true},
      {{"ChameleonPiece"}, "", 0, true},
      {{"NormalPiece"}, "CagePanel", 0, true},
      {{"XPiece"}, "", 0, true},
      // A weight list longer than the table: an index without a row converts to nothing.
      {{}, "", 0, false},
  };
  test::Level level{"r y g b p", "g b p o r", "p o r y g", "o r y g b"};
  level.data.defaultFallBackTime = 4;
  level.Start();
  for (int32_t index = 0; index < static_cast<int32_t>(rows.size()); ++index) {
    SCOPED_TRACE("row " + std::to_string(index));
    const Row& row = rows[static_cast<size_t>(index)];
    Board& bd = level.At(index % 5, index / 5);
    const std::string panelBefore = bd.PND()->ClassName();
    bd.RemovePiece();
    Kind(level).Convert(bd, index);
    // A kind this game cannot make yet leaves the cell empty.
    std::set<std::string> made;
    for (const std::string& name : row.pieces)
      if (level.GM().typeDict.contains(name)) made.insert(name);
    if (made.empty()) {
      EXPECT_FALSE(bd.IsFilled());
    } else {
      ASSERT_TRUE(bd.IsFilled());
      EXPECT_TRUE(made.contains(bd.PD()->ClassName())) << bd.PD()->ClassName();
      if (!row.coloured) EXPECT_EQ(bd.ColorIndex(), 0);
      if (bd.PD()->Is<TimeBombPiece>()) EXPECT_EQ(bd.Piece()->FallBackTime(), 4);
    }
    const std::string panel = row.panel.empty() ? panelBefore : row.panel;
    if (level.GM().typeDict.contains(panel)) {
      EXPECT_EQ(bd.PND()->ClassName(), panel);
      if (!row.panel.empty()) EXPECT_EQ(bd.Panel()->Durability(), row.durability);
    }
  }
}

TEST_F(Mystery, TheRowIsDrawnByTheRunningSumOfTheWeights) {
  struct Case {
    std::optional<std::vector<int32_t>> weights;
    std::set<int32_t> indices;
  };
  std::vector<int32_t> past(20, 0);
  past[19] = 3;
  const std::vector<Case> cases{
      {std::nullopt, {-1}},
      {std::vector<int32_t>{0, 0, 0}, {-1}},
      {std::vector<int32_t>{0, 0, 5}, {2}},
      {std::vector<int32_t>{1, 0, 1}, {0, 2}},
      {past, {19}},
  };
  for (const Case& c : cases) {
    test::Level level{"r y"};
    level.data.randomchangerConvertProbability = c.weights;
    level.Start();
    for (int draw = 0; draw < 20; ++draw) {
      const int32_t index = Kind(level).GetMysteryConversionCaseIndex();
      EXPECT_TRUE(c.indices.contains(index)) << index;
    }
    KXPool::Clear();
  }
}

TEST_F(Mystery, AHitMysteryPieceTurnsIntoTheDrawnRowOnceItsRemovalIsDone) {
  test::Level level{"Mr y g"};
  level.data.randomchangerConvertProbability = std::vector<int32_t>{0, 1};
  level.Start();
  const int64_t before = level.GM().Score();
  level.At(0, 0).Hit();
  // 0.3 s of delay before the removal, then 0.3 s of shrinking.
  level.Step(30);
  EXPECT_FALSE(level.At(0, 0).IsFilled());
  level.Step(12);
  ASSERT_TRUE(level.At(0, 0).IsFilled());
  EXPECT_TRUE(level.At(0, 0).PD()->Is<BombPiece>());
  EXPECT_EQ(level.GM().Score() - before, Kind(level).destroyScore);
}

TEST_F(Mystery, SpawnsComeAfterTheIntervalUpToTheCountUntilTheBoardIsStable) {
  test::Level level{"Mr y g b"};
  level.data.randomchangerEnable = true;
  level.data.randomchangerGenerateInterval = 3;
  level.data.randomChangerGenerateCount = 2;
  level.data.randomchangerMinNumber = 1;
  level.data.randomchangerMaxNumber = 3;
  level.Start();
  MysteryPiece& kind = Kind(level);
  QRVRelay::FireOnGameReady();
  QRVRelay::FireOnPlayerMove();
  QRVRelay::FireOnPlayerMove();
  EXPECT_EQ(kind.GetSpawnableDefinition({0, 3}), nullptr);
  QRVRelay::FireOnPlayerMove();
  EXPECT_EQ(kind.GetSpawnableDefinition({0, 3}), &kind);
  EXPECT_EQ(kind.GetSpawnableDefinition({0, 3}), &kind);
  EXPECT_EQ(kind.GetSpawnableDefinition({0, 3}), nullptr);
  // A stable board after a spawn starts the count of moves again.
  QRVRelay::FireOnBoardStable();
  EXPECT_EQ(kind.moveForMystery, 0);
  EXPECT_FALSE(kind.IsChanceOfSpawn());
  // Fewer on the board than the minimum: they come regardless of the count.
  level.data.randomchangerMinNumber = 3;
  for (int i = 0; i < 3; ++i) QRVRelay::FireOnPlayerMove();
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(kind.IsChanceOfSpawn()) << i;
  // At the maximum, moves are not counted and nothing spawns.
  QRVRelay::FireOnBoardStable();
  level.data.randomchangerMaxNumber = 1;
  for (int i = 0; i < 5; ++i) QRVRelay::FireOnPlayerMove();
  EXPECT_EQ(kind.moveForMystery, 0);
  level.data.randomchangerGenerateInterval = 0;
  EXPECT_FALSE(kind.IsChanceOfSpawn());
  level.data.randomchangerEnable = false;
  level.data.randomchangerMaxNumber = 3;
  EXPECT_EQ(kind.GetSpawnableDefinition({0, 3}), nullptr);
}

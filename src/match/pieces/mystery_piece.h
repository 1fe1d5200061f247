#pragma once
/// `MysteryPiece`: a coloured piece that matches like a plain piece of its colour and, when
/// destroyed, turns its cell into something drawn from the level's weighted conversion table: a
/// special piece, a blocker, a layer panel, or nothing.
///
/// Mystery pieces enter from the top at refills: once the player has made
/// `randomchangerGenerateInterval` moves (counted only while fewer than `randomchangerMaxNumber`
/// are on the board), refills bring them until the board is next stable, at most
/// max(1, `randomChangerGenerateCount`) of them unless fewer than max(1, `randomchangerMinNumber`)
/// are on the board, and never max(1, `randomchangerMaxNumber`) or more. The move count restarts
/// at the first stable board after a spawn. The counters are the kind object's and follow the
/// running level's hub events while the kind is enabled.
#include <cstdint>

#include "match/pieces/piece_definition.h"

class MysteryPiece : public PieceDefinition {
  RT_COMPONENT(MysteryPiece)
 public:
  /// The number of rows of the conversion table; a drawn index at or beyond it converts to nothing.
  static constexpr int32_t kConversionRows = 19;

  void OnEnable() override;
  void OnDisable() override;
  /// This kind when the level lets mystery pieces spawn and `IsChanceOfSpawn` agrees; else null.
  PieceDefinition* GetSpawnableDefinition(Point pt) override;
  /// The spawn test; a yes counts the spawn.
  bool IsChanceOfSpawn() override;
  /// `destroyScore`, plus the under layer's points when the cell has one (it loses a life);
  /// plays "mysteryjewel_crack".
  int32_t OnPieceDestroy(GamePiece& gp, bool isByMatch) override;
  /// Shrinks the view to half over 0.3 s, then a puff of smoke; answers 0.3 s.
  float ShowDestroyEffect(GamePiece& gp, PieceDefinition* hitPD) override;
  /// Converts the emptied cell by the drawn row of the conversion table.
  void OnPieceDestroyed(Board& bd, int32_t prevColor) override;

  /// Draws r below the sum of the level's `randomchangerConvertProbability` and answers the first
  /// index whose running sum exceeds r; -1 when there are no weights or they sum to 0 or less.
  int32_t GetMysteryConversionCaseIndex();
  /// Applies row `index` of the conversion table to `bd`; an index without a row leaves it empty.
  void Convert(Board& bd, int32_t index);

  /// A mystery piece spawned since the board was last stable.
  bool spawned = false;
  /// Player moves counted towards the next spawn.
  int32_t moveForMystery = 0;
  /// How many more may spawn before the board is next stable.
  int32_t spawnableCount = 0;

 private:
  void OnGameReady();
  void OnPlayerMove();
  void OnBoardStable();
};

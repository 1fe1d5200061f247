#pragma once
/// The element piece kinds: pieces that belong to a board element and act per turn (time bombs,
/// gravity-up and paw pieces, penguins, chameleons, glazed pieces and the cocoa marshmallow). While
/// their objects are enabled, the turn-driven ones listen to `QRVRelay::OnGameReady`, `OnPlayerMove`
/// and `OnBoardStable`.
#include <cstdint>

#include "match/elements/cocoa_marshmallow.h"
#include "match/elements/paw_piece.h"
#include "match/elements/penguin.h"
#include "match/pieces/piece_definition.h"

/// Explodes when its counter of moves runs out; the level is then lost.
class TimeBombPiece : public PieceDefinition {
  RT_COMPONENT(TimeBombPiece)
 public:
  /// False until the moves since the last bomb reach `moveBombGenerateInterval` or while
  /// max(1, `moveBombMaxNumber`) are on the board; then true below the minimum or while the
  /// allowance lasts (which it lowers).
  bool IsChanceOfSpawn() override = 0;
};

/// On a reverse-gravity level, its destruction raises the gravity divider one row.
class GravityUpPiece : public PieceDefinition {
  RT_COMPONENT(GravityUpPiece)
};

/// Changes colour once per move; spawns only in `chameleonSpawnColumn`.
class ChameleonPiece : public PieceDefinition {
  RT_COMPONENT(ChameleonPiece)
};

/// A piece with a sugar coat from a glazer; spawns only in `doubleLifeSpawnColumn`.
class GlazedPiece : public PieceDefinition {
  RT_COMPONENT(GlazedPiece)
};

#pragma once
/// The element piece kinds: pieces that belong to a board element and act per turn (time bombs,
/// gravity-up and paw pieces, penguins, chameleons, glazed pieces and the cocoa marshmallow). While
/// their objects are enabled, the turn-driven ones listen to `QRVRelay::OnGameReady`, `OnPlayerMove`
/// and `OnBoardStable`.
#include <cstdint>
#include <vector>

#include "match/elements/gravity_up_piece.h"
#include "match/elements/time_bomb_piece.h"
#include "match/pieces/piece_definition.h"

/// Destroyed, it sends a paw to the path's hero, who jumps one cell along the path.
class PawPiece : public PieceDefinition {
  RT_COMPONENT(PawPiece)
};

/// The climber (hero): never matched, never a swap target, skipped by the move search.
class PenguinPiece : public PieceDefinition {
  RT_COMPONENT(PenguinPiece)
};

/// Changes colour once per move; spawns only in `chameleonSpawnColumn`.
class ChameleonPiece : public PieceDefinition {
  RT_COMPONENT(ChameleonPiece)
};

/// A piece with a sugar coat from a glazer; spawns only in `doubleLifeSpawnColumn`.
class GlazedPiece : public PieceDefinition {
  RT_COMPONENT(GlazedPiece)
};

/// The moving mole: hides in its hole while an under layer remains, and comes out again.
class CocoaMarshmallowPiece : public PieceDefinition {
  RT_COMPONENT(CocoaMarshmallowPiece)
 public:
  /// Calls back at once when the cell is already hidden; else hides the mole (animated while any
  /// under layer remains, otherwise destroying it) and calls back after.
  void Hide(Board& bd, Callback callback);
  /// The same as `Hide`.
  void DropCocoaMarshmallow(Board& bd, Callback callback);
  /// Takes the piece's cell from the hidden list, plays the destroy, then calls back.
  void Destroy(GamePiece& gp, Callback callback);
  /// Shows every hidden mole again and empties the hidden list.
  void CheckHideMarshMallow();

  std::vector<Board*> hiddenBoards;
};

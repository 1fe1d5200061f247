/*
 * Defines the static members of two piece kinds and describes each listed kind to the runtime
 * under its direct base; behaviour lives elsewhere.
 */
#include "match/pieces/piece_kinds.h"

#include "match/pieces/treasure_pieces.h"
#include "runtime/core/describe.h"

// One list for the whole program, not one per kind object; its entries are plain pointers and own
// no cell.
std::vector<Board*> TwotwoPiece::candidateBlocks;
std::vector<Board*> TwotwoPiece::candidateNormalBlocks;
bool ChestKeyPiece::DestroyedThisTurn = false;

RT_DESCRIBE(NormalPiece, PieceDefinition) { d.Field("rainbowTail", &NormalPiece::rainbowTail); }
RT_DESCRIBE(TwotwoPiece, PieceDefinition) {}
RT_DESCRIBE(LineCakePiece, PieceDefinition) {}
RT_DESCRIBE(MysteryPiece, PieceDefinition) {}
RT_DESCRIBE(GoldPiece, PieceDefinition) {}
RT_DESCRIBE(BlueberryPuddingPiece, PieceDefinition) {}
RT_DESCRIBE(GhostPiece, PieceDefinition) {}
RT_DESCRIBE(FrogPiece, PieceDefinition) {}
RT_DESCRIBE(FairyPiece, PieceDefinition) {}
RT_DESCRIBE(StonePiece_X, PieceDefinition) {}
RT_DESCRIBE(ChestKeyPiece, PieceDefinition) {}

// The sinkers below name TreasurePiece as their base, not PieceDefinition.
RT_DESCRIBE(TreasurePiece, PieceDefinition) {}
RT_DESCRIBE(IcePopPiece, TreasurePiece) {}
RT_DESCRIBE(IcecreamConePiece, TreasurePiece) {}
RT_DESCRIBE(CollectPenguinPiece, TreasurePiece) {}
RT_DESCRIBE(Collect04Piece, TreasurePiece) {}
RT_DESCRIBE(Collect05Piece, TreasurePiece) {}

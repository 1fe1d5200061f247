#pragma once
/// The piece kinds of the pieces folder: the plain coloured piece, the specials a match makes or a
/// booster places, the mystery piece, the booster-effect absorber and the small kinds without
/// behaviour of their own. Each is a `PieceDefinition`; none derives from another. A kind's own
/// behaviour (its overrides of the base's virtual operations) is declared here with its class as it
/// is built; until then it behaves as the base.
///
/// The sinkers are in pieces/treasure_pieces.h; blockers and element pieces in elements/, the boss
/// piece in elements/boss/.
#include <cstdint>
#include <string>
#include <vector>

#include "match/pieces/piece_definition.h"

/// The plain coloured piece; the product of every plain match.
class NormalPiece : public PieceDefinition {
  RT_COMPONENT(NormalPiece)
 public:
  /// The name of the rainbow trail template ("Templates/Trail2"), or empty when the content holds
  /// no such template; the trail is made from it when needed.
  std::string rainbowTail;
};

/// Clears its row when fired.
class HorizontalPiece : public PieceDefinition {
  RT_COMPONENT(HorizontalPiece)
};

/// Clears its column when fired.
class VerticalPiece : public PieceDefinition {
  RT_COMPONENT(VerticalPiece)
};

class BombPiece : public PieceDefinition {
  RT_COMPONENT(BombPiece)
};

/// Clears both diagonals when fired.
class XPiece : public PieceDefinition {
  RT_COMPONENT(XPiece)
};

/// The rainbow: five in a line; clears a colour, combines with any matchable piece.
class SpecialFive : public PieceDefinition {
  RT_COMPONENT(SpecialFive)
 public:
  std::string rainbowTail;
};

/// The 2 x 2 piece, made by a square; flies to a target when fired.
class TwotwoPiece : public PieceDefinition {
  RT_COMPONENT(TwotwoPiece)
 public:
  /// Cells flying 2 x 2 pieces may target; a destroyed piece's cell leaves them, and the drop step
  /// empties both whenever the board settles.
  static std::vector<Board*> candidateBlocks;
  static std::vector<Board*> candidateNormalBlocks;
};

/// Fires a line in the direction it faces.
class LineCakePiece : public PieceDefinition {
  RT_COMPONENT(LineCakePiece)
};

class RainbowXPiece : public PieceDefinition {
  RT_COMPONENT(RainbowXPiece)
};

class RainbowBombPiece : public PieceDefinition {
  RT_COMPONENT(RainbowBombPiece)
};

/// A piece that turns into another kind when hit, chosen by the level's conversion weights.
class MysteryPiece : public PieceDefinition {
  RT_COMPONENT(MysteryPiece)
 public:
  /// Draws r below the sum of the level's `randomchangerConvertProbability` and answers the first
  /// index whose running sum exceeds r; -1 when none does.
  int32_t GetMysteryConversionCaseIndex();
};

/// Stops the power of a special that reaches it; the refill spawns it on levels that ask for it.
class BoosterEffectAbsorberPiece : public PieceDefinition {
  RT_COMPONENT(BoosterEffectAbsorberPiece)
};

/// The hidden block a land panel uncovers; its `destroyScore` is what the uncovering earns.
class GoldPiece : public PieceDefinition {
  RT_COMPONENT(GoldPiece)
};

// Kinds of the default table with no behaviour beyond the base ----------------------------------------
class BlueberryPuddingPiece : public PieceDefinition {
  RT_COMPONENT(BlueberryPuddingPiece)
};
class GhostPiece : public PieceDefinition {
  RT_COMPONENT(GhostPiece)
};
class FrogPiece : public PieceDefinition {
  RT_COMPONENT(FrogPiece)
};
class FairyPiece : public PieceDefinition {
  RT_COMPONENT(FairyPiece)
};
class StonePiece_X : public PieceDefinition {
  RT_COMPONENT(StonePiece_X)
};
class ChestKeyPiece : public PieceDefinition {
  RT_COMPONENT(ChestKeyPiece)
 public:
  /// Kept as the kind has them; nothing reads or writes them.
  static bool DestroyedThisTurn;
  bool spawned = false;
  int32_t moveForChestKey = 0;
  int32_t spawnableCount = 0;
};

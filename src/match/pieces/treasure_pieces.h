#pragma once
/// The sinkers: collectible pieces that fall to the goal cells of a level and are collected there.
/// `TreasurePiece` is their base; each kind reports its `SINKER_TYPE` (`SinkerType()`: the kind's
/// `Type`, named apart from the component base's `Type()`, which is the class).
///
/// A sinker spawns only on a level with `sinkerEnable` and `isCollectSinkerGame`, once the moves
/// since the last sinker reach `sinkerGenerateInterval`, while fewer than max(1, `sinkerMaxOnScreen`)
/// are on the board, when the kind's own `CanSpawn` agrees and the shared allowance is above 0
/// (which it then lowers), and only at chain tops whose lane is in `treasureSpawnColumn`.
///
/// `CanSpawn` is each sinker's own rule; a sinker kind cannot be made until it gives one.
#include "match/engine/goal_enums.h"
#include "match/pieces/piece_definition.h"

class TreasurePiece : public PieceDefinition {
  RT_COMPONENT(TreasurePiece)
 public:
  virtual SINKER_TYPE SinkerType() const = 0;
  /// The kind's own agreement to a spawn; asked last, after the level's limits.
  virtual bool CanSpawn() = 0;
};

/// The ice pop.
class IcePopPiece : public TreasurePiece {
  RT_COMPONENT(IcePopPiece)
 public:
  SINKER_TYPE SinkerType() const override { return SINKER_TYPE::SINKER_1; }
};

/// The ice-cream cone.
class IcecreamConePiece : public TreasurePiece {
  RT_COMPONENT(IcecreamConePiece)
 public:
  SINKER_TYPE SinkerType() const override { return SINKER_TYPE::SINKER_2; }
};

/// The collectible penguin.
class CollectPenguinPiece : public TreasurePiece {
  RT_COMPONENT(CollectPenguinPiece)
 public:
  SINKER_TYPE SinkerType() const override { return SINKER_TYPE::SINKER_3; }
};

class Collect04Piece : public TreasurePiece {
  RT_COMPONENT(Collect04Piece)
 public:
  SINKER_TYPE SinkerType() const override { return SINKER_TYPE::SINKER_4; }
};

class Collect05Piece : public TreasurePiece {
  RT_COMPONENT(Collect05Piece)
 public:
  SINKER_TYPE SinkerType() const override { return SINKER_TYPE::SINKER_5; }
};

#pragma once
/// The blocker piece kinds: pieces that match with nothing and hold a cell until hits remove them.
/// Each is tied to one `BLOCKER_TYPE` (`BlockerType()`, the kind's `Type`); levels place them, count them as
/// goals and let them spawn at a rate set per type. A kind is a blocker when it derives from `BlockerPiece`.
///
/// The spawning kinds keep kind-wide state: `spawned` (a piece was spawned since the last
/// board-stable event), `interval` (moves counted towards the next spawn), `spawnableCount` (spawns
/// still allowed before the next board-stable event).
#include <cstdint>

#include "match/engine/goal_enums.h"
#include "match/pieces/piece_definition.h"

class BlockerPiece : public PieceDefinition {
  RT_COMPONENT(BlockerPiece)
 public:
  virtual BLOCKER_TYPE BlockerType() const = 0;
  /// The kind-table index of the piece that takes a destroyed blocker's place; -1 for none.
  virtual int32_t AfterPieceIndex() const = 0;
  /// The kind's spawn test at the chain top `pt`.
  virtual bool CanSpawn(Point pt) = 0;
  /// A blocker spawns when its `CanSpawn(pt)` agrees.
  bool IsChanceOfSpawn(Point pt) override { return CanSpawn(pt); }

  bool spawned = false;
  int32_t interval = 0;
  int32_t spawnableCount = 0;
};

/// The spiral snow, the default blocker.
class SpiralSnowPiece : public BlockerPiece {
  RT_COMPONENT(SpiralSnowPiece)
 public:
  BLOCKER_TYPE BlockerType() const override { return BLOCKER_TYPE::DEFAULT_BLOCKER; }
  int32_t AfterPieceIndex() const override { return -1; }
  /// With the level's spawn record, interval, limits and, without spiral creators, spawn columns.
  bool CanSpawn(Point pt) override = 0;
  /// The level has spiral creators; then spiral snow enters only through them.
  bool HasCreatorSpiralPanel = false;
};

/// The one-life jellyfish; it never spawns.
class JollyfishPiece : public BlockerPiece {
  RT_COMPONENT(JollyfishPiece)
 public:
  BLOCKER_TYPE BlockerType() const override { return BLOCKER_TYPE::MULTI_BLOCKER_1; }
  int32_t AfterPieceIndex() const override { return -1; }
  bool CanSpawn(Point) override { return false; }
};

/// The two-life jellyfish; destroyed, it leaves a one-life jellyfish (kind index 26).
class Jollyfish2Piece : public BlockerPiece {
  RT_COMPONENT(Jollyfish2Piece)
 public:
  static constexpr int32_t kJollyfishIndex = 26;
  BLOCKER_TYPE BlockerType() const override { return BLOCKER_TYPE::MULTI_BLOCKER_1; }
  int32_t AfterPieceIndex() const override { return kJollyfishIndex; }
  /// Without the minimum rule.
  bool CanSpawn(Point pt) override = 0;
};

/// The chocolate caramel; it leaves caramel behind.
class ChocolateCaramelPiece : public BlockerPiece {
  RT_COMPONENT(ChocolateCaramelPiece)
 public:
  BLOCKER_TYPE BlockerType() const override { return BLOCKER_TYPE::INCREASER_HOLDER; }
  int32_t AfterPieceIndex() const override { return -1; }
  bool CanSpawn(Point pt) override = 0;
};

/// The sugar cookie; destroyed, it leaves a plain piece (kind index 0).
class SugarCookiePiece : public BlockerPiece {
  RT_COMPONENT(SugarCookiePiece)
 public:
  static constexpr int32_t kNormalIndex = 0;
  BLOCKER_TYPE BlockerType() const override { return BLOCKER_TYPE::CHANGER_TO_NORMALBLOCK; }
  int32_t AfterPieceIndex() const override { return kNormalIndex; }
  bool CanSpawn(Point pt) override = 0;
};

// Kinds of this folder without behaviour of their own (no defaults) -----------------------------------
class ToyCarPiece : public PieceDefinition {
  RT_COMPONENT(ToyCarPiece)
};
class YetiBallPiece : public PieceDefinition {
  RT_COMPONENT(YetiBallPiece)
};
/// Always colour 0.
class RaspberryMacaroonPiece : public PieceDefinition {
  RT_COMPONENT(RaspberryMacaroonPiece)
 public:
  int32_t GetColorIndex() override { return 0; }
  /// Kept as the kind has it; nothing else reads it.
  static bool DestroyedThisTurn;
};

#pragma once
/// The blocker piece kinds: pieces that match with nothing and hold a cell until hits remove them.
/// Each is tied to one `BLOCKER_TYPE` (`BlockerType()`, the kind's `Type`); levels place them, count them as
/// goals and let them spawn at a rate set per type (`blockerInfos[type]`). A kind is a blocker when it
/// derives from `BlockerPiece`.
///
/// The spawning kinds keep kind-wide state: `spawned` (a piece was spawned since the last
/// board-stable event), `interval` (moves counted towards the next spawn), `spawnableCount` (spawns
/// still allowed before the next board-stable event). While enabled they follow the game-ready,
/// player-move and board-stable events: game ready starts afresh; a move counts while fewer than
/// `maxCount` of the type are on the board; a stable board refills the allowance (at least 1) and,
/// after a turn with a spawn, restarts the count. Without `blockerInfos` the counters stand still.
///
/// The spawn test (`CanSpawn`) answers yes only when the type is enabled, the interval is reached,
/// fewer than max(1, `maxCount`) are live, the chain top lies in a listed lane (`blockerSpawnColumn`,
/// else `defaultSpawnColumn`; a column on up-down gravity, a row on sideways gravity) and the
/// allowance lasts; below max(1, `minCount`) live, the kinds with the minimum rule keep spawning past
/// the allowance. A yes spends one spawn, so the caller must spawn the piece.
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
  /// The kind itself when `IsChanceOfSpawn(pt)` agrees, else null.
  PieceDefinition* GetSpawnableDefinition(Point pt) override;
  /// 0: a spawned blocker has one look.
  int32_t GetColorIndex() override { return 0; }
  /// `destroyScore`; a blocker gives no under-layer bonus.
  int32_t OnPieceDestroy(GamePiece& gp, bool isByMatch) override;

  /// Subscribes a spawning kind to the game-ready, player-move and board-stable events.
  void OnEnable() override;
  /// Unsubscribes them.
  void OnDisable() override;
  void OnGameReady();
  void OnPlayerMove();
  void OnBoardStable();

  bool spawned = false;
  int32_t interval = 0;
  int32_t spawnableCount = 0;

 protected:
  /// Seconds every blocker's destroy effect lasts.
  static constexpr float kDestroySeconds = 0.2f;
  /// Whether the kind ever spawns (and so follows the events).
  virtual bool Spawns() const { return true; }
  /// The number of the type's pieces on the board.
  virtual int32_t LiveCount() const = 0;
  /// The common spawn test; `minimumRule` lets the kind spawn past its allowance below the minimum,
  /// `columnRule` confines it to the listed lanes.
  bool SpawnTest(Point pt, bool minimumRule, bool columnRule);
};

/// The spiral snow, the default blocker.
class SpiralSnowPiece : public BlockerPiece {
  RT_COMPONENT(SpiralSnowPiece)
 public:
  BLOCKER_TYPE BlockerType() const override { return BLOCKER_TYPE::DEFAULT_BLOCKER; }
  int32_t AfterPieceIndex() const override { return -1; }
  /// With the level's spawn record, interval, limits and, without spiral creators, spawn columns.
  bool CanSpawn(Point pt) override;
  /// Plays its crush effect and sound; 0.2 s.
  float ShowDestroyEffect(GamePiece& gp, PieceDefinition* hitPD) override;
  /// Any new spiral snow clears `HasCreatorSpiralPanel`, after which the lane rule applies again.
  void OnPieceCreate(GamePiece& gp) override;
  /// The level has spiral creators; then spiral snow enters only through them.
  bool HasCreatorSpiralPanel = false;

 protected:
  int32_t LiveCount() const override;
};

/// The one-life jellyfish; it never spawns.
class JollyfishPiece : public BlockerPiece {
  RT_COMPONENT(JollyfishPiece)
 public:
  BLOCKER_TYPE BlockerType() const override { return BLOCKER_TYPE::MULTI_BLOCKER_1; }
  int32_t AfterPieceIndex() const override { return -1; }
  bool CanSpawn(Point) override { return false; }
  /// Plays the last-life crush; 0.2 s.
  float ShowDestroyEffect(GamePiece& gp, PieceDefinition* hitPD) override;

 protected:
  bool Spawns() const override { return false; }
  int32_t LiveCount() const override;
};

/// The two-life jellyfish; destroyed, it leaves a one-life jellyfish (kind index 26).
class Jollyfish2Piece : public BlockerPiece {
  RT_COMPONENT(Jollyfish2Piece)
 public:
  static constexpr int32_t kJollyfishIndex = 26;
  BLOCKER_TYPE BlockerType() const override { return BLOCKER_TYPE::MULTI_BLOCKER_1; }
  int32_t AfterPieceIndex() const override { return kJollyfishIndex; }
  /// Without the minimum rule.
  bool CanSpawn(Point pt) override;
  /// Plays the first-life crush; 0.2 s.
  float ShowDestroyEffect(GamePiece& gp, PieceDefinition* hitPD) override;

 protected:
  /// One- and two-life jellyfish together.
  int32_t LiveCount() const override;
};

/// The chocolate caramel; it leaves caramel behind.
class ChocolateCaramelPiece : public BlockerPiece {
  RT_COMPONENT(ChocolateCaramelPiece)
 public:
  BLOCKER_TYPE BlockerType() const override { return BLOCKER_TYPE::INCREASER_HOLDER; }
  int32_t AfterPieceIndex() const override { return -1; }
  bool CanSpawn(Point pt) override;
  /// Unless a line, X or bomb piece hit it, leaves caramel in its cell (growing in over 0.5 s) and
  /// announces the new caramel count; then its crush effect and sound; 0.2 s.
  float ShowDestroyEffect(GamePiece& gp, PieceDefinition* hitPD) override;

 protected:
  int32_t LiveCount() const override;
};

/// The sugar cookie; destroyed, it leaves a plain piece (kind index 0).
class SugarCookiePiece : public BlockerPiece {
  RT_COMPONENT(SugarCookiePiece)
 public:
  static constexpr int32_t kNormalIndex = 0;
  BLOCKER_TYPE BlockerType() const override { return BLOCKER_TYPE::CHANGER_TO_NORMALBLOCK; }
  int32_t AfterPieceIndex() const override { return kNormalIndex; }
  bool CanSpawn(Point pt) override;
  /// Shows nothing; 0.2 s.
  float ShowDestroyEffect(GamePiece& gp, PieceDefinition* hitPD) override;

 protected:
  int32_t LiveCount() const override;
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

#pragma once
/// The sinkers: collectible pieces that fall to the goal cells of a level and are collected there.
/// `TreasurePiece` is their base; each kind reports its `SINKER_TYPE` (`SinkerType()`: the kind's
/// `Type`, named apart from the component base's `Type()`, which is the class).
///
/// Sinkers are neither matched nor destroyed by hits (their tuning says so); the drop step
/// collects one that stands on the goal cells and removes it without force, which runs its
/// `OnPieceDestroy`: the sinker's points are added there, once.
///
/// A sinker spawns only on a level with `sinkerEnable` and `isCollectSinkerGame`, at chain tops
/// whose lane (the column when the cell drops up or down, else the row) is in
/// `treasureSpawnColumn` (an absent or empty list is replaced by `defaultSpawnColumn` for the rest
/// of the run), once the moves counted since the last sinker reach `sinkerGenerateInterval`, while
/// fewer than max(1, `sinkerMaxOnScreen`) are on the board, when the kind's own `CanSpawn` agrees
/// and the shared allowance is above 0 (which it then lowers).
///
/// The spawn counters are class-wide, shared by the five kinds: the first kind enabled subscribes
/// the shared handlers to the hub, and disabling any kind takes them off again.
#include <cstdint>

#include "match/engine/goal_enums.h"
#include "match/pieces/piece_definition.h"

class TreasurePiece : public PieceDefinition {
  RT_COMPONENT(TreasurePiece)
 public:
  virtual SINKER_TYPE SinkerType() const = 0;
  /// This kind's collected count plus its count on the board is below what the level asks of it.
  virtual bool CanSpawn();

  void OnEnable() override;
  void OnDisable() override;
  /// The lane test, then `IsChanceOfSpawn`: this kind, or null.
  PieceDefinition* GetSpawnableDefinition(Point pt) override;
  /// The spawn test; a yes counts the spawn, so ask only when the cell will spawn the sinker.
  bool IsChanceOfSpawn() override;
  /// 0: sinkers have no colour.
  int32_t GetColorIndex() override;
  /// Adds `destroyScore` at the piece's cell, plays "ice_down"; answers `destroyScore`.
  int32_t OnPieceDestroy(GamePiece& gp, bool isByMatch) override;
  /// Shows nothing; answers `effectTime`.
  float ShowDestroyEffect(GamePiece& gp, PieceDefinition* hitPD) override;

  /// This kind's pieces on the board, by their live views.
  int32_t LiveCount() const;
  /// The sinkers of all five kinds on the board.
  static int32_t TotalLiveCount();

  // The class-wide counters ----------------------------------------------------------------------
  /// The hub handlers are subscribed.
  static bool actived;
  /// A sinker spawned since the move count last restarted.
  static bool spawned;
  /// Player moves counted towards the next spawn.
  static int32_t moveForTreasure;
  /// How many more may spawn before the board is next stable.
  static int32_t spawnableCount;

  /// The shared handlers of the hub's events.
  static void OnGameReady();
  static void OnPlayerMove();
  static void OnBoardStable();
};

/// The ice pop; plays "5m" when made in play.
class IcePopPiece : public TreasurePiece {
  RT_COMPONENT(IcePopPiece)
 public:
  SINKER_TYPE SinkerType() const override { return SINKER_TYPE::SINKER_1; }
  void OnPieceCreate(GamePiece& gp) override;
};

/// The ice-cream cone; plays "5m" when made in play.
class IcecreamConePiece : public TreasurePiece {
  RT_COMPONENT(IcecreamConePiece)
 public:
  SINKER_TYPE SinkerType() const override { return SINKER_TYPE::SINKER_2; }
  void OnPieceCreate(GamePiece& gp) override;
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

#pragma once
/// The element piece kinds: pieces that belong to a board element and act per turn (time bombs,
/// gravity-up and paw pieces, penguins, chameleons, glazed pieces and the cocoa marshmallow). While
/// their objects are enabled, the turn-driven ones listen to `QRVRelay::OnGameReady`, `OnPlayerMove`
/// and `OnBoardStable`.
#include <cstdint>
#include <functional>
#include <vector>

#include "match/elements/cocoa_marshmallow.h"
#include "match/elements/gravity_up_piece.h"
#include "match/elements/paw_piece.h"
#include "match/elements/penguin.h"
#include "match/elements/time_bomb_piece.h"
#include "match/pieces/piece_definition.h"

/// Changes colour once per move; spawns only in `chameleonSpawnColumn`.
///
/// A chameleon swaps its colour with its view's `ChameleonNextIndex` after every player move.
/// Chameleons fall in from the listed columns once `chameleonGenerateInterval` moves were counted
/// (moves count only while fewer than `chameleonMaxNumber` are on the board): at most
/// max(1, `chameleonGenerateCount`) per settle, always while fewer than max(1, `chameleonMinNumber`)
/// are on the board, never max(1, `chameleonMaxNumber`) or more. A destroyed chameleon counts for
/// the chameleon goal (the piece layer counts it).
class ChameleonPiece : public PieceDefinition {
  RT_COMPONENT(ChameleonPiece)
 public:
  void OnEnable() override;
  void OnDisable() override;
  /// This kind in a listed column when `IsChanceOfSpawn` grants one; else null.
  PieceDefinition* GetSpawnableDefinition(Point pt) override;
  /// The spawn test; a yes counts the spawn.
  bool IsChanceOfSpawn() override;
  /// Draws the second colour from the level's colours, another than the piece's own; after a
  /// bounded number of draws (a level of one colour) it keeps the piece's own.
  void OnPieceCreate(GamePiece& gp) override;
  /// 0 by match, else `destroyScore`; plus the under layer's points when the cell has one.
  int32_t OnPieceDestroy(GamePiece& gp, bool isByMatch) override;
  /// The plain crush in the piece's colour; answers `effectTime`.
  float ShowDestroyEffect(GamePiece& gp, PieceDefinition* hitPD) override;
  /// Shrinks the view, swaps the two colours, grows it back (0.6 s); then `onComplete(cell)` runs
  /// exactly once, even when the view is given back first.
  void Change(GamePiece& gp, std::function<void(Board&)> onComplete);

  bool spawned = false;
  int32_t moveForChameleon = 0;
  int32_t spawnableCount = 0;

 private:
  void OnGameReady();
  void OnPlayerMove();
  void OnBoardStable();
};

/// A piece with a sugar coat from a glazer; spawns only in `doubleLifeSpawnColumn`.
///
/// It matches as a plain piece of its colour; its first hit only takes the coat off (the piece
/// layer leaves a plain piece of the same colour). Spawning counts as the chameleon's does, with
/// the level's `doubleLife...` fields.
class GlazedPiece : public PieceDefinition {
  RT_COMPONENT(GlazedPiece)
 public:
  void OnEnable() override;
  void OnDisable() override;
  PieceDefinition* GetSpawnableDefinition(Point pt) override;
  bool IsChanceOfSpawn() override;
  /// 0 by match, else `destroyScore`; plus the under layer's points when the cell has one.
  int32_t OnPieceDestroy(GamePiece& gp, bool isByMatch) override;
  /// Plays "dounut_destroy"; answers 0.2 s.
  float ShowDestroyEffect(GamePiece& gp, PieceDefinition* hitPD) override;

  bool spawned = false;
  int32_t moveForGlazer = 0;
  int32_t spawnableCount = 0;

 private:
  void OnGameReady();
  void OnPlayerMove();
  void OnBoardStable();
};

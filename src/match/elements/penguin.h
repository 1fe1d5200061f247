#pragma once
/// The hero of a paws level (`PenguinPiece`) and its idle wobble (`PenguinAni`).
///
/// The hero stands on the path's first cell. It is never matched, swapped or moved by the player;
/// each jump a paw earns moves it one cell along the path (`PenguinJumpPump`), and the level is won
/// when it stands on the path's last cell. Snow on the next cell makes it bounce back instead and
/// takes a life from the snow.
#include <cstdint>
#include <string>

#include "data/kinds.h"
#include "match/board/block.h"

#include "match/pieces/piece_definition.h"
#include "runtime/core/component.h"
#include "runtime/tween/tween.h"

class PenguinPiece : public PieceDefinition {
  RT_COMPONENT(PenguinPiece)
 public:
  /// `destroyScore`.
  int32_t OnPieceDestroy(GamePiece& gp, bool isByMatch) override;
};

/// The hero's view class, kept for the editor's fields; the hero is drawn by the shared "Piece"
/// view, which shows its climber drawing.
class Penguin : public Block {
  RT_COMPONENT(Penguin)
 public:
  std::string climberImage;
  COLOR_TYPE mycolor = COLOR_TYPE::BLUE;
};

/// On the hero's drawing: counts the hero views on the board and wobbles while shown.
class PenguinAni : public rt::Component {
  RT_COMPONENT(PenguinAni)
 public:
  /// Hero views shown on the board.
  static int32_t TotalCount;
  /// Its idle wobble, made on first use and kept.
  rt::Tween idleSeq;

  /// Counts itself and starts the wobble.
  void OnEnable() override;
  /// Uncounts itself and pauses the wobble.
  void OnDisable() override;
  /// Ends the wobble: a paused sequence would otherwise be kept for as long as the game runs.
  void OnDestroy() override;
  /// Plays the wobble, making it first (an endless squash and stretch of 1.2 s) when it has none.
  void AnimationIdle();
};

#pragma once
/// The piece kinds of the pieces folder: the plain coloured piece, the specials a match makes or a
/// booster places, the mystery piece, the booster-effect absorber, the gold a land uncovers and the
/// small kinds without behaviour of their own. Each is a `PieceDefinition` and no kind derives from
/// another kind (the line, X and bomb pieces share `BreakerPiece`, which is none); what a kind does
/// not override behaves as the base.
///
/// The line, X and bomb pieces, the absorber, the 2 x 2 piece, the line cake, the mystery piece,
/// and the rainbow with the two kinds its combinations make (pieces/rainbow_kinds.h) have headers
/// of their own, included here.
/// The sinkers are in pieces/treasure_pieces.h; blockers and element pieces in elements/, the boss
/// piece in elements/boss/.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "match/pieces/absorber_piece.h"
#include "match/pieces/bomb_piece.h"
#include "match/pieces/line_cake_piece.h"
#include "match/pieces/line_pieces.h"
#include "match/pieces/mystery_piece.h"
#include "match/pieces/piece_definition.h"
#include "match/pieces/rainbow_kinds.h"
#include "match/pieces/twotwo_piece.h"
#include "match/pieces/x_piece.h"
#include "runtime/core/object.h"
#include "runtime/core/ref.h"
#include "runtime/core/task.h"
#include "runtime/tween/tween.h"

/// The plain coloured piece; the product of every plain match.
class NormalPiece : public PieceDefinition {
  RT_COMPONENT(NormalPiece)
 public:
  /// The name of the rainbow trail template ("Templates/Trail2"), or empty when the content holds
  /// no such template; the trail is made from it when needed.
  std::string rainbowTail;

  /// Three or more in a line (either run holds two cells or more): hits the base as a match and
  /// answers that hit's points; the caller hits the linked cells. Otherwise false, score 0.
  bool Match(Board*& bd, std::vector<Board*>& linkX, std::vector<Board*>& linkY,
             std::vector<Board*>& linkSquare, int32_t& score) override;
  /// The row run when it makes a line, else the column run when it does, else empty.
  std::vector<Board*> GetMatchedBoards(const std::vector<Board*>& linkX,
                                       const std::vector<Board*>& linkY) override;
  /// Itself: a refill that no other kind claims brings a plain piece.
  PieceDefinition* GetSpawnableDefinition(Point pt) override;
  /// The rainbow's conversion burst when a rainbow hit it, else the crush burst in its colour; 0.25 s.
  float ShowDestroyEffect(GamePiece& gp, PieceDefinition* hitPD) override;
  /// Counts the piece for the daily quests and the booster gauge's colour, and peels one life off a
  /// shaded under layer (earning its points). Answers 0 by match (the match step scores the match),
  /// else `destroyScore`, plus the under layer's points.
  int32_t OnPieceDestroy(GamePiece& gp, bool isByMatch) override;
  /// The rainbow power of an uncovered puzzle picture, from this piece's cell: every matchable piece
  /// of one colour on the board is hit. The cell stays unsettled until those hits are made, so the
  /// turn loop waits for them.
  void PerformPuzzleSpecialficePower(GamePiece& gp) override;

  /// The rainbow's animation and hits from `bd`, for `colorIndex` (below 0: a colour on the board).
  rt::Task CoPerformRainbowPower(Board* bd, int32_t colorIndex);
  /// Stretches a trail from `from` to `to`, then flashes and wobbles the target piece.
  rt::Task CoShowTrail(Board* bd, int32_t colorIndex, rt::Ref<rt::Object> trail, glm::vec3 from,
                       glm::vec3 to);
  /// The angle of `end - start` in degrees.
  static float GetAngle(glm::vec3 start, glm::vec3 end);
  /// Shakes `obj` along `count` random points shrinking from `max`, over `period` seconds.
  static rt::Tween Bounce(rt::Object& obj, float max, int32_t count, float period);
};

/// The hidden block a land panel uncovers; its `destroyScore` is what the uncovering earns.
class GoldPiece : public PieceDefinition {
  RT_COMPONENT(GoldPiece)
 public:
  /// Shows nothing; answers `effectTime`.
  float ShowDestroyEffect(GamePiece& gp, PieceDefinition* hitPD) override;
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

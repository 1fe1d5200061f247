#pragma once
/// The rainbow piece and the two kinds its combinations make.
///
/// `SpecialFive` is the rainbow: five or more of one colour in a line leave it. It has no colour and
/// matches nothing; fired, it sends a trail to every matchable piece of one colour on the board and
/// hits them all at once. Swapped with a neighbour it is not exchanged but combines: with a plain
/// piece it clears that colour; with a line, X, bomb or 2 x 2 piece it turns every plain piece of
/// the partner's colour into a special of the partner's sort (a line of either direction, a rainbow
/// X, a rainbow bomb, a 2 x 2) and sets them off one a frame, the partner first; with another
/// rainbow it sweeps the whole board ring by ring. Its powers run as tasks on the kind object.
///
/// `RainbowBombPiece` and `RainbowXPiece` are small fixed blasts that only a rainbow combination
/// makes: the rainbow bomb hits its four neighbours one after another, 0.6 s apart; the rainbow X
/// hits its own cell and the nearest two cells of each diagonal at once. Neither is matchable, so a
/// row of them waits for the chain that sets them off.
///
/// Main thread only; each kind is one shared object of the engine's kind table.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "match/pieces/piece_definition.h"
#include "runtime/core/object.h"
#include "runtime/core/ref.h"
#include "runtime/core/task.h"

/// The rainbow: five in a line; clears a colour, combines with any matchable piece.
class SpecialFive : public PieceDefinition {
  RT_COMPONENT(SpecialFive)
 public:
  /// The name of the trail template ("Templates/Trail2"), copied once per target; empty when the
  /// content holds none (the sweep then shows no trails and keeps its timing).
  std::string rainbowTail;

  /// Plays "5m" while the game is in PLAY.
  void OnPieceCreate(GamePiece& gp) override;
  /// Counts a rainbow use for the daily quests; answers `destroyScore`, plus the under layer's
  /// points when the cell has one (which loses a life).
  int32_t OnPieceDestroy(GamePiece& gp, bool isByMatch) override;
  /// 0: the rainbow has no colour of its own.
  int32_t GetColorIndex() override;
  /// Shows nothing; the cell waits 2 s, longer than the sweep takes to hit.
  float ShowDestroyEffect(GamePiece& gp, PieceDefinition* hitPD) override;
  /// Holds the turn in the wait-stable step, counts a RAINBOW use for the goals (and, outside bonus
  /// time, in the saved lifetime count), and sweeps a colour present on the board.
  void PerformPower(GamePiece& gp) override;
  /// The other piece is matchable or another rainbow; a pure question.
  bool IsCombinable(GamePiece& gp, GamePiece& other) override;
  /// The rainbow swapped with `other` (either may be the moved one): chooses the combination by the
  /// partner's kind and starts it; answers 2 s for every combination that ran, 0 when none applies.
  float PerformCombinationPower(Board& from, Board& to, GamePiece& gp, GamePiece& other) override;
  /// Five in a line: the row run when it holds four cells or more, else the column run when it does.
  std::vector<Board*> GetMatchedBoards(const std::vector<Board*>& linkX,
                                       const std::vector<Board*>& linkY) override;
  /// Five or more in a line: the base is moved off a mystery piece, hit as a match, and then holds a
  /// rainbow, unless it still held a mystery piece. Answers `createScore` plus the base's hit.
  bool Match(Board*& bd, std::vector<Board*>& linkX, std::vector<Board*>& linkY,
             std::vector<Board*>& linkSquare, int32_t& score) override;

  /// The colour-wide destroy centred on `bd`, for `colorIndex` (below 0: a colour on the board);
  /// pieces on land are spared. The hits come 0.77 s after the start.
  rt::Task CoPerformRainbowPower(Board* bd, int32_t colorIndex);
  /// The rainbow with a plain (or any other matchable, not special) partner: points at `to`, one
  /// RAINBOW use, the rainbow removed after `startDelay`, then the colour-wide destroy of the
  /// partner's colour from `to`, to its end.
  rt::Task CoPerformRainbowPower(Board* from, Board* to, std::shared_ptr<GamePiece> gp,
                                 std::shared_ptr<GamePiece> other);
  /// One trail to `bd`; with kinds in `pds`, a target still holding its piece then becomes one of
  /// them, picked at random, unless a cage or lock holds it.
  rt::Task CoShowTrail(Board* bd, int32_t colorIndex, rt::Ref<rt::Object> effectObj, glm::vec3 fromPos,
                       glm::vec3 toPos, std::vector<PieceDefinition*> pds);
  /// The conversion: every plain piece of `colorIndex` (none on land) becomes one of `pds`; 1.55 s
  /// after the start the chain of `to` and those cells is set off.
  rt::Task CoPerformRainbowCombination(Board* to, int32_t colorIndex, std::vector<PieceDefinition*> pds);
  /// Two rainbows: points at `to`, both removed, then every ring around `to` hit, ring d after
  /// 0.25 + 0.1 d s, with colour 6; burst-cake parts B to D and penguins are left out.
  rt::Task CoPerformRainbowRainbowPower(Board* from, Board* to, std::shared_ptr<GamePiece> gp,
                                        std::shared_ptr<GamePiece> other);
  /// After `delay` (0: the next frame), gives `changeBd` a piece of `changePD` in `color` with the
  /// change effect; with no kind the piece stays as it is. A null cell is asserted and skipped.
  rt::Task CoChangePiece(Board* changeBd, float delay, PieceDefinition* changePD, int32_t color);
  /// After `delay`, and once the turn loop is idle, sets the listed cells off one after another,
  /// each `twotwoDelay` after the last (0: one a frame): a destroyable piece is destroyed with its
  /// power in its own colour, or its panel is hit when the panel protects it. A cell whose piece
  /// cannot be destroyed by then (a sinker, a boss that fell in) is passed over. From its start to
  /// its last piece some cell stays busy, so that no move starts in between.
  rt::Task CoChainDestroy(std::vector<Board*> chainList, float delay, float twotwoDelay);
};

/// Hits its four neighbours one after another when fired.
class RainbowBombPiece : public PieceDefinition {
  RT_COMPONENT(RainbowBombPiece)
 public:
  /// Plays "tm" while the game is in PLAY.
  void OnPieceCreate(GamePiece& gp) override;
  /// `destroyScore`, plus the under layer's points when the cell has one (which loses a life).
  int32_t OnPieceDestroy(GamePiece& gp, bool isByMatch) override;
  /// `effectTime`.
  float ShowDestroyEffect(GamePiece& gp, PieceDefinition* hitPD) override;
  /// The blast of radius 1, then one BOMB use counted at the cell.
  void PerformPower(GamePiece& gp) override;
  /// The coloured bomb burst at `bd`, then the cells within Manhattan distance `radius` hit one by
  /// one (rows from the bottom, left to right).
  void PerformBombPower(Board& bd, int32_t radius);
  /// Hits `boards` from position `ignoreCount` on, the k-th of them (from 1) after `firstDelay` +
  /// 0.6 k + `stepDelay` (k - 1) seconds, with this kind, hit point `bd` and colour 6.
  void DestroyBySequencial(const std::vector<Board*>& boards, float firstDelay, float stepDelay,
                           int32_t ignoreCount, Board& bd);
};

/// Hits its own cell and the nearest two cells of each diagonal when fired.
class RainbowXPiece : public PieceDefinition {
  RT_COMPONENT(RainbowXPiece)
 public:
  /// Plays "tm" while the game is in PLAY.
  void OnPieceCreate(GamePiece& gp) override;
  /// `destroyScore`, plus the under layer's points when the cell has one (which loses a life).
  int32_t OnPieceDestroy(GamePiece& gp, bool isByMatch) override;
  /// `effectTime`.
  float ShowDestroyEffect(GamePiece& gp, PieceDefinition* hitPD) override;
  /// `PerformXPower`.
  void PerformPower(GamePiece& gp) override;
  /// Its own cell after `startDelay`, the small X sweep, and up to two cells of each diagonal (up
  /// right, up left, down left, down right) after `startDelay`; one X use counted at the cell.
  void PerformXPower(GamePiece& gp);
  /// Hits `boards` from position `ignoreCount` on, the i-th after `firstDelay` + `stepDelay` i
  /// seconds, with this kind, hit point `bd` and colour 6.
  void DestroyBySequencial(const std::vector<Board*>& boards, float firstDelay, float stepDelay,
                           int32_t ignoreCount, Board& bd);
};

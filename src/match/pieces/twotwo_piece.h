#pragma once
/// `TwotwoPiece`: the piece a square of four of one colour leaves. When destroyed it clears nothing
/// around itself: it lifts off as a small flying effect, hovers, and flies to one cell that matters
/// for the level's goals, which it hits. Swapped with a line, X or bomb piece it carries that
/// piece's power to its target instead; swapped with another 2 x 2 piece it makes three flights.
///
/// The target: on two scripted levels a fixed cell first; otherwise a random cell of the goal cells
/// still to be targeted (`candidateBlocks`, rebuilt from the level's unmet goals when used up), and
/// when there are none, a random plain piece (`candidateNormalBlocks`). A chosen cell leaves its
/// list, except on a boss level, where the same boss cell may be chosen again. The drop step empties
/// both lists whenever it hands over to the match step, and a destroyed piece's cell leaves them.
///
/// The kind is shared, so `comboType` (the power the next arriving flight carries) is shared by all
/// flights: whichever arrives first after a combination set it performs the power and clears it.
/// Flights in the air are counted in `GameManager::howManyFlyingTwotwo`; the drop step waits for
/// them. A flight runs as a task of the kind and takes its timing from `TwotwoSpeedController`
/// when the scene has one, else from that controller's defaults.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "match/effects/effect_lending.h"
#include "match/pieces/piece_definition.h"
#include "runtime/core/object.h"
#include "runtime/core/ref.h"
#include "runtime/core/task.h"

class TwotwoPiece : public PieceDefinition {
  RT_COMPONENT(TwotwoPiece)
 public:
  /// The power a flight carries; its lower-case name picks the flight's look.
  enum class Combination_type { NONE = 0, H_ = 1, V_ = 2, X_ = 3, BOMB_ = 4, TWOTWO_ = 5 };
  /// A DOUBLE_BURST piece flies twice.
  enum class Twotwo_type { NORMAL = 0, DOUBLE_BURST = 1 };

  Combination_type comboType = Combination_type::NONE;
  Twotwo_type twotwoType = Twotwo_type::NORMAL;
  /// The x positions, on row 0, of the scripted targets of one level.
  std::array<int32_t, 4> OnlyLevelDestroyPosArray{0, 8, 2, 6};
  /// Goal cells still to be targeted.
  static std::vector<Board*> candidateBlocks;
  /// Plain pieces outside the goal cells: the fallback targets.
  static std::vector<Board*> candidateNormalBlocks;

  // Kind operations ------------------------------------------------------------------------------
  /// Plays "4m" in play; clears `comboType` and `twotwoType`; starts the view's idle animation (the
  /// touch box keeps its size: colliders here have no depth to set).
  void OnPieceCreate(GamePiece& gp) override;
  /// Counts a 2 x 2 use for the daily quests; answers `destroyScore` (no under-layer points).
  int32_t OnPieceDestroy(GamePiece& gp, bool isByMatch) override;
  /// Answers `effectTime`.
  float ShowDestroyEffect(GamePiece& gp, PieceDefinition* hitPD) override;
  /// One flight; a second when the kind is DOUBLE_BURST.
  void PerformPower(GamePiece& gp) override;
  /// The other piece is a line, bomb, X or 2 x 2 piece.
  bool IsCombinable(GamePiece& gp, GamePiece& other) override;
  /// With a line, X or bomb piece: that piece goes without its own power and the 2 x 2 flight
  /// carries it; with a 2 x 2 piece: three plain flights; else both cells are hit. Answers
  /// `startDelay`.
  float PerformCombinationPower(Board& from, Board& to, GamePiece& gp, GamePiece& other) override;
  /// A square of four (`MatchShape::IsSquareShape`): the base is hit as a match and becomes a 2 x 2
  /// piece of its colour, with the creation mark (not on a mystery piece, where only a piece the
  /// conversion left gets the mark). Otherwise false, score 0.
  bool Match(Board*& bd, std::vector<Board*>& linkX, std::vector<Board*>& linkY,
             std::vector<Board*>& linkSquare, int32_t& score) override;

  // Flight ---------------------------------------------------------------------------------------
  /// What one flight holds while it is in the air: its place in `GameManager::howManyFlyingTwotwo`
  /// and the effect lent to it. The arrival lets go of both; a flight stopped on the way (a new
  /// attempt or a scripted next stage cancels the kind's tasks, the kind goes with its scene) lets
  /// go of what it still holds when it is destroyed, so no stopped flight keeps a pooled effect.
  class Flight {
   public:
    /// Counts the flight in the air; `fx` is its lent effect (null for none).
    explicit Flight(rt::Object* fx);
    Flight(Flight&& other) noexcept;
    Flight(const Flight&) = delete;
    Flight& operator=(const Flight&) = delete;
    Flight& operator=(Flight&&) = delete;
    ~Flight();
    /// The lent effect while the flight holds it; null after `GiveBack` or when it is gone.
    rt::Object* Effect() const;
    /// Leaves the count of flights in the air, once.
    void Land();
    /// Stops the effect's moves and gives it back to the pool, once, when it is still this lending.
    void GiveBack();

   private:
    EffectLending lending_;
    bool counted_ = true;
    bool lent_ = true;
  };

  /// One flight from the piece's cell: lifts off, hits a shaded start cell after 0.3 s, and, when a
  /// target is found, flies there and arrives (`Arrive`). Without a target the flight ends at once:
  /// the effect goes back to the pool, `comboType` becomes NONE and the match step starts afresh.
  void DestoryTwoTwo(GamePiece& gp);
  /// The flight's look and timing; the arrival at its end. The task owns the flight, so stopping
  /// the task ends the flight too.
  rt::Task CoFlight(Flight flight, Board* target, int32_t color, float lift, float approach);
  /// Hits `target` plainly, or with the carried power in `color`; gives the effect back and clears
  /// `comboType`.
  void Arrive(Flight& flight, Board& target, int32_t color);

  // Target choice --------------------------------------------------------------------------------
  /// The target of the next flight by the rules above; null when there is none.
  Board* GetDestroyTarget();
  /// Rebuilds `candidateBlocks` from the level's unmet goals, then `candidateNormalBlocks`.
  void SetMissionCandidates();
  /// Every plain piece's cell that is not a goal cell, in index order.
  void SetNotMissionBlockCandidates();
  /// The cells with an under layer, in index order.
  std::vector<Board*> GetShadeBoard();
  /// The cells with a hidden gold block, in index order.
  std::vector<Board*> GetGoldBoard();
  /// The cells of plain pieces of that colour, in index order.
  std::vector<Board*> GetNormalBoard(int32_t colorIndex);
  /// The still shaded cells of every puzzle picture; a picture's cells off the board are skipped.
  std::vector<Board*> GetPuzzleBoard();

  // Carried powers -------------------------------------------------------------------------------
  /// The i-th cell is hit after 0.1 + 0.05 * i s; an absorber ends the list.
  void DestroyBySequencial4LineBreaker(const std::vector<Board*>& boards, Board& bd, int32_t color);
  /// Every cell after the first `ignoreCount` is hit after 0.4 s; an absorber ends the list.
  void DestroyBySequencial4XBreakerNBomb(const std::vector<Board*>& boards, int32_t ignoreCount, Board& bd,
                                         int32_t color);
  /// The creation mark "MakeTwoTwo" on the cell's piece view; nothing when the cell holds no piece.
  void CallEffect(Board& bd);

 private:
  /// The target rules of the two scripted levels; null when neither applies.
  Board* GetScriptedTarget();
  /// A random element of `list`, removed from it unless `keep`.
  static Board* TakeRandom(std::vector<Board*>& list, bool keep);
};

/// The lower-case name of a carried power ("none", "h_", "v_", "x_", "bomb_", "twotwo_").
std::string LowerName(TwotwoPiece::Combination_type type);

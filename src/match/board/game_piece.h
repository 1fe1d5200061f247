#pragma once
/// `GamePiece`: the piece on a cell: its kind, colour, kind code, pooled view and fall motion.
///
/// The cell holding a piece owns it, and the ownership moves with the piece when it falls; the
/// piece is shared-owned because callbacks of a destroy or a fall may still reach it after its cell
/// has taken another. The kind (`PieceDefinition`) is shared and never owned. The view is lent by
/// `KXPool` between `ChangePiece` and `RemovePiece`; a destroy or remove hands the view to a delayed
/// step that gives it back, so the cell can take a new piece at once while the old view finishes
/// its animation.
///
/// An empty cell may hold a `GamePiece` with no kind and no view. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "data/kinds.h"
#include "match/board/board_fwd.h"
#include "match/board/directions.h"
#include "match/board/enum_names.h"
#include "runtime/core/object.h"
#include "runtime/core/ref.h"
#include "runtime/tween/tween.h"

class GamePiece : public std::enable_shared_from_this<GamePiece> {
 public:
#define PEBBLO_PIECE_STATES(M) \
  M(STABLE, 0)                 \
  M(DROP, 1)
  PEBBLO_NESTED_ENUM(STATE, PEBBLO_PIECE_STATES)
#undef PEBBLO_PIECE_STATES

  /// No kind and no view; colour -1; the time-bomb counter from the current level's default.
  explicit GamePiece(Board* owner);
  /// The same, then `Reset(pd, colorIndex, false)` and `ReSizePiece()`.
  GamePiece(Board* owner, PieceDefinition* pd, int32_t colorIndex);
  ~GamePiece();
  GamePiece(const GamePiece&) = delete;
  GamePiece& operator=(const GamePiece&) = delete;

  GameManager* GM() const;
  STATE State() const { return state_; }
  void SetState(STATE state) { state_ = state; }
  bool IsStable() const { return state_ == STATE::STABLE; }
  Board* Owner() const { return owner_; }
  /// On a change, stores the cell and points the view's tracker at it.
  void SetOwner(Board* owner);
  PieceDefinition* PD() const { return pd_; }
  /// Nothing for the current kind; otherwise stores it and, for a kind, asserts that the colour is
  /// below its image count, sets the kind code and rebuilds the view. The rules set only null.
  void SetPD(PieceDefinition* pd);
  int32_t ColorIndex() const { return colorIndex_; }
  /// Stores max(-1, value).
  void SetColorIndex(int32_t colorIndex);
  /// The pooled view, or an empty `Ref`.
  rt::Ref<rt::Object> GO() const { return piece_; }
  /// Stores the view; with an owner and a `Block`, the block shows this piece at the owner's place.
  void SetGO(rt::Ref<rt::Object> view);
  /// The view's world position; zero, or no effect, without a view.
  glm::vec3 Position() const;
  void SetPosition(glm::vec3 p);
  glm::vec3 LocalPosition() const;
  /// Asserts that a view exists.
  void SetLocalPosition(glm::vec3 p);
  /// A time bomb's moves left as its view shows them, else 0.
  int32_t FallBackTime() const;
  /// Stores the counter and, for a time bomb with a view, shows it.
  void SetFallBackTime(int32_t moves);
  PIECE_DIRECTION GetPieceDirection() const { return DirPiece; }
  /// Stores the facing and turns the view.
  void SetPieceDirection(int32_t index);
  /// Turns the view about z: UP 0, UPRIGHT 315, RIGHT 270 ... UPLEFT 45 degrees; NONE leaves it.
  void RotatePiece(PIECE_DIRECTION dir);

  // The kind's flags, each asserting that a kind is set -------------------------------------------
  bool IsMatchable() const;
  bool IsFallable() const;
  bool IsDestroyable() const;
  bool IsSplashHitable() const;
  /// Only a piece that does not fall and whose kind says so.
  bool IsSlidableSide() const;

  // Kind and view ----------------------------------------------------------------------------------
  /// Puts a new kind and colour on the piece (a coloured kind's colour is clamped to 0..5 and the
  /// view built with that same colour).
  void Reset(PieceDefinition* pd, int32_t colorIndex, bool isColorChanger);
  /// Sets `_myType` from the kind's class; a null or unlisted kind leaves it.
  void SetPieceType(PieceDefinition* pd);
  /// The code of the kind's class, tested in a fixed order, first match (a derived class counts);
  /// NONE for null and for the kinds without a code.
  static PIECETYPE GetPieceType(const PieceDefinition* pd);
  /// This piece's kind code.
  PIECETYPE GetPieceType() const { return _myType; }
  /// Builds the view for `_myType` and the colour; every non-boss view is fitted to a cell before
  /// its reference scale is taken, so a re-used view is never left at the pool's tiny scale.
  void ChangePiece(int32_t colorIndex);
  void ReSizePiece();
  /// Nothing when the size is already fixed.
  void FixedPieceScale();
  /// The sprite name of the kind in the piece's own colour; the argument takes no part.
  std::string GetImageName(int32_t index) const;
  /// "GP[Point:[x,y], PD:<kind class or Unknown>, Color:<colour>]", "(?,?)" without an owner.
  std::string ToString() const;

  // Destroy and remove -----------------------------------------------------------------------------
  /// Answers the score; `force` and `isShowEffect` take no part. `onComplete` always runs, also
  /// when the piece has no kind.
  int32_t Destroy(bool isByMatch, bool performPower, bool force, PieceDefinition* hitPD, bool isShowEffect,
                  int32_t matchColor, Callback onComplete);
  int32_t Destroy(bool isByMatch, bool performPower, bool force, int32_t matchColor, Callback onComplete);
  /// Empties the cell without effects, after `delay`.
  void Remove(float delay = 0.0f, Callback onComplete = {});
  /// Gives a view back to the pool.
  static void RemovePiece(rt::Ref<rt::Object> view, bool isAnimation);
  static void Abandon(rt::Ref<rt::Object> view);
  /// The step once a destroy's start delay is over: gives the view back (shrinking), then a blocker
  /// that leaves another kind becomes it in `matchColor`; a glazed piece becomes a plain one in the
  /// piece's own colour; a chameleon counts for its goal; another splash-hittable kind counts as a
  /// blocker. A bad successor index is asserted and leaves the cell empty.
  void Invalidate(rt::Ref<rt::Object> view, PieceDefinition* kind, int32_t matchColor);
  /// Dims the view and pulses it to white, endlessly; asserts a kind, a view and a shinable view.
  void ShineAndBlink();

  // Motion (called by the gravity fill) --------------------------------------------------------------
  /// One fall step into the owner cell. `isEndOfDrop`: it stops here; `isDropFromSide`: it slides in
  /// diagonally; `dropDirection`: the receiving cell's drop direction.
  void Drop(bool isEndOfDrop, bool isDropFromSide, QRV_DIRECTION dropDirection, Callback onComplete);
  /// The same for reversed gravity, pieces rising.
  void DropReverse(bool isEndOfDrop, bool isDropFromSide, Callback onComplete);

  /// The kind code, read directly by the rest of the rules.
  PIECETYPE _myType = PIECETYPE::NONE;
  /// The view's reference local scale; the landing bounce returns to it.
  glm::vec3 orgScale{1.0f};
  /// The piece's facing (line cakes and other directional kinds).
  PIECE_DIRECTION DirPiece = PIECE_DIRECTION::NONE;
  /// Fall speed in world units a second.
  float velocity = 0.0f;
  /// The latest landing-bounce sequence.
  rt::Tween seq;

 private:
  STATE state_ = STATE::STABLE;
  rt::Ref<rt::Object> piece_;
  Board* owner_ = nullptr;
  PieceDefinition* pd_ = nullptr;
  int32_t colorIndex_ = -1;
  int32_t fallBackTime_ = 0;
  float fFixedNormalScale_ = 0.0f;
  float fFixedSpecialScale_ = 0.0f;
  bool isFixedScele_ = false;

  /// One step of a fall (either way) onto the owner cell, at the current velocity; a fall that ends
  /// here lands with the bounce against `bounceDirection`.
  void FallToCell(bool isEndOfDrop, bool isDropFromSide, glm::vec3 bounceDirection, bool isReverse,
                  Callback onComplete);
  /// The landing bounce of a fall that ends here, against `bounceDirection`.
  void Land(rt::Ref<rt::Object> view, glm::vec3 target, glm::vec3 bounceDirection, Callback onComplete,
            bool isReverse);
  /// The step after a destroy, for the view, kind and colour the piece had when destroyed.
  void AfterDestroy(rt::Ref<rt::Object> view, PieceDefinition* kind, int32_t matchColor, int32_t color);
};

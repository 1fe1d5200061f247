#pragma once
/// `PieceDefinition`: the shared behaviour of one piece kind, the base of every piece kind.
///
/// One object per kind (a flyweight) serves every piece of the kind for as long as the engine of the
/// play scene lives; the kinds are components on the engine's kind holder, in the order of
/// `GameManager::PieceTypes`, which a level's piece codes index. A `GamePiece` holds only per-piece
/// data; everything a piece does when it is matched, hit, destroyed, fired, combined or spawned is
/// asked of its kind through the virtual operations below, with the piece or cell passed in. A kind
/// keeps no per-cell state; what it keeps (spawn counters, a power-suppression flag) is kind-wide
/// and lasts across the levels of one engine. Its timed routines run as tasks on the kind's own
/// component.
///
/// Kinds are told apart by class: a test "is this kind a `BombPiece`" accepts the class or one
/// derived from it (`Type().Is(BombPiece::StaticType())`, or `Is<BombPiece>()`).
///
/// The tuning fields are written by the kind defaults (`DefaultValueSetter`) when the scene supplies
/// no kinds of its own.
///
/// A kind whose own rule is still to be written declares that operation pure (`override = 0`), so
/// that the kind cannot be made, and the default table cannot be filled, until the rule exists.
/// Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "match/board/board_fwd.h"
#include "runtime/core/component.h"

class PieceDefinition : public rt::Component {
  RT_COMPONENT(PieceDefinition)
 public:
  // Tuning, in declaration order -------------------------------------------------------------------
  /// Points for making a piece of this kind by a match.
  int32_t createScore = 0;
  /// Points for destroying a piece of this kind.
  int32_t destroyScore = 0;
  bool isFallable = false;
  /// Takes part in colour runs, may be recoloured by the shuffle and combined with a rainbow.
  bool isMatchable = false;
  /// The shuffle does not recolour it.
  bool ignoreShuffle = false;
  /// A hit may destroy it.
  bool isDestroyable = false;
  /// A piece that does not fall may slide sideways into a hole.
  bool isSlidableSide = false;
  /// A match beside it may destroy it.
  bool isSplashHitable = false;
  /// The match step tries this kind's `Match`.
  bool hasMatchCondition = false;
  /// Kept with the tuning; nothing reads it.
  bool hasPerformPower = false;
  /// Kept with the tuning; nothing reads it.
  float retainmentTime = 0.0f;
  /// Seconds between a destroy and the removal of its view.
  float destroyStartDelay = 0.0f;
  /// Seconds before a power's first hit.
  float startDelay = 0.0f;
  /// Extra seconds per cell along a power's line.
  float sequenceDelay = 0.0f;
  /// Length of the kind's destroy effect.
  float effectTime = 0.0f;
  /// Sprite names: one per colour (`COLOR_TYPE` order) for coloured kinds, one for colourless ones.
  /// Its length bounds a piece's colour; empty is a kind with no sprites.
  std::vector<std::string> imageNames;

  // Virtual operations, in slot order; the base behaviour is given with each -------------------------
  /// Nothing; nothing calls it but `FireOnHit`.
  virtual void OnHit(GamePiece& gp);
  /// Nothing.
  virtual void OnSplashHit(GamePiece& gp);
  /// The kind's reaction to a tap on its piece. Nothing.
  virtual void OnPieceClick(GamePiece& gp);
  /// After a view was built for a piece of the kind. Nothing.
  virtual void OnPieceCreate(GamePiece& gp);
  /// The piece is destroyed; answers the destroy score. 0.
  virtual int32_t OnPieceDestroy(GamePiece& gp, bool isByMatch);
  /// Told after a hit destroyed a piece of the kind, with its cell and former colour. Nothing.
  virtual void OnPieceDestroyed(Board& bd, int32_t prevColor);
  /// The colour of a new piece of the kind: the engine's next colour clamped into the image list,
  /// so a kind with one image (or none) always answers 0.
  virtual int32_t GetColorIndex();
  /// Starts the destroy effect; answers the seconds until the destroy is complete. 0.
  virtual float ShowDestroyEffect(GamePiece& gp, PieceDefinition* hitPD);
  /// 0; nothing calls it for pieces.
  virtual float ShowHitEffect(GamePiece& gp, int32_t durability);
  /// False. A kind that answers true has counted the spawn, so ask only when the cell will spawn it.
  virtual bool IsChanceOfSpawn();
  virtual bool IsChanceOfSpawn(Point pt);
  /// The kind itself when it wants a new piece at that chain top; null.
  virtual PieceDefinition* GetSpawnableDefinition(Point pt);
  /// The puzzle power on an uncovered picture cell's piece. Nothing.
  virtual void PerformPuzzleSpecialficePower(GamePiece& gp);
  /// Fires the kind's power from the piece. Nothing.
  virtual void PerformPower(GamePiece& gp);
  /// Whether the moved piece `gp` combines with `other` instead of swapping; a pure question. False.
  virtual bool IsCombinable(GamePiece& gp, GamePiece& other);
  /// Performs the combination at cell `to`; answers the seconds the board needs before it is
  /// examined again. 0.
  virtual float PerformCombinationPower(Board& from, Board& to, GamePiece& gp, GamePiece& other);
  /// The cells a match making this kind would use, from a row run and a column run; empty.
  virtual std::vector<Board*> GetMatchedBoards(const std::vector<Board*>& linkX,
                                               const std::vector<Board*>& linkY);
  /// Whether the runs and square through `bd` make this kind. When true the kind has acted on `bd`,
  /// may have replaced `bd` by the cell that stands for the match, has written its own points into
  /// `score`, and has left in the three lists the cells the caller must still hit. False, score 0.
  virtual bool Match(Board*& bd, std::vector<Board*>& linkX, std::vector<Board*>& linkY,
                     std::vector<Board*>& linkSquare, int32_t& score);

  // Non-virtual --------------------------------------------------------------------------------------
  /// The running engine.
  GameManager* GM() const;
  /// The kind's class name.
  const std::string& ClassName() const;
  /// This kind is a `T` or derives from it.
  /// This kind's class is `type` or derives from it.
  bool IsKind(const rt::ComponentType& type) const;
  template <class T>
  bool Is() const {
    return IsKind(T::StaticType());
  }
  void FireOnHit(GamePiece& gp) { OnHit(gp); }
  void FireOnSplashHit(GamePiece& gp) { OnSplashHit(gp); }
  void FireOnPieceClick(GamePiece& gp) { OnPieceClick(gp); }
  void FireOnPieceCreate(GamePiece& gp) { OnPieceCreate(gp); }
  void FireOnPieceDestroyed(Board& bd, int32_t prevColor) { OnPieceDestroyed(bd, prevColor); }
  /// `OnPieceDestroy`, then `QRVRelay::FireOnPieceDestroy(gp, hitPD)`; answers the kind's score.
  int32_t FireOnPieceDestroy(GamePiece& gp, bool isByMatch, PieceDefinition* hitPD);
  /// Moves the birthplace of a special off a mystery piece: when `bd` holds a `MysteryPiece`, the
  /// first `NormalPiece` cell of `linkX`, else of `linkY`, swaps places with it. True when moved.
  bool SwapMysteryPiece(Board*& bd, std::vector<Board*>& linkX, std::vector<Board*>& linkY);
  bool SearchAndSwap(Board*& bd, std::vector<Board*>& link);

 protected:
  PieceDefinition() = default;
};

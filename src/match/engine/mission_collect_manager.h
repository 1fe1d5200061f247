#pragma once
/// `MissionCollectManager`: counts what a level's goals collect, and flies a goal icon from the
/// board to its slot.
///
/// Each collection changes the engine's goal counter at once (so the win test is exact) and raises
/// the immediate hub event; the slot changes when the icon arrives, through the "ForDisplay" event
/// or the callback, 1.3 s later. What a callback shows (kind, colour, remaining count) is kept from
/// the moment of the collection. The icons are pooled ("GainedMissionItem2"; the under layer uses
/// "Shaded"). The flight itself is the play overlay's: it installs `MissionCollecting`, and a
/// collection with no handler installed counts without flying. A level set-up cancels the callbacks
/// of the last attempt. One live instance; main thread only.
#include <cstdint>
#include <functional>
#include <string>

#include <glm/vec3.hpp>

#include "match/board/board_fwd.h"
#include "match/engine/goal_enums.h"
#include "runtime/core/component.h"
#include "runtime/core/object.h"

class MissionCollectManager : public rt::Component {
  RT_COMPONENT(MissionCollectManager)
 public:
  /// A flight request: the icon, the slot's mode name, and what to run on arrival.
  using AnimateMissionItem =
      std::function<void(rt::Object& icon, const std::string& modeName, Callback onArrive)>;

  static MissionCollectManager* ins();
  static void SetIns(MissionCollectManager* instance);
  /// The overlay's flight handler.
  static AnimateMissionItem MissionCollecting;
  void Start() override;
  void OnDestroy() override;
  /// Drops every icon still flying: its slot is not told. The level set-up calls it, so that the
  /// last attempt's arrivals never show on the new board.
  static void CancelPending();
  GameManager* GM() const;

  void CollectBlocker(rt::Object* view, PieceDefinition& pd, Point cell);
  void CollectBlock(Board& cell, PieceDefinition& pd, int32_t colorIndex);
  /// Counts one use of a special or a pair. Virtual so that a tool can see every use.
  virtual void CollectBoosterBlock(Board& cell, PieceDefinition* pd, SJ_COMBINE_TYPE type);
  /// Collects the sinkers standing on goal cells; true when one was collected. A level without a
  /// full goal list collects nothing.
  bool CollectSinker();
  void DelectCollectSinker(Board& cell);
  void IncreaseSinker(Board& cell, SINKER_TYPE type);
  void CollectFixedMultiBlocker(glm::vec3 position);
  void CollectChameleon(Board& cell);
  void CollectMultiColorBlocker(Board& cell);
  void CollectHiddenBlock(Board& cell);
  void CollectMovingMole(glm::vec3 position);
  void CollectTwotwo(glm::vec3 position);
  void CollectClimber(GamePiece& gp, int32_t remain);
  void CollectPuzzle(Board& cell);
  /// A gravity-up piece of `colorIndex` destroyed at `cell`: its icon flies to the divider goal
  /// ("GravityUp") at the scale of the piece's view `pieceView` (may be null); on landing the goal
  /// display recounts.
  void CollectGravityUp(Board& cell, int32_t colorIndex, const rt::Object* pieceView);
  void CollectUnderLayer(Board& cell);
  /// Flies the icon of `type` ("Snow", "Cage", "Cake", "CocoaMarshmallow", "BurstCake") from the
  /// panel's cell; `callback` raises the panel kind's own event.
  void AnimateGainETC(BoardPanel& panel, const std::string& type, Callback callback);
  void AnimateGainColorBlocker(BoardPanel& panel, const std::string& modeName, Callback callback);
  bool isRealCollectSinker();
  void RemovePieceFinder(int32_t x);
  void AnimateGainBlocker(rt::Object* view, Board& cell, PieceDefinition& pd, BLOCKER_TYPE type,
                          int32_t remain);
  void AnimateGainSinker(Board& cell, SINKER_TYPE type, int32_t remain);
  /// The icon of an `AnimateGainETC` type; "" for any other.
  static std::string GetSpriteName(const std::string& type);
};

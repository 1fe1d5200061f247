#pragma once
/// `SpecialOfferManager`: the booster gauge of a level. Normal pieces of the collecting colour that
/// are destroyed outside bonus time fill it; when it is full, the gauge's character delivers
/// `specialOfferBlockCreateCnt` boosters of the level's kind onto free normal pieces (or the level's
/// fixed cells), through the turn loop's gauge step.
///
/// A target below 1 never fills the gauge; a delivery with nothing to send, or a booster without a
/// cell, is skipped and still zeroes the count. Two boosters of one delivery never share a cell
/// while any other normal piece remains. The large ball and the "Effect_Templates/BoosterFull" effect go
/// back to the pool after the landing. `SO` is cleared when the gauge is destroyed, and the set-up
/// animates it only while a live gauge exists. One per play overlay; main thread only.
///
/// A delivery's boosters are tasks on the gauge: stopping them (a new `Init`, hiding the gauge)
/// gives their balls back and nothing lands; a new `Init` also frees the turn loop's gauge step. The
/// characters are objects whose `rt::Animator` has a state per animation name (prefix + "_01normal", ...); a
/// character without the state stays as it is. Random choices use the rules stream.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "match/board/board_fwd.h"
#include "runtime/core/component.h"
#include "runtime/core/object.h"
#include "runtime/core/ref.h"
#include "runtime/core/task.h"
#include "runtime/draw/sprite_renderer.h"
#include "runtime/text/label.h"

class SpecialOfferManager : public rt::Component {
  RT_COMPONENT(SpecialOfferManager)
 public:
  void OnDestroy() override;
  /// Prepares the gauge for the current level and shows only the character of its colour; a second
  /// call starts the same state afresh.
  void Init();
  /// The count has reached a target of at least 1: the turn loop's idle step should deliver.
  bool IsFull() const;
  /// The level's target (`howManyTargetBlockForSpecialOffer`), 0 without a level.
  int32_t Target() const;
  /// Redraws label and bar from the count.
  void UpdateProgress();
  /// The active character plays its name + `aniName`; with `isActEndNor`, back to "_01normal"
  /// (looping) 1.5 s later.
  void ChgAnimation(const std::string& aniName, bool isloop, bool isActEndNor);
  rt::Task CoActionAfterNormalChg();
  /// The bubble of one counted piece flying from its cell to the gauge.
  void SendSmallBubbleToOverayBoard(Point p, int32_t color);
  /// Starts a delivery.
  void SendSpecialOffer();
  rt::Task CoSendSpecialOffer(int32_t createBlockCnt);
  /// The cell for booster number `createBlockCnt` (0-based), or null when there is none.
  Board* NewBoosterGetCandidates(int32_t colorIndex, int32_t createBlockCnt);
  rt::Task ShowArriveEffect(bool isBig, glm::vec3 position);
  rt::Task Recycle(rt::Ref<rt::Object> obj);
  /// An older cell choice (the first usable fixed cell, taken from the list, else the neighbour rule
  /// for every booster; no refill, no repeat check), as a list of the one cell chosen, empty when
  /// none; nothing calls it.
  std::vector<Board*> GetCandidates(int32_t colorIndex);

  /// The live gauge, or null.
  static SpecialOfferManager* SO;
  /// The colour being collected.
  static int32_t collectingColor;
  /// The level's fixed receiving cells, or empty.
  static std::vector<Point> fixedTagetPositions;

  // Configured ---------------------------------------------------------------------------------------
  rt::Ref<rt::SpriteRenderer> progress;
  rt::Ref<rt::SpriteRenderer> collectingTargetImg;
  rt::Ref<rt::Label> howManyTarget;
  rt::Ref<rt::SpriteRenderer> specialOfferImg;
  rt::Ref<rt::Label> progressText;
  /// One character per colour index, and the animation-name prefix of each.
  std::vector<rt::Ref<rt::Object>> BoosterCharicAnimator;
  std::vector<std::string> AniCharicName;

  // State --------------------------------------------------------------------------------------------
  int32_t selectCharicBoosterIndex = 0;
  PieceDefinition* specialOfferBlock = nullptr;
  int32_t currentCollectingBlockNumberForSpecialOffer = -1;
  int32_t specialListCnt = 0;
  int32_t specialofferCnt = 1;
  std::vector<Board*> specialofferBlockSelectPos;
  std::vector<Board*> candidatsBlocks;
  /// Boosters of the current delivery that have neither landed nor been skipped.
  int32_t pendingBoosters = 0;
  /// The animation last asked of the active character, and its loop flag.
  std::string characterAnimation;
  bool characterLoop = false;

 protected:
  /// Registers itself as `SO` with the first character active, as soon as it is first shown, so that
  /// the `Init` that follows keeps its character.
  void Awake() override;

 private:
  rt::Task CoSmallBubble(glm::vec3 start, glm::vec3 target, int32_t color);
  /// One booster has landed or been skipped; the last one zeroes the count and frees the turn loop.
  void FinishBooster();
  glm::vec3 TargetIconPosition() const;
  rt::Object* EngineObject() const;
};

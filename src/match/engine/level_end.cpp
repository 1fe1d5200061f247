// The end of a level: the goal test and the fail test that every end phase asks, and the star
// grade. Bonus time, which plays between a cleared level and its win, is in bonus_time.cpp.
#include "data/model.h"
#include "match/board/block.h"
#include "match/elements/panel_kinds.h"
#include "match/engine/game_manager.h"
#include "match/engine/goal_targets.h"

using goal_targets::At;

namespace {

// MAX_COUNT serves as the number of kinds, so the loops below run from 0 to MAX_COUNT - 1 and take
// in a new member placed before it.
constexpr int32_t kBlockerKinds = static_cast<int32_t>(BLOCKER_TYPE::MAX_COUNT);
constexpr int32_t kSinkerKinds = static_cast<int32_t>(SINKER_TYPE::MAX_COUNT);
constexpr int32_t kSpecialKinds = static_cast<int32_t>(SJ_COMBINE_TYPE::MAX_COUNT);

}  // namespace

// Goal test ----------------------------------------------------------------------------------------

bool GameManager::IsCollectedAllBlocker() const {
  const Data::Level* lv = currentLevel_;
  // With no level there is nothing left to collect, so the goal counts as met; the three tests
  // after this one answer the same way.
  if (!lv) return true;
  for (int32_t i = 0; i < kBlockerKinds; ++i) {
    const int32_t target = At(lv->blockers, static_cast<size_t>(i));
    // A target of 0 or less means that this kind is not asked for. With a target of 10, 7
    // collected leaves 3 and the goal is open; 12 collected leaves -2, which counts as met.
    if (target > 0 && target - BlockerCounts[static_cast<size_t>(i)] > 0) return false;
  }
  return true;
}

bool GameManager::IsCollectedAllBlock() const {
  const Data::Level* lv = currentLevel_;
  if (!lv) return true;
  for (int32_t i = 0; i < kColorCount; ++i) {
    const int32_t target = At(lv->numToGet, static_cast<size_t>(i));
    if (target > 0 && target > JewelMatchCounts[static_cast<size_t>(i)]) return false;
  }
  return true;
}

bool GameManager::IsCollectedAllIngredient() const {
  const Data::Level* lv = currentLevel_;
  if (!lv) return true;
  for (int32_t i = 0; i < kSinkerKinds; ++i) {
    const int32_t target = At(lv->sinkers, static_cast<size_t>(i));
    if (target > 0 && target > TreasureCounts[static_cast<size_t>(i)]) return false;
  }
  return true;
}

bool GameManager::IsCollectedAllSpecialBlock() const {
  const Data::Level* lv = currentLevel_;
  if (!lv) return true;
  for (int32_t i = 0; i < kSpecialKinds; ++i) {
    const int32_t target = At(lv->specialPieces, static_cast<size_t>(i));
    if (target > 0 && target > SpecialMatchCounts[static_cast<size_t>(i)]) return false;
  }
  return true;
}

bool GameManager::IsClearedLevel(const Data::Level& level) const {
  // The first unmet goal answers; the 2 x 2 goal and the score thresholds take no part.
  if (level.isClearUnderLayerGame && UnderLayerCount() != 0) return false;
  // The goals come in two forms. Some ask that a count of things still on the board is 0, as here;
  // others ask that a collected count has reached its target, so that collecting more than needed
  // still passes.
  if (level.puzzleInfos && PuzzleCount != 0) return false;
  if (level.isClearIncreaserGame && CaramelPanel::TotalCount() != 0) return false;
  if (level.isClearBlockerGame && !IsCollectedAllBlocker()) return false;
  if (level.isClearCageGame && CagePanel::TotalCount() != 0) return false;
  if (level.isClearFixedMultiBlocker && fixedMultiBlockerCount < level.fixedMultiBlockerTargetCount)
    return false;
  if (level.isClearColorMatchBlocker && ColorIcingPanel::TotalCount() != 0) return false;
  if (level.isClearMoveBombGame && Block::TotalCount_MoveBomb != 0) return false;
  if (level.isClearRandomChangerGame && Block::TotalCount_RandomChanger != 0) return false;
  // Burst cakes hold the goal open only in a level marked as having them; plain cakes count in
  // either case.
  if (level.isClearBigBlokcerGame && (CakeCount() != 0 || (isBurstCakeLevel && BurstCakeCount() != 0)))
    return false;
  if (level.isClearChameleonGame && ChameleonCount < level.chameleonTargetCount) return false;
  if (level.isClearNormalBlockGame && !IsCollectedAllBlock()) return false;
  if (level.isCollectSinkerGame && !IsCollectedAllIngredient()) return false;
  if (level.isCollectBoosterGame && !IsCollectedAllSpecialBlock()) return false;
  if (level.isClearClimberGame && ClimberMatchCount < level.climberTargetCount) return false;
  if (level.isClearMultiColorBlocker && multiColorBlockerMatchCount < level.multiColorBlockerTargetCount)
    return false;
  if (level.isClearHiddenPiece && collectHiddenBlockCount < level.hiddnePieceTargetCount) return false;
  if (level.isBossGame && bossHealth_ > 0) return false;
  // The size is cast to a signed number before the subtraction, because an empty list would
  // otherwise wrap to a huge value. With 5 boards, position 3 leaves 1 and the goal is open, while
  // position 4 leaves 0.
  if (level.isPawsuseLevel && static_cast<int32_t>(pawsboards.size()) - currentpawspos - 1 > 0) return false;
  if (level.isMovingMoleGame && movingMoleCount < level.movingMoleTargetCount) return false;
  // A level with no goal set also arrives here and counts as cleared.
  return true;
}

bool GameManager::IsOverMove() const {
  // Extra moves raise the limit instead of lowering the moves made: 20 allowed and 5 extra end the
  // level at move 25.
  const int32_t allowed = (currentLevel_ ? currentLevel_->allowedMoves : 0) + ExtraMoves;
  return moves_ >= allowed;
}

// Goals are not looked at here: a level cleared with its last move answers true as well, so a
// caller has to ask IsClearedLevel too before treating this as a loss.
bool GameManager::IsFailLevel() const { return IsOverMove() || ExplodedBomb; }

int32_t GameManager::GetStarGrade() const {
  const Data::Level* lv = currentLevel_;
  // Without a level the thresholds are 0, so a score of 0 already grades as 3.
  const auto threshold = [lv](size_t i) -> int64_t { return lv ? At(lv->scoreToReach, i) : 0; };
  // Tested from the highest grade down, which relies on rising thresholds: with 1000, 2000 and
  // 3000, a score of 2500 fails the first test and gets 2.
  if (score_ >= threshold(2)) return 3;
  if (score_ >= threshold(1)) return 2;
  if (score_ >= threshold(0)) return 1;
  return 0;
}

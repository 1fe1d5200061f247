#pragma once
/// The goal type of a level: which of five decorations the ready, ribbon, clear and fail popups show,
/// and which background and music the play screen chooses.
///
/// The first set flag wins: clear the under layer (0), find the hidden pictures (1), walk the paws
/// path (2), bring the sinkers down (3), dig up the hidden pieces (4). A level with none of them has
/// type 0, except in the fail popup, which shows its picture 1 for such a level.
#include <optional>

#include "data/model.h"

enum class GOAL_TYPE : int { UNDER_LAYER = 0, PUZZLE = 1, PAWS = 2, SINKER = 3, HIDDEN_PIECE = 4 };

/// How many goal-type decorations each popup holds, one per `GOAL_TYPE`.
inline constexpr int kGoalTypeCount = 5;

/// The level's goal type, or none when it has none of the five flags.
constexpr std::optional<GOAL_TYPE> FindGoalType(const Data::LevelParams& level) {
  if (level.isClearUnderLayerGame) return GOAL_TYPE::UNDER_LAYER;
  if (level.isClearPuzzleGame) return GOAL_TYPE::PUZZLE;
  if (level.isPawsuseLevel) return GOAL_TYPE::PAWS;
  if (level.isCollectSinkerGame) return GOAL_TYPE::SINKER;
  if (level.isClearHiddenPiece) return GOAL_TYPE::HIDDEN_PIECE;
  return std::nullopt;
}

/// The decoration index that the ready, ribbon and clear popups show: the goal type, 0 for none.
constexpr int GoalTypeIndex(const Data::LevelParams& level) {
  return static_cast<int>(FindGoalType(level).value_or(GOAL_TYPE::UNDER_LAYER));
}

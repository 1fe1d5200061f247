/*
 * Checks how a level's goal flags are turned into one goal type and one index. Each case sets
 * flags on a fresh set of parameters and asks both functions, so the two answers are held to the
 * same priority.
 */
#include "play/goal_type.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(GoalTypeTest, TheFirstSetFlagWinsAndNoFlagIsNone) {
  struct Case {
    const char* name;
    // A lambda without captures converts to this plain function pointer.
    void (*set)(Data::LevelParams&);
    std::optional<GOAL_TYPE> type;
    int index;
  };
  // Index 0 means either no goal or the under-layer goal; only the empty optional tells them
  // apart. The mixed cases fix the priority: under layer wins over all others, paws over sinker,
  // sinker over hidden piece.
  const Case cases[] = {
      {"none", [](Data::LevelParams&) {}, std::nullopt, 0},
      {"under layer", [](Data::LevelParams& l) { l.isClearUnderLayerGame = true; }, GOAL_TYPE::UNDER_LAYER,
       0},
      {"puzzle", [](Data::LevelParams& l) { l.isClearPuzzleGame = true; }, GOAL_TYPE::PUZZLE, 1},
      {"paws", [](Data::LevelParams& l) { l.isPawsuseLevel = true; }, GOAL_TYPE::PAWS, 2},
      {"sinker", [](Data::LevelParams& l) { l.isCollectSinkerGame = true; }, GOAL_TYPE::SINKER, 3},
      {"hidden", [](Data::LevelParams& l) { l.isClearHiddenPiece = true; }, GOAL_TYPE::HIDDEN_PIECE, 4},
      {"sinker and hidden",
       [](Data::LevelParams& l) {
         l.isCollectSinkerGame = true;
         l.isClearHiddenPiece = true;
       },
       GOAL_TYPE::SINKER, 3},
      {"all five",
       [](Data::LevelParams& l) {
         // The winning flag is set last, so the result cannot depend on the order of assignment.
         l.isClearHiddenPiece = l.isCollectSinkerGame = l.isPawsuseLevel = l.isClearPuzzleGame = true;
         l.isClearUnderLayerGame = true;
       },
       GOAL_TYPE::UNDER_LAYER, 0},
      {"paws over sinker",
       [](Data::LevelParams& l) {
         l.isCollectSinkerGame = true;
         l.isPawsuseLevel = true;
       },
       GOAL_TYPE::PAWS, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Data::LevelParams level;
    c.set(level);
    EXPECT_EQ(FindGoalType(level), c.type);
    EXPECT_EQ(GoalTypeIndex(level), c.index);
  }
}

}  // namespace

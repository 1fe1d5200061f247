#include "economy/level_numbers.h"

#include <gtest/gtest.h>

namespace {

// Global levels 1 to 9 are three tutorial levels in three stages each; the rest count on from 4.
TEST(LevelNumbers, TheShownNumberOfEachGlobalLevel) {
  const int shown[] = {1, 2, 1, 2, 3, 2, 3, 4, 3, 4, 5, 6};
  for (int g = 1; g <= 12; ++g) EXPECT_EQ(Economy::subtutoriallevel(g), shown[g - 1]) << "global " << g;
  EXPECT_EQ(Economy::subtutoriallevel(906), 900);
  static_assert(Economy::subtutoriallevel(10) == 4);
}

}  // namespace

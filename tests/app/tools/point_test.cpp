/*
 * Checks the integer Point: clamped construction, equality, compass directions, adjacency and
 * text. The points are plain values, so no engine fixture is needed. In the direction cases y
 * grows towards the south.
 */
#include "app/tools/point.h"

#include <gtest/gtest.h>

#include "support/expect_errors.h"

using KXCommon::Point;
using Dir = Point::CardinalDirection;

TEST(Point, ClampingConstructorClampsEachAxisOnItsOwn) {
  EXPECT_EQ(Point(12, -3, 0, 8), Point(8, 0));
  EXPECT_EQ(Point(5, 5, 0, 8), Point(5, 5));
  Point p;
  // The offset is the first point minus the second, clamped afterwards: (10, -4) becomes (8, 0).
  p.SetFromOffset({10, 1}, {0, 5}, 0, 8);
  EXPECT_EQ(p, Point(8, 0));
  p.SetFromOffset({1, 1}, {4, 6});
  EXPECT_EQ(p, Point(-3, -5));
  EXPECT_EQ(Point::Empty, Point(0, 0));
}

TEST(Point, EqualHashesDoNotMakeEqualPoints) {
  EXPECT_EQ(Point(1, 2).GetHashCode(), 3);
  EXPECT_EQ(Point(2, 1).GetHashCode(), 3);
  EXPECT_NE(Point(1, 2), Point(2, 1));
  const Point same{1, 2};
  EXPECT_TRUE(Point(1, 2).Equals(&same));
}

TEST(Point, EqualsWithNoPointAssertsAndAnswersFalse) {
  test::ExpectErrors errors;
  // Point(0, 0) equals Point::Empty, yet a null argument is not taken for the empty point.
  EXPECT_FALSE(Point(0, 0).Equals(nullptr));
  EXPECT_TRUE(errors.Saw("[ASSERT]"));
}

TEST(Point, DirectionToNamesWhereThisPointLiesFromTheArgument) {
  struct Case {
    Point from, to;
    Dir expected;
  };
  // Only the signs of the differences count, not their size: (4, 4) has a smaller x and a larger y
  // than (6, 2), hence SW.
  const Case cases[] = {
      {{4, 4}, {4, 9}, Dir::N},    {{4, 4}, {0, 4}, Dir::E}, {{4, 4}, {6, 2}, Dir::SW},
      {{4, 4}, {4, 4}, Dir::None}, {{3, 3}, {5, 3}, Dir::W}, {{4, 4}, {3, 5}, Dir::NE},
      {{4, 4}, {3, 3}, Dir::SE},   {{4, 4}, {4, 0}, Dir::S}, {{4, 4}, {5, 5}, Dir::NW},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.from.DirectionTo(c.to), c.expected) << c.from.ToString() << " to " << c.to.ToString();
}

TEST(Point, OnlyOrthogonalNeighboursAreAdjacent) {
  EXPECT_FALSE(Point(3, 3).Adjacent({4, 4}));
  EXPECT_TRUE(Point(3, 3).Adjacent({3, 4}));
  EXPECT_TRUE(Point(3, 3).Adjacent({2, 3}));
  EXPECT_FALSE(Point(3, 3).Adjacent({3, 3}));
  // In line but two cells away, so sharing a column is not enough.
  EXPECT_FALSE(Point(3, 3).Adjacent({3, 5}));
  EXPECT_FLOAT_EQ(Point(0, 0).DistanceTo({3, 4}), 5.0f);
}

TEST(Point, TextIsBracketedAndSigned) {
  EXPECT_EQ(Point(0, 0).ToString(), "[0,0]");
  EXPECT_EQ(Point(-1, -1).ToString(), "[-1,-1]");
  EXPECT_EQ((Point(7, 2) - Point(3, 5)).ToString(), "[4,-3]");
}

/*
 * Compares board coordinates, formats them and measures the distance and direction between them.
 * DirectionTo reduces an offset to its signs and looks them up in a table, and Adjacent rests on
 * DistanceTo.
 */
#include "app/tools/point.h"

#include <array>
#include <cmath>
#include <utility>

#include "app/debugger.h"

namespace KXCommon {

namespace {

struct Compass {
  Point::CardinalDirection direction;
  int32_t dx;
  int32_t dy;
};

// Offsets are this point minus the argument. The table holds all eight sign pairs except (0, 0),
// so a lookup fails only for equal points.
constexpr std::array<Compass, 8> kCompass{{
    {Point::CardinalDirection::N, 0, -1},
    {Point::CardinalDirection::NE, 1, -1},
    {Point::CardinalDirection::E, 1, 0},
    {Point::CardinalDirection::SE, 1, 1},
    {Point::CardinalDirection::S, 0, 1},
    {Point::CardinalDirection::SW, -1, 1},
    {Point::CardinalDirection::W, -1, 0},
    {Point::CardinalDirection::NW, -1, -1},
}};

int32_t Sign(int32_t v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

}  // namespace

bool Point::Equals(const Point* other) const {
  Kestrune::Diagnostics::Debugger::Assert(other != nullptr);
  return other != nullptr && *this == *other;
}

std::string Point::ToString() const { return "[" + std::to_string(X) + "," + std::to_string(Y) + "]"; }

float Point::DistanceTo(Point p) const {
  // Integer arithmetic as the board does it, wrapping rather than overflowing.
  const auto dx = static_cast<uint32_t>(X) - static_cast<uint32_t>(p.X);
  const auto dy = static_cast<uint32_t>(Y) - static_cast<uint32_t>(p.Y);
  // Negative differences still square correctly in unsigned arithmetic: -3 wraps to 2^32 - 3,
  // whose square modulo 2^32 is 9.
  const auto sum = static_cast<int32_t>(dx * dx + dy * dy);
  return std::sqrt(static_cast<float>(sum));
}

void Point::SetFromOffset(Point a, Point b) { *this = a - b; }

void Point::SetFromOffset(Point a, Point b, int32_t min, int32_t max) {
  // Subtracts first and clamps afterwards: (5, 2) - (3, 6) is (2, -4), which the range -1..1 turns
  // into (1, -1).
  const Point d = a - b;
  *this = Point(d.X, d.Y, min, max);
}

Point::CardinalDirection Point::DirectionTo(Point p) const {
  // Distance is discarded, so an offset of (3, 1) becomes (1, 1) and answers SE.
  const int32_t dx = Sign(X - p.X);
  const int32_t dy = Sign(Y - p.Y);
  for (const Compass& c : kCompass)
    if (c.dx == dx && c.dy == dy) return c.direction;
  return CardinalDirection::None;
}

// The exact comparison is sound because the sum of squares is an integer and the root of 1 is
// exactly 1; a diagonal gives about 1.41.
bool Point::Adjacent(Point p) const { return DistanceTo(p) == 1.0f; }

}  // namespace KXCommon

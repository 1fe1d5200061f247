#pragma once
/// `Point`: the integer coordinate of one cell of the 9 x 9 board, and of the corners between cells
/// that the outline tracer walks. Every part that addresses a cell (the grid and its neighbours, the
/// turn loop, the move search, goals, touch trackers, the event hub, the booster gauge, tutorials and
/// the editor) passes cells around as `Point` values.
///
/// `X` is the column, 0 at the left; `Y` the row, 0 at the bottom, growing upward (so a cell's top
/// neighbour is y + 1). The type does not limit the range: values outside 0..8 are legal points, for
/// which the board's cell lookup finds no cell, and (-1, -1) commonly means "no cell".
#include <cstdint>
#include <string>

namespace KXCommon {

struct Point {
  /// The compass answer of `DirectionTo`: where this point lies relative to the argument, each
  /// axis clamped to -1..1. N means the argument is above (higher y), E that it is to the left.
  enum class CardinalDirection : int32_t {
    None = -1,
    N = 0,
    NE = 1,
    E = 2,
    SE = 3,
    S = 4,
    SW = 5,
    W = 6,
    NW = 7
  };

  int32_t X = 0;
  int32_t Y = 0;

  constexpr Point() = default;
  constexpr Point(int32_t x, int32_t y) : X(x), Y(y) {}
  /// Each coordinate clamped into [min, max] on its own.
  constexpr Point(int32_t x, int32_t y, int32_t min, int32_t max)
      : X(Clamp(x, min, max)), Y(Clamp(y, min, max)) {}

  /// (0, 0).
  static const Point Empty;

  void Set(Point p) { *this = p; }
  void Set(int32_t x, int32_t y) {
    X = x;
    Y = y;
  }

  bool operator==(const Point&) const = default;
  /// Logs an assertion and answers false for a missing point; otherwise both coordinates equal.
  bool Equals(const Point* other) const;
  /// X exclusive-or Y: (1, 2) and (2, 1) collide, which callers of a hash must tolerate.
  int32_t GetHashCode() const { return X ^ Y; }

  /// "[x,y]" in plain decimal, the form cell and piece descriptions embed.
  std::string ToString() const;
  /// Euclidean distance, from the integer sum of squares.
  float DistanceTo(Point p) const;
  /// This point becomes a - b; the second form then clamps each coordinate into [min, max].
  void SetFromOffset(Point a, Point b);
  void SetFromOffset(Point a, Point b, int32_t min, int32_t max);
  /// Scans N, NE, E, SE, S, SW, W, NW for the offset (this - p, clamped); None for the same point.
  CardinalDirection DirectionTo(Point p) const;
  /// True only for the four orthogonal neighbours: not for diagonals, not for the point itself.
  bool Adjacent(Point p) const;

 private:
  static constexpr int32_t Clamp(int32_t v, int32_t min, int32_t max) {
    return v > max ? max : (v < min ? min : v);
  }
};

inline constexpr Point Point::Empty{0, 0};

inline Point operator-(Point a, Point b) { return {a.X - b.X, a.Y - b.Y}; }

}  // namespace KXCommon

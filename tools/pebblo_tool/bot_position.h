#pragma once
/// What the bot sees of a board: a plain copy of every cell and the score, taken when the board is
/// settled. The move chooser, the invariant checks and the digest all read this copy rather than the
/// running engine, so each can be tried on a board written out by hand.
#include <array>
#include <cstdint>
#include <string>

#include "app/tools/point.h"

namespace tool::bot {

using Point = KXCommon::Point;

/// One cell as the player could see it, plus the flags the checks need.
struct Cell {
  std::string piece;         ///< the piece kind's class name; empty for no piece
  int32_t color = -1;        ///< the piece's colour, -1 without a piece
  bool matchable = false;    ///< the cell and both kinds take part in lines
  bool swappable = false;    ///< the panel lets its piece be moved
  int32_t special = 0;       ///< how strong a special the piece is (0 for a plain piece)
  bool hasView = true;       ///< a piece is drawn by a live view
  int32_t fallBackTime = 0;  ///< a time bomb's moves left
  std::string panel;         ///< the panel kind's class name; empty for none
  int32_t panelLives = -1;   ///< the panel's durability
  int32_t panelColor = -1;
  int32_t shaded = -1;      ///< lives of the under layer, -1 for none
  bool goalTarget = false;  ///< hitting this cell's piece or panel counts for a goal
};

struct Position {
  static constexpr int32_t kSize = 9;
  static constexpr int32_t kCells = kSize * kSize;

  /// Index x + 9 * y, y growing upward, as the engine numbers its cells.
  std::array<Cell, kCells> cells{};
  int64_t score = 0;
  int32_t moves = 0;

  static bool Inside(Point p) { return p.X >= 0 && p.Y >= 0 && p.X < kSize && p.Y < kSize; }
  Cell& At(Point p) { return cells[static_cast<size_t>(p.X + kSize * p.Y)]; }
  const Cell& At(Point p) const { return cells[static_cast<size_t>(p.X + kSize * p.Y)]; }
};

/// A hash of every field of every cell, and of score and moves: equal positions, equal hashes,
/// on every machine.
uint64_t HashPosition(const Position& position);

/// The game's digest after one more move: the digest so far with that move's position folded in.
uint64_t FoldPosition(uint64_t digest, const Position& position);

}  // namespace tool::bot

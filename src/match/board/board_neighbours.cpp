// The cell's absolute neighbours and the areas of cells around it.
#include <cmath>
#include <cstdlib>

#include <glm/geometric.hpp>

#include "app/debugger.h"
#include "match/board/board.h"
#include "match/engine/game_manager.h"

using Kestrune::Diagnostics::Debugger;

namespace {
// A missing game manager gives null here, so the lookups below need no check of their own and
// their callers only test the cell for null.
Board* At(const GameManager* gm, int32_t x, int32_t y) { return gm != nullptr ? gm->Item(x, y) : nullptr; }
}  // namespace

// Rows count upwards: Top is Y + 1 and Bottom is Y - 1, and the diagonals follow the same signs.
Board* Board::Top() const { return At(gm_, X(), Y() + 1); }
Board* Board::Bottom() const { return At(gm_, X(), Y() - 1); }
Board* Board::Right() const { return At(gm_, X() + 1, Y()); }
Board* Board::Left() const { return At(gm_, X() - 1, Y()); }
Board* Board::TopLeft() const { return At(gm_, X() - 1, Y() + 1); }
Board* Board::TopRight() const { return At(gm_, X() + 1, Y() + 1); }
Board* Board::BottomLeft() const { return At(gm_, X() - 1, Y() - 1); }
Board* Board::BottomRight() const { return At(gm_, X() + 1, Y() - 1); }

// A value outside the eight directions, such as NONE, gives null, which also ends a walk that
// steps by this operator.
Board* Board::operator[](QRV_DIRECTION direction) const {
  switch (direction) {
    case QRV_DIRECTION::UP:
      return Top();
    case QRV_DIRECTION::UPRIGHT:
      return TopRight();
    case QRV_DIRECTION::RIGHT:
      return Right();
    case QRV_DIRECTION::DOWNRIGHT:
      return BottomRight();
    case QRV_DIRECTION::DOWN:
      return Bottom();
    case QRV_DIRECTION::DOWNLEFT:
      return BottomLeft();
    case QRV_DIRECTION::LEFT:
      return Left();
    case QRV_DIRECTION::UPLEFT:
      return TopLeft();
    default:
      return nullptr;
  }
}

void Board::UpdateNeighbours() {
  // Only the four side cells are appended, without the diagonals, and sides with no cell are left
  // out. The list is not cleared here.
  for (Board* bd : {Top(), Bottom(), Right(), Left()}) {
    if (bd != nullptr) neighbours_.push_back(bd);
  }
}

// The test compares pointers, with the sides before the diagonals. Pass a real cell: null equals
// the first side that has no cell, so it does not reliably give NONE. A cell that does not touch
// this one gives NONE.
QRV_DIRECTION Board::GetNeighborDirection(const Board* neighbor) const {
  if (neighbor == Top()) return QRV_DIRECTION::UP;
  if (neighbor == Bottom()) return QRV_DIRECTION::DOWN;
  if (neighbor == Left()) return QRV_DIRECTION::LEFT;
  if (neighbor == Right()) return QRV_DIRECTION::RIGHT;
  if (neighbor == TopLeft()) return QRV_DIRECTION::UPLEFT;
  if (neighbor == TopRight()) return QRV_DIRECTION::UPRIGHT;
  if (neighbor == BottomLeft()) return QRV_DIRECTION::DOWNLEFT;
  if (neighbor == BottomRight()) return QRV_DIRECTION::DOWNRIGHT;
  return QRV_DIRECTION::NONE;
}

glm::vec3 Board::GetDropDirection() const { return GameManager::GetDropDirection(dropDirection); }

std::vector<Board*> Board::GetBoardsInDirection(QRV_DIRECTION direction, int32_t distance) const {
  std::vector<Board*> result;
  // Each step asks the cell just reached for its own neighbour, so the walk ends at the first gap.
  // This cell is not in the result, which is ordered from near to far. A distance of 0 or less
  // sets no limit; with 2 the loop stops once the second cell is stored.
  for (Board* bd = (*this)[direction]; bd != nullptr; bd = (*bd)[direction]) {
    result.push_back(bd);
    if (distance > 0 && static_cast<int32_t>(result.size()) >= distance) break;
  }
  return result;
}

std::vector<Board*> Board::GetBoardsFromRadius(float radius) const {
  std::vector<Board*> result;
  if (gm_ == nullptr) return result;
  for (const auto& bd : gm_->boards) {
    if (bd.get() == this) continue;
    // The radius is measured between world positions, not in cells, and a cell exactly on it
    // counts.
    if (glm::distance(bd->Position(), position_) <= radius) result.push_back(bd.get());
  }
  return result;
}

// The area is a square ring: `min` is exclusive and `max` inclusive. With min 1 and max 2 it holds
// the 5x5 square without its inner 3x3, so at most 16 cells.
std::vector<Board*> Board::GetBoardsFromArea(int32_t min, int32_t max) const {
  Debugger::Assert(min >= 0, "Board.GetBoardsFromDistance : Min can be minus.");
  Debugger::Assert(min < max, "Board.GetBoardsFromDistance : Max must bigger than min.");
  std::vector<Board*> result;
  for (int32_t y = Y() - max; y <= Y() + max; ++y) {
    for (int32_t x = X() - max; x <= X() + max; ++x) {
      Board* bd = At(gm_, x, y);
      if (bd == nullptr || bd == this) continue;
      // The larger of the two offsets is the ring number, so a diagonal step counts as 1.
      const int32_t d = std::max(std::abs(x - X()), std::abs(y - Y()));
      if (min < d && d <= max) result.push_back(bd);
    }
  }
  return result;
}

// Gives exactly one square ring: distance 1 becomes the area (0, 1], the eight touching cells.
// Distance must be at least 1, or the assertion on `min` fails.
std::vector<Board*> Board::GetBoardsFromDistance(int32_t distance) const {
  return GetBoardsFromArea(distance - 1, distance);
}

std::vector<Board*> Board::GetRhombusBoardsFromDistance(int32_t distance) const {
  std::vector<Board*> result;
  for (int32_t y = Y() - distance; y <= Y() + distance; ++y) {
    for (int32_t x = X() - distance; x <= X() + distance; ++x) {
      Board* bd = At(gm_, x, y);
      if (bd == nullptr || bd == this) continue;
      // Here the offsets are added, so a diagonal step counts as 2. The shape is filled, not a
      // ring: distance 2 gives up to 12 cells.
      if (std::abs(x - X()) + std::abs(y - Y()) <= distance) result.push_back(bd);
    }
  }
  return result;
}

// Only the column of `bd` matters, not its row. Positions without a cell are passed over and do
// not make the column unstable.
bool Board::IsColStable(const Board& bd) const {
  for (int32_t y = 0; y < GameManager::HEIGHT; ++y) {
    Board* cell = At(gm_, bd.X(), y);
    if (cell != nullptr && !cell->IsStable()) return false;
  }
  return true;
}

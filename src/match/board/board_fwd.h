#pragma once
/// Names that every folder of the rules passes around: the classes of the board, the engine and the
/// kinds (declared here so that a header need not include another's), the cell coordinate, the
/// plain callback, and the base of the per-cell records parsed from level data.
#include <functional>
#include <memory>

#include "app/tools/point.h"

using Point = KXCommon::Point;

/// A completion without arguments. Every timed operation that takes one calls it exactly once.
using Callback = std::function<void()>;

class Board;
class BoardPanel;
class BoardStateInfo;
class GamePiece;
class Block;
class Panel;
class PieceDefinition;
class PanelDefinition;
class GameManager;
class GamePump;
class PieceTracker;
class PanelTracker;

/// The base of every record that a kind parses from a cell's text in the level (panel infos,
/// conveyor and path cells, puzzle pictures). A cell owns its records; kinds read them back with
/// `std::dynamic_pointer_cast` to their own record type, which answers null for a foreign one.
struct CellInfo {
  virtual ~CellInfo() = default;
};
using CellInfoPtr = std::shared_ptr<CellInfo>;

#pragma once
/// The per-cell records of the board elements that are not panel kinds: conveyor belts, the paws
/// path and the hidden pictures. Each is read from a JSON text of the level, members by name and
/// enum members written by name; an empty, malformed or out-of-range text is logged as an assertion
/// and the cell is set up without the element.
#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

#include "match/board/board_fwd.h"
#include "match/board/enum_names.h"

/// One belt cell, and the belts' shared operations.
class ConveyorControl {
 public:
#define PEBBLO_CONVEYOR_TYPES(M) \
  M(BEGIN, 0)                    \
  M(MIDDLE, 1)                   \
  M(END, 2)
  PEBBLO_NESTED_ENUM(TYPE, PEBBLO_CONVEYOR_TYPES)
#undef PEBBLO_CONVEYOR_TYPES
#define PEBBLO_CONVEYOR_SIDES(M) \
  M(LEFT, 0)                     \
  M(DOWN, 1)                     \
  M(RIGHT, 2)                    \
  M(UP, 3)
  /// A side of the cell.
  PEBBLO_NESTED_ENUM(DIRECTION, PEBBLO_CONVEYOR_SIDES)
#undef PEBBLO_CONVEYOR_SIDES
#define PEBBLO_CONVEYOR_IMAGES(M) \
  M(DEFAULT, 0)                   \
  M(PLATE_CLOCKWISE, 1)           \
  M(PLATE_COUNTERCLOCKWISE, 2)
  PEBBLO_NESTED_ENUM(IMAGE_TYPE, PEBBLO_CONVEYOR_IMAGES)
#undef PEBBLO_CONVEYOR_IMAGES

  struct Info : CellInfo {
    TYPE Type = TYPE::BEGIN;
    /// The side pieces come in from.
    DIRECTION In = DIRECTION::LEFT;
    /// The side pieces leave through.
    DIRECTION Out = DIRECTION::RIGHT;
    IMAGE_TYPE ImageType = IMAGE_TYPE::DEFAULT;
    /// 0: no portal; else shared by one belt's last cell and another belt's first cell.
    int32_t PortalIndex = 0;
  };

  /// The record of a cell's text; null (logged) for an empty or malformed one.
  static CellInfoPtr ConvertToPanelInfo(const std::string& text);

  /// The members of a belt cell's record; BEGIN, LEFT and LEFT for a cell without one.
  static TYPE GetType(const Board& bd);
  static DIRECTION GetIn(const Board& bd);
  static DIRECTION GetOut(const Board& bd);
  /// The cell's neighbour on that side; null off the board.
  static Board* GetNeighbor(const Board& bd, DIRECTION dir);
  /// The neighbour on the `In` side, null for a BEGIN cell; `GetNext` the one on the `Out` side,
  /// null for an END cell. Both assert "Conveyor error : " + the level number unless `bd` is a
  /// belt cell, and answer null then.
  static Board* GetPrev(const Board& bd);
  static Board* GetNext(const Board& bd);
  /// The cell's world position moved one cell pitch toward `dir`.
  static glm::vec3 GetNeighborPosition(const Board& bd, DIRECTION dir);
  /// Where pieces enter and leave the cell: one pitch toward `In` or `Out` (asserted as above).
  static glm::vec3 GetInPosition(const Board& bd);
  static glm::vec3 GetOutPosition(const Board& bd);
};

/// One cell of the hero's path: the same members and text as a belt cell; the portal index is read
/// and kept but nothing on a path uses it. A path cell is a cell with a path record.
class PawsControl {
 public:
  using TYPE = ConveyorControl::TYPE;
  using DIRECTION = ConveyorControl::DIRECTION;
  using Info = ConveyorControl::Info;

  /// The record of a cell's text, members and enum members by name; null, with an assertion, for an
  /// empty text, and null with a logged error for a malformed one or an unknown member name.
  static CellInfoPtr ConvertToPanelInfo(const std::string& text);
  /// The record's members; each asserts "Paws error : " + the level number unless `bd` is a path
  /// cell, and then answers BEGIN, LEFT and RIGHT.
  static TYPE GetType(const Board& bd);
  static DIRECTION GetIn(const Board& bd);
  static DIRECTION GetOut(const Board& bd);
  /// The cell's neighbour on that side; null off the board.
  static Board* GetNeighbor(const Board& bd, DIRECTION dir);
  /// The path cell on the `In` side; null for a BEGIN cell. Asserts as `GetNext`.
  static Board* GetPrev(const Board& bd);
  /// The next cell of the path after `bd` (its `Out` neighbour); null after the END cell. Asserts
  /// "Paws error : " + the level number unless `bd` is a path cell, and logs it when the way out
  /// leads off the board or onto a cell without a path record, which then ends the path.
  static Board* GetNext(const Board& bd);
  /// The cell's position moved one cell pitch toward `dir`.
  static glm::vec3 GetNeighborPosition(const Board& bd, DIRECTION dir);
  /// `GetNeighborPosition` toward `In` and `Out`, asserting as `GetNext`.
  static glm::vec3 GetInPosition(const Board& bd);
  static glm::vec3 GetOutPosition(const Board& bd);
};

/// A hidden picture over some cells, found by clearing the under layer beneath it.
class PuzzleControl {
 public:
#define PEBBLO_PUZZLE_IMAGES(M) \
  M(PUZZLE2x1, 0)               \
  M(PUZZLE2x2, 1)               \
  M(PUZZLE2x3, 2)               \
  M(PUZZLE_BOMB2x1, 3)          \
  M(PUZZLE_BOMB2x2, 4)          \
  M(PUZZLE_RAINBOW2x1, 5)
  /// Shape and power of a picture.
  PEBBLO_NESTED_ENUM(IMAGE_TYPE, PEBBLO_PUZZLE_IMAGES)
#undef PEBBLO_PUZZLE_IMAGES

  struct Info : CellInfo {
    IMAGE_TYPE ImageType = IMAGE_TYPE::PUZZLE2x1;
    /// Degrees: 0, 90, 180 or 270.
    int32_t Rotate = 0;
    /// The anchor cell, x + 9 * y.
    int32_t CellIndex = 0;
  };

  /// The record of a picture's text; null (logged) for an empty, malformed or off-board one.
  static CellInfoPtr ConvertToPuzzleInfo(const std::string& text);
};

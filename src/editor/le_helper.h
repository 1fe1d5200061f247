#pragma once
/// `LEHelper`: the editor grid's shared state and what the pointer does to it. It holds the
/// current palette item, the 81 cells of the open level and the belt and paw paths being drawn,
/// and it applies pointer events to the cells: a cell entered with the left button held takes the
/// current item, the right button held over a cell erases that item's layer (with Left Control held,
/// every layer of the cell, whatever the item), the wheel changes a
/// cell's small numbers, and releasing the left button over a path cell turns the path drawn so
/// far into the cells' path records.
///
/// Cells are addressed by their grid entry (0..80, top row first, as the level's cell lists); a
/// cell's `PT` is its board point, x from the left and y from the bottom, as the game counts. So
/// "the cell above" is the entry 9 lower. Codes are the level data's (editor_cells.h).
///
/// The helper changes values only; the scene draws the grid from them. Every layer operation keeps
/// to the board: an element that would reach past its edge places nothing.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/tools/point.h"
#include "editor/editor_cells.h"
#include "editor/le_item.h"

namespace Editor {

struct ProbabilityPreset;

/// The keys and buttons a frame of the editor sees.
struct LEInput {
  bool leftHeld = false;
  bool leftReleased = false;  ///< the left button went up in this frame
  bool rightHeld = false;
  float wheel = 0;  ///< the wheel's turn this frame, positive away from the designer
  bool leftAlt = false, leftControl = false, shift = false, keyS = false, keyG = false;
};

/// A belt or paw path record, the cell's `conveyorInfo` or `pawsInfo`.
struct PathInfo {
  enum TYPE { BEGIN = 0, MIDDLE, END };
  enum DIRECTION { LEFT = 0, DOWN, RIGHT, UP };
  enum IMAGE_TYPE { DEFAULT = 0, PLATE_CLOCKWISE, PLATE_COUNTERCLOCKWISE };
  int Type = BEGIN;
  int In = LEFT;
  int Out = RIGHT;
  int ImageType = DEFAULT;
  int PortalIndex = 0;

  /// The record as the game reads it, members by name.
  std::string ToJson() const;
  /// The record of `text`, or nothing when it is none.
  static std::optional<PathInfo> Parse(const std::string& text);
};

class LEHelper {
 public:
  explicit LEHelper(LECells& cells) : Cells(cells) {}

  /// The step of direction 0 left, 1 down, 2 right, 3 up.
  static constexpr std::array<KXCommon::Point, 4> direction{KXCommon::Point{-1, 0}, KXCommon::Point{0, -1},
                                                            KXCommon::Point{1, 0}, KXCommon::Point{0, 1}};

  static KXCommon::Point PT(int cell) { return {cell % kGridSize, kGridSize - 1 - cell / kGridSize}; }
  /// The entry of board point `p`, nothing off the board.
  static std::optional<int> EntryOf(KXCommon::Point p);
  /// The picture anchor's number of a cell: x + 9 * y.
  static int CellIndex(int cell) { return PT(cell).X + kGridSize * PT(cell).Y; }

  /// None until the palette's first choice.
  LEItem* CurrentItem = nullptr;
  LECells& Cells;
  std::vector<int> conveyorList, pawsList;
  /// The cell the designer has in hand (the one under the pointer), framed on the grid; none
  /// while the pointer is off the grid.
  std::optional<int> SelectedCell;
  /// The glass panels' presets; without them a glass panel keeps the record it has.
  ProbabilityPreset* preset = nullptr;
  /// Raised when a glass panel's preset changed, so that the inspector shows it.
  std::function<void()> Repaint;

  LECell& At(int cell) { return Cells.cells.at(static_cast<size_t>(cell)); }
  /// Whether a cell of panel `panel` keeps and shows a start piece.
  static bool CanPlacePiece(int panel);

  // Pointer events.
  /// The pointer entered `cell`: with the left button held it paints the current item there (and
  /// a path tool adds the cell to its path, unless it laid a plate); with no item chosen nothing
  /// happens.
  void OnPointerEnter(int cell, bool leftHeld);
  void OnPointerExit(int cell) { mouseOver_.at(static_cast<size_t>(cell)) = false; }
  bool IsMouseOver(int cell) const { return mouseOver_.at(static_cast<size_t>(cell)); }
  /// Once a frame, for the cell under the pointer: the wheel, the belt and paw paths, the eraser.
  void Update(const LEInput& input);

  // Painting (each acts on one cell).
  void UpdateCell(int cell);
  void UpdatePiece(int cell, const LEItem& item);
  void UpdateGold(int cell, const LEItem& item);
  void UpdatePanel(int cell, const LEItem& item);
  void UpdateShade(int cell, const LEItem& item);
  void UpdateETC(int cell, const LEItem& item);
  void UpdatePortal(int cell, const LEItem& item);
  void UpdateDropDirection(int cell, const LEItem& item);
  void UpdatePuzzle(int cell, const LEItem& item);
  void UpdateBossBlocker(int cell, const LEItem& item);
  void UpdateConveyor(int cell, const LEItem& item);
  void UpdatePaws(int cell, const LEItem& item);

  // Multi-cell elements, this cell the anchor.
  void MakeWholeCave(int cell, const LEItem& item);
  void MakeWholeCake(int cell, const LEItem& item);
  void MakeWholeBurstCake(int cell, const LEItem& item) { MakeWholeCake(cell, item); }
  void MakeWholeLavaCake(int cell, const LEItem& item);
  void MakeWholePancakeFountain(int cell, const LEItem& item) { MakeWholeLavaCake(cell, item); }
  void MakeBoss(int cell, const LEItem& item);
  void MakeWholePlate(int cell, const LEItem& item);
  void Set2X2PanelData(int cell, int index, int strength, const std::string& infoString);
  void Set2X2ConveyorData(int cell, const std::string& infoString);
  void Set2X2PawsData(int cell, const std::string& infoString);
  /// Paints the picture of `info` from its anchor `cell`, which takes the record.
  void DrawPuzzle(int cell, const std::string& info);
  /// The cells the picture anchored at `cell` covers, the anchor first; none without a picture.
  std::vector<int> PictureCells(int cell) const;
  /// Writes the glass panel's record from its chosen preset entry.
  void DrawCreatorPieceGlass(int cell);
  void TrackingSwitchPanel(int cell);

  // Erasing.
  /// Erases the current item's layer of `cell`; Shift held leaves an erased piece's cell empty.
  void Remove(int cell, bool shiftHeld);
  void RemovePiece(int cell, bool shiftHeld);
  void RemovePanel(int cell);
  void ResetPanel(int cell, int resetIndex);
  void ResetPiece(int cell);
  void RemoveShade(int cell);
  void RemoveETC(int cell);
  void RemovePortal(int cell);
  void RemoveDropDirection(int cell) { At(cell).dropDirection = 0; }
  void RemovePuzzle(int cell) { At(cell).puzzleInfo.clear(); }
  void RemoveBossBlocker(int cell, int bossBlockerType);
  void RemoveConveyor(int cell);
  void RemovePaws(int cell);
  /// Clears every layer of `cell`, the picture and the drop direction included.
  void RemoveAll(int cell);
  /// Returns `cell` to an empty cell, a basic panel with no layer and no number; whether it starts
  /// with a piece stays as it is.
  void ResetAll(int cell);
  /// Selects `cell` (`SelectedCell`), or drops the selection when it is that cell.
  void ActiveSelection(int cell, bool active);

  // Wheel.
  void TrackingMouseWheel(int cell, const LEInput& input);
  /// For a time bomb: its fallback time, never below 0.
  void ChangeFallbackTime(int cell, int amount);
  void SetGlassPanelConditionIndex(int cell, int value);

  // Belt and paw paths.
  void TrackingConveyorDrawing(int cell, const LEInput& input) { TrackingPath(cell, input, false); }
  void TrackingPawsDrawing(int cell, const LEInput& input) { TrackingPath(cell, input, true); }
  void EndConveyorDrawing() { EndPath(false); }
  void EndpawsDrawing() { EndPath(true); }
  /// The direction from the path's cell at `index` to the one before it (`isIn`) or after it;
  /// nothing when the two are not side by side.
  std::optional<int> GetConveyorDirection(int index, bool isIn) const {
    return PathDirection(conveyorList, index, isIn);
  }
  std::optional<int> GetPawsDirection(int index, bool isIn) const {
    return PathDirection(pawsList, index, isIn);
  }
  void DrawConveyor(int cell, const PathInfo& info);
  void DrawPaws(int cell, const PathInfo& info);
  void CheckConnectedConveyor(int cell, PathInfo info, bool isBegin) {
    CheckConnected(cell, info, isBegin, false);
  }
  void CheckConnectedPaws(int cell, PathInfo info, bool isBegin) {
    CheckConnected(cell, info, isBegin, true);
  }
  /// Whether the cell shows a belt (a painted path cell or a record).
  bool IsConveyor(int cell) const;
  bool IsPaws(int cell) const;
  /// The open end's portal marker of a path cell: the side of the marker, nothing for none.
  static std::optional<int> PortalMarker(const PathInfo& info);

  // Loading.
  /// Reads what the cell's stored values say of the editor's own numbers (switch group and
  /// number, glass preset, path portals), and logs codes no palette shows. A record on a panel
  /// that takes none is dropped: true for the cell, the count of such cells for the whole grid.
  bool UpdateForLoadedLevelData(int cell);
  int UpdateForLoadedLevelData();

 private:
  void TrackingEraser(int cell, const LEInput& input);
  void TrackingPath(int cell, const LEInput& input, bool paws);
  void EndPath(bool paws);
  void WritePath(const std::vector<int>& run, bool paws);
  static std::optional<int> PathDirection(const std::vector<int>& list, int index, bool isIn);
  void DrawPath(int cell, const PathInfo& info, bool paws);
  void CheckConnected(int cell, PathInfo info, bool isBegin, bool paws);
  void PlacePanelParts(int cell, const LEItem& item, const std::vector<KXCommon::Point>& offsets,
                       bool numberedParts, bool withInfo);

  std::array<bool, kCellCount> mouseOver_{};
  /// Path cells painted but not yet part of a finished path.
  std::array<bool, kCellCount> conveyorPainted_{}, pawsPainted_{};
};

}  // namespace Editor

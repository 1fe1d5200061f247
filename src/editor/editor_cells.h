#pragma once
/// The values of the editor's 9 x 9 grid, one `LECell` per board cell, and their way into and
/// out of a level.
///
/// Cell `i` (0..80) is column i % 9 and row i / 9 counted from the top, which is also entry `i` of
/// the level's cell lists, so no row is flipped on the way. A cell keeps the level's own codes: the
/// piece and panel kind indexes of the level data, its colour (0 random, 1..6, 7 the level's one
/// colour) and its drop direction as the game reads it (0 down, 1 right, 2 up, 3 left).
///
/// `StoreCells` writes the cells into the cell lists of a level and leaves every other member as it
/// was. A list the level did not have stays absent while every cell holds its empty value, so a
/// level loaded and stored without an edit is the level it was.
///
/// The boss's blocker lists (`startBlockers`, `angryBlockers`: cells as x + 9 * y, y counted from
/// the bottom) are the cells' two boss blocker marks. A list whose cells are still the marked ones
/// is kept as it was, order and repeats included; otherwise the entries still marked keep their
/// order and the newly marked cells follow, top row first.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "data/level_codes.h"
#include "data/model.h"

namespace Editor {

constexpr int kGridSize = 9;
constexpr int kCellCount = kGridSize * kGridSize;

/// One cell's part of the level, under the names the grid's painting uses. The numbers below the
/// stored ones are only the editor's: which switch group and preset a painted panel took, and the
/// portal numbers of a belt's or a paw path's open ends, which the cell's record also holds.
struct LECell {
  int panelIndex = 0;
  int pStrength = -1;
  int backlayers = -1;
  int pieceIndex = 0;
  int colorIndex = 0;
  int dropDirection = 0;
  std::string panelInfo, conveyorInfo, pawsInfo, puzzleInfo;
  bool startPiece = true;
  bool hasTreaserGoal = false;
  bool hasPenguinSpawn = false;
  int portalType = 0;
  int PortalIndex = 0;
  int LineCakeDir = 0;
  int FallbackTime = 0;
  bool isBossStartBlocker = false;
  bool isBossAngryBlocker = false;
  int ConveyorPortalIndex = 0;
  int PawsPortalIndex = 0;
  int SwitchPanelGroupIndex = 0;
  int SwitchPanelIndex = 0;
  int GlassPanelConditionIndex = 0;
  bool operator==(const LECell&) const = default;

  // What a code is, for the cell's owner. Each takes the code, as a cell stores it.
  /// Cake and burst cake: their four parts, one code each.
  static constexpr bool IsCakePanel(int panel) {
    return panel >= Data::panel_code::kCakeA && panel < Data::panel_code::kCakeA + 4;
  }
  static constexpr bool IsBurstCakePanel(int panel) {
    return panel >= Data::panel_code::kBurstCakeA && panel < Data::panel_code::kBurstCakeA + 4;
  }
  /// The panels that carry a colour of their own.
  static constexpr bool IsColorIcing(int panel) { return panel == Data::panel_code::kIcing; }
  static constexpr bool IsJamJar(int panel) { return panel == Data::panel_code::kJar; }
  static constexpr bool IsCookieCutter(int panel) { return panel == Data::panel_code::kCutter; }
  static constexpr bool IsColorPie(int panel) { return panel == 28 || panel == 29; }
  static constexpr bool IsSwitchPanel(int panel) { return panel == Data::panel_code::kSwitch; }
  static constexpr bool IsGlassPanel(int panel) { return panel == Data::panel_code::kGlass; }
  static constexpr bool IsTimeBomb(int piece) { return piece == Data::piece_code::kTimeBomb; }
  static constexpr bool IsGoldPiece(int piece) { return piece == Data::piece_code::kGold; }
  static constexpr bool IsLineCake(int piece) { return piece == Data::piece_code::kLineCake; }
  /// The treasure kind of a piece: 8 gives 0, 9..12 give 1..4; -1 for any other piece.
  static constexpr int GetTreasureIndex(int piece) { return piece >= 8 && piece <= 12 ? piece - 8 : -1; }
  /// The blocker kind of a piece: 15, 26, 27, 28, 29 give 0..4; -1 for any other piece.
  static constexpr int GetBlockerIndex(int piece) {
    if (piece == 15) return 0;
    return piece >= 26 && piece <= 29 ? piece - 25 : -1;
  }
  /// The creator kind of a panel: 12..17 give 0..5, 3 gives 6, 4 gives 7, 32 gives 8; -1 otherwise.
  static constexpr int GetCreatorPanelIndex(int panel) {
    if (panel >= 12 && panel <= 17) return panel - 12;
    if (panel == 3) return 6;
    if (panel == 4) return 7;
    return panel == Data::panel_code::kGlass ? 8 : -1;
  }
  /// Whether the cell has a portal end.
  bool IsPortal() const { return portalType != 0; }
};

/// A puzzle record as loaded, and the cell that shows it: none when the record names no cell of
/// the grid or a cell another record already took.
struct LoadedPuzzle {
  std::string record;
  std::optional<int> cell;
};

/// The grid's cells, and what of the level they came from a store needs to write the level back
/// in its own order.
struct LECells {
  std::array<LECell, kCellCount> cells;
  /// The level's puzzle records as loaded; still-present ones are stored again in this order.
  std::vector<LoadedPuzzle> loadedPuzzles;
};

/// The grid entry of board cell `index` (x + 9 * y, y counted from the bottom), nothing off the board.
std::optional<int> EntryOfBoardIndex(int index);
/// The board cell (x + 9 * y) of grid entry `cell`.
int BoardIndexOf(int cell);

/// The cells of `level`. A puzzle record whose `CellIndex` is missing, off the grid or the anchor of
/// an earlier record is logged and stored again as it was; a goal or spawn pair off the grid, and a
/// boss blocker entry off the board, is logged and left out of the grid (a blocker entry is kept in
/// its list).
LECells LoadCells(const Data::LevelParams& level);

/// The boss blocker list (x + 9 * y) that a store writes for the cells marked `mark`, from the
/// level's `stored` list (see above).
std::vector<std::int32_t> BossBlockerList(const Data::field::Ints& stored, const LECells& grid,
                                          bool LECell::* mark);

/// Writes the cells into the cell lists of `level` (see above).
void StoreCells(const LECells& cells, Data::LevelParams& level);

}  // namespace Editor

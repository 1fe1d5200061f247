#pragma once
/// `LEItem`: one tool of the editor's palette beside the grid (a piece, a panel, a shade level, a
/// marker, a portal end, a belt or paw path, a drop direction, a picture, a boss blocker mark) and
/// the value record it paints with. Choosing one of the item's variants (a colour, a strength, a
/// rotation, ...) writes that choice into the item and makes the item the grid's current one.
///
/// Codes are the level data's: `index` of a piece or panel item is its index into the game's kind
/// tables, and `dropDirection` is the drop direction as the game reads it.
#include <string>

namespace Editor {

class LEHelper;

struct LEItem {
  /// Which layer of a cell the item paints.
  enum class TYPE {
    PIECE = 0,
    PANEL,
    SHADE,
    ETC,
    PORTAL,
    CONVEYOR,
    DROP_DIRECTION,
    PUZZLE,
    BOSS_BLOCKER,
    PAWS
  };
  enum COLOR { COLOR_NONE = -1, RANDOM = 0, RED, YELLOW, GREEN, BLUE, PURPLE, ORANGE };
  enum SHADED { SHADED_NONE = -1, ONE = 0, TWO = 1 };
  enum PORTAL { PORTAL_NONE = 0, IN = 1, OUT = 2 };
  enum BOSS_BLOCKER { BOSS_BLOCKER_NONE = 0, START = 1, ANGRY = 2 };
  enum LOCATION { LOCATION_NONE = -1, FRONT = 0, BACK = 1 };
  /// The game's drop directions, which a saved cell keeps: an arrow drawn right drops right.
  enum DROP_DIRECTION { DOWN = 0, RIGHT = 1, UP = 2, LEFT = 3 };

  TYPE type = TYPE::PIECE;
  int color = COLOR_NONE;
  int strength = -1;
  int backlayers = SHADED_NONE;
  int portal = PORTAL_NONE;
  int bossBlocker = BOSS_BLOCKER_NONE;
  int dropDirection = DOWN;
  int location = LOCATION_NONE;
  int index = 0;  ///< piece or panel code; for ETC 0 the treasure goal, 1 the climber spawn
  int puzzleRotate = 0;
  int switchPanelGroupIndex = 0;
  /// The tool's name, which tells the plates ("Panel_Plate_Clockwise", ...) and the pictures
  /// ("Puzzle2x1", ...) apart.
  std::string name;
  /// How many variants the item offers; 0 for an item without a variant group.
  int variantCount = 0;

  bool isMouseOver = false;
  /// Game time at which the current press over the item began, 0 when none.
  double pressedSec = 0;
  bool variantsShown = false;

  /// The selection handlers of the palette's controls: each writes its argument, hides the variant
  /// group and makes this item the helper's current item.
  void OnSelectedEmpty(LEHelper& helper, int _index);
  void OnSelectedCreator(LEHelper& helper, int _index);
  void OnSelectedETC(LEHelper& helper, int _index);
  void OnSelectedColor(LEHelper& helper, int _index);
  void OnSelectedStrength(LEHelper& helper, int _index);
  void OnSelectedShade(LEHelper& helper, int _index);
  void OnSelectedDropDirection(LEHelper& helper, int _index);
  void OnSelectedSwitchPanelGroupIndex(LEHelper& helper, int _index);
  void OnSelectedPuzzle(LEHelper& helper, int _puzzleRotate);
  /// Only makes the item current; an open variant group stays open.
  void OnSelectedConveyor(LEHelper& helper);
  void OnSelectedPaws(LEHelper& helper);

  void SetVariantsActive(bool active) { variantsShown = active && variantCount > 0; }
  /// Once a frame: a left press held over the item for more than `kLongPressSec` opens its
  /// variant group and starts timing again.
  void TrackingLongPress(double now, bool leftHeld);
  static constexpr double kLongPressSec = 0.5;

 private:
  void Choose(LEHelper& helper);
};

}  // namespace Editor

#pragma once
/// The tutorial scripts as data: one script per tutorial id, one row per phase, read from
/// "tutorial/scripts.yaml" (the lessons the levels start) and "tutorial/other_scripts.yaml" (the
/// lessons that no trigger row of the game names); their README tells the format. A few shared
/// shapes run them (`TutorialOverlayHandler::CoRunScript`), so a new lesson is a new entry, never
/// new code.
///
/// Placement values are written relative to the overlay's `dlgBound`, d: "0.8 - d", "d + 2", "-d",
/// "3". `Placement::At(d)` gives the number.
///
/// A script or phase that does not parse is logged with its file and line and left out; a script
/// that names a cell off the 9 x 9 board is refused whole, so a lesson never spotlights nothing. A
/// script that copies another (`same`) whose original is missing is left out the same way.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/tools/point.h"

namespace rt {
class Value;
}

struct TutorialPlacement {
  float value = 0.0f;
  /// How many times d is added (-1, 0 or 1 in the scripts we have).
  float perBound = 0.0f;
  float At(float dlgBound) const { return value + perBound * dlgBound; }
  /// Reads "A", "d", "-d", "A - d", "d + A", ...; nullopt for anything else.
  static std::optional<TutorialPlacement> Parse(const std::string& text);
};

/// The hand's mime: 0 none, 1 up (+y), 2 right (+x), 3 down (-y), 4 left (-x), 5 wiggle; another
/// value rests on the pivot.
enum class HAND_DIR : int { NONE = 0, UP = 1, RIGHT = 2, DOWN = 3, LEFT = 4, WIGGLE = 5, REST = 6 };

struct TutorialButtonBar {
  bool skip = false, next = false, done = false;
  TutorialPlacement y;
  float offsetX = 0.0f;
};

struct TutorialPhaseRow {
  /// Cell phase: the spotlighted cells in list order. Empty for an object phase.
  std::vector<KXCommon::Point> cells;
  /// Object phase: the scene object names spotlighted (the first is searched in the play overlay).
  std::vector<std::string> focus;
  /// Positions in `cells` that can be dragged; none = every cell.
  std::optional<std::vector<int>> movable;
  int pivot = 0;
  HAND_DIR hand = HAND_DIR::NONE;
  /// False: any tap on a hole ends the phase and no hand is shown.
  bool touchOnTarget = true;
  TutorialButtonBar bar;
  std::optional<float> fontSize;
  /// A key of the localization table, or (with `literal`) the text itself, shown as written.
  std::string textKey;
  bool literal = false;
  TutorialPlacement textY;
  /// Seconds the script waits after the previous phase has ended, before this one is made.
  float waitBefore = 0.0f;
};

/// A booster lesson first grants two of the booster, unlocks it and lays the booster buttons out.
struct TutorialBoosterGrant {
  std::string walletId;
  /// "hammer", "honey_brush" or "change_lollipop": which unlock flag of the game record is set.
  std::string unlock;
};

/// A reward-popup lesson unlocks the booster, opens "RewardPopup" with this gift (the popup puts it
/// in the wallet) and, when the popup closes, lays the booster buttons out and runs `then`.
struct TutorialRewardGift {
  std::string unlock;
  /// `REWARD_ITEM_TYPE` code of the booster.
  int type = 0;
  int count = 0;
  std::string title, description;
  std::string then;
};

struct TutorialScript {
  /// MESSAGE: a plain full-screen text and no phase; it stays until the overlay is closed from
  /// outside (the back key, leaving the level). REWARD: see `TutorialRewardGift`.
  enum class KIND { MOVE, LOOK, BOOSTER, MESSAGE, REWARD };
  std::string id;
  KIND kind = KIND::MOVE;
  std::optional<TutorialBoosterGrant> grant;
  std::optional<TutorialRewardGift> reward;
  std::vector<TutorialPhaseRow> phases;
  /// Seconds waited before the entering step.
  float waitBefore = 0.0f;
  /// False: no entering step (a lesson that goes on from another one's, or one that need not wait
  /// for a board at rest).
  bool enter = true;
  /// The first phase is shown with the goal panel spotlighted as well (the play overlay's own
  /// mask over it and a hole in the curtain), both gone when that phase ends.
  bool goalPanelMask = false;
  /// MESSAGE: the text (a key, or with `literal` the text itself).
  std::string message;
  bool literal = false;
};

class TutorialScripts {
 public:
  static constexpr const char* kFile = "tutorial/scripts.yaml";
  static constexpr const char* kOtherFile = "tutorial/other_scripts.yaml";
  /// Parses a whole file's value: a map of id to script. A `same` entry copies a script of this
  /// file or of `earlier` under its own id.
  static std::map<std::string, TutorialScript> Parse(
      const rt::Value& file, const std::map<std::string, TutorialScript>& earlier = {});
  /// The script of an id from the shipped files (read once), or null.
  static const TutorialScript* Find(const std::string& id);
  static void Reset();
};

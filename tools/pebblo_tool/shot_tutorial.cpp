// `shot tutorial_...`: the lessons on their levels of the shipped level set, one shot a phase. The
// later phases of a move lesson are reached by making the taught swaps of the phases before, as a
// player following the hand would. The `_th` shots are on a device in Thailand, in Thai and in the
// dialog's own font.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/singleton.h"
#include "app/text/localization_manager.h"
#include "data/data_container.h"
#include "data/model.h"
#include "desktop/desktop_device.h"
#include "economy/pursewell_context.h"
#include "lesson_shot_setup.h"
#include "match/board/qrv_relay.h"
#include "match/engine/game_manager.h"
#include "platform/native/android_ext.h"
#include "platform/native/companion.h"
#include "platform/native/native_interface.h"
#include "runtime/assets/resources.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/draw/sprite_frame.h"
#include "runtime/store/prefs.h"
#include "shot_board.h"
#include "shot_registry.h"
#include "tutorial/tutorial_overlay_handler.h"
#include "tutorial/tutorial_wiring.h"

namespace tool {
namespace {

constexpr const char* kLanguage = "localization_en";
constexpr const char* kThai = "localization_th";
constexpr const char* kLevelSet = "MASTER";
// Steps run before each taught swap and again, through the registration, before the frame is
// drawn.
constexpr int kSettle = 150;
// Steps run after a swap, to let the board finish what the swap set off before the next one is
// made.
constexpr int kCascade = 300;

// A drag between two neighbouring cells; in each swap of the table the two points differ by one in
// a single coordinate.
struct Swap {
  Point from, to;
};

// Starts the level and replays the swaps in before. Two swaps cost 2 * (150 + 300) = 900 steps
// here, and the 150 registered steps follow, so the frame falls 1050 steps after the start. A null
// country leaves the choice to PrepareLessonShot.
void BuildLesson(int levelNumber, const std::vector<Swap>& before, const char* country = nullptr,
                 const char* language = kLanguage) {
  PrepareLessonShot(country, language);
  // The postfix names the level set, so it has to be set before Data() is asked for it.
  DataContainer<Data::Root>::SetPostfix(kLevelSet);
  Data::Root* set = DataContainer<Data::Root>::Data();
  if (!set) return;
  // The set is initialized before a level is looked up in it. A missing set ends the build
  // silently, while a missing level is logged.
  set->Initialize();
  Data::Level* level = set->GetLevelFromIndex(levelNumber);
  if (!level) {
    rt::log::Error("shot tutorial: no such level");
    return;
  }
  StartPlayScreen(*level, "tutorial");
  for (const Swap& s : before) {
    rt::Engine::Steps(kSettle);
    // The game manager is fetched anew for each swap. If there is none, the swap is left out but
    // the steps still run.
    if (GameManager* gm = QRVRelay::GM()) gm->DragFromHere(s.from, s.to);
    rt::Engine::Steps(kCascade);
  }
}

// One row of the table below. level goes to GetLevelFromIndex unchanged, and an empty before means
// the lesson's first phase.
struct LessonShot {
  const char* name;
  const char* what;
  int level;
  std::vector<Swap> before;
};

// One shot a phase: a later phase is reached by the taught swaps of the phases before it.
const std::vector<LessonShot>& LessonShots() {
  // Built once and never changed, so the address of a row stays valid for the rest of the program.
  // The registered closures rely on this. Swaps are listed in playing order: tutorial_1_2c first
  // repeats the swap of tutorial_1_2b and then adds its own.
  static const std::vector<LessonShot> shots{
      {"tutorial_1_1", "lesson 1 on level 1: match three", 1, {}},
      {"tutorial_1_2", "lesson 2 on level 2, phase 1: four in a row", 2, {}},
      {"tutorial_1_2b", "lesson 2, phase 2: fire the line piece", 2, {{{1, 6}, {2, 6}}}},
      {"tutorial_1_2c", "lesson 2, phase 3: another line piece", 2, {{{1, 6}, {2, 6}}, {{2, 4}, {3, 4}}}},
      {"tutorial_1_3", "level 3: the ice in the middle", 3, {}},
      {"tutorial_2_1", "level 4, phase 1: make an X piece", 4, {}},
      {"tutorial_2_1b", "level 4, phase 2: fire the X piece", 4, {{{4, 2}, {4, 3}}}},
      {"tutorial_2_2", "level 5, phase 1: make a bomb", 5, {}},
      {"tutorial_2_2b", "level 5, phase 2: fire the bomb", 5, {{{4, 5}, {3, 5}}}},
      {"tutorial_2_2c", "level 5, phase 3: another bomb", 5, {{{4, 5}, {3, 5}}, {{3, 5}, {3, 6}}}},
      {"tutorial_3_1", "level 7, phase 1: make a 2 x 2 piece", 7, {}},
      {"tutorial_3_1b", "level 7, phase 2: fly the 2 x 2 piece", 7, {{{4, 6}, {4, 5}}}},
      {"tutorial_3_1c", "level 7, phase 3: another square", 7, {{{4, 6}, {4, 5}}, {{4, 4}, {5, 4}}}},
      {"tutorial_3_2", "level 8, phase 1: make a rainbow", 8, {}},
      {"tutorial_3_2b", "level 8, phase 2: fire the rainbow", 8, {{{4, 5}, {4, 4}}}},
      {"tutorial_4_C", "level 10, phase 1: the hammer's button", 10, {}},
      {"tutorial_5", "level 11: the thick ice in the middle", 11, {}},
      {"tutorial_6", "level 12: the thick ice", 12, {}},
      {"tutorial_9", "level 15: two specials swapped together", 15, {}},
      {"tutorial_11_C", "level 17, phase 1: the booster gauge", 17, {}},
      {"tutorial_11_Cb", "level 17, phase 2: filling the gauge", 17, {{{4, 4}, {4, 3}}}},
      {"tutorial_12_C", "level 18: every move counts", 18, {}},
      {"tutorial_15", "level 21: the four thickest tiles", 21, {}},
      {"tutorial_17_C", "level 23: a square in the corner", 23, {}},
      {"tutorial_18_C", "level 24: the top row first", 24, {}},
      {"tutorial_19", "level 25: a square at the edge", 25, {}},
      {"tutorial_20_C", "level 26, phase 1: the honey brush's button", 26, {}},
      {"tutorial_21", "level 27: the iced-over middle", 27, {}},
      {"TutorialSwapLollipop", "level 28, phase 1: the swap lollipop's button", 28, {}},
      {"tutorial_11", "level 32: four in a column", 32, {}},
      {"tutorial_32", "level 38, phase 1: the middle first", 38, {}},
      {"tutorial_41", "level 47: the ice's X", 47, {}},
      {"tutorial_43", "level 49: three in a column", 49, {}},
      {"tutorial_50", "level 56: four tough tiles", 56, {}},
      {"tutorial_62", "level 68: two icy corners", 68, {}},
      {"tutorial_66", "level 72: the bottom row", 72, {}},
      {"tutorial_81", "level 87: thick ice along a row", 87, {}},
      {"tutorial_121", "level 127: the centre's four hits", 127, {}},
      {"tutorial_181", "level 187: the last tip", 187, {}},
  };
  return shots;
}

const bool kRegistered = [] {
  for (const LessonShot& shot : LessonShots()) {
    // The closure keeps a pointer to the row in the static table, not to the loop variable's
    // scope, so it can still be followed when the shot is built later.
    const LessonShot* s = &shot;
    RegisterShot({s->name, s->what, [s] { BuildLesson(s->level, s->before); }, {}, kSettle});
  }
  // The longest texts in Thai, whose font swap the dialog must show.
  for (const LessonShot& shot : LessonShots()) {
    const LessonShot* s = &shot;
    // A string_view makes the tests below compare the text; comparing the const char* names with
    // literals would compare addresses.
    const std::string_view name = s->name;
    // Lets seven lessons through and skips the others. A name changed in the table must be changed
    // here too, or its Thai shot silently disappears.
    if (name != "tutorial_1_1" && name != "tutorial_5" && name != "tutorial_1_2c" && name != "tutorial_4_C" &&
        name != "tutorial_17_C" && name != "tutorial_21" && name != "tutorial_81")
      continue;
    // The suffix keeps the Thai shot apart from the English one, for example tutorial_5_th beside
    // tutorial_5; with the same name it would replace it in the registry. Level and swaps are
    // shared, and only country and language differ.
    RegisterShot({std::string(s->name) + "_th",
                  std::string(s->what) + ", in Thai",
                  [s] { BuildLesson(s->level, s->before, "TH", kThai); },
                  {},
                  kSettle});
  }
  return true;
}();

}  // namespace
}  // namespace tool

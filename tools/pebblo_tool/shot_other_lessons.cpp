// `shot lesson_...`: lessons that no level starts, each on a plain board (one level of random plain
// pieces) under a trigger row made for the shot, at their first phase or, for a plain message, with
// the message up. The plain level and the start of play are shared with the lessons' tests. The
// `_th` shots are on a device in Thailand, in Thai and in the dialog's own font.
#include <memory>
#include <string>
#include <vector>

#include "app/scene/handlers.h"
#include "app/scene/scene.h"
#include "app/singleton.h"
#include "app/text/localization_manager.h"
#include "data/data_container.h"
#include "data/json_file_system.h"
#include "data/model.h"
#include "desktop/desktop_device.h"
#include "economy/pursewell_context.h"
#include "lesson_shot_setup.h"
#include "platform/native/android_ext.h"
#include "platform/native/companion.h"
#include "platform/native/native_interface.h"
#include "play/play_scene_handler.h"
#include "play_screen_setup.h"
#include "runtime/assets/resources.h"
#include "runtime/assets/scene_loader.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/core/object.h"
#include "runtime/core/scene.h"
#include "runtime/draw/sprite_frame.h"
#include "runtime/store/prefs.h"
#include "shot_registry.h"
#include "tutorial/tutorial_condition.h"
#include "tutorial/tutorial_overlay_handler.h"
#include "tutorial/tutorial_wiring.h"

namespace tool {

// Replaces the data container's root with one built in memory: one theme holding one level and one
// episode. BuildLesson then fetches that level by index, so this must run before it asks for the
// level or loads the screen. The budget of moves and the collecting goal come from the caller, and
// the rest is fixed.
void InstallPlainLevel(int allowedMoves, int toCollect) {
  // Nine rows of nine cells. The five per-cell vectors below are sized by it, so they stay the
  // same length as each other.
  constexpr int kCells = 81;
  auto root = std::make_unique<Data::Root>();
  root->gameData = std::make_unique<Data::GameData>();
  root->gameData->key = "gameData";
  root->themes.emplace();
  auto theme = std::make_unique<Data::Theme>();
  theme->key = "theme0";
  theme->id = "T0";
  theme->name = "Theme0";
  theme->levels.emplace();
  auto level = std::make_unique<Data::Level>();
  level->key = "level0_0";
  level->panels = std::vector<int32_t>(kCells, 0);
  level->pieces = std::vector<int32_t>(kCells, 0);
  level->colors = std::vector<int32_t>(kCells, 0);
  // -1 leaves a cell without glass. 0 would already be glass of one life, as the picture-flight
  // board uses it.
  level->backlayers = std::vector<int32_t>(kCells, -1);
  level->startPieces = std::vector<bool>(kCells, true);
  constexpr int32_t kWeight = 10;
  level->hardProbability = std::vector<int32_t>(6, kWeight);
  level->allowedMoves = allowedMoves;
  level->isClearNormalBlockGame = true;
  // Only the first of the six entries is a goal: with BuildLesson's 40 this becomes {40, 0, 0, 0,
  // 0, 0}.
  level->numToGet = std::vector<int32_t>{toCollect, 0, 0, 0, 0, 0};
  level->scoreToReach = std::vector<int32_t>{1000, 2000, 3000};
  theme->levels->push_back(std::move(level));
  theme->episodes.emplace();
  auto episode = std::make_unique<Data::Episode>();
  episode->key = "episode0";
  episode->count = "1";
  theme->episodes->push_back(std::move(episode));
  root->themes->push_back(std::move(theme));
  // The file system is set before the new root goes in, and Initialize runs last because it works
  // on the installed root. After the move the local pointer is empty, so the root is reached
  // through Data().
  Data::JsonFileSystem::SetFileSystem(std::make_shared<Data::ResourceFileSystem>());
  DataContainer<Data::Root>::Install(std::move(root));
  DataContainer<Data::Root>::Data()->Initialize();
}

// Looks through the engine's roots for the game scene, then for the play screen inside it, and
// starts the level there. Answers false when there is no such root, or when the screen or its
// handler is not found.
bool StartOnScreen(Data::Level& level) {
  for (rt::Object* root : rt::Engine::Roots()) {
    if (root->Name() != Scene::kGameSceneName) continue;
    rt::Object* member = root->Find(PlaySceneHandler::kSceneName);
    // A missing member and a member without the handler both end as null here, so the one test
    // below covers both.
    PlaySceneHandler* handler = member ? member->Get<PlaySceneHandler>() : nullptr;
    if (!handler) return false;
    // The order counts: the screen is active before its handler is used, the level is readied
    // before the overlay comes up, the goal panel message is sent once there is an overlay to
    // receive it, and play starts last.
    member->SetActive(true);
    handler->ReadyGame(&level);
    Scene::ShowOverlay(PlaySceneHandler::kOverlayName);
    Scene::SendMessage<IUIOverlay>("OnTopMissionUI", true, rt::Receiver::Optional);
    handler->StartGame();
    return true;
  }
  return false;
}

namespace {

constexpr const char* kLanguage = "localization_en";
constexpr const char* kThai = "localization_th";
constexpr int kSettle = 150;
constexpr int kMoves = 30;
constexpr int kToCollect = 40;

// Sets up everything one lesson needs: the device and language, the plain level, and a table of
// conditions reduced to a single row for `id`. That row is in place before the screen loads and
// play starts. Without a country and language the shot is in English.
void BuildLesson(const std::string& id, const char* country = nullptr, const char* language = kLanguage) {
  PrepareLessonShot(country, language);
  InstallPlainLevel(kMoves, kToCollect);
  TutorialConditions::Use({{id, 1, 0, false}});
  // Level indices start at 1, so this is the single level installed above.
  Data::Level* level = DataContainer<Data::Root>::Data()->GetLevelFromIndex(1);
  rt::Scene* scene = rt::SceneLoader::Load(PlaySceneHandler::kSceneName);
  // Either failure ends the shot here. When both are missing, the message names the scene.
  if (!scene || !level) {
    rt::log::Error("shot lesson: {}", scene ? "no plain level" : "the play scene does not load");
    return;
  }
  rt::Engine::SetActiveScene(*scene);
  Scene::Init();
  StartOnScreen(*level);
}

// `id` serves twice: it is the lesson in the trigger row, and with "lesson_" before it, the name
// of the shot.
struct Shot {
  const char* id;
  const char* what;
  bool thai = false;  // also a shot in Thai
};

// The lambda runs while statics are initialised, so the shots are registered as a side effect of
// setting this constant. Eleven entries, three of them also in Thai, give fourteen shots:
// tutorial_23 becomes lesson_tutorial_23 and lesson_tutorial_23_th.
const bool kRegistered = [] {
  static const std::vector<Shot> shots{
      {"tutorial_97_A", "the Chocolate lesson: a match beside it, with Done"},
      {"tutorial_129", "the Conveyor Belt lesson: two rows to notice"},
      {"tutorial_250_B", "the cake lesson: twenty cells to notice"},
      {"tutorial_113_B", "the Honey lesson, phase 1: three cells to notice", true},
      {"tutorial_23", "the Cocoa Marshmallow lesson, phase 1: the longest words", true},
      {"tutorial_250_A", "the Muffin Cup lesson, phase 1: two lines of words", true},
      {"tutorial_7", "the golden candy lesson: a cell and the goal panel spotlighted"},
      {"tutorial_14", "the hammer lesson: its button spotlighted"},
      {"tutorialspreader_brush", "the honey brush lesson: its button spotlighted"},
      {"tutorial_4_0_A", "a plain message, with no button"},
      {"tutorial_4_0_B", "a plain message of its own text"},
  };
  for (const Shot& shot : shots) {
    // A string of its own, which each closure below copies, so the build does not depend on the
    // loop variable when it runs later.
    const std::string id = shot.id;
    RegisterShot({"lesson_" + id, shot.what, [id] { BuildLesson(id); }, {}, kSettle});
    if (shot.thai)
      RegisterShot({"lesson_" + id + "_th",
                    std::string(shot.what) + ", in Thai",
                    [id] { BuildLesson(id, "TH", kThai); },
                    {},
                    kSettle});
  }
  return true;
}();

}  // namespace
}  // namespace tool

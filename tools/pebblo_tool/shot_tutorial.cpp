// `shot tutorial_1_1`, `tutorial_1_2`, `tutorial_1_2b`, `tutorial_1_2c`: the first two lessons on
// levels 1 and 2 of the shipped level set, one shot a phase. The later phases are reached by making
// the taught swaps of the phases before, as a player following the hand would. `tutorial_1_1_th`:
// the first lesson on a device in Thailand, in Thai and in the dialog's own font.
#include <any>
#include <memory>
#include <vector>

#include "app/scene/handlers.h"
#include "app/scene/scene.h"
#include "app/singleton.h"
#include "app/text/localization_manager.h"
#include "data/data_container.h"
#include "data/model.h"
#include "desktop/desktop_device.h"
#include "economy/pursewell_context.h"
#include "match/board/qrv_relay.h"
#include "match/engine/game_manager.h"
#include "platform/native/android_ext.h"
#include "platform/native/companion.h"
#include "platform/native/native_interface.h"
#include "play/play_scene_handler.h"
#include "runtime/assets/resources.h"
#include "runtime/assets/scene_loader.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/core/object.h"
#include "runtime/core/scene.h"
#include "runtime/draw/sprite_frame.h"
#include "runtime/store/prefs.h"
#include "shot_registry.h"
#include "tutorial/tutorial_overlay_handler.h"
#include "tutorial/tutorial_wiring.h"

namespace tool {
namespace {

constexpr const char* kLanguage = "localization_en";
constexpr const char* kLevelSet = "MASTER";
constexpr int kSettle = 150;
constexpr int kCascade = 300;

struct Swap {
  Point from, to;
};

void BuildLesson(int levelNumber, const std::vector<Swap>& before, const char* country = nullptr,
                 const char* language = kLanguage) {
  rt::Sprites::LoadAtlases((rt::Resources::Root() / "atlases").string(), false);
  rt::Prefs::OpenInMemory();
  if (country) {
    DesktopDevice::Settings settings;
    settings.country = country;
    Kestrune::Native::Companion::Install(std::make_shared<DesktopDevice>(settings));
    Kestrune::Native::AndroidExt::Reset();
    Kestrune::NativeInterface::Reset();
  }
  PursewellContext::EnsureCreated();
  Singleton<LocalizationManager>::Instance().LoadData(language);
  TutorialOverlayHandler::ResetStatics();
  tutorial::PlugTutorials();
  DataContainer<Data::Root>::Reset();
  DataContainer<Data::Root>::SetPostfix(kLevelSet);
  Data::Root* set = DataContainer<Data::Root>::Data();
  if (!set) return;
  set->Initialize();
  Data::Level* level = set->GetLevelFromIndex(levelNumber);
  rt::Scene* scene = rt::SceneLoader::Load(PlaySceneHandler::kSceneName);
  if (!scene || !level) {
    rt::log::Error("shot tutorial: {}", scene ? "no such level" : "the play scene does not load");
    return;
  }
  rt::Engine::SetActiveScene(*scene);
  Scene::Init();
  for (rt::Object* root : rt::Engine::Roots()) {
    if (root->Name() != Scene::kGameSceneName) continue;
    rt::Object* member = root->Find(PlaySceneHandler::kSceneName);
    if (!member) break;
    member->SetActive(true);
    PlaySceneHandler* handler = member->Get<PlaySceneHandler>();
    if (!handler) break;
    handler->ReadyGame(level);
    Scene::ShowOverlay(PlaySceneHandler::kOverlayName);
    Scene::SendMessage<IUIOverlay>("OnTopMissionUI", true, rt::Receiver::Optional);
    handler->StartGame();
  }
  for (const Swap& s : before) {
    rt::Engine::Steps(kSettle);
    if (GameManager* gm = QRVRelay::GM()) gm->DragFromHere(s.from, s.to);
    rt::Engine::Steps(kCascade);
  }
}

const ShotRegistrar kOne{
    {"tutorial_1_1", "lesson 1 on level 1: match three", [] { BuildLesson(1, {}); }, {}, kSettle}};
const ShotRegistrar kOneThai{{"tutorial_1_1_th",
                              "lesson 1 on level 1 on a device in Thailand",
                              [] { BuildLesson(1, {}, "TH", "localization_th"); },
                              {},
                              kSettle}};
const ShotRegistrar kTwo{
    {"tutorial_1_2", "lesson 2 on level 2, phase 1: four in a row", [] { BuildLesson(2, {}); }, {}, kSettle}};
const ShotRegistrar kTwoB{{"tutorial_1_2b",
                           "lesson 2, phase 2: fire the line piece",
                           [] { BuildLesson(2, {{{1, 6}, {2, 6}}}); },
                           {},
                           kSettle}};
const ShotRegistrar kTwoC{{"tutorial_1_2c",
                           "lesson 2, phase 3: another line piece",
                           [] { BuildLesson(2, {{{1, 6}, {2, 6}}, {{2, 7}, {2, 6}}}); },
                           {},
                           kSettle}};

}  // namespace
}  // namespace tool

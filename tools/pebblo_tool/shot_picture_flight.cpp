// `shot picture-flight-N`: a line picture found on the play screen, its brush stroking along the
// row, then the picture flying up to its goal icon, shrinking, and gone. N counts the frames since
// the glass over it broke; the picture is found some 40 frames later, its stroke takes 48 and its
// flight 36: 60 (the stroke), 96 (the picture taking off from the row's end), 104, 112 and 120 (in
// flight), 140 (arrived and hidden).
#include <string>
#include <vector>

#include "app/scene/handlers.h"
#include "app/scene/scene.h"
#include "app/scene/scene_state.h"
#include "app/singleton.h"
#include "app/text/localization_manager.h"
#include "data/data_container.h"
#include "data/model.h"
#include "economy/pursewell_context.h"
#include "match/board/board.h"
#include "match/board/qrv_utils.h"
#include "match/engine/game_manager.h"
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

namespace tool {
namespace {

constexpr const char* kLanguage = "localization_en";
constexpr int kSide = 9;
constexpr int kCells = kSide * kSide;
constexpr int kSettleSteps = 180;
// The picture: a line picture turned to fire right, its two cells under one-life glass.
constexpr int kAnchorX = 1, kAnchorY = 4;

size_t CellOf(int x, int y) { return static_cast<size_t>((kSide - 1 - y) * kSide + x); }

/// A board whose fixed colours make no line, so that nothing but the picture moves.
Data::Level& BoardLevel() {
  static Data::Level level;
  std::vector<int32_t> pieces(kCells, 0), panels(kCells, 0), colors(kCells, 0), strengths(kCells, 1),
      backlayers(kCells, -1);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) colors[CellOf(x, y)] = (x + 2 * y) % 6 + 1;
  // One move on the board, so that it is not shuffled: (2, 1) down makes a row of reds.
  colors[CellOf(1, 0)] = colors[CellOf(2, 1)] = 1;
  backlayers[CellOf(kAnchorX, kAnchorY)] = backlayers[CellOf(kAnchorX + 1, kAnchorY)] = 0;
  level.puzzleInfos = std::vector<std::string>{R"({"ImageType":"PUZZLE_BOMB2x1","Rotate":180,"CellIndex":)" +
                                               std::to_string(kAnchorX + kSide * kAnchorY) + "}"};
  level.pieces = pieces;
  level.panels = panels;
  level.colors = colors;
  level.strengths = strengths;
  level.backlayers = backlayers;
  level.startPieces = std::vector<bool>(kCells, true);
  level.hardProbability = std::vector<int32_t>(6, 1);
  level.allowedMoves = 20;
  level.isClearPuzzleGame = true;
  level.scoreToReach = std::vector<int32_t>{1000, 2000, 3000};
  return level;
}

void Build() {
  rt::Sprites::LoadAtlases((rt::Resources::Root() / "atlases").string(), false);
  rt::Prefs::OpenInMemory();
  PursewellContext::EnsureCreated();
  Singleton<LocalizationManager>::Instance().LoadData(kLanguage);
  DataContainer<Data::Root>::Reset();
  DataContainer<Data::Root>::SetPostfix("MASTER");
  if (Data::Root* set = DataContainer<Data::Root>::Data()) set->Initialize();
  rt::Scene* scene = rt::SceneLoader::Load(PlaySceneHandler::kSceneName);
  if (!scene) {
    rt::log::Error("shot picture-flight: the play scene does not load");
    return;
  }
  rt::Engine::SetActiveScene(*scene);
  Scene::Init();
  for (rt::Object* root : rt::Engine::Roots()) {
    if (root->Name() != Scene::kGameSceneName) continue;
    rt::Object* member = root->Find(PlaySceneHandler::kSceneName);
    if (!member) break;
    member->SetActive(true);
    // The screen becomes the current one, as a change of screen makes it: the flight maps the
    // board through its camera into the overlay's.
    scene_detail::S().currentScene = member;
    Scene::ShowOverlay(PlaySceneHandler::kOverlayName);
    if (PlaySceneHandler* handler = member->Get<PlaySceneHandler>()) {
      handler->ReadyGame(&BoardLevel());
      Scene::SendMessage<IUIOverlay>("OnTopMissionUI", true, rt::Receiver::Optional);
      handler->StartGame();
    }
  }
  rt::Engine::Steps(kSettleSteps);
  GameManager* gm = QRVUtils::GM;
  if (!gm) return;
  // The glass breaks: the picture is found on the next pass of its step.
  for (int x : {kAnchorX, kAnchorX + 1})
    if (Board* cell = gm->Item(x, kAnchorY)) {
      cell->Hit();
      cell->IsNeedDropCheck = true;
    }
}

std::vector<ShotRegistrar>& Registrars() {
  static std::vector<ShotRegistrar> registrars = [] {
    std::vector<ShotRegistrar> out;
    for (int steps : {60, 96, 104, 112, 120, 140})
      out.emplace_back(ShotSpec{"picture-flight-" + std::to_string(steps),
                                "a found line picture's stroke and its flight to the goal icon, " +
                                    std::to_string(steps) + " frames after its glass broke",
                                Build,
                                {},
                                steps});
    return out;
  }();
  return registrars;
}

[[maybe_unused]] const bool kRegistered = !Registrars().empty();

}  // namespace
}  // namespace tool

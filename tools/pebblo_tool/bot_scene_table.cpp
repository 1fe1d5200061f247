#include "bot_scene_table.h"

#include <algorithm>
#include <cctype>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "app/director_statics.h"
#include "app/scene/scene.h"
#include "app/scene/scene_hooks.h"
#include "app/sound/kx_sound_helper.h"
#include "data/data_container.h"
#include "data/model.h"
#include "economy/heart_system.h"
#include "economy/pursewell_context.h"
#include "economy/wallet.h"
#include "match/board/board.h"
#include "match/engine/game_manager.h"
#include "match/engine/mission_collect_manager.h"
#include "match/engine/play_hooks.h"
#include "platform/analytics/zepta_helper.h"
#include "play/play_scene_handler.h"
#include "play/score_reports.h"
#include "play/tutorial_hooks.h"
#include "play_screen_setup.h"
#include "runtime/assets/scene_loader.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/core/object.h"
#include "runtime/draw/camera.h"
#include "runtime/input/input.h"
#include "tutorial/tutorial_overlay_handler.h"
#include "tutorial/tutorial_wiring.h"

namespace tool::bot {
namespace {

constexpr double kFrame = 1.0 / 60;
/// How long the screen may take from its entry to play: the fade, the ribbon's show and close.
constexpr double kEntryLimit = 10.0;
// The game's default level set, which the screen reads also when a level file is played.
constexpr const char* kLevelSet = "MASTER";
constexpr const char* kFileLevelKey = "playtest.level";

rt::Object* Root(const char* name) {
  for (rt::Object* root : rt::Engine::Roots())
    if (root->Name() == name) return root;
  return nullptr;
}

PlaySceneHandler* Handler() {
  rt::Object* game = Root(Scene::kGameSceneName);
  rt::Object* member = game ? game->Find(PlaySceneHandler::kSceneName) : nullptr;
  return member ? member->Get<PlaySceneHandler>() : nullptr;
}

GameManager* BoardEngine() {
  rt::Object* game = Root(Scene::kGameSceneName);
  rt::Object* board = game ? game->Find("PlayScene/Stage/Board") : nullptr;
  return board ? board->Get<GameManager>() : nullptr;
}

}  // namespace
}  // namespace tool::bot

namespace tool {

void FreshScreen() {
  Scene::Reset();
  SetSceneHooks({});
  Kestrune::Wallet::Reset();
  HeartSystem::ResetStatics();
  DirectorStatics::ResetStatics();
  PlaySceneHandler::ResetStatics();
  TutorialHooks::Reset();
  ScoreReports::Reset();
  ZEPTAHelper::ResetStatics();
  rt::Input::Reset();
  KXSoundHelper::SetEnableSFX(false);
  KXSoundHelper::SetEnableBGM(false);
  TutorialOverlayHandler::ResetStatics();
}

}  // namespace tool

namespace tool::bot {

SceneTable::~SceneTable() { Scene::Reset(); }

bool SceneTable::Start(const playtest::GameRequest& request) {
  Scene::Reset();
  if (!Prepare(request)) return false;
  FreshScreen();
  lesson_ = {};
  const bool fromFile = std::any_of(request.level.begin(), request.level.end(),
                                    [](unsigned char c) { return std::isdigit(c) == 0; });
  // The lessons belong to the set's levels by their place; a level file plays without them.
  if (!fromFile) tutorial::PlugTutorials();
  if (fromFile) {
    // A level file: the screen still reads the set (themes, the last opened level), and keeps the
    // level's record in the fresh record under a key of its own.
    DataContainer<Data::Root>::Reset();
    DataContainer<Data::Root>::SetPostfix(kLevelSet);
    if (Data::Root* set = DataContainer<Data::Root>::Data()) set->Initialize();
    if (request.freshRecord) level_->key = kFileLevelKey;
  }
  PursewellContext::EnsureCreated();
  rt::Scene* scene = rt::SceneLoader::Load(PlaySceneHandler::kSceneName);
  if (!scene) {
    rt::log::Error("playtest: the play screen does not load");
    return false;
  }
  rt::Engine::SetActiveScene(*scene);
  Scene::ChangeTo(PlaySceneHandler::kSceneName, level_);

  // The entry readies the engine for the level; the board waits for play behind the ribbon.
  int64_t frames = 0;
  const int64_t limit = static_cast<int64_t>(kEntryLimit / kFrame);
  while (!(gm_ = BoardEngine()) || gm_->State() != QRV_GAMESTATE::PENDING || !Handler() ||
         !Handler()->CurrentLevel()) {
    if (++frames > limit) break;
    rt::Engine::Step();
  }
  if (!gm_ || gm_->State() != QRV_GAMESTATE::PENDING) {
    rt::log::Error("playtest: the play screen did not ready the level");
    return false;
  }
  // A scripted level ends where the screen moves the board on to its next stage.
  MatchHooks& hooks = MatchHooks::Instance();
  auto toNextStage = hooks.nextTutorialStage;
  movesAtHandOver_ = 0;
  hooks.nextTutorialStage = [this, toNextStage](int32_t position) {
    handedToNextStage_ = true;
    movesAtHandOver_ = gm_->Moves();
    if (toNextStage) toNextStage(position);
  };
  if (watchSpecials_) {
    auto* collector = gm_->Obj().Add<CountingCollector>();
    collector->tally = &tally_;
    MissionCollectManager::SetIns(collector);
    SprinkleSpecials(*gm_, request.specials, request.seed);
    watch_.Look(*gm_, tally_);
  }
  while (gm_->State() == QRV_GAMESTATE::PENDING) {
    if (++frames > limit) {
      rt::log::Error("playtest: play did not start on the play screen");
      return false;
    }
    Step();
  }
  return true;
}

int32_t SceneTable::Moves() const { return handedToNextStage_ ? movesAtHandOver_ : EngineTable::Moves(); }

void SceneTable::Drag(const Move& move) {
  PlaySceneHandler* handler = Handler();
  rt::Camera* cam = handler ? handler->cam.Get() : nullptr;
  const Board* from = gm_ ? gm_->Item(move.from.X, move.from.Y) : nullptr;
  const Board* to = gm_ ? gm_->Item(move.to.X, move.to.Y) : nullptr;
  if (!cam || !from || !to) {
    rt::log::Error("playtest: no cell of the play screen at [{},{}]", move.from.X, move.from.Y);
    return;
  }
  auto pixel = [&](const Board& bd) {
    return cam->WorldToScreen(gm_->Obj().TransformPoint(bd.LocalPosition()));
  };
  const glm::vec2 a = pixel(*from), b = pixel(*to);
  rt::Input::PushPointer({rt::PointerAction::Down, rt::PointerButton::Left, a});
  rt::Input::PushPointer({rt::PointerAction::Move, rt::PointerButton::Left, (a + b) * 0.5f});
  rt::Input::PushPointer({rt::PointerAction::Move, rt::PointerButton::Left, b});
  rt::Input::PushPointer({rt::PointerAction::Up, rt::PointerButton::Left, b});
}

bool SceneTable::FollowLesson(std::optional<std::string>& stuck) { return lesson_.Follow(stuck); }

std::vector<LentView> SceneTable::UnheldViews() const {
  return UnheldViewsUnder(gm_ ? &gm_->Obj() : nullptr);
}

}  // namespace tool::bot

/*
 * Carries a level from scene entry through board setup to running play, and undoes its
 * registrations on the way out. Entry hands the level to ReadyGame, which settles the theme, then
 * the seed, then resets the engine; each step reads what the one before it stored. Play itself
 * begins later, when the ribbon popup closes and its callback reaches StartGame. Popup and hook
 * callbacks hold a weakly checked reference and do nothing once the handler is gone, whereas relay
 * callbacks hold a plain pointer and must be unsubscribed first. The current level and the data
 * set's current theme are the state that most steps share.
 */
#include "play/play_scene_handler.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "app/debugger.h"
#include "app/director_statics.h"
#include "app/pool/kx_pool.h"
#include "app/scene/scene.h"
#include "app/sound/kx_sound_helper.h"
#include "app/tools/kx_random.h"
#include "data/data_container.h"
#include "data/model.h"
#include "economy/local_daily_quest_mgr.h"
#include "economy/screen_params.h"
#include "match/board/qrv_relay.h"
#include "match/elements/boss/boss.h"
#include "match/engine/game_manager.h"
#include "match/engine/play_hooks.h"
#include "play/play_overlay_handler.h"
#include "play/tutorial_hooks.h"
#include "runtime/assets/content_names.h"
#include "runtime/core/describe.h"
#include "runtime/core/log.h"
#include "runtime/core/object.h"
#include "runtime/draw/camera.h"
#include "runtime/draw/sprite_renderer.h"
#include "runtime/services/random.h"

// The quoted names are independent of the C++ identifiers: renaming a member leaves the name it is
// registered under unchanged.
RT_DESCRIBE(PlaySceneHandler, rt::Component) {
  d.Field("cam", &PlaySceneHandler::cam);
  d.Field("gmObject", &PlaySceneHandler::gmObject);
  d.Field("topMask", &PlaySceneHandler::topMask);
  d.Field("levelItem", &PlaySceneHandler::levelItem);
  d.Field("PlayCam", &PlaySceneHandler::PlayCam);
  d.Field("LoadingTip", &PlaySceneHandler::LoadingTip);
  d.Field("bg_middle_Basic", &PlaySceneHandler::bg_middle_Basic);
  d.Field("bg_middle_Fixed", &PlaySceneHandler::bg_middle_Fixed);
  d.Field("Background", &PlaySceneHandler::Background);
  d.Field("playOverlayhandler", &PlaySceneHandler::playOverlayhandler);
  d.Field("image_fade", &PlaySceneHandler::image_fade);
  d.Field("Topimage_Bg", &PlaySceneHandler::Topimage_Bg);
  d.Field("out_back_image_fade", &PlaySceneHandler::out_back_image_fade);
  d.Field("_waitTime", &PlaySceneHandler::_waitTime);
  d.Message("DoDataExchange", &PlaySceneHandler::DoDataExchange);
  d.Message("OnEnterScene", &PlaySceneHandler::OnEnterScene);
  d.Message("OnLeaveScene", &PlaySceneHandler::OnLeaveScene);
  d.Message("OnEscape", &PlaySceneHandler::OnEscape);
  d.Message("MarkOnUseItem", &PlaySceneHandler::MarkOnUseItem);
  d.Message("GoToDirectNextLevel", &PlaySceneHandler::GoToDirectNextLevel);
}
RT_CONTENT_NAMES(Popup, "PlaySceneHandler",
                 {"RibbonPopup", "LevelReadyPopup", "ContinuePopup", "ClearPopup", "FailPopup",
                  "HavingFunPopup", "PausePopup"});

namespace {

constexpr const char* kIntroBgm = "intro_bgm";
constexpr const char* kEditorScene = "LevelEditorScene";
constexpr glm::vec3 kBoardPosition{0.0f, 0.0f, -30.0f};
constexpr glm::vec3 kCameraStart{0.0f, 0.0f, -100.0f};
/// Seeds are drawn from 0 to 99; a level uses each once before any repeats.
constexpr int kSeedCount = 100;
/// `IsTutorialLevel`: positions in the first theme of the levels that always play seed 0.
constexpr int kTutorialPositions[] = {0, 2, 3, 5};

Data::Root* LevelSet() { return DataContainer<Data::Root>::Data(); }

void Show(rt::Object* o, bool on) {
  if (o) o->SetActive(on);
}

}  // namespace

// The seed history is not touched here, since it belongs to each handler and not to the class.
void PlaySceneHandler::ResetStatics() {
  _emptyColumnCount = 0;
  _bottomEmptyCount = 0;
  _topEmptyCount = 0;
  isProgressLevel = false;
  isCallQuitUI = false;
}

// Looked up afresh on each call; null when the board object is unset or carries no engine, so
// callers test the result.
GameManager* PlaySceneHandler::Engine() const {
  rt::Object* board = gmObject.Get();
  return board ? board->Get<GameManager>() : nullptr;
}

void PlaySceneHandler::Awake() {
  if (rt::Camera* c = cam.Get()) {
    c->Obj().SetLocalPosition(kCameraStart);
    // The fixed base from which Repositioning computes every framing.
    camOrgPos = c->Obj().LocalPosition();
  }
  if (rt::Object* second = PlayCam.Get()) second->SetLocalPosition(kCameraStart);
  fObjMovSpeed = 20.0f;
  if (rt::Object* board = gmObject.Get()) Orgin_Board = board->LocalPosition();
  isStartActSkip = false;
  if (GameManager* gm = Engine()) {
    gm->isTwoTwoAvailiable = true;
    // The daily-quest counts sit beside the engine on the board object.
    if (!gm->gameDayQuestData) gm->gameDayQuestData = gm->Obj().Get<LocalDailyQuestMgr>();
  }
}

// Enter and leave --------------------------------------------------------------------------------

void PlaySceneHandler::OnEnterScene(const std::any& param) {
  enterParam_ = param;
  Kestrune::Diagnostics::Debugger::Log("OnEnterScene");
  if (rt::SpriteRenderer* top = Topimage_Bg.Get()) Show(&top->Obj(), true);

  if (rt::SpriteRenderer* fade = image_fade.Get()) {
    Show(&fade->Obj(), true);
    fade->SetColor(rt::Color{1.0f, 1.0f, 1.0f, 1.0f});
  }
  _fadeSetting = true;
  // Stops the fade of an earlier entry, so that two of them never work on the same sprite.
  fadeTask_.Stop();
  fadeTask_ = StartTask(CoFadeIn());

  rt::Object* board = gmObject.Get();
  if (board && topMask) {
    board->SetParent(topMask->Parent(), false);
    // The position is local to the new parent, so it is set after the board has been moved under
    // it.
    board->SetLocalPosition(kBoardPosition);
  }
  shadowArea = board ? board->Find("Bound") : nullptr;

  // Comes before ReadyGame so that events raised while the engine resets the board already find
  // their subscriber.
  SubscribeRelay();

  // The pointer form of any_cast gives null on a wrong type instead of throwing. Two failures are
  // therefore told apart from success below: a parameter of another type, and a level pointer that
  // is itself null. In either case currentLevel keeps its old value.
  const Data::Level* const* asLevel = std::any_cast<Data::Level*>(&param);
  Kestrune::Diagnostics::Debugger::Assert(asLevel && *asLevel,
                                          "PlaySceneHandler.OnEnterScene : param is not a level.");
  if (!asLevel || !*asLevel) return;
  InstallHooks();
  // The any holds a plain Data::Level*; const was added only by the type of asLevel, so casting it
  // away is well defined.
  ReadyGame(const_cast<Data::Level*>(*asLevel));

  // Needs currentLevel, which ReadyGame has just set.
  ChooseBackground();
  ChooseLoadingTip();

  GameManager* gm = Engine();
  if (rt::Object* shadow = shadowArea.Get(); shadow && gm) {
    // Cell (0, 0) is the anchor of the shadow, so this has to follow the engine's reset.
    if (Board* origin = gm->Item(0, 0)) {
      glm::vec3 p = origin->LocalPosition();
      shadow->SetLocalPosition({p.x, p.y, -1.0f});
    }
  }
  if (rt::Object* mask = topMask.Get(); mask && gm) {
    glm::vec3 p = mask->LocalPosition();
    // Half of nine rows: with a cell size of 1 the mask sits at y 4.5, the upper edge of a board
    // centred on 0.
    mask->SetLocalPosition({p.x, 4.5f * gm->Size(), p.z});
  }

  // The intro clip covers the time until the ribbon closes; StartPlay then chooses the level's own
  // music.
  if (KXSoundHelper::EnableBGM() && !KXSoundHelper::IsPlaying(kIntroBgm))
    KXSoundHelper::PlayBGM(kIntroBgm, 0);
  DirectorStatics::TempGetCoinAfterGame = -1;

  isStartActSkip = true;
  if (!isEnterScene) OpenOverlayAndRibbon();
  isEnterScene = true;
}

// The overlay is opened before the ribbon, so it can receive the messages sent when the ribbon
// closes. The fade sprite and the top cover stay active until then and are hidden only after
// StartGame has run.
void PlaySceneHandler::OpenOverlayAndRibbon() {
  Scene::ShowOverlay(kOverlayName);
  rt::Ref<PlaySceneHandler> self(this);
  Scene::ShowPopup(kRibbonPopup, currentLevel, [self](const std::any&) {
    PlaySceneHandler* h = self.Get();
    if (!h) return;
    h->SendToOverlay("OnTopMissionUI", true);
    h->StartGame();
    if (rt::SpriteRenderer* fade = h->image_fade.Get()) Show(&fade->Obj(), false);
    if (rt::SpriteRenderer* top = h->Topimage_Bg.Get()) Show(&top->Obj(), false);
  });
}

void PlaySceneHandler::OnLeaveScene() {
  Scene::CloseOverlay(kOverlayName);
  UnsubscribeRelay();
  ClearHooks();
  KXSoundHelper::StopBGM(0, false, 0.5f);
  if (KXSoundHelper::EnableBGM()) KXSoundHelper::PlayBGM(kIntroBgm, 0);
  if (GameManager* gm = Engine()) {
    gm->CountinueCount = 0;
    gm->UseItemCnt = 0;
  }
  // ClearHooks empties only the two hooks this handler installs, so this one can still be called
  // after it. It may be unset, hence the test.
  if (MatchHooks::Instance().tutorialDeactivate) MatchHooks::Instance().tutorialDeactivate();
  if (Boss* boss = Boss::Current()) KXPool::Abandon(&boss->Obj());
}

// Covers a handler destroyed without leaving the scene. After a normal leave the hooks are already
// cleared and ClearHooks returns at once.
void PlaySceneHandler::OnDestroy() {
  UnsubscribeRelay();
  ClearHooks();
}

void PlaySceneHandler::SubscribeRelay() {
  // Without this, entering twice would register twice, and one game over would be counted and
  // answered two times.
  UnsubscribeRelay();
  // These lambdas capture the bare this pointer, so they must not outlive the handler; OnDestroy
  // sees to that.
  gameOverSub_ = QRVRelay::OnGameOver.Subscribe(
      this, [this](bool isWin, int32_t grade, int32_t score) { OnGameOver(isWin, grade, score); });
  gameReadySub_ = QRVRelay::OnGameReady.Subscribe(this, [this] { OnGameReady(); });
  startBonusSub_ = QRVRelay::OnStartBonus.Subscribe(this, [this] { OnStartBonus(); });
}

void PlaySceneHandler::UnsubscribeRelay() {
  // Removal goes by owner, not by the stored subscription numbers, which are merely zeroed
  // afterwards.
  QRVRelay::OnGameOver.UnsubscribeAll(this);
  QRVRelay::OnGameReady.UnsubscribeAll(this);
  QRVRelay::OnStartBonus.UnsubscribeAll(this);
  gameOverSub_ = gameReadySub_ = startBonusSub_ = 0;
}

void PlaySceneHandler::InstallHooks() {
  MatchHooks& hooks = MatchHooks::Instance();
  // Reads a static, so it needs no handler and captures nothing.
  hooks.topEmptyCount = [] { return static_cast<int32_t>(_topEmptyCount); };
  rt::Ref<PlaySceneHandler> self(this);
  hooks.nextTutorialStage = [self](int32_t position) {
    PlaySceneHandler* h = self.Get();
    if (!h) return;
    Data::Root* set = LevelSet();
    Data::Theme* first = set ? set->ThemeAt(0) : nullptr;
    Data::Level* level = first ? first->LevelAt(position) : nullptr;
    // A missing level is only reported here; the null is still passed on to NextTutorialStage,
    // which deals with it.
    if (!level) rt::log::Warning("PlaySceneHandler: no tutorial stage at position {}", position);
    h->NextTutorialStage(level);
  };
  hooksInstalled_ = true;
}

void PlaySceneHandler::ClearHooks() {
  // The flag keeps a handler that never installed its hooks from wiping those of another one.
  if (!hooksInstalled_) return;
  MatchHooks& hooks = MatchHooks::Instance();
  hooks.topEmptyCount = nullptr;
  hooks.nextTutorialStage = nullptr;
  hooksInstalled_ = false;
}

void PlaySceneHandler::OnPause(bool paused) {
  // Coming back to the foreground does nothing; play resumes through the popup's result.
  if (paused) ShowPausePopup();
}

// The road of a level ----------------------------------------------------------------------------

void PlaySceneHandler::ReadyGame(Data::Level* level) {
  Kestrune::Diagnostics::Debugger::Assert(level != nullptr, "PlaySceneHandler.ReadyGame : Level is null.");
  if (!level) return;
  currentLevel = level;
  if (Data::Root* set = LevelSet()) {
    set->currentTheme = set->GetThemeFromIndex(level->GlobalIndex());
    if (!set->currentTheme) {
      Kestrune::Diagnostics::Debugger::LogWarning(
          fmt::format("PlaySceneHandler.ReadyGame currentTheme is null : {}", level->GlobalIndex()));
      // Falling back to the first theme keeps currentTheme usable for the seed key, the stage name
      // and IsTutorialLevel.
      set->currentTheme = set->ThemeAt(0);
      DirectorStatics::currentPlayedThemeIndex = 0;
    } else {
      // The last opened level is marked by -1 instead of its theme's index.
      DirectorStatics::currentPlayedThemeIndex =
          level->GlobalIndex() == GetOpenedLastLevel() ? -1 : set->currentTheme->Index;
    }
  }
  // Must follow the theme choice, because both the tutorial test and the seed key read
  // currentTheme, and precede the reset, so that the engine sets up the board under the new seed.
  UpdateRandomSeed(false);
  if (GameManager* gm = Engine()) gm->Reset(currentLevel, false);
}

// Seeds with 0 for a forced call or a tutorial level, and otherwise with a number this level has
// not yet used. The fixed seed is not entered in the history.
void PlaySceneHandler::UpdateRandomSeed(bool isForce) {
  if (isForce || IsTutorialLevel()) {
    KXCommon::KXTool::SetSeed(0);
    return;
  }
  Data::Root* set = LevelSet();
  const Data::Theme* theme = set ? set->currentTheme : nullptr;
  // Theme name followed by the level's position: name "A" and position 7 give "A7". Without a
  // theme or a name, the position stands alone.
  std::string key =
      (theme && theme->name ? *theme->name : std::string()) + std::to_string(currentLevel->Index);
  rt::Random& draw = rt::Random::Rules();
  int seed = draw.Range(0, kSeedCount);
  auto found = usedSeedDict.find(key);
  if (found != usedSeedDict.end()) {
    std::vector<int>& used = found->second;
    // Once all 100 seeds are used the list has to be emptied, or the redraw loop below could never
    // find a free one and would not end.
    if (static_cast<int>(used.size()) >= kSeedCount) used.clear();
    while (std::find(used.begin(), used.end(), seed) != used.end()) seed = draw.Range(0, kSeedCount);
  } else {
    found = usedSeedDict.emplace(key, std::vector<int>{}).first;
  }
  KXCommon::KXTool::SetSeed(seed);
  // Recorded for the next visit: with 12 and 40 in the list, a later draw of 40 is thrown again.
  found->second.push_back(seed);
}

void PlaySceneHandler::StartGame() { StartPlay(StageName(), true); }

void PlaySceneHandler::TutorialStartGame() {
  StartPlay(currentLevel ? fmt::format("Level_{}", currentLevel->GlobalIndex()) : std::string(), false);
}

std::string PlaySceneHandler::StageName() const {
  if (!currentLevel) return {};
  Data::Root* set = LevelSet();
  const Data::Theme* theme = set ? set->currentTheme : nullptr;
  int position = theme ? theme->Index : 0;
  std::string id = theme && theme->id ? *theme->id : std::string();
  std::string author =
      currentLevel->author && !currentLevel->author->empty() ? *currentLevel->author : "unknown";
  // Theme index 3 with id "T", global index 45 and no author gives "000_NORMAL/003_T/45@unknown";
  // an empty author counts as none. Without a theme the middle part becomes "000_".
  return fmt::format("000_NORMAL/{:03d}_{}/{}@{}", position, id, currentLevel->GlobalIndex(), author);
}

void PlaySceneHandler::StartPlay(const std::string& stage, bool withMusic) {
  if (!currentLevel) return;
  // The overlay gets the level's position within its theme, while the tutorial lookup below uses
  // the global index.
  SendToOverlay("OnGameReady", static_cast<int>(currentLevel->Index));
  UnlockInPlayBoosters();
  SendToOverlay("ArrangeItemButtons");
  if (GameManager* gm = Engine()) gm->StartGame();
  ZeptaStart(stage);
  if (withMusic) PlayLevelMusic();
  MatchHooks& hooks = MatchHooks::Instance();
  // Both tutorial hooks are optional, and an empty answer means this level has no tutorial to
  // activate.
  if (hooks.tutorialAvailable) {
    if (std::optional<std::string> id = hooks.tutorialAvailable(currentLevel->GlobalIndex(), 0);
        id && hooks.tutorialActivate)
      hooks.tutorialActivate(*id);
  }
}

void PlaySceneHandler::ReadyAndStartGame(Data::Level* level) {
  Kestrune::Diagnostics::Debugger::Assert(level != nullptr,
                                          "PlaySceneHandler.ReadyAndStartGame : Level is null.");
  StartGame();
}

void PlaySceneHandler::ResetGame(Data::Level* level) {
  Kestrune::Diagnostics::Debugger::Assert(level != nullptr, "PlaySceneHandler.ResetGame : Level is null.");
  if (!level) return;
  ReadyGame(level);
  OpenReadyPopup();
}

// With no current level, ResetGame fails its assertion and returns before opening the popup.
void PlaySceneHandler::RetryGame() { ResetGame(currentLevel); }

void PlaySceneHandler::NextLevelGame(Data::Level* level) {
  currentLevel = level;
  OpenReadyPopup();
}

void PlaySceneHandler::OpenReadyPopup() {
  rt::Ref<PlaySceneHandler> self(this);
  Scene::ShowPopup(Economy::kLevelReadyPopup, currentLevel, [self](const std::any& result) {
    if (PlaySceneHandler* h = self.Get()) h->LevelReadyCallback(result);
  });
}

void PlaySceneHandler::CallEditScene() {
  // Closes the stage as a failure with no stars; this does nothing when no stage is open.
  ZeptaEnd(false, 0);
  Scene::ChangeEngineScene(kEditorScene, kEditorScene, currentLevel, Economy::kLoadingScene);
}

int PlaySceneHandler::GetOpenedLastLevel() const {
  Data::Root* set = LevelSet();
  if (!set || set->ThemeCount() == 0) return 0;
  Data::Theme* theme = nullptr;
  // Searching from the back finds the last opened theme even if a closed one lies before it.
  for (int i = set->ThemeCount() - 1; i >= 0 && !theme; --i) {
    Data::Theme* t = set->ThemeAt(i);
    if (t && t->record().IsOpened) theme = t;
  }
  if (!theme) theme = set->ThemeAt(0);
  for (int i = theme->LevelCount() - 1; i >= 0; --i) {
    Data::Level* level = theme->LevelAt(i);
    if (level && level->Opened()) return level->GlobalIndex();
  }
  // Reached when the chosen theme has no opened level. The result 0 also stands for an empty set
  // or a missing first level.
  Data::Level* first = set->ThemeAt(0)->LevelAt(0);
  return first ? first->GlobalIndex() : 0;
}

bool PlaySceneHandler::IsTutorialLevel() const {
  Data::Root* set = LevelSet();
  // Depends on currentTheme, so the answer fits the level only after ReadyGame has chosen its
  // theme. In the first theme, position 2 qualifies and position 1 does not.
  if (!currentLevel || !set || !set->currentTheme || set->currentTheme->Index != 0) return false;
  return std::ranges::find(kTutorialPositions, currentLevel->Index) != std::end(kTutorialPositions);
}

void PlaySceneHandler::ChangeScene(std::string_view scene, std::string_view moveType,
                                   std::string_view loadingScene) {
  Economy::WorldMapParam param{{Economy::kMoveTypeKey, std::string(moveType)},
                               {Economy::kCurrentLevelKey, currentLevel}};
  Scene::ChangeEngineScene(scene, scene, param, loadingScene);
}

// Addresses the overlay through its interface. A message without data, such as
// "ArrangeItemButtons", carries an empty any.
void PlaySceneHandler::SendToOverlay(std::string_view message, const std::any& param) {
  // The overlay is the one overlay of this scene; it may be absent (nothing shown yet).
  Scene::SendMessage<IUIOverlay>(message, param, rt::Receiver::Optional);
}

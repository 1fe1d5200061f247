// How a level ends and where the player goes from there: the engine's game over, the answers of the
// continue, fail, clear, ready and pause popups, the pause itself and the leaving fade.
#include <algorithm>
#include <string>

#include "app/debugger.h"
#include "app/scene/scene.h"
#include "app/sound/kx_sound_helper.h"
#include "data/data_container.h"
#include "data/model.h"
#include "economy/game_record.h"
#include "economy/popup_results.h"
#include "economy/screen_params.h"
#include "match/engine/game_manager.h"
#include "match/engine/play_hooks.h"
#include "platform/analytics/zepta_helper.h"
#include "play/level_result_info.h"
#include "play/play_scene_handler.h"
#include "play/tutorial_hooks.h"
#include "runtime/core/engine.h"
#include "runtime/core/object.h"
#include "runtime/core/time.h"
#include "runtime/draw/sprite_renderer.h"

namespace {

using Kestrune::Diagnostics::Debugger;

/// Global levels 2, 5 and 8 are followed by a scripted stage of the same tutorial level, which the
/// direct next level skips.
constexpr int kStagesSkipped[] = {2, 5, 8};

// Unpacks a popup's answer. An empty result or one of another type trips the assertion and yields
// nullopt, and each caller decides which answer that stands for. The type must match exactly, as
// any_cast does no conversion.
template <class T>
std::optional<T> ResultOf(const std::any& result, std::string_view assertion) {
  const T* value = std::any_cast<T>(&result);
  Debugger::Assert(value != nullptr, assertion);
  if (!value) return std::nullopt;
  return *value;
}

// Both counts are printed by SendClearLog, so this belongs after the log and before the next
// attempt.
void ZeroAttemptCounters(GameManager* gm) {
  if (!gm) return;
  gm->CountinueCount = 0;
  gm->UseItemCnt = 0;
}

Data::Root* LevelSet() { return DataContainer<Data::Root>::Data(); }

}  // namespace

// The engine's game over ----------------------------------------------------------------------------

void PlaySceneHandler::OnGameOver(bool isWin, int grade, int score) {
  if (!currentLevel) return;
  // Read before RecordClear changes the records. GoToWorldMap and GoToNextLevel later compare the
  // level with this earlier value to tell a newly reached level from a replay.
  openedLastLevelIndex = GetOpenedLastLevel();
  RecordDailyQuest(isWin);
  KXSoundHelper::StopBGM(0, false, 0.5f);
  GameManager* gm = Engine();

  // A loss is not final yet: the player may still continue. The stage end and the fail log
  // therefore wait for OnCloseContinuePopup, while the streaks are updated right here.
  if (!isWin) {
    isWorldMove = false;
    rt::Ref<PlaySceneHandler> self(this);
    Scene::ShowPopup(kContinuePopup, currentLevel, [self](const std::any& result) {
      // The popup may be answered after this handler is gone, so the callback goes through the ref
      // and does nothing when it is null.
      if (PlaySceneHandler* h = self.Get()) h->OnCloseContinuePopup(result);
    });
    IncreaseFailCount();
    return;
  }

  // Must be read before RecordClear, which sets Cleared; afterwards every win would look like a
  // repeat.
  bool firstClear = !currentLevel->record().Cleared;
  int prevGrade = RecordClear(grade, score);
  ClearInfo info{currentLevel, prevGrade, grade, score, currentLevel->GlobalIndex(), kSceneName};
  rt::Ref<PlaySceneHandler> self(this);
  Scene::ShowPopup(kClearPopup, info, [self](const std::any& result) {
    if (PlaySceneHandler* h = self.Get()) h->ClearCallback(result);
  });
  ZeptaEnd(true, grade);
  // Placed between RecordClear and the two resets below: IncreaseWinCount zeroes the fail and
  // near-win counts this log sends, and ZeroAttemptCounters the continue and item counts.
  SendClearLog(true, firstClear);
  IncreaseWinCount();
  ZeroAttemptCounters(gm);

  isWorldMove = true;
  bool lastOfTheme = currentLevel->Next() == nullptr;
  bool lastTheme = !currentLevel->theme || currentLevel->theme->Next() == nullptr;
  // The map move is dropped when no further level can follow. At the end of a theme with another
  // after it, global level 40 keeps the move if the last playable level is 60, and loses it if
  // that is 40.
  if (lastOfTheme && (lastTheme || currentLevel->GlobalIndex() >= Economy::LastPlayableLevel()))
    isWorldMove = false;
}

void PlaySceneHandler::OnGameReady() {
  if (currentLevel) SendToOverlay("OnGameReady", static_cast<int>(currentLevel->Index));
}

void PlaySceneHandler::OnStartBonus() {
  GameManager* gm = Engine();
  if (!currentLevel || !gm) return;
  // Stored for the win log, which prints it without recomputing: 25 allowed and 18 made stores 7.
  remainTimeOrMove = std::max(0, currentLevel->allowedMoves - gm->Moves());
}

// Continue and fail -------------------------------------------------------------------------------

void PlaySceneHandler::OnCloseContinuePopup(const std::any& result) {
  // Cast directly instead of through ResultOf, so an empty or foreign answer simply means "no
  // continue" and raises no assertion.
  const CONTINUE_RESULT* answer = std::any_cast<CONTINUE_RESULT>(&result);
  GameManager* gm = Engine();
  if (answer && *answer == CONTINUE_RESULT::CONTINUE) {
    // Counted first because ContinueGame puts the number in its event name.
    if (gm) gm->CountinueCount += 1;
    ContinueGame();
    return;
  }
  FailInfo info{currentLevel, 0};
  if (gm) info.score = static_cast<int32_t>(gm->Score());
  rt::Ref<PlaySceneHandler> self(this);
  Scene::ShowPopup(kFailPopup, info, [self](const std::any& r) {
    if (PlaySceneHandler* h = self.Get()) h->OnCloseFailPopup(r);
  });
  ZeptaEnd(false, 0);
  // From here the attempt is really lost, so it is logged now. The fail streak is not touched,
  // because OnGameOver already raised it when the continue popup opened.
  SendClearLog(false, false);
  ZeroAttemptCounters(gm);
}

void PlaySceneHandler::OnCloseFailPopup(const std::any& result) {
  std::optional<FAIL_RESULT> answer =
      ResultOf<FAIL_RESULT>(result, "PlaySceneHandler.OnCloseFailPopup : param is not a FAIL_RESULT");
  // An empty optional equals no FAIL_RESULT, so an unreadable answer takes the world map branch.
  if (answer == FAIL_RESULT::REPLAY)
    ResetGame(currentLevel);
  else
    ChangeScene(Economy::kWorldMapScene, Economy::kMoveNone, Economy::kLoadingScene);
}

// The clear popup -----------------------------------------------------------------------------------

void PlaySceneHandler::ClearCallback(const std::any& result) {
  std::optional<CLEAR_RESULT> answer =
      ResultOf<CLEAR_RESULT>(result, "PlaySceneHandler.ClearCallback : param is null");
  // An unreadable answer is treated as CLOSE and leads to the world map, so the player is not left
  // on a finished board.
  switch (answer.value_or(CLEAR_RESULT::CLOSE)) {
    case CLEAR_RESULT::CLOSE:
      GoToWorldMap();
      break;
    case CLEAR_RESULT::NEXT_LEVEL:
      GoToNextLevel();
      break;
    case CLEAR_RESULT::REPLAY:
      ResetGame(currentLevel);
      break;
    case CLEAR_RESULT::DIRECT_NEXT_LEVEL:
      GoToDirectNextLevel();
      break;
    case CLEAR_RESULT::NEXT_THX:
      Scene::QueuePopup(Economy::kHavingFunPopup, std::string(kHavingFunParam));
      break;
  }
}

void PlaySceneHandler::GoToWorldMap() {
  int g = currentLevel ? currentLevel->GlobalIndex() : 0;
  // With 12 as the last opened level before the game ended, clearing 12 moves on the map, while
  // replaying 8 stays put. The last playable level stays too.
  bool stay = g == Economy::LastPlayableLevel() || g < openedLastLevelIndex;
  ChangeScene(Economy::kWorldMapScene, stay ? Economy::kMoveNone : Economy::kMoveMove,
              Economy::kLoadingScene);
}

void PlaySceneHandler::GoToNextLevel() {
  int g = currentLevel ? currentLevel->GlobalIndex() : 0;
  const char* move = Economy::kMoveNone;
  // A level equal to the index saved in OnGameOver gets the ready move, a different one the
  // old-ready move. Without isWorldMove there is no move at all.
  if (g != Economy::LastPlayableLevel() && isWorldMove)
    move = g == openedLastLevelIndex ? Economy::kMoveReady : Economy::kMoveOldReady;
  ChangeScene(Economy::kWorldMapScene, move, Economy::kLoadingScene);
}

Data::Level* PlaySceneHandler::DirectNextLevel() const {
  if (!currentLevel) return nullptr;
  int g = currentLevel->GlobalIndex();
  // Clearing 2 raises g to 3, so level 4 is offered. The limit is tested after this step: with 6
  // as the last playable level, clearing 5 gives g = 6 and no next level.
  if (std::ranges::find(kStagesSkipped, g) != std::end(kStagesSkipped)) g += 1;
  if (g >= Economy::LastPlayableLevel()) return nullptr;
  Data::Root* set = LevelSet();
  // The level whose global index is g + 1, looked up in the whole set, so that a set laid out in
  // any episodes or themes offers the right level or none.
  return set ? set->GetLevelFromIndex(g + 1) : nullptr;
}

void PlaySceneHandler::GoToDirectNextLevel() {
  Data::Level* next = DirectNextLevel();
  if (!next) {
    ChangeScene(Economy::kWorldMapScene, Economy::kMoveNone, Economy::kLoadingScene);
    return;
  }
  rt::Ref<PlaySceneHandler> self(this);
  // The callback keeps next as a plain pointer, so the level must outlive the popup. PLAY loads
  // the play scene again with that level; any other answer falls back to GoToNextLevel.
  Scene::QueuePopup(Economy::kLevelReadyPopup, next, [self, next](const std::any& result) {
    PlaySceneHandler* h = self.Get();
    if (!h) return;
    const READY_RESULT* answer = std::any_cast<READY_RESULT>(&result);
    if (answer && *answer == READY_RESULT::PLAY)
      Scene::ChangeEngineScene(kSceneName, kSceneName, next, Economy::kPlayInLobbyLoading);
    else
      h->GoToNextLevel();
  });
}

// The ready popup of a replay ------------------------------------------------------------------------

void PlaySceneHandler::LevelReadyCallback(const std::any& result) {
  std::optional<READY_RESULT> answer =
      ResultOf<READY_RESULT>(result, "PlaySceneHandler.LevelReadyCallback : param is not a READY_RESULT");
  if (answer == READY_RESULT::PLAY) {
    // Start items are allocated before the ribbon popup opens, and StartGame waits until that
    // popup closes.
    if (GameManager* gm = Engine()) gm->AllocateStartItems(nullptr);
    rt::Ref<PlaySceneHandler> self(this);
    Scene::ShowPopup(kRibbonPopup, currentLevel, [self](const std::any&) {
      if (PlaySceneHandler* h = self.Get()) h->StartGame();
    });
    return;
  }
  ChangeScene(Economy::kWorldMapScene, Economy::kMoveNone, Economy::kLoadingScene);
}

// Pause ----------------------------------------------------------------------------------------------

void PlaySceneHandler::ShowPausePopup() {
  GameManager* gm = Engine();
  // The board sliding between two tutorial stages is still in PLAY; a pause then would reset and
  // start the next stage under the popup.
  if (!gm || gm->State() != QRV_GAMESTATE::PLAY || Scene::IsPopupOpen() || bTutorialBoardMove) return;
  // Paused before the popup opens. OnClosePausePopup must undo this, which its RESUME branch does.
  gm->Pause();
  rt::Ref<PlaySceneHandler> self(this);
  Scene::ShowPopup(kPausePopup, {}, [self](const std::any& result) {
    if (PlaySceneHandler* h = self.Get()) h->OnClosePausePopup(result);
  });
}

void PlaySceneHandler::OnClosePausePopup(const std::any& result) {
  if (TutorialHooks::IsActive()) TutorialHooks::ShowCurtain();
  std::optional<PAUSE_RESULT> answer =
      ResultOf<PAUSE_RESULT>(result, "PlaySceneHandler.OnClosePausePopup : param is not a PAUSE_RESULT");
  GameManager* gm = Engine();
  // An unreadable answer counts as RESUME, otherwise the engine would stay paused with no popup
  // left to release it.
  switch (answer.value_or(PAUSE_RESULT::RESUME)) {
    case PAUSE_RESULT::RESUME:
      if (gm) gm->Resume();
      break;
    case PAUSE_RESULT::RESTART:
      if (MatchHooks::Instance().tutorialDeactivate) MatchHooks::Instance().tutorialDeactivate();
      ZeptaEnd(false, 0);
      // The attempt is ended with its reason before SendClearLog, which prints the engine's
      // GameoverReason. The counters are zeroed after the log and before ResetGame begins the new
      // attempt.
      if (gm) gm->EndGame(GAMEOVER_REASON::RESTART);
      IncreaseFailCount();
      SendClearLog(false, false);
      ZeroAttemptCounters(gm);
      ResetGame(currentLevel);
      break;
    case PAUSE_RESULT::QUIT:
      QuitGame();
      break;
  }
}

// Giving up counts as a failure: it ends the win streak and sends a fail log, just as a restart
// does.
void PlaySceneHandler::QuitGame() {
  ZeptaEnd(false, 0);
  if (GameManager* gm = Engine()) gm->EndGame(GAMEOVER_REASON::QUIT);
  IncreaseFailCount();
  SendClearLog(false, false);
  ChangeScene(Economy::kWorldMapScene, Economy::kMoveNone, Economy::kLoadingScene);
}

void PlaySceneHandler::OnEscape() {
  // While a tutorial is active, escape is spent on it and does not open the pause popup; that
  // takes another press once the tutorial is inactive.
  if (TutorialHooks::IsActive()) {
    if (MatchHooks::Instance().tutorialDeactivate) MatchHooks::Instance().tutorialDeactivate();
    return;
  }
  ShowPausePopup();
}

void PlaySceneHandler::fadeOut() {
  rt::SpriteRenderer* cover = out_back_image_fade.Get();
  if (cover) {
    cover->Obj().SetActive(true);
    _fadeColor = cover->GetColor();
    // Only alpha is reset, so the cover keeps its own colour and starts out transparent.
    _fadeColor.a = 0.0f;
    cover->SetColor(_fadeColor);
  }
  _fadeTime = 1.0f;
  // A fade already running is stopped first, so that two tasks do not drive the same cover and
  // each close the popup.
  fadeTask_.Stop();
  fadeTask_ = StartTask(CoFadeOut());
}

// Waits, then raises the cover's alpha over _fadeTime seconds. A missing cover does not shorten
// the fade or prevent the closing step. With a _fadeTime of 0 the loop is skipped, so the division
// never sees zero.
rt::Task PlaySceneHandler::CoFadeOut() {
  co_await rt::Seconds(_waitTime);
  float elapsed = 0.0f;
  while (elapsed < _fadeTime) {
    co_await rt::NextFrame{};
    elapsed += rt::time::Delta();
    // Fetched again after every suspension, since the cover can disappear between frames.
    if (rt::SpriteRenderer* cover = out_back_image_fade.Get()) {
      // Clamped because the last frame usually overshoots: 1.02 seconds of 1 gives an alpha of 1.
      _fadeColor.a = std::clamp(elapsed / _fadeTime, 0.0f, 1.0f);
      cover->SetColor(_fadeColor);
    }
  }
  // Closes with QUIT, the answer for which OnClosePausePopup calls QuitGame, and does so after the
  // fade has finished.
  Scene::ClosePopup(kPausePopup, PAUSE_RESULT::QUIT);
}

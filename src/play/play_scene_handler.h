#pragma once
/// `PlaySceneHandler`: the play screen, the member "PlayScene" of the engine scene "PlayScene", and
/// the main road of one level.
///
/// Entered with the level to play (a `Data::Level*`), it makes that level's theme current, seeds the
/// rules, has the match engine set the board up, frames the board, opens the overlay "PlayOverlay"
/// and the level-start ribbon, and starts play. It answers the engine's game over: a loss opens the
/// continue popup and, declined, the fail popup; a win records the result and opens the clear popup.
/// Each popup's result leads back to the map, to the next level or to a replay. It also pauses the
/// level (pause popup, back key, the app going to the background), slides the board between the
/// scripted stages of the tutorial levels, and chooses the background, the loading tip and the
/// music. The records and analytics of a result are its operations too (play_scene_records.cpp).
///
/// The match engine's state is the authority: the handler only asks it to pause, resume, end,
/// continue and start. The overlay, the tutorials and the popups are reached by named messages and
/// by popup names, never by their types, except the overlay, which lives on this floor.
///
/// While it is entered it answers the rules' hooks of the play scene (`MatchHooks::topEmptyCount` and
/// `nextTutorialStage`, match/engine/play_hooks.h); the hook's number is a position in the first
/// theme's level list, checked there, and the stage played next is the level at that position.
///
/// Failures are not thrown: a missing level or a popup result of the wrong type is a failed
/// assertion ("PlaySceneHandler.<Method> : ..."), after which the operation goes on with what it has
/// or stops, as each operation says. Main thread only.
#include <any>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "app/scene/handlers.h"
#include "economy/popup_results.h"
#include "runtime/core/color.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"
#include "runtime/core/task.h"

namespace Data {
class Level;
}
namespace rt {
class Camera;
class Object;
class SpriteRenderer;
}  // namespace rt
class PlayOverlayHandler;
class GameManager;

class PlaySceneHandler : public rt::Component, public IGameScene {
  RT_COMPONENT(PlaySceneHandler)
 public:
  static constexpr const char* kSceneName = "PlayScene";
  static constexpr const char* kOverlayName = "PlayOverlay";
  static constexpr const char* kRibbonPopup = "RibbonPopup";
  static constexpr const char* kContinuePopup = "ContinuePopup";
  static constexpr const char* kFailPopup = "FailPopup";
  static constexpr const char* kClearPopup = "ClearPopup";
  static constexpr const char* kPausePopup = "PausePopup";
  /// The prompt chain's parameter for the thank-you after global level 36 (show more, no daily
  /// quests, start the next level).
  static constexpr const char* kHavingFunParam = "True,False,True";

  /// The parameter of the message "UpdateMaskPositionAndSize" to the overlay: where the board was
  /// framed, and how far its masks move (`PlayOverlayHandler::UpdateMaskPositionAndSize`).
  struct MaskFraming {
    glm::vec3 camPos{0.0f};
    bool isBoardCenterFix = false;
    float fixedRate = 0.0f;
  };

  /// Where the tutorial board slides out to between two stages.
  enum class TUTORIAL_MOVE_STATE : std::int32_t { TOP_AND_BOTTOM = 0, RIGHIT_AND_LEFT = 1 };

  // Set in the scene ------------------------------------------------------------------------------
  /// The board camera.
  rt::Ref<rt::Camera> cam;
  /// The match engine's object (the board); its child "Bound" is the board's shadow.
  rt::Ref<rt::Object> gmObject;
  /// The mask over the area above the board; hidden while the tutorial board moves.
  rt::Ref<rt::Object> topMask;
  /// A level button of the map, when the scene is entered with one. The map's level buttons belong
  /// to the lobby, which this floor cannot name; our scene leaves it unset, so the enter parameter
  /// is always the level.
  rt::Ref<rt::Object> levelItem;
  /// The second camera object, placed at (0, 0, -100) on creation.
  rt::Ref<rt::Object> PlayCam;
  /// Five loading tips; one is shown per entry.
  std::vector<rt::Ref<rt::Object>> LoadingTip;
  /// Background layers, chosen by the level's goal type.
  rt::Ref<rt::SpriteRenderer> bg_middle_Basic;
  rt::Ref<rt::SpriteRenderer> bg_middle_Fixed;
  rt::Ref<rt::SpriteRenderer> Background;
  rt::Ref<PlayOverlayHandler> playOverlayhandler;
  /// The entry fade, the cover above the board and the leaving fade.
  rt::Ref<rt::SpriteRenderer> image_fade;
  rt::Ref<rt::SpriteRenderer> Topimage_Bg;
  rt::Ref<rt::SpriteRenderer> out_back_image_fade;
  TUTORIAL_MOVE_STATE Typetutorialmove = TUTORIAL_MOVE_STATE::TOP_AND_BOTTOM;
  /// Seconds before `fadeOut` starts to darken.
  float _waitTime = 0.0f;

  // Shared with the rules and the tutorials --------------------------------------------------------
  /// Empty columns on the left minus those on the right of the framed board.
  static inline int _emptyColumnCount = 0;
  /// Fully empty rows at the bottom and at the top of the framed board.
  static inline int _bottomEmptyCount = 0;
  static inline int _topEmptyCount = 0;
  /// An analytics stage is open.
  static inline bool isProgressLevel = false;
  /// Set by the pause popup's quit; nothing reads it.
  static inline bool isCallQuitUI = false;
  /// The statics back to their start values (a test's fresh game).
  static void ResetStatics();

  // Scene contract ----------------------------------------------------------------------------------
  void DoDataExchange() override {}
  /// Enters with the level (a `Data::Level*`): fade-in, board placed under the scene, relay events
  /// subscribed, `ReadyGame`, backgrounds, tip and music; on the handler's first entry also the
  /// overlay and the ribbon, whose close starts play. A parameter that is no level is a failed
  /// assertion and nothing is set up.
  void OnEnterScene(const std::any& param) override;
  /// Closes the overlay, leaves the relay, stops the level's music for the lobby's, zeroes the
  /// attempt's counters, switches the tutorial off and gives a boss back to the pool.
  void OnLeaveScene() override;
  /// The app went to the background: the pause popup, as for the back key.
  void OnPause(bool paused) override;

  // Messages ----------------------------------------------------------------------------------------
  /// The back key and the overlay's pause button: closes the tutorial when it is up, else pauses.
  void OnEscape();
  /// A booster was used; the argument is its name (a `std::string`: "Hammer", "HoneyBrush", ...).
  /// Logs "Use_Item".
  void MarkOnUseItem(const std::any& itemName);
  /// Sent by the prompt chain after a clear: offers the level after this one (see
  /// `GoToDirectNextLevel()`).
  void GoToDirectNextLevel();

  // The road of a level -------------------------------------------------------------------------------
  /// Makes `level` current with its theme, chooses the seed and has the engine set the board up
  /// (state PENDING). A null level is a failed assertion and changes nothing. A level whose theme is
  /// not found plays with the first theme, after a warning.
  void ReadyGame(Data::Level* level);
  /// Starts play: "OnGameReady" to the overlay, booster unlocks by level, the engine's start, the
  /// analytics stage, music and the tutorial of this level if any.
  void StartGame();
  /// `StartGame` with the stage named "Level_<global index>" and no music chosen.
  void TutorialStartGame();
  /// `StartGame`, after asserting that a level is current.
  void ReadyAndStartGame(Data::Level* level);
  /// A replay: `ReadyGame(level)`, then the ready popup. A null level is a failed assertion.
  void ResetGame(Data::Level* level);
  void RetryGame();
  /// The ready popup for `level` without setting the board up.
  void NextLevelGame(Data::Level* level);
  /// The rules' clear step of a tutorial stage: makes `level` current and slides the board out and
  /// in again with it (the rules' `MatchHooks::nextTutorialStage` lands here). A null level is a
  /// failed assertion when the board has slid out, and the board comes back with the old stage.
  void NextTutorialStage(Data::Level* level);
  /// Continues a lost level: logs "Use_Item" with the continue's number, then the engine continues
  /// and the overlay's counts are refreshed.
  void ContinueGame();
  /// Closes the analytics stage and opens the level editor with the current level.
  void CallEditScene();
  /// Fades the screen to the leaving colour and then quits the level as the pause popup's QUIT does.
  void fadeOut();
  /// The global index of the last opened level: in the last opened theme, the last opened level;
  /// with none, the first theme's first level.
  int GetOpenedLastLevel() const;
  /// The current theme is the first and the level's position in it is 0, 2, 3 or 5 (seed 0).
  bool IsTutorialLevel() const;
  /// Changes to the engine scene `scene` (member of the same name) through `loadingScene`, with the
  /// map parameter {"moveType": moveType, "currentLevel": the current level}.
  void ChangeScene(std::string_view scene, std::string_view moveType, std::string_view loadingScene);
  /// The pause popup, only in PLAY with no popup open and the tutorial board standing still.
  void ShowPausePopup();

  // Answers to the relay and to the popups ---------------------------------------------------------
  /// The engine's game over: records the daily-quest counters, then a loss opens the continue popup
  /// and counts a loss; a win records the clear, opens the clear popup and closes the stage.
  void OnGameOver(bool isWin, int grade, int score);
  /// The engine set a board up: "OnGameReady" to the overlay when it is open.
  void OnGameReady();
  /// Bonus time began: keeps the moves left for the analytics.
  void OnStartBonus();
  /// "ContinuePopup": CONTINUE continues; anything else opens the fail popup.
  void OnCloseContinuePopup(const std::any& result);
  /// "FailPopup": REPLAY replays, anything else goes to the map ("NONE").
  void OnCloseFailPopup(const std::any& result);
  /// "ClearPopup": the five ways on. A missing result is a failed assertion and goes to the map.
  void ClearCallback(const std::any& result);
  /// "LevelReadyPopup" opened by a replay or `NextLevelGame`: PLAY places the start boosters and
  /// starts through the ribbon; anything else goes to the map.
  void LevelReadyCallback(const std::any& result);
  /// "PausePopup": resume, restart (a loss, no life) or quit (a loss; the pause popup took the life).
  void OnClosePausePopup(const std::any& result);

  /// The map after a clear, moving to the current level or not ("NONE" or "MOVE").
  void GoToWorldMap();
  /// The map with the ready popup of the next level ("READY", "OLD_READY", or "NONE" when there is
  /// no next level to move to).
  void GoToNextLevel();

  // Records and analytics of a result (play_scene_records.cpp) ---------------------------------------
  /// At every game over: adds the level's daily-quest counters to the game record, stores the shown
  /// level number as the last cleared one and zeroes the counters.
  void RecordDailyQuest(bool isWin);
  /// A win: the level's cleared flag, best grade and score, the next theme, the cleared total; clears
  /// `isPlaying`. Answers the grade stored before this clear.
  int RecordClear(int grade, int score);
  /// A loss: the win streak to 0, the level's fail streak up by one.
  void IncreaseFailCount();
  /// A win: the level's fail and near-win streaks to 0, the win streak up by one.
  void IncreaseWinCount();
  /// Opens the analytics stage (closing an open one as a failure first); blanks are removed.
  void ZeptaStart(std::string_view zeptaInfo);
  /// Closes the open stage; nothing when none is open.
  void ZeptaEnd(bool isSuccess, int starCount);
  /// "ClearState" or "FailState" with its five values.
  void SendClearLog(bool isWin, bool isFirstClear);
  /// The goal summary of the current attempt: "mission" (the entries) and "hopelessness" (the share
  /// of the goals done, as text). A share of 0.75 or more counts a near win on the level.
  std::map<std::string, std::string> GetRemainMission(Data::Level& level);

  // The camera fly-in, public for a scene that drives it (ours does not) ------------------------------
  /// The camera to x 0 at its own y and z, heading for (0, 0, -100) at speed 20, moving toward it.
  void initMovingSceneCam();
  /// Heading for (0, 24, -100) at speed 1.5, easing.
  void BackLobbyGo();
  /// Speed 20, and the preview frames at once.
  void StartActionScene_Skip();
  /// One step toward the heading; within 0.2 it stops and opens the overlay and ribbon once.
  void StartActionScene_Update();
  /// Opens the overlay and ribbon once per handler.
  void StartActionScene_Update_TypeC();

  /// The level that the direct next level offers: the one whose global index follows this one's
  /// (after the scripted stage that follows 2, 5 and 8), or null when there is none or the last
  /// playable level was played.
  Data::Level* DirectNextLevel() const;

  Data::Level* CurrentLevel() const { return currentLevel; }
  bool IsTutorialBoardMoving() const { return bTutorialBoardMove; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  /// The match engine on `gmObject`, or null.
  GameManager* Engine() const;
  /// The overlay "PlayOverlay" and the ribbon, whose close starts play.
  void OpenOverlayAndRibbon();
  void SubscribeRelay();
  void UnsubscribeRelay();
  /// The rules' hooks of the play scene, installed while entered.
  void InstallHooks();
  void ClearHooks();
  /// The analytics stage of a normal start: "000_NORMAL/<theme position>_<theme id>/<global>@<author>".
  std::string StageName() const;
  void StartPlay(const std::string& stage, bool withMusic);
  /// "LevelReadyPopup" for the current level, answered by `LevelReadyCallback`.
  void OpenReadyPopup();

  // Enter, framing and looks (play_scene_handler.cpp, play_scene_framing.cpp).
  rt::Task CoFadeIn();
  rt::Task CoCameraPreview();
  rt::Task CoFadeOut();
  /// Frames the board: the camera centred on the non-empty cells, the empty counts, the overlay's
  /// masks and the tutorials' camera position.
  void Repositioning();
  void UpdateRandomSeed(bool isForce);
  void ChooseBackground();
  void ChooseLoadingTip();
  void PlayLevelMusic();
  void UnlockInPlayBoosters();
  void SendToOverlay(std::string_view message, const std::any& param = {});
  /// Quits the level as the pause popup's QUIT: the stage closed, the engine ended, a loss counted.
  void QuitGame();
  /// The frame step of the tutorial board move.
  void UpdateTutorialBoardMove(float deltaTime);

  Data::Level* currentLevel = nullptr;
  std::any enterParam_;
  rt::Ref<rt::Object> shadowArea;
  glm::vec3 camOrgPos{0.0f, 0.0f, -100.0f};
  int remainTimeOrMove = 0;
  bool isWorldMove = false;
  int openedLastLevelIndex = 0;
  /// Seeds used per theme name and level position, for as long as the handler lives.
  std::map<std::string, std::vector<int>> usedSeedDict;
  glm::vec3 Destination_CAM{0.0f, 0.0f, -100.0f};
  bool bObjLerpStart_PreView = false;
  bool isinitSceneView = false;
  float fObjMovSpeed = 20.0f;
  bool bTutorialBoardMove = false;
  int stepBoardAction = 0;
  glm::vec3 Orgin_Board{0.0f};
  glm::vec3 Destination_Board{0.0f};
  glm::vec3 Destination_Board_Bottom{0.0f};
  glm::vec3 Destination_Board_Top{0.0f};
  glm::vec3 Destination_Board_Left{0.0f};
  glm::vec3 Destination_Board_Right{0.0f};
  bool isStartActSkip = false;
  bool isEnterScene = false;
  /// A booster was used since the scene was entered.
  bool usedItem_ = false;
  rt::Color _fadeColor{};
  float _fadeTime = 0.2f;
  bool _fadeSetting = false;
  rt::TaskHandle fadeTask_;
  /// The camera fly-in's heading is followed while set.
  bool cameraFlyIn_ = false;
  int gameOverSub_ = 0, gameReadySub_ = 0, startBonusSub_ = 0;
  bool hooksInstalled_ = false;
  /// The stage the tutorial board move brings in (null: a failed assertion when the board is out).
  Data::Level* nextStage_ = nullptr;
};

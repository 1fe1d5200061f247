#pragma once
/// `WorldMapSceneHandler`: the lobby, the member "WorldMapScene" of the engine scene "WorldMapScene",
/// that the player sees between levels: one large play button labelled with the current level
/// ("LEVEL n"), up to five character figures that appear as the player progresses, the star box (a
/// chest for every 20 stars) and the level box (a chest every 30 levels), under the world overlay.
///
/// It is entered from the title with {"moveType": "NONE"} and from the play screen after every level
/// with an `Economy::WorldMapParam`; it reads both keys and derives the current level itself, so the
/// move type changes nothing. On every entry it opens the overlay, chooses the current theme (once a
/// run) and level (the furthest opened, capped at the last playable level), refreshes the star and
/// level boxes, plays the star animation when it comes back from a clear (`Director`'s
/// `CurrentGetStar`), announces achieved daily quests and compares the installed version with the
/// store's, offering an update at most once a calendar day and only when the store's major.minor is
/// newer, compared as numbers. A new player's first entry, before the first level, also tells the
/// story's opening once the lobby's greetings are over (`ShowStoryIntroOnce`).
///
/// The play button checks lives; without one it opens "HeartRefillPopup". A level click applies the
/// episode star gate and queues "LevelReadyPopup"; its PLAY changes to "PlayScene" through
/// "PlayInLobbyLoading". Other screens reach it by name: "OnClickLevel",
/// "RobbyAndNextReadyPopupDisplay" (which checks lives too), "GoToLastLevel", "OnEscape".
///
/// The shown level number is `Economy::subtutoriallevel` (economy/level_numbers.h).
///
/// A path-style map is built on top with `MakeThemeItems`: one `ThemeItem` per theme over the
/// scene's `themeObjs`, a window of at most three themes around the one in view whose level nodes
/// are lent from the pool (`CoUpdateThemeItems`), the move from a cleared level to the next
/// (`CoNextLevel`), the replay of a level's stars (`CoAnimationStar`) and an episode's reward
/// (`CanGetReward`, `CoGetReward`). The lobby itself builds no theme items, so without them the
/// window refresh does nothing. The level-select panel opens a chosen level of the first theme
/// (`OnClick_SpeedMapBtn`) and shows one of its fifteen button groups at a time.
///
/// A parameter that is no map logs "TYPE ERROR" and the entry goes on; a missing theme, level or
/// episode is a failed assertion, after which the operation goes on with what it has. Main thread
/// only.
#include <any>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/scene/handlers.h"
#include "runtime/core/color.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"
#include "runtime/core/task.h"
#include "runtime/tween/tween.h"

namespace Data {
class Episode;
class Level;
class Theme;
}  // namespace Data
namespace rt {
class Animator;
class Label;
class Object;
class SpriteRenderer;
}  // namespace rt
class SprProgress;
class BezierSpline;
class LevelItem;
class WorldMapTheme;

class WorldMapSceneHandler : public rt::Component, public IGameScene {
  RT_COMPONENT(WorldMapSceneHandler)
 public:
  static constexpr const char* kSceneName = "WorldMapScene";
  static constexpr const char* kOverlayName = "WorldOverlay";
  static constexpr const char* kStoreUpdatePopup = "StoreUpdatePopup";
  static constexpr const char* kDailyQuestPopup = "DailyQuestPopup";
  static constexpr const char* kStarBoxPopup = "StarBoxPopup";
  static constexpr const char* kLevelBoxPopup = "LevelBoxPopup";
  static constexpr const char* kHeartRefillPopup = "HeartRefillPopup";
  /// The date on which a newer store version was last found, "yyyy/MM/dd"; absent means never.
  static constexpr const char* kShowUpdatePopupTimeKey = "SHOW_UPDATEPOPUP_TIME";
  /// How many character figures the lobby has at most.
  static constexpr int kFigureCount = 5;

  /// A path move runs: the level click, the boxes and the overlay's buttons do nothing meanwhile.
  /// Cleared when the scene is left.
  static inline bool isMove = false;
  /// The level and theme that the path map scrolls to, set by `GoToLastLevel`.
  static inline Data::Level* currentLevelForScroll = nullptr;
  static inline Data::Theme* currentThemeForScroll = nullptr;
  /// The highest global level that the map makes current (`Economy::LastPlayableLevel()`).
  static int LastLevel();
  /// The statics back to their start values (a test's fresh game).
  static void ResetStatics();

  // Set in the scene ------------------------------------------------------------------------------
  /// The play button's label and object.
  rt::Ref<rt::Label> WorldMapMainLevelBtn;
  rt::Ref<rt::Object> levelplaybtn;
  /// The character figures, at least five.
  std::vector<rt::Ref<rt::Object>> Charic_Obj_lev;
  /// The star box: count, bar, opening animator ("idle", "play"), effect, badge and its count, the
  /// star animator of a clear ("1Star" to "3Star"), and the lesson objects of global level 14.
  rt::Ref<rt::Label> starCount;
  rt::Ref<SprProgress> process;
  rt::Ref<rt::Animator> AniBtnOpenStarBox;
  rt::Ref<rt::Object> OpenEffectStarBox;
  rt::Ref<rt::Object> starBadge;
  rt::Ref<rt::Label> starBadgeCount;
  rt::Ref<rt::Animator> ClearStarActor;
  rt::Ref<rt::Object> tutorial_Curtain;
  rt::Ref<rt::Object> tutorialRoot;
  rt::Ref<rt::Object> tutorial_7_Mask;
  /// The level box: badge and its count, the next level's label, opening animator.
  rt::Ref<rt::Object> levelBadge;
  rt::Ref<rt::Label> levelBadgeCount;
  rt::Ref<rt::Label> texNextLevel;
  rt::Ref<rt::Animator> AniBtnOpenLevelBox;
  /// The level-select panel; hidden on entry.
  rt::Ref<rt::Object> SpeedLevelBtnObj;
  /// The full-screen fade.
  rt::Ref<rt::SpriteRenderer> image_fade;
  float _fadeTime = 2.0f;
  float _waitTime = 0.0f;

  /// The roots of the path map, one per theme and possibly one more after the last theme's.
  std::vector<rt::Ref<WorldMapTheme>> themeObjs;
  /// The level-select panel's fifteen button groups and whether each was last asked to show.
  rt::Ref<rt::Object> btngrup, btngrup2, btngrup3, btngrup4, btngrup5, btngrup6, btngrup7, btngrup8, btngrup9,
      btngrup10, btngrup11, btngrup12, btngrup13, btngrup14, btngrup15;
  bool ChkBtnvisble = false, ChkBtnvisble2 = false, ChkBtnvisble3 = false, ChkBtnvisble4 = false,
       ChkBtnvisble5 = false, ChkBtnvisble6 = false, ChkBtnvisble7 = false, ChkBtnvisble8 = false,
       ChkBtnvisble9 = false, ChkBtnvisble10 = false, ChkBtnvisble11 = false, ChkBtnvisble12 = false,
       ChkBtnvisble13 = false, ChkBtnvisble14 = false, ChkBtnvisble15 = false;
  /// Group k's object and flag, k from 1 to 15.
  static constexpr int kGroupCount = 15;
  rt::Ref<rt::Object>& GroupObject(int k);
  bool& GroupFlag(int k);

  /// One theme's part of the path map: its root, its spline and the level nodes lent for it.
  class ThemeItem {
   public:
    /// Stores `root` and `theme`, binds the spline on the root, opens the theme's episodes whose
    /// stars are reached and the next theme when this one is done and its stars are reached.
    /// Missing theme, root or spline are failed assertions.
    void Setup(WorldMapTheme* root, Data::Theme* theme);
    /// Gives the nodes back, then lends and draws one node per level up to the last level, each
    /// with its place on the path (`isShowIntro` changes nothing).
    void Update(bool isShowIntro);
    /// Every node back to the pool.
    void Abandon();

    /// Levels of all earlier themes.
    int baseIndex = 0;
    Data::Theme* theme = nullptr;
    rt::Ref<WorldMapTheme> root;
    rt::Ref<BezierSpline> path;
    std::vector<rt::Ref<LevelItem>> levelItems;
    std::map<Data::Level*, rt::Ref<LevelItem>> episodeGateDic;
  };
  /// By theme index; absent until `MakeThemeItems`.
  std::optional<std::map<int, ThemeItem>> themeItems;
  /// The themes whose nodes are built.
  const std::vector<int>& ViewThemeIndexs() const { return viewThemeIndexs; }
  int ViewThemeIndex() const { return viewThemeIndex; }

  // Scene contract ----------------------------------------------------------------------------------
  void DoDataExchange() override {}
  /// Fade-in, the overlay, the current theme and level, the label and figures, the star box (with the
  /// star animation after a clear), the version check and the level box.
  void OnEnterScene(const std::any& param) override;
  /// Clears `isMove`, kills the path map's sequence, stops the star task, closes the overlay.
  void OnLeaveScene() override;

  // Buttons and messages ----------------------------------------------------------------------------
  /// The play button (no argument, or a button item): with a life or unlimited lives, the level click
  /// for the current level; else "button_click" and "HeartRefillPopup". With a
  /// `std::vector<std::any>` {level item (its `rt::Object*`) or empty, `Data::Theme*`, `Data::Level*`}:
  /// the level click for that level; entries of other types end the click with no effect.
  void OnClickLevel(const std::any& param);
  /// The level click for the current level with the play button's lives check, unless the current
  /// level lies beyond the highest playable one.
  void RobbyAndNextReadyPopupDisplay();
  /// The current theme and level again.
  void GoToLastLevel();
  /// "OnEscape" to the world overlay, which asks whether to quit.
  void OnEscape();
  /// Fewer than 20 stars: "StarBoxPopup" with the stars missing; else 20 are spent and the box opens.
  void OnClickStarBox();
  /// No box earned: "LevelBoxPopup" with the level to reach; else one is spent and the box opens.
  void OnClickLevelBox();

  /// The level-select panel: entry `index` of the first theme's levels becomes current and its level
  /// click runs, with no lives or opened check; an index outside the theme opens nothing.
  void OnClick_SpeedMapBtn(int index);
  /// Group k's toggles: its flag flips and its object shows it; the other groups hide.
  void Level_VisbleBtnGrup_Go() { ToggleGroup(1); }
  void Level_VisbleBtnGrup_2Go() { ToggleGroup(2); }
  void Level_VisbleBtnGrup_3Go() { ToggleGroup(3); }
  void Level_VisbleBtnGrup_4Go() { ToggleGroup(4); }
  void Level_VisbleBtnGrup_5Go() { ToggleGroup(5); }
  void Level_VisbleBtnGrup_6Go() { ToggleGroup(6); }
  void Level_VisbleBtnGrup_7Go() { ToggleGroup(7); }
  void Level_VisbleBtnGrup_8Go() { ToggleGroup(8); }
  void Level_VisbleBtnGrup_9Go() { ToggleGroup(9); }
  void Level_VisbleBtnGrup_10Go() { ToggleGroup(10); }
  void Level_VisbleBtnGrup_11Go() { ToggleGroup(11); }
  void Level_VisbleBtnGrup_12Go() { ToggleGroup(12); }
  void Level_VisbleBtnGrup_13Go() { ToggleGroup(13); }
  void Level_VisbleBtnGrup_14Go() { ToggleGroup(14); }
  void Level_VisbleBtnGrup_15Go() { ToggleGroup(15); }

  // Path map ----------------------------------------------------------------------------------------
  /// One theme item per theme of the level set, over `themeObjs[theme index]`.
  void MakeThemeItems();
  /// The window refresh: the themes next to the one in view are built, the others given back (the
  /// previously viewed one last), and each root shows exactly when built. Only `prevViewThemeIndex`
  /// and `isShowIntro` matter; nothing happens while no theme items are built.
  rt::Task CoUpdateThemeItems(int prevViewThemeIndex, bool isMoveCharacter, std::string moveType,
                              bool isScrollMoveToCharacter, bool isShowIntro, bool isGPSBtnClicked);
  /// The move from a cleared level to the next: `isMove` while it runs, the cleared node's stars pop
  /// in, a burst opens the next node; then with "READY" the next level's click, or the daily spin
  /// when a free turn waits. Missing levels or nodes are failed assertions and end the move.
  rt::Task CoNextLevel(Data::Theme* fromTheme, Data::Theme* toTheme, Data::Level* fromLevel,
                       Data::Level* toLevel, bool useSpline, std::string moveType);
  /// Replays the stars of `currentLevelForScroll`'s node (the task "CoAnimationStar").
  rt::Task CoAnimationStar();
  /// `CoAnimationStar`, then every node of theme `currentThemeIndex` redrawn.
  rt::Task CoUpdatePlayedTheme(int currentThemeIndex);
  /// The current level ends its episode, is cleared, and the episode has coins not yet gained.
  bool CanGetReward();
  /// After 0.5 s queues "EpisodeClearPopup" for the current episode; while one is queued or open a
  /// second call queues nothing.
  rt::Task CoGetReward();
  /// The parameter with which `CoGetReward` opens "EpisodeClearPopup" for the current level.
  std::map<std::string, std::any> EpisodeRewardParam() const;
  /// The global index of the furthest opened level of the last opened theme.
  int GetOpenedLastLevel() const;
  /// A free daily spin waits ("dailyRewardDate" passed, unreadable counting as passed, and the
  /// spin's alarm flag set), once the first theme's second episode has its second level opened.
  bool IsDailyRewardChance() const;

  // Operations --------------------------------------------------------------------------------------
  /// The last opened theme (among the themes that start below the last level) becomes current; a
  /// missing candidate is a failed assertion.
  void SetCurrentTheme(bool isClickGPSBtn);
  /// The furthest opened level of the current theme, capped at the last level, becomes current.
  void SetCurrentLevel(bool isClickGPSBtn);
  /// The level click for the current theme and level.
  void GoLevelScene();
  /// The episode gate, then the ready popup.
  void ClickLevel(Data::Theme* theme, Data::Level* level);
  /// Queues "LevelReadyPopup" for `level` (the current level when null); PLAY changes to the play
  /// screen.
  void ShowReadyPopup(Data::Level* level);
  /// Opens the current episode when the total star count reaches its requirement.
  void UpdateEpisodeSign();
  /// Earns at most one level box per call when the shown level has reached the next box's level.
  void Update_LevelBox();
  /// The star box's counts; with a clear, the star animation of `stars` first.
  rt::Task Update_StarBox(bool isClear, int stars);
  /// Queues "StoreUpdatePopup" unless one was offered earlier today; stores today's date.
  void ShowStoreUpdatePopup();
  /// True when the store's version is newer than the installed one, comparing the first two parts as
  /// numbers; false when either has fewer than two numeric parts.
  static bool IsNewerStoreVersion(const std::string& installed, const std::string& store);
  /// The store version that the Android store's details page names after "Current Version", as
  /// the check reads it; empty when the page has no such text or too little after it.
  static std::string VersionFromDetailsPage(const std::string& page);
  /// Starts the version check of this device's store: the Android check for the Android store, the
  /// phone-store check for the phone store, none for any other.
  void StartVersionCheck();
  Data::Level* CurrentLevel() const { return currentLevel; }

  /// The scene object that tells the story's opening (switched off in the scene), and the key in the
  /// preference store that remembers it was shown.
  static constexpr const char* kStoryIntroName = "StoryIntro";
  static constexpr const char* kStoryIntroShownKey = "STORY_INTRO_SHOWN";
  /// Switches the story's opening on when `currentGlobal` is the first level and it was never shown,
  /// and remembers that it was; nothing when the scene holds no such object.
  void ShowStoryIntroOnce(int currentGlobal);

 private:
  rt::Task CoFadeIn();
  /// `ShowStoryIntroOnce` once the lobby has faded in and no popup is open.
  rt::Task CoShowStoryIntro(int currentGlobal);
  rt::Task AndroidVersionCheck();
  void ToggleGroup(int k);
  LevelItem* NodeOf(Data::Theme* theme, Data::Level* level) const;
  rt::Task PopStars(LevelItem* node, int grade);
  rt::Task PhoneStoreVersionCheck();

  Data::Level* currentLevel = nullptr;
  int viewThemeIndex = 0;
  std::vector<int> viewThemeIndexs;
  rt::Tween seq;
  rt::Color _fadeColor{};
  bool _fadeSetting = false;
  rt::TaskHandle starBoxTask_;
  rt::TaskHandle fadeTask_;
  rt::TaskHandle storyTask_;
  rt::TaskHandle versionTask_;
  rt::TaskHandle animationStarTask_;
  bool rewardQueued_ = false;
};

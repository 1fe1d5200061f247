// The path map over the real lobby: theme items with their level nodes, the window of built themes,
// the move to the next level, the star replay, an episode's reward and the level-select panel.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/pool/kx_pool.h"
#include "app/scene/scene.h"
#include "app/sound/kx_sound_helper.h"
#include "app/tools/bezier_spline.h"
#include "data/data_container.h"
#include "data/json_file_system.h"
#include "data/model.h"
#include "economy/tln_alarm.h"
#include "economy/wallet.h"
#include "match/effects/particle_player.h"
#include "meta/map/level_item.h"
#include "meta/map/support/lobby_fixture.h"
#include "meta/map/world_map_scene_handler.h"
#include "meta/map/world_map_theme.h"
#include "meta/reward/daily_spin_popup_handler.h"
#include "meta/reward/episode_clear_popup_handler.h"
#include "runtime/anim/particle_system.h"
#include "runtime/core/object.h"
#include "runtime/core/task.h"
#include "runtime/draw/sprite_renderer.h"
#include "runtime/store/prefs.h"
#include "runtime/text/label.h"
#include "support/expect_errors.h"

namespace lobby_test {
namespace {

// There are 24 levels in all. Level `i` of theme `t`, both from 0, has the global number t x 6 + i
// + 1, so theme 1 starts at 7 and theme 3 at 19.
constexpr int kThemes = 4;
constexpr int kLevels = 6;
constexpr int kEpisodeSize = 3;

Data::Root& Set() { return *DataContainer<Data::Root>::Data(); }
Data::Theme& ThemeAt(int i) { return *Set().ThemeAt(i); }

class ThemeItemsTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    MakeThemes(0);
    // A static that some tests clear and LobbyTest leaves alone, so it is put up again on both
    // sides of each test.
    DailySpinPopupHandler::isAlarm = true;
  }
  void TearDown() override {
    DailySpinPopupHandler::isAlarm = true;
    LobbyTest::TearDown();
  }

  /// Four themes of six levels in episodes of three; each theme's first episode needs
  /// `starsPerTheme` x its index stars, and episode 0 of theme 0 pays `rewardCoin` coins.
  static void MakeThemes(int starsPerTheme, int rewardCoin = 0) {
    // No stars are asked per episode here, so only the first episodes set next can need some: with
    // `starsPerTheme` 6 they need 0, 6, 12 and 18.
    MakeLevelSet(std::vector<int>(kThemes, kLevels), kEpisodeSize);
    for (int t = 0; t < kThemes; ++t) (*ThemeAt(t).episodes)[0]->requireStarCount = starsPerTheme * t;
    (*ThemeAt(0).episodes)[0]->rewardCoin = rewardCoin;
  }

  /// Enters the lobby and gives it one path root per theme and the end piece, each with a spline.
  void EnterWithRoots() {
    // The lobby must be loaded before roots can hang under it. Roots 0 to 3 belong to the four
    // themes, and root 4 is the end piece, which has no theme in the data.
    Enter();
    roots_ = AddThemeRoots(kThemes + 1);
  }
  /// Builds the theme items and refreshes the window around the last level, as the map does.
  void BuildMap() {
    Lobby().MakeThemeItems();
    Lobby().GoToLastLevel();
    For(0.1);
  }
  static void OpenAllThemes() {
    for (int t = 0; t < kThemes; ++t) {
      ThemeAt(t).record().IsOpened = true;
      ThemeAt(t).SaveContext();
    }
  }
  // Only for a theme inside the window: outside it `levelItems` is empty and at() throws.
  LevelItem& Node(int theme, int index) { return *Lobby().themeItems->at(theme).levelItems.at(index).Get(); }
  std::vector<bool> RootsShown() const {
    std::vector<bool> shown;
    for (rt::Object* r : roots_) shown.push_back(r->ActiveSelf());
    return shown;
  }
  static int StarsShown(LevelItem& node) {
    int n = 0;
    for (const auto& s : node.stars) n += s->ActiveSelf() ? 1 : 0;
    return n;
  }
  // The ball's sprite tells the state of a level: "stay" is open and not cleared, "clear" is
  // cleared, "lock" is still closed.
  static std::string Ball(LevelItem& node) { return node.background->Sprite(); }

  std::vector<rt::Object*> roots_;
};

// `themeItems` has no value until MakeThemeItems is called, so GoToLastLevel has no window to
// move.
TEST_F(ThemeItemsTest, TheLobbyBuildsNoThemeItemsAndItsRefreshThenDoesNothing) {
  EnterWithRoots();
  EXPECT_FALSE(Lobby().themeItems.has_value());
  Lobby().GoToLastLevel();
  For(0.1);
  EXPECT_TRUE(Lobby().ViewThemeIndexs().empty());
  EXPECT_TRUE(KXPool::GetUsingItems(LevelItem::kTemplate).empty());
  EXPECT_EQ(RootsShown(), std::vector<bool>(kThemes + 1, true)) << "roots untouched";
}

TEST_F(ThemeItemsTest, TheWindowKeepsTheThemesNextToTheOneInViewBuilt) {
  EnterWithRoots();
  BuildMap();
  // Level 1 is the furthest, so theme 0 is in view and its one neighbour is built with it: 2 x 6
  // nodes are taken from the pool.
  EXPECT_EQ(Lobby().ViewThemeIndexs(), (std::vector<int>{0, 1}));
  EXPECT_EQ(RootsShown(), (std::vector<bool>{true, true, false, false, false}));
  EXPECT_EQ(KXPool::GetUsingItems(LevelItem::kTemplate).size(), 2u * kLevels);
  const auto& nodes = Lobby().themeItems->at(0).levelItems;
  ASSERT_EQ(nodes.size(), static_cast<size_t>(kLevels));
  for (int a = 0; a < kLevels; ++a) {
    // The six nodes spread evenly over the spline, from 0 to 1 in steps of 1/5.
    EXPECT_FLOAT_EQ(nodes[a]->splinePos, a / 5.0f);
    EXPECT_EQ(nodes[a]->level, ThemeAt(0).LevelAt(a));
    EXPECT_EQ(nodes[a]->Obj().Parent(), roots_[0]);
  }
  // One entry per level, not per episode: six, though the theme has two episodes.
  EXPECT_EQ(Lobby().themeItems->at(0).episodeGateDic.size(), static_cast<size_t>(kLevels));
  EXPECT_EQ(Ball(Node(0, 0)), "obj_levelball_stay");
  // Built because it lies in the window, yet locked because its theme is not open.
  EXPECT_EQ(Ball(Node(1, 0)), "obj_levelball_lock");

  // The player reaches the last theme: the first two are given back, the end piece comes along.
  OpenAllThemes();
  // Clears levels 1 to 19, so that level 20, the second of theme 3, is the furthest. The themes
  // are opened by hand first, since ClearUpTo itself opens none.
  ClearUpTo(3 * kLevels + 2);
  Lobby().GoToLastLevel();
  For(0.1);
  EXPECT_EQ(Lobby().ViewThemeIndex(), 3);
  EXPECT_EQ(Lobby().ViewThemeIndexs(), (std::vector<int>{2, 3}));
  EXPECT_EQ(RootsShown(), (std::vector<bool>{false, false, true, true, true}));
  EXPECT_EQ(KXPool::GetUsingItems(LevelItem::kTemplate).size(), 2u * kLevels) << "nothing leaks";
  EXPECT_TRUE(Lobby().themeItems->at(0).levelItems.empty());
  EXPECT_EQ(Ball(Node(3, 0)), "obj_levelball_clear");
}

TEST_F(ThemeItemsTest, AThemeLendsNoNodePastTheLastLevel) {
  // Global levels 905 to 910 in the second theme; the game ends at 906.
  constexpr int kFirstTheme = 904;
  // The episode size of 904 makes each theme a single episode, so that episode borders play no
  // part in which nodes are lent.
  MakeLevelSet({kFirstTheme, kLevels}, kFirstTheme);
  ASSERT_EQ(WorldMapSceneHandler::LastLevel(), 906);
  EnterWithRoots();
  Lobby().MakeThemeItems();
  auto& item = Lobby().themeItems->at(1);
  // Updates this one theme item directly instead of moving the window, so the nodes counted in the
  // pool below are its own.
  item.Update(false);
  ASSERT_EQ(item.levelItems.size(), 2u);
  EXPECT_EQ(item.levelItems.back()->level, &Global(906));
  EXPECT_FLOAT_EQ(item.levelItems.back()->splinePos, 1 / 5.0f) << "placed among all six levels";
  EXPECT_EQ(item.episodeGateDic.size(), 2u);
  EXPECT_EQ(KXPool::GetUsingItems(LevelItem::kTemplate).size(), 2u);
}

TEST_F(ThemeItemsTest, SettingUpOpensTheNextThemeOnlyWhenTheThemeIsDoneAndItsStarsAreThere) {
  struct Case {
    const char* what;
    int clearedUpTo;  // global levels below this are cleared with one star
    int starsPerTheme;
    bool opened;
    bool nextEpisode;  // theme 1's first episode, which needs starsPerTheme stars
    bool farEpisode;   // theme 2's first episode, which needs twice as many
  };
  // Each cleared level brings one star. The first case has 6 stars for a need of 6, while theme 2
  // needs 12; the second needs 7 with the same 6; the third has 5 stars for needs of 1 and 2, but
  // level 6 is not cleared.
  const Case cases[] = {
      {"done with stars enough", kLevels + 1, kLevels, true, true, false},
      {"done, one star short", kLevels + 1, kLevels + 1, false, false, false},
      {"last level not cleared", kLevels, 1, false, true, true},
  };
  EnterWithRoots();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeThemes(c.starsPerTheme);
    // The store still holds the case before when MakeThemes initialises the new set. Emptying it
    // and initialising again lets each case start from closed episodes.
    rt::Prefs::OpenInMemory();
    Set().Initialize();
    ClearUpTo(c.clearedUpTo);
    const auto episodeOpened = [](int theme, int episode) {
      return (*ThemeAt(theme).episodes)[static_cast<size_t>(episode)]->record().IsOpened;
    };
    // Guards the checks below: an episode open already would pass them without MakeThemeItems
    // doing anything.
    ASSERT_FALSE(episodeOpened(0, 1) || episodeOpened(1, 0) || episodeOpened(2, 0)) << "closed before";
    Lobby().MakeThemeItems();
    EXPECT_EQ(ThemeAt(1).record().IsOpened, c.opened);
    EXPECT_FALSE(ThemeAt(2).record().IsOpened);
    // The first theme's episodes need no stars: both are opened by the set-up.
    EXPECT_TRUE(episodeOpened(0, 1));
    // Stars alone open an episode, whether or not its theme is open; short of them it stays locked.
    EXPECT_EQ(episodeOpened(1, 0), c.nextEpisode);
    EXPECT_EQ(episodeOpened(2, 0), c.farEpisode);
  }
}

TEST_F(ThemeItemsTest, TheMoveShowsTheStarsOpensTheNextNodeAndOffersItsLevel) {
  // The map was drawn before level 1 was cleared: its nodes still show the old state.
  EnterWithRoots();
  BuildMap();
  LevelItem& from = Node(0, 0);
  LevelItem& to = Node(0, 1);
  // Only the records change; the nodes drawn above are not refreshed, so the move has something to
  // show. Grade 2 gives the two stars expected later.
  ClearUpTo(2, 2);
  ASSERT_EQ(Ball(from), "obj_levelball_stay");
  ASSERT_EQ(Ball(to), "obj_levelball_lock");
  ASSERT_FALSE(from.emptyStars->ActiveSelf());
  ASSERT_TRUE(KXPool::GetUsingItems("ConvertToSpecial_02").empty());
  // The fixture turns effects off, and the check for the playing sound needs them on.
  KXSoundHelper::SetEnableSFX(true);
  DailySpinPopupHandler::isAlarm = false;
  // The task runs to its first wait inside StartTask, so `isMove` and the hidden stars can be
  // checked without a step. Counted from here the checks fall at about 0.7, 1.9, 2.9, 3.5 and 4.5
  // seconds: stars, cleared ball, burst, opened node, popup.
  Lobby().StartTask(Lobby().CoNextLevel(&ThemeAt(0), &ThemeAt(0), &Global(1), &Global(2), true, "READY"));
  EXPECT_TRUE(WorldMapSceneHandler::isMove);
  EXPECT_TRUE(from.emptyStars->ActiveSelf());
  EXPECT_EQ(StarsShown(from), 0) << "the stars start hidden";
  For(0.7);
  EXPECT_EQ(StarsShown(from), 2);
  EXPECT_EQ(Ball(from), "obj_levelball_stay") << "the ball changes after the stars";
  For(1.2);
  EXPECT_EQ(Ball(from), "obj_levelball_clear");
  EXPECT_TRUE(KXPool::GetUsingItems("ConvertToSpecial_02").empty()) << "the spline's half second first";
  EXPECT_FALSE(KXSoundHelper::IsPlaying("change_block"));
  For(1.0);
  const std::vector<rt::Object*> bursts = KXPool::GetUsingItems("ConvertToSpecial_02");
  ASSERT_EQ(bursts.size(), 1u) << "the opening burst";
  EXPECT_EQ(bursts[0]->Position(), to.Obj().Position()) << "on the next node";
  const auto* burst = bursts[0]->Get<ParticlePlayer>();
  ASSERT_TRUE(burst && !burst->particleSystems.empty());
  EXPECT_TRUE(burst->particleSystems[0]->IsPlaying());
  EXPECT_TRUE(KXSoundHelper::IsPlaying("change_block"));
  EXPECT_EQ(Ball(to), "obj_levelball_lock") << "the next node opens after the burst";
  For(0.6);
  EXPECT_EQ(Ball(to), "obj_levelball_stay");
  // The move is not over when the node opens: the flag is still up here and is down by the time
  // the level is offered.
  EXPECT_TRUE(WorldMapSceneHandler::isMove);
  EXPECT_TRUE(Stack().empty());
  For(1.0);
  EXPECT_FALSE(WorldMapSceneHandler::isMove);
  EXPECT_EQ(Ball(from), "obj_levelball_clear");
  EXPECT_EQ(Ball(to), "obj_levelball_stay");
  ASSERT_EQ(TopPopup(), "LevelReadyPopup");
  EXPECT_EQ(std::any_cast<Data::Level*>(Scene::CurrentPopup()->Get<StandInReadyPopup>()->param), &Global(2));
}

TEST_F(ThemeItemsTest, AfterTheMoveAWaitingFreeSpinOrAPlainMoveOpenNoLevel) {
  ClearUpTo(kEpisodeSize + 2);  // the second episode's second level is open
  EnterWithRoots();
  BuildMap();
  // A waiting free spin opens the wheel (the lobby's overlay takes "ShowDailySpinPopup") in place of the
  // level.
  for (const auto& [moveType, popup] : {std::pair{"READY", "DailySpinPopup"}, {"NONE", ""}}) {
    SCOPED_TRACE(moveType);
    // READY with the alarm up meets the spin's conditions; NONE with it down does not, so the
    // second round shows a move that opens nothing at all.
    DailySpinPopupHandler::isAlarm = std::string(moveType) == "READY";
    Lobby().StartTask(Lobby().CoNextLevel(&ThemeAt(0), &ThemeAt(0), &Global(4), &Global(5), false, moveType));
    // As long as the whole move in the test above, so a popup that is due would be up by now.
    For(4.5);
    EXPECT_FALSE(WorldMapSceneHandler::isMove);
    EXPECT_EQ(TopPopup(), popup) << "no level opens";
    if (*popup) {
      Scene::ClosePopup(popup);
      For(1.5);
    }
    EXPECT_TRUE(Stack().empty());
  }
}

TEST_F(ThemeItemsTest, AMoveWithoutBuiltNodesIsReportedAndLeavesTheMapUsable) {
  ClearUpTo(2);
  EnterWithRoots();
  // Has to stand before StartTask, since the task can report its errors at once, before any step.
  test::ExpectErrors errors;
  // MakeThemeItems was not called, so there is no theme item for either end of the move. Both ends
  // are reported, and the task gives up with `isMove` down.
  Lobby().StartTask(Lobby().CoNextLevel(&ThemeAt(0), &ThemeAt(0), &Global(1), &Global(2), false, "READY"));
  For(0.1);
  EXPECT_TRUE(errors.Saw("fTheme_is_null_-_themeItems.Count_:_0_fromTheme.Index_:_0_openedLastLevel_:_2"));
  EXPECT_TRUE(errors.Saw("toTheme_is_null"));
  EXPECT_FALSE(WorldMapSceneHandler::isMove);
  EXPECT_TRUE(Stack().empty());
}

TEST_F(ThemeItemsTest, AMoveInAThemeOutsideTheWindowNamesTheMissingNodes) {
  ClearUpTo(2);
  EnterWithRoots();
  BuildMap();
  ASSERT_TRUE(Lobby().themeItems->at(2).levelItems.empty()) << "theme 2 lies outside the window";
  test::ExpectErrors errors;
  // Theme 2 has its item, but nodes are lent only to the window, here themes 0 and 1. The errors
  // therefore name the level items and not the theme.
  Data::Theme& far = ThemeAt(2);
  Lobby().StartTask(Lobby().CoNextLevel(&far, &far, far.LevelAt(0), far.LevelAt(1), false, "READY"));
  For(0.1);
  EXPECT_TRUE(errors.Saw(
      "fItem_is_null_-_themeIndex_:2_levelItems.Count_:_0_fromLevel.Index_:_0_openedLastLevel_:_2"));
  EXPECT_TRUE(
      errors.Saw("tItem_is_null_-_themeIndex_:2_levelItems.Count_:_0_toLevel.Index_:_1_openedLastLevel_:_2"));
  EXPECT_FALSE(errors.Saw("fTheme_is_null")) << "the theme item itself is there";
  EXPECT_FALSE(WorldMapSceneHandler::isMove);
  EXPECT_TRUE(KXPool::GetUsingItems("ConvertToSpecial_02").empty());
  EXPECT_TRUE(Stack().empty());
}

TEST_F(ThemeItemsTest, TheDailySpinChanceReadsItsDateAndTheAlarm) {
  struct Case {
    const char* what;
    int clearedUpTo;
    const char* date;  // nullptr: absent
    bool alarm;
    bool chance;
  };
  // The first case must stay first: ClearUpTo closes no level again and the level set is not
  // initialised anew between cases, so level 5 stays open once a case has cleared level 4.
  const Case cases[] = {
      {"second episode's second level closed", kEpisodeSize + 1, nullptr, true, false},
      {"no date yet", kEpisodeSize + 2, nullptr, true, true},
      {"date passed", kEpisodeSize + 2, "2001/01/01 10:00:00", true, true},
      {"date ahead", kEpisodeSize + 2, "2200/01/01 10:00:00", true, false},
      {"unreadable date counts as passed", kEpisodeSize + 2, "tomorrow-ish", true, true},
      {"alarm cleared", kEpisodeSize + 2, nullptr, false, false},
  };
  EnterWithRoots();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rt::Prefs::OpenInMemory();
    ClearUpTo(c.clearedUpTo);
    // This test sets no fake clock, so the dates in the table lie far on either side of the
    // present.
    if (c.date) rt::Prefs::Get().SetString(TLNAlarm::kSpinDateKey, c.date);
    DailySpinPopupHandler::isAlarm = c.alarm;
    EXPECT_EQ(Lobby().IsDailyRewardChance(), c.chance);
  }
}

TEST_F(ThemeItemsTest, TheOpenedLastLevelIsTheFurthestOfTheLastOpenedTheme) {
  EnterWithRoots();
  EXPECT_EQ(Lobby().GetOpenedLastLevel(), 1);
  ClearUpTo(4);
  EXPECT_EQ(Lobby().GetOpenedLastLevel(), 4);
  // Opening theme 1 is enough to move the answer to its first level, 7, though levels 4 to 6 of
  // theme 0 are not cleared. The record is read as it stands, without SaveContext.
  ThemeAt(1).record().IsOpened = true;
  EXPECT_EQ(Lobby().GetOpenedLastLevel(), kLevels + 1);
}

TEST_F(ThemeItemsTest, TheStarReplayRedrawsThePlayedLevelAndThenItsTheme) {
  // Levels 1 and 2 get three stars each; level 3 is open and level 4 locked when the map is drawn.
  ClearUpTo(3, 3);
  EnterWithRoots();
  BuildMap();
  // Level 3 is cleared after the map was drawn: its node and the next one are out of date.
  Global(3).record().Cleared = true;
  Global(3).record().Grade = 1;
  LevelItem& stale = Node(0, 2);
  LevelItem& next = Node(0, 3);
  ASSERT_EQ(Ball(stale), "obj_levelball_stay");
  ASSERT_EQ(Ball(next), "obj_levelball_lock");
  WorldMapSceneHandler::currentThemeForScroll = &ThemeAt(0);

  // An uncleared level only gets its ball back.
  WorldMapSceneHandler::currentLevelForScroll = &Global(4);
  // Switched on by hand so that the replay has something to hide. The ball then turns to "stay",
  // since level 3 is cleared by now.
  next.emptyStars->SetActive(true);
  Lobby().StartTask(Lobby().CoAnimationStar());
  For(0.1);
  EXPECT_FALSE(next.emptyStars->ActiveSelf());
  EXPECT_EQ(Ball(next), "obj_levelball_stay");
  EXPECT_EQ(Ball(stale), "obj_levelball_stay") << "the replay alone redraws no other node";

  WorldMapSceneHandler::currentLevelForScroll = &Global(2);
  LevelItem& played = Node(0, 1);
  ASSERT_EQ(StarsShown(played), 3);
  // Does the replay and then the redraw of theme 0. The stars are hidden before the first wait,
  // one is back after 0.4 s and all three by 1.4 s, when the out-of-date node of level 3 has
  // changed too.
  Lobby().StartTask(Lobby().CoUpdatePlayedTheme(0));
  EXPECT_EQ(StarsShown(played), 0);
  For(0.4);
  EXPECT_EQ(StarsShown(played), 1);
  EXPECT_EQ(Ball(stale), "obj_levelball_stay") << "the theme is redrawn after the replay";
  For(1.0);
  EXPECT_EQ(StarsShown(played), 3);
  EXPECT_EQ(Ball(played), "obj_levelball_clear");
  EXPECT_EQ(Ball(stale), "obj_levelball_clear");
  EXPECT_EQ(StarsShown(stale), 1);
}

TEST_F(ThemeItemsTest, LeavingTheLobbyStopsTheStarReplay) {
  ClearUpTo(3, 3);
  EnterWithRoots();
  BuildMap();
  WorldMapSceneHandler::currentThemeForScroll = &ThemeAt(0);
  WorldMapSceneHandler::currentLevelForScroll = &Global(2);
  LevelItem& played = Node(0, 1);
  Lobby().StartTask(Lobby().CoUpdatePlayedTheme(0));
  For(0.1);
  ASSERT_EQ(StarsShown(played), 0) << "the replay has hidden the stars";
  // Called directly, without a scene change, so the nodes are still there to be looked at.
  Lobby().OnLeaveScene();
  Step();
  // The replay ends there and the theme is redrawn at once; no star pops in afterwards.
  EXPECT_EQ(StarsShown(played), 3);
  // A replay still running would bring its first star within 0.4 s, as in the test above, so 60
  // frames are enough to catch it by its scale.
  for (int frame = 0; frame < 60; ++frame) {
    Step();
    for (const auto& star : played.stars)
      ASSERT_FLOAT_EQ(star->LocalScale().x, 1.0f) << "frame " << frame << ": a star popped in";
  }
}

TEST_F(ThemeItemsTest, AnEpisodesRewardIsOfferedOnceEvenOnADoubleTapAndPaysNothingTwice) {
  MakeThemes(0, 50);
  ClearUpTo(kEpisodeSize + 1);
  // The episode's last level is current: the map caps its furthest level there.
  EnterWithRoots();
  BuildMap();
  // The button's index counts from 0, so 2 is level 3, the episode's last. The press also makes it
  // the current level, which the reward depends on; the ready popup is then closed with an empty
  // result, and the test goes on in the lobby.
  Lobby().OnClick_SpeedMapBtn(kEpisodeSize - 1);
  ASSERT_EQ(TopPopup(), "LevelReadyPopup");
  Scene::ClosePopup("LevelReadyPopup", std::any{});
  For(1.0);
  ASSERT_EQ(Lobby().CurrentLevel(), &Global(kEpisodeSize));
  EXPECT_TRUE(Lobby().CanGetReward());

  const int coins = Kestrune::Wallet::GetItemCount("coin");
  Lobby().StartTask(Lobby().CoGetReward());
  // The second task stands for the second tap, started before the first has passed its half
  // second. One popup on the stack, not two, is the proof.
  Lobby().StartTask(Lobby().CoGetReward());
  For(0.3);
  EXPECT_TRUE(Stack().empty()) << "half a second first";
  For(1.7);
  EXPECT_EQ(Stack(), std::vector<std::string>{"EpisodeClearPopup"});
  auto* popup = Scene::CurrentPopup()->Get<EpisodeClearPopupHandler>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->coinLabel->Text(), "+50") << "opened for the current episode";
  EXPECT_TRUE(popup->treasure->ActiveSelf()) << "not the theme's last level";
  const auto param = Lobby().EpisodeRewardParam();
  // The parameters lead back to the map: the node of level 3 and the root of theme 0.
  EXPECT_EQ(std::any_cast<LevelItem*>(param.at("levelObj")), &Node(0, kEpisodeSize - 1));
  EXPECT_EQ(std::any_cast<WorldMapTheme*>(param.at("themeObj")), roots_[0]->Get<WorldMapTheme>());
  EXPECT_FALSE(std::any_cast<bool>(param.at("isMove")));
  // The player takes it with OK, as the popup offers: the coins are not paid, by this popup or the map.
  popup->OnClickOK();
  For(1.0);
  EXPECT_TRUE(Stack().empty());
  EXPECT_EQ(Kestrune::Wallet::GetItemCount("coin"), coins);

  // Not the episode's last level, or no coins: no reward.
  Lobby().OnClick_SpeedMapBtn(kEpisodeSize - 2);
  Scene::ClosePopup("LevelReadyPopup", std::any{});
  For(1.0);
  EXPECT_FALSE(Lobby().CanGetReward());
}

TEST_F(ThemeItemsTest, TheLevelSelectPanelOpensAFirstThemeLevelAndShowsOneGroup) {
  EnterWithRoots();
  // Index 4 is level 5. Nothing has been cleared in this test, so a check for opened levels would
  // have refused it.
  Lobby().OnClick_SpeedMapBtn(4);
  ASSERT_EQ(TopPopup(), "LevelReadyPopup");
  EXPECT_EQ(std::any_cast<Data::Level*>(Scene::CurrentPopup()->Get<StandInReadyPopup>()->param), &Global(5))
      << "no opened check";
  Scene::ClosePopup("LevelReadyPopup", std::any{});
  For(1.0);
  // Index 6 is the first one past the theme's six levels.
  Lobby().OnClick_SpeedMapBtn(kLevels);
  For(0.5);
  EXPECT_TRUE(Stack().empty()) << "outside the first theme";

  std::vector<rt::Object*> groups;
  for (int k = 0; k < 15; ++k) {
    // The groups are made here and handed over by number, counted from 1. They start out active,
    // so the first call has fourteen of them to hide.
    groups.push_back(rt::Object::Create(fmt::format("group{}", k + 1), &Lobby().Obj()));
    Lobby().GroupObject(k + 1) = groups.back();
  }
  const auto shown = [&] {
    std::vector<int> on;
    for (int k = 0; k < 15; ++k)
      if (groups[k]->ActiveSelf()) on.push_back(k + 1);
    return on;
  };
  Lobby().Level_VisbleBtnGrup_3Go();
  EXPECT_EQ(shown(), std::vector<int>{3});
  Lobby().Level_VisbleBtnGrup_Go();
  EXPECT_EQ(shown(), std::vector<int>{1});
  // The call for a group flips that group's flag. Group 3's went up with the first call and the
  // call for group 1 left it up, so this one turns it down, hides group 1 as well and leaves
  // nothing shown.
  Lobby().Level_VisbleBtnGrup_3Go();
  EXPECT_TRUE(shown().empty()) << "group 3's flag was still up: it flips down";
  Lobby().Level_VisbleBtnGrup_15Go();
  EXPECT_EQ(shown(), std::vector<int>{15});
}

}  // namespace
}  // namespace lobby_test

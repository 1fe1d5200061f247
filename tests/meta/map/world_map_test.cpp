// The lobby as the player meets it: the current level on the play button, the friends, the star and
// level boxes, the lives check, the episode gate and the ready popup's way into a level.
#include <gtest/gtest.h>

#include <any>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/director_statics.h"
#include "app/scene/popup_item.h"
#include "app/scene/scene.h"
#include "app/sprites/spr_progress.h"
#include "data/data_container.h"
#include "data/model.h"
#include "data/records.h"
#include "economy/game_record.h"
#include "economy/heart_system.h"
#include "economy/popup_results.h"
#include "economy/wallet.h"
#include "meta/map/support/lobby_fixture.h"
#include "meta/map/world_map_scene_handler.h"
#include "runtime/core/engine.h"
#include "runtime/core/object.h"
#include "runtime/draw/sprite_renderer.h"
#include "runtime/store/prefs.h"
#include "support/expect_errors.h"

namespace lobby_test {
namespace {

// Moves the wallet to an exact count through its own gain and spend calls. The count is read once
// up front, so at most one branch runs, and none when the count already matches. With 19 stars
// held, a target of 45 gains 26.
void SetItem(const char* id, int count) {
  const int now = Kestrune::Wallet::GetItemCount(id);
  if (count > now) Kestrune::Wallet::Gain(id, count - now);
  if (count < now) Kestrune::Wallet::Use(id, now - count);
}

// Counts the friend figures on show by asking for each name from Friend0 up to kFigureCount, so
// the tests can compare a number without caring which figures stand there.
int Friends() {
  int shown = 0;
  for (int i = 0; i < WorldMapSceneHandler::kFigureCount; ++i)
    if (LobbyTest::Shown("Friend" + std::to_string(i))) ++shown;
  return shown;
}

TEST_F(LobbyTest, AFirstStartShowsLevelOneWithPebbloAlone) {
  Enter();
  EXPECT_EQ(Text("PlayButton/Label"), "LEVEL 1");
  EXPECT_EQ(Lobby().CurrentLevel(), &Global(1));
  EXPECT_EQ(DataContainer<Data::Root>::Data()->currentTheme, DataContainer<Data::Root>::Data()->ThemeAt(0));
  EXPECT_EQ(Friends(), 1);
  EXPECT_TRUE(Shown("Friend0"));
  EXPECT_EQ(Text("StarBox/Bar/Count"), "0/20");
  EXPECT_FALSE(Shown("StarBox/Badge"));
  EXPECT_EQ(Text("LevelBox/Next/Label"), "level 30");
  EXPECT_TRUE(Stack().empty());
}

TEST_F(LobbyTest, TheStoryOpensOnceForANewPlayerBeforeTheFirstLevel) {
  const auto intro = [] {
    // The search has to find inactive objects too, because the test looks the intro up again after
    // switching it off. An empty result becomes null, which the assertion below catches before the
    // pointer is used.
    std::vector<rt::Object*> found = rt::Engine::FindObjects(WorldMapSceneHandler::kStoryIntroName, true);
    return found.empty() ? nullptr : found.front();
  };
  Enter();
  ASSERT_NE(intro(), nullptr);
  EXPECT_TRUE(intro()->ActiveSelf()) << "a new player's first visit tells the story";
  EXPECT_TRUE(rt::Prefs::Get().HasKey(WorldMapSceneHandler::kStoryIntroShownKey));
  intro()->SetActive(false);
  // The key written on entry is what keeps the story closed here, since level 1 alone would open
  // it.
  Lobby().ShowStoryIntroOnce(1);
  EXPECT_FALSE(intro()->ActiveSelf()) << "once is enough";

  // With the key gone, nothing remembers the first showing, so the level number is the only thing
  // left that can keep the story closed.
  rt::Prefs::Get().DeleteKey(WorldMapSceneHandler::kStoryIntroShownKey);
  Lobby().ShowStoryIntroOnce(2);
  EXPECT_FALSE(intro()->ActiveSelf()) << "a player past the first level has begun the story already";
}

// The number on the button is not the level's global number: global 3 reads LEVEL 1 again, and
// global 20 reads LEVEL 14. The friends follow the shown number up to five, so global 10 brings
// four of them.
TEST_F(LobbyTest, TheButtonShowsTheFurthestOpenedLevelAsThePlayerCountsIt) {
  struct Case {
    int global;
    const char* label;
    int friends;
  };
  for (const Case c : {Case{2, "LEVEL 2", 2}, Case{3, "LEVEL 1", 1}, Case{6, "LEVEL 2", 2},
                       Case{9, "LEVEL 3", 3}, Case{10, "LEVEL 4", 4}, Case{20, "LEVEL 14", 5}}) {
    SCOPED_TRACE(c.global);
    ClearUpTo(c.global);
    Enter();
    EXPECT_EQ(Text("PlayButton/Label"), c.label);
    EXPECT_EQ(Lobby().CurrentLevel(), &Global(c.global));
    EXPECT_EQ(Friends(), c.friends);
    // The fixture is rebuilt by hand so that no row inherits the progress of the one before. The
    // order matters: gtest runs its own TearDown after the body, and that one has to meet a
    // fixture that is set up.
    TearDown();
    SetUp();
  }
}

TEST_F(LobbyTest, AfterTheLastLevelIsClearedItStaysCurrent) {
  MakeLevelSet(12, 6);
  // ClearUpTo(n) leaves level n as the one to play. One past the twelve levels therefore clears
  // the whole set, and the lobby has no next level to move on to.
  ClearUpTo(13);
  Enter();
  EXPECT_EQ(Lobby().CurrentLevel(), &Global(12));
  EXPECT_EQ(Text("PlayButton/Label"), "LEVEL 6");
}

TEST_F(LobbyTest, TheMoveTypeChangesNothingAndNoPopupOpensByItself) {
  ClearUpTo(5);
  // The parameter names level 4 while the progress stands at 5, so the check below shows that the
  // lobby takes its level from the records and not from the entry map.
  Enter(std::map<std::string, std::any>{{"moveType", std::string("READY")}, {"currentLevel", &Global(4)}});
  EXPECT_EQ(Lobby().CurrentLevel(), &Global(5));
  EXPECT_TRUE(Stack().empty());
}

TEST_F(LobbyTest, AParameterThatIsNoMapIsATypeErrorAndTheEntryGoesOn) {
  test::ExpectErrors errors;
  Enter(std::string("NONE"));
  EXPECT_TRUE(errors.Saw("TYPE ERROR"));
  EXPECT_EQ(Text("PlayButton/Label"), "LEVEL 1");
}

TEST_F(LobbyTest, TheStarBoxCountsStarsAndOpensEveryTwenty) {
  SetItem("star", 19);
  Enter();
  EXPECT_EQ(Text("StarBox/Bar/Count"), "19/20");
  EXPECT_FALSE(Shown("StarBox/Badge"));
  // Short of stars, the press shows how many are still needed and spends nothing.
  Press("StarBox");
  For(0.2);
  EXPECT_EQ(Kestrune::Wallet::GetItemCount("star"), 19);
  EXPECT_EQ(TopPopup(), "StarBoxPopup");
  Scene::ClosePopup("StarBoxPopup");
  // The first popup must be gone before the second half, or it would satisfy the later check for
  // the same popup name without the second press doing anything.
  For(1);

  SetItem("star", 45);
  // Entry is run again on the same scene, after the wallet changed, so that the box is refreshed
  // from the new count. The badge shows whole boxes: 45 stars make two, with 5 over.
  Lobby().OnEnterScene(std::map<std::string, std::any>{{"moveType", std::string("NONE")}});
  For(0.1);
  EXPECT_TRUE(Shown("StarBox/Badge"));
  EXPECT_EQ(Text("StarBox/Badge/Count"), "2");
  Press("StarBox");
  EXPECT_EQ(TopPopup(), "StarBoxPopup");
  // One press opens one box: 45 - 20 leaves 25, which is still enough for one more. The bar shows
  // all the stars held, so it reads 25/20 and not the 5 left over.
  EXPECT_EQ(Kestrune::Wallet::GetItemCount("star"), 25);
  EXPECT_EQ(Text("StarBox/Badge/Count"), "1");
  EXPECT_EQ(Text("StarBox/Bar/Count"), "25/20");
}

TEST_F(LobbyTest, TheStarBarFillsItsFrameFromTheLeftEnd) {
  // Where the fill ends, as a share of the frame's width, for the stars held.
  for (const auto [stars, share] : {std::pair{10, 0.5f}, std::pair{20, 1.0f}}) {
    SCOPED_TRACE(stars);
    SetItem("star", stars);
    Enter();
    SprProgress* fill = Lobby().process.Get();
    ASSERT_NE(fill, nullptr);
    // The frame is a sibling of the fill, so it is reached through their common parent.
    rt::Object* frame = fill->Obj().Parent()->Find("Frame");
    ASSERT_NE(frame, nullptr);
    const rt::Bounds bar = fill->WorldBounds(), box = frame->Get<rt::SpriteRenderer>()->WorldBounds();
    const float width = box.Max().x - box.Min().x;
    constexpr float kRim = 0.1f;  // the frame's rim, on each side
    EXPECT_NEAR(bar.Min().x, box.Min().x + kRim, kRim) << "grows from the frame's left end";
    // The fill runs between the two rims, not across the whole frame. In a frame 2.2 wide, half
    // full ends at 0.1 + 0.5 * 2.0 = 1.1 from the left edge.
    EXPECT_NEAR(bar.Max().x, box.Min().x + kRim + share * (width - 2 * kRim), kRim);
    // The tolerance above is as wide as the rim, so a full bar could reach the frame's outer edge
    // and still pass. This strict comparison rules that out.
    EXPECT_LT(bar.Max().x, box.Max().x);
    TearDown();
    SetUp();
  }
}

// The box is first due at level 30. Entering at 45 earns it and moves the next mark on to 60, and
// while a box waits the label reads OPEN! instead of naming that mark.
TEST_F(LobbyTest, ALevelBoxIsEarnedOnceTheShownLevelReachesIt) {
  ClearUpTo(51);  // shown level 45
  Enter();
  const Data::GameDataRecord* record = Economy::GameRecord();
  EXPECT_EQ(record->CurrentLevelChestBadgeCount, 1);
  EXPECT_EQ(record->LevelBoxNext, 60);
  EXPECT_TRUE(Shown("LevelBox/Badge"));
  EXPECT_EQ(Text("LevelBox/Badge/Count"), "1");
  EXPECT_EQ(Text("LevelBox/Next/Label"), "OPEN!");
  // A second update at the same level must earn nothing, as 45 is still short of 60. The record
  // pointer is kept through the whole test, so it shows the changes made by this call and by the
  // press.
  Lobby().Update_LevelBox();
  EXPECT_EQ(record->CurrentLevelChestBadgeCount, 1) << "one box per shown level reached";
  EXPECT_EQ(record->LevelBoxNext, 60);

  Press("LevelBox");
  EXPECT_EQ(TopPopup(), "LevelBoxPopup");
  EXPECT_EQ(record->CurrentLevelChestBadgeCount, 0) << "the press opens the box earned";
  EXPECT_FALSE(Shown("LevelBox/Badge"));
}

TEST_F(LobbyTest, AfterAClearTheStarsFlyAndThePlayButtonComesBack) {
  ClearUpTo(4);
  // The stars won are handed over through a static, which must be set before the lobby is entered.
  // Entry takes them and puts the value back to 0.
  DirectorStatics::CurrentGetStar = 3;
  Enter();
  EXPECT_EQ(DirectorStatics::CurrentGetStar, 0);
  EXPECT_FALSE(Shown("PlayButton"));
  EXPECT_TRUE(Shown("ClearStars/S2")) << "three stars fly";
  // The play button stays hidden while the stars fly, and 1.6 seconds are enough for it to return.
  For(1.6);
  EXPECT_TRUE(Shown("PlayButton"));
}

TEST_F(LobbyTest, ThePlayButtonOpensTheReadyPopupAndItsPlayStartsTheLevel) {
  ClearUpTo(3);
  Enter();
  Press("PlayButton");
  ASSERT_EQ(TopPopup(), "LevelReadyPopup");
  rt::Object* ready = Scene::CurrentPopup();
  // The pointer form of any_cast gives null unless the stored type is exactly Data::Level*, so a
  // parameter of another type fails the assertion instead of throwing.
  const auto* param = std::any_cast<Data::Level*>(&ready->Get<StandInReadyPopup>()->param);
  ASSERT_NE(param, nullptr);
  EXPECT_EQ(*param, &Global(3));

  // The result given on closing decides what follows: PLAY leads into the play scene with the same
  // level, and the wait leaves time for the change of scene.
  Scene::ClosePopup("LevelReadyPopup", READY_RESULT::PLAY);
  For(3.0);
  const auto* entered = std::any_cast<Data::Level*>(&StandInPlayScene::lastParam);
  ASSERT_NE(entered, nullptr);
  EXPECT_EQ(*entered, &Global(3));
}

TEST_F(LobbyTest, ASecondPressWhileTheReadyPopupIsOpenOrComingOpensNoSecond) {
  ClearUpTo(3);
  Enter();
  Press("PlayButton");
  // The popup opens and comes in; a level pressed meanwhile (the last level's button, a map node)
  // asks for it again.
  Lobby().ShowReadyPopup(&Global(3));
  For(1.0);
  // The first repeat came while the popup was still on its way in, this one comes when it has
  // settled. Both moments have to be covered.
  Lobby().ShowReadyPopup(&Global(3));
  ASSERT_EQ(Stack(), (std::vector<std::string>{"LevelReadyPopup"}));
  // One entry on the stack is not proof enough, because a second request could sit in the popup's
  // queue and appear once the first closes.
  ASSERT_TRUE(Scene::PopupStack().back()->queue.empty()) << "no second ready popup waits behind the first";
  // Another level's node pressed meanwhile is the same press: the lobby's level stays the popup's.
  Scene::SendMessage<WorldMapSceneHandler>(
      "OnClickLevel",
      std::vector<std::any>{std::any{}, DataContainer<Data::Root>::Data()->ThemeAt(0), &Global(1)});
  EXPECT_EQ(Lobby().CurrentLevel(), &Global(3));
  ASSERT_EQ(Stack(), (std::vector<std::string>{"LevelReadyPopup"}));
  // PLAY leaves the lobby with nothing left on the stack (a popup left behind is a failed assertion).
  Scene::ClosePopup("LevelReadyPopup", READY_RESULT::PLAY);
  For(3.0);
  EXPECT_TRUE(StandInPlayScene::lastParam.has_value());
}

TEST_F(LobbyTest, ClosingTheReadyPopupStaysInTheLobby) {
  Enter();
  Press("PlayButton");
  ASSERT_EQ(TopPopup(), "LevelReadyPopup");
  Scene::ClosePopup("LevelReadyPopup", READY_RESULT::CLOSE);
  For(1.0);
  // An empty parameter shows that the play scene was never entered.
  EXPECT_FALSE(StandInPlayScene::lastParam.has_value());
  EXPECT_TRUE(Stack().empty());
}

TEST_F(LobbyTest, WithoutALifeTheLevelDoesNotOpenFromEitherWay) {
  struct Case {
    const char* way;
    bool unlimited;
    const char* opens;
  };
  for (const Case c :
       {Case{"play button", false, "HeartRefillPopup"}, Case{"quest row", false, "HeartRefillPopup"},
        Case{"play button", true, "LevelReadyPopup"}, Case{"quest row", true, "LevelReadyPopup"}}) {
    SCOPED_TRACE(std::string(c.way) + (c.unlimited ? " unlimited" : ""));
    Enter();
    // The hearts are emptied after entry, so the check has to happen when the level is asked for.
    // With unlimited hearts the count is still 0, yet the level opens.
    SetItem("heart", 0);
    if (c.unlimited) HeartSystem::AddInfinityHeart(60);
    // The conversion to std::string compares the text; two plain char pointers would be compared
    // by address.
    if (std::string(c.way) == "play button")
      Press("PlayButton");
    else
      Scene::SendMessage<WorldMapSceneHandler>("RobbyAndNextReadyPopupDisplay");
    For(0.5);
    EXPECT_EQ(TopPopup(), c.opens);
    TearDown();
    SetUp();
  }
}

TEST_F(LobbyTest, TheFirstLevelOfAnEpisodeWaitsForItsStars) {
  MakeLevelSet(20, 10, 8);
  // Level 11 is the first of the second episode, as each episode here has ten levels. The levels
  // before it count as cleared but carry no stars, so only the star gate can hold the player back.
  ClearUpTo(11, 0);  // no stars
  Enter();
  Data::Episode* second = (*DataContainer<Data::Root>::Data()->ThemeAt(0)->episodes)[1].get();
  Press("PlayButton");
  EXPECT_TRUE(Stack().empty()) << "a closed episode opens nothing";
  EXPECT_FALSE(second->record().IsOpened);

  // Eight levels with one star each give exactly the eight stars the episode asks for. The grades
  // change while the lobby is open, so the next press has to count them afresh, and that press
  // also marks the episode as opened.
  for (int g = 1; g <= 8; ++g) Global(g).record().Grade = 1;
  Press("PlayButton");
  EXPECT_EQ(TopPopup(), "LevelReadyPopup");
  EXPECT_TRUE(second->record().IsOpened);
}

TEST_F(LobbyTest, TheBackKeyAsksWhetherToQuit) {
  Enter();
  Scene::SendMessage<WorldMapSceneHandler>("OnEscape");
  For(0.5);
  EXPECT_EQ(TopPopup(), "QuitPopup");
}

TEST_F(LobbyTest, LeavingClearsTheMoveFlagAndClosesTheOverlay) {
  Enter();
  // The flag is static and so outlives the scene. If leaving did not clear it, presses in the next
  // lobby would be ignored too.
  WorldMapSceneHandler::isMove = true;
  Press("PlayButton");
  EXPECT_TRUE(Stack().empty()) << "presses wait while a path move runs";
  Lobby().OnLeaveScene();
  EXPECT_FALSE(WorldMapSceneHandler::isMove);
  EXPECT_FALSE(Shown("PlayButton"));
}

}  // namespace
}  // namespace lobby_test

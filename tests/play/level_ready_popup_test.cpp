/*
 * Exercises the popup shown before a level starts, where the player picks boosters, learns about
 * new ones or earns one by video. The level number decides what the three slots hold, while unlock
 * flags in the game record decide whether a lesson with a gift is due. Choosing a slot only marks
 * it; the booster is spent and equipped when play begins. Tests therefore set flags and counts
 * before opening, then act on the slots and read the record, GameManager's static start items and
 * the close result. The last test checks the title's font control alone.
 */
#include <gtest/gtest.h>

#include "app/scene/scene.h"
#include "app/tools/assert_text.h"
#include "data/model.h"
#include "data/records.h"
#include "economy/game_record.h"
#include "economy/popup_results.h"
#include "economy/reward_item.h"
#include "match/engine/game_manager.h"
#include "play/booster_item.h"
#include "play/level_ready_popup_handler.h"
#include "play/level_ready_title_fsize_control.h"
#include "play/support/popup_fixture.h"
#include "runtime/core/object.h"
#include "runtime/input/collider.h"
#include "runtime/services/reachability.h"
#include "runtime/text/label.h"
#include "support/expect_errors.h"

namespace {

constexpr const char* kPopup = "PopupWnd/LevelReadyPopup";

class LevelReadyPopupTest : public test::PopupTest {
 protected:
  LevelReadyPopupHandler& Ready() { return Handler<LevelReadyPopupHandler>("LevelReadyPopup"); }
  BoosterItem& Slot(int i) { return *Ready().items[i].Get(); }
  static Data::GameDataRecord& Record() { return *Economy::GameRecord(); }
  // With all flags set no lesson is due, so tests that open a lesson level such as 36 get the
  // plain popup.
  static void UnlockAll() {
    Record().ExtraMoveUnlocked = Record().BombLollipopUnlocked = Record().RainbowUnlocked = true;
  }
  static bool Equipped(START_ITEM item) { return GameManager::startItems[static_cast<size_t>(item)]; }
};

TEST_F(LevelReadyPopupTest, SlotsOpenByLevelAndEveryFlagIsSetSilently) {
  struct Case {
    int level;
    std::vector<std::string> names;
  };
  // Open boosters come newest first and push older ones to the right, with locks filling the
  // remaining slots. At level 33 the bomb lollipop takes slot 0 and the extra move goes to slot 1.
  // These levels avoid the ones where a lesson is due.
  const Case cases[] = {
      {1, {"item_lock01", "item_lock02", "item_lock03"}},
      {15, {"item_lock01", "item_lock02", "item_lock03"}},
      {20, {"item_extra_move", "item_lock02", "item_lock03"}},
      {33, {"item_bomb_lollipop", "item_extra_move", "item_lock03"}},
      {40, {"item_rainbow", "item_bomb_lollipop", "item_extra_move"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    Open("LevelReadyPopup", Level(c.level));
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(Slot(i).Obj().Name(), c.names[i]);
      // Lock objects carry "lock" in their names and the booster names do not, so the expected
      // state follows from the name.
      bool open = c.names[i].find("lock") == std::string::npos;
      EXPECT_EQ(Slot(i).locked->ActiveSelf(), !open);
      EXPECT_EQ(Slot(i).button->ActiveSelf(), open);
      EXPECT_FALSE(Slot(i).isOn);
    }
    EXPECT_FALSE(Ready().IsLocked()) << "no lesson off its level";
    Ready().OnEscape();
    For(1);
    EXPECT_EQ(Result<READY_RESULT>(), READY_RESULT::CLOSE);
  }
  EXPECT_TRUE(Record().ExtraMoveUnlocked && Record().BombLollipopUnlocked && Record().RainbowUnlocked);
  EXPECT_EQ(Count("extra_move") + Count("bomb_lollipop") + Count("rainbow"), 0) << "no gift without a lesson";
}

TEST_F(LevelReadyPopupTest, TheExtraMoveLessonGivesTwoAndLetsThePlayerLeaveOnlyThroughPlay) {
  // Level 16 is where the extra move is taught. Entry sets its unlock flag, gives two and shows
  // the lesson panel.
  Open("LevelReadyPopup", Level(16));
  EXPECT_TRUE(Record().ExtraMoveUnlocked);
  EXPECT_EQ(Count("extra_move"), 2);
  EXPECT_EQ(Text(std::string(kPopup) + "/Lesson/Panel/Msg"),
            "Do you need more number of moves?\nTouch here to get 5 more chances!");
  EXPECT_TRUE(Shown(std::string(kPopup) + "/Lesson"));
  EXPECT_TRUE(Shown(std::string(kPopup) + "/Lesson/Mask")) << "the panel has slid in within a second";
  EXPECT_EQ(Find(std::string(kPopup) + "/Lesson/Panel")->LocalPosition(), glm::vec3(0, 5, -10));
  // The scene lock is released once the panel has slid in. The refusal to close below therefore
  // comes from the popup itself.
  EXPECT_FALSE(Scene::IsLocked());

  Ready().OnEscape();
  Ready().OnClickClose({});
  For(1);
  EXPECT_EQ(TopPopup(), "LevelReadyPopup") << "closing is refused after a lesson";
  EXPECT_EQ(closes, 0);

  // The mask covers the popup during the lesson and passes its tap on to slot 0, the slot of the
  // taught booster.
  Ready().OnClickMask({});
  EXPECT_FALSE(Shown(std::string(kPopup) + "/Lesson/Hand"));
  EXPECT_TRUE(Slot(0).isOn) << "the mask presses slot 0";
  // Selecting spends nothing yet, so the text still reads 2; the count drops to 1 when play
  // starts.
  EXPECT_EQ(Slot(0).countText->Text(), "2");

  Ready().OnClickRePlay({});
  For(1);
  EXPECT_EQ(Result<READY_RESULT>(), READY_RESULT::PLAY);
  EXPECT_EQ(Count("extra_move"), 1);
  EXPECT_TRUE(Equipped(START_ITEM::MOVE));
  EXPECT_FALSE(Equipped(START_ITEM::BOMB) || Equipped(START_ITEM::RAINBOW));

  // The unlock flag from the first visit suppresses the lesson, so the count stays at 1 and the
  // popup can be closed again.
  Open("LevelReadyPopup", Level(16));
  EXPECT_EQ(Count("extra_move"), 1) << "each lesson once per player";
  EXPECT_FALSE(Ready().IsLocked());
}

TEST_F(LevelReadyPopupTest, TheRainbowLessonAlsoOpensTheEarlierBoostersWithoutGifts) {
  // A player can arrive here without the earlier lessons. The older flags are then set as well,
  // but only the booster taught at this level comes with a gift.
  Open("LevelReadyPopup", Level(36));
  EXPECT_EQ(Count("rainbow"), 2);
  EXPECT_EQ(Count("bomb_lollipop") + Count("extra_move"), 0);
  EXPECT_TRUE(Record().BombLollipopUnlocked && Record().ExtraMoveUnlocked);
  EXPECT_EQ(Slot(0).Obj().Name(), "item_rainbow");
}

TEST_F(LevelReadyPopupTest, TitleNumberFrameAndGoalArrays) {
  struct Case {
    int level;
    bool boss, hard;
    const char* title;
  };
  // A normal or hard level shows its global number minus 6, so 9 becomes "Level 3"; a boss level
  // hides the title. Only the hard level loses the Frame.
  for (const Case& c :
       {Case{9, false, false, "Level 3"}, Case{10, false, true, "Level 4"}, Case{39, true, false, nullptr}}) {
    SCOPED_TRACE(c.level);
    Data::Level* level = Level(c.level);
    level->isBossGame = c.boss;
    level->isHardLevel = c.hard;
    // Two entries are given so that padding can be told from replacement: opening must keep 3 and
    // 4 and fill up to four with zeros. The other three arrays are not set here and must still
    // reach full size.
    level->blockers = std::vector<int>{3, 4};
    level->isPawsuseLevel = true;
    Open("LevelReadyPopup", level);
    EXPECT_EQ(Shown(std::string(kPopup) + "/Title"), c.title != nullptr);
    // The title is null for the boss level, and comparing a string with a null character pointer
    // is undefined behaviour.
    if (c.title) EXPECT_EQ(Text(std::string(kPopup) + "/Title"), c.title);
    EXPECT_EQ(Shown(std::string(kPopup) + "/Frame"), !c.hard);
    EXPECT_EQ(*level->blockers, (std::vector<int>{3, 4, 0, 0}));
    EXPECT_EQ(level->specialPieces->size(), 14u);
    EXPECT_EQ(level->sinkers->size(), 6u);
    EXPECT_EQ(level->blockerInfos->size(), 4u);
    EXPECT_EQ(Text(std::string(kPopup) + "/GoalName"), "Lumora's Long Walk!");
    EXPECT_TRUE(Shown(std::string(kPopup) + "/G2"));
    EXPECT_FALSE(Shown(std::string(kPopup) + "/LobbyPlay")) << "the lobby's play button hides";
    Ready().OnClickClose({});
    For(1);
    EXPECT_TRUE(Shown(std::string(kPopup) + "/LobbyPlay")) << "and comes back on a close";
  }
  Open("LevelReadyPopup", Level(3));
  EXPECT_EQ(Text(std::string(kPopup) + "/GoalName"), "Clear all the default!");
}

TEST_F(LevelReadyPopupTest, AnEmptySlotBuysAndABoughtBoosterIsSelected) {
  UnlockAll();
  // All three flags are set, yet slot 0 holds the extra move at level 20. The level, not the
  // flags, decides what a slot contains.
  Open("LevelReadyPopup", Level(20));
  ASSERT_TRUE(Slot(0).plus->ActiveSelf());
  // With a count of zero the slot shows its plus sign, and a tap opens the shop for that booster
  // instead of selecting it.
  Slot(0).OnClickButton({});
  For(1);
  ASSERT_EQ(TopPopup(), "BuyPopup");
  EXPECT_EQ(std::any_cast<BOOST_ITEM_TYPE>(OpenedWith().back()), BOOST_ITEM_TYPE::EXTRA_MOVE);
  Scene::ClosePopup("BuyPopup", BUY_RESULT::CANCLE);
  For(1);
  EXPECT_FALSE(Slot(0).isOn);
  EXPECT_TRUE(Slot(0).plus->ActiveSelf());

  Slot(0).OnClickButton({});
  For(1);
  // The test closes the shop itself, so the bought boosters are put in by hand before the BUY
  // result arrives. The slot must then read the new count and select itself.
  SetCount("extra_move", 3);
  Scene::ClosePopup("BuyPopup", BUY_RESULT::BUY);
  For(1);
  EXPECT_TRUE(Slot(0).isOn);
  EXPECT_EQ(Slot(0).countText->Text(), "3");
  Slot(0).OnClickButton({});
  EXPECT_FALSE(Slot(0).isOn) << "a held booster toggles";
}

TEST_F(LevelReadyPopupTest, PlaySpendsTheChosenBoostersAndEquipsEvenAnEmptyOne) {
  UnlockAll();
  SetCount("rainbow", 1);
  SetCount("bomb_lollipop", 2);
  // All start items and the continue flag are set beforehand, so leftovers would be seen: the
  // extra move is not chosen here and must end up unequipped.
  GameManager::EquipItems(true, true, true, true);
  Open("LevelReadyPopup", Level(40));
  Slot(0).OnClickButton({});
  Slot(1).OnClickButton({});
  SetCount("rainbow", 0);  // spent elsewhere while the popup was open
  // Called directly to reach the start of play without the button and its fade. The rainbow is
  // already at 0, so it is equipped without taking the count below zero.
  Ready().EndFadeIn_NextAct();
  For(1);
  EXPECT_EQ(Result<READY_RESULT>(), READY_RESULT::PLAY);
  EXPECT_EQ(Count("rainbow"), 0);
  EXPECT_EQ(Count("bomb_lollipop"), 1);
  EXPECT_TRUE(Equipped(START_ITEM::RAINBOW));
  EXPECT_TRUE(Equipped(START_ITEM::BOMB));
  EXPECT_FALSE(Equipped(START_ITEM::MOVE)) << "the earlier equipment is cleared first";
  EXPECT_FALSE(GameManager::isGamecontinue);
  EXPECT_FALSE(Scene::IsLocked());
}

TEST_F(LevelReadyPopupTest, TheVideoIsOfferedFromLevel36AfterOneToFiveFailsInARow) {
  // Level 36 would otherwise open with the rainbow lesson.
  UnlockAll();
  videos->SetReady(true);
  For(0.1);
  struct Case {
    int level, fails;
    bool video;
  };
  // The pairs sit on both edges of the rule. Fails 1 and 5 are inside, 0 and 6 outside, and level
  // 35 gets no video even with 3 fails. The video and the plain play button exclude each other.
  for (const Case& c :
       {Case{36, 1, true}, Case{37, 5, true}, Case{36, 0, false}, Case{36, 6, false}, Case{35, 3, false}}) {
    SCOPED_TRACE(std::to_string(c.level) + " after " + std::to_string(c.fails));
    Level(c.level)->SetStraightFailCount(c.fails);
    Open("LevelReadyPopup", Level(c.level));
    EXPECT_EQ(Shown(std::string(kPopup) + "/Video"), c.video);
    EXPECT_EQ(Shown(std::string(kPopup) + "/Play"), !c.video);
    Ready().OnEscape();
    For(1);
  }
}

TEST_F(LevelReadyPopupTest, AWatchedVideoLightsTheDrawnSlotAndHandsTheRewardOn) {
  Record().ExtraMoveUnlocked = true;
  videos->SetReady(true);
  For(0.1);
  // Level and fail count satisfy the rule for the video offer; without them its button would be
  // hidden.
  Level(38)->SetStraightFailCount(2);
  Open("LevelReadyPopup", Level(38));
  Ready().OnClickAd({});
  EXPECT_TRUE(Scene::IsLocked());
  ASSERT_EQ(videos->Shown(), 1);
  videos->Finish(true);
  For(1);
  ASSERT_EQ(Opened(), std::vector<std::string>{"RewardPopup"});
  const auto& reward = std::any_cast<const RewardItem&>(OpenedWith().back());
  // The slot is drawn at random, so the test searches for the lit one and compares the reward with
  // it. Starting from -1 catches both no lit slot and a second one.
  int lit = -1;
  for (int i = 0; i < 3; ++i)
    if (Slot(i).isOn) {
      EXPECT_EQ(lit, -1) << "one slot lights";
      lit = i;
    }
  ASSERT_NE(lit, -1);
  // The kinds are compared as integers, which holds only while a booster has the same number on
  // both sides.
  EXPECT_EQ(static_cast<int>(reward.Type), static_cast<int>(Slot(lit).type))
      << "the reward is the lit slot's booster";
  EXPECT_EQ(reward.Count, 1);
  EXPECT_EQ(reward.Title, "Free Booster");
  EXPECT_EQ(reward.From, "RewardAds");
  EXPECT_FALSE(Slot(lit).Obj().Get<rt::BoxCollider>()->Enabled()) << "a filled slot takes no tap";
  EXPECT_TRUE(Shown(std::string(kPopup) + "/Play"));
  EXPECT_FALSE(Shown(std::string(kPopup) + "/Video"));
  EXPECT_FALSE(Scene::IsLocked());

  videos->SetReady(false);
  Ready().OnClickRewardVideoButton();
  EXPECT_EQ(videos->Shown(), 1) << "no video without the network";
}

TEST_F(LevelReadyPopupTest, TheFreeBoosterDraw) {
  struct Case {
    int r, size, slot;
  };
  // With three open slots 49 still gives slot 2, 50 to 79 give slot 1 and 80 gives slot 0, so the
  // newest booster is the rarest. With two slots a draw of 0 gives slot 1 and 50 gives slot 0; a
  // single slot is always slot 0.
  for (const Case& c : {Case{49, 3, 2}, Case{50, 3, 1}, Case{79, 3, 1}, Case{80, 3, 0}, Case{0, 2, 1},
                        Case{50, 2, 0}, Case{10, 1, 0}}) {
    SCOPED_TRACE(std::to_string(c.r) + " of " + std::to_string(c.size));
    EXPECT_EQ(LevelReadyPopupHandler::RewardSlotForDraw(c.r, c.size), c.slot);
  }
  // The kind each slot holds, by the number of open slots the draw counted.
  UnlockAll();
  // This call must come before the lookups below, because it stores how many slots are open. The
  // index itself is random, so only its bound is checked.
  EXPECT_GE(Ready().GetRewardBoosterIndex(), 0);
  EXPECT_EQ(Ready().GetRewardItemTypeByIndex(0), REWARD_ITEM_TYPE::RAINBOW);
  EXPECT_EQ(Ready().GetRewardItemTypeByIndex(1), REWARD_ITEM_TYPE::BOMB_LOLLIPOP);
  EXPECT_EQ(Ready().GetRewardItemTypeByIndex(2), REWARD_ITEM_TYPE::EXTRA_MOVE);
  Record().RainbowUnlocked = false;
  // The draw is repeated to count the slots again. With the rainbow locked two remain, and index 0
  // now means the bomb lollipop.
  EXPECT_LE(Ready().GetRewardBoosterIndex(), 1);
  EXPECT_EQ(Ready().GetRewardItemTypeByIndex(0), REWARD_ITEM_TYPE::BOMB_LOLLIPOP);
  test::ExpectErrors errors;
  // Index 2 is out of range for two slots. The lookup reports an assertion and still returns the
  // extra move.
  EXPECT_EQ(Ready().GetRewardItemTypeByIndex(2), REWARD_ITEM_TYPE::EXTRA_MOVE);
  EXPECT_TRUE(errors.Saw(test::AssertText("GetRewardItemTypeByIndex InvalidIndex")));
}

TEST_F(LevelReadyPopupTest, AParameterThatIsNotALevelStopsTheEntry) {
  test::ExpectErrors errors;
  Ready().OnEnterPopup(42);
  EXPECT_TRUE(errors.Saw(test::AssertText("LevelReadyPopupHandler.OnEnterPopup : Param is wrong.")));
  // Zero means no level was taken over, so entry stopped before storing one.
  EXPECT_EQ(Ready().ShownLevel(), 0);
}

TEST_F(LevelReadyPopupTest, TheTitleFontShrinksLineByLine) {
  rt::Object* o = rt::Object::Create("Title");
  auto* label = o->Add<rt::Label>();
  auto* control = o->Add<LevelReadyTitleFSizeControl>();
  control->titleText = label;
  control->maxLineWithMaxFSize = 1;
  control->startFontSize = 1.0f;
  control->deltaFontSize = 0.25f;
  struct Case {
    int letters, perLine;
    float size;
  };
  // Lines are letters divided by letters per line, rounded up, and each line beyond the first
  // takes off 0.25. So 11 letters at 10 a line make two lines and 0.75, and 25 make three and 0.5.
  // A line length of 0 must not lead to a division, and empty text keeps the full size.
  for (const Case& c :
       {Case{10, 10, 1.0f}, Case{11, 10, 0.75f}, Case{25, 10, 0.5f}, Case{7, 0, 1.0f}, Case{0, 10, 1.0f}}) {
    SCOPED_TRACE(std::to_string(c.letters) + " letters, " + std::to_string(c.perLine) + " a line");
    control->maxLetterInOneLine = c.perLine;
    label->SetText(std::string(static_cast<size_t>(c.letters), 'a'));
    control->Refresh();
    EXPECT_FLOAT_EQ(label->FontSize(), c.size);
  }
  label->SetText(std::string(30, 'a'));
  control->maxLetterInOneLine = 10;
  // Refresh is not called here. The last case left the size at 1.0, so 0.5 for three lines can
  // come only from the control's own frame update.
  Step();
  EXPECT_FLOAT_EQ(label->FontSize(), 0.5f) << "a changed length refreshes on the next frame";
}

}  // namespace

/*
 * Drives the popup that offers to go on after a lost level, by paying coins or by watching a
 * video. The tests open it for a level, call the handler's click methods, step simulated time and
 * then read the coin count, the equipped items, the number of closes and the result. Payment or a
 * finished video equips the continue at once, while the close follows later, so much of the
 * checking is about input that arrives in between. The videos object stands in for the ad service
 * and answers when a test tells it to.
 */
#include <gtest/gtest.h>

#include "app/scene/scene.h"

#include "app/tools/assert_text.h"
#include "economy/popup_results.h"
#include "match/engine/game_manager.h"
#include "play/continue_popup_handler.h"
#include "play/support/popup_fixture.h"
#include "runtime/text/label.h"
#include "support/expect_errors.h"

namespace {

constexpr const char* kPopup = "PopupWnd/ContinuePopup";

class ContinuePopupTest : public test::PopupTest {
 protected:
  ContinuePopupHandler& Continue() { return Handler<ContinuePopupHandler>("ContinuePopup"); }
  // A continue needs both marks in GameManager's static state: the extra-move start item and the
  // continue flag. One without the other does not count.
  static bool ContinueEquipped() {
    return GameManager::startItems[static_cast<size_t>(START_ITEM::MOVE)] && GameManager::isGamecontinue;
  }
};

TEST_F(ContinuePopupTest, ThirtyCoinsBuyOneContinueAndTheNextSecondIgnoresEveryTap) {
  SetCount("coin", 30);
  Open("ContinuePopup", Level(4));
  EXPECT_EQ(Text(std::string(kPopup) + "/Coin"), "30");
  // The countdown starts at 15, and opening the popup has already used one second of it.
  EXPECT_EQ(Text(std::string(kPopup) + "/Timer"), "14") << "one second has gone by";
  Continue().OnClickContinue({});
  EXPECT_EQ(Count("coin"), 0);
  EXPECT_TRUE(ContinueEquipped());
  EXPECT_TRUE(Continue().IsClosing());
  // With 100 coins a second purchase would be affordable, so a tap that got through would show as
  // 70 and not be hidden by an empty purse.
  SetCount("coin", 100);
  Continue().OnClickContinue({});
  Continue().OnEscape();
  Continue().OnClickQuit({});
  For(0.5);
  EXPECT_EQ(closes, 0) << "the close comes a second after the payment";
  EXPECT_EQ(Count("coin"), 100);
  // 0.5 + 0.6 = 1.1 seconds since the payment, just past the one second delay.
  For(0.6);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(Result<CONTINUE_RESULT>(), CONTINUE_RESULT::CONTINUE);
  EXPECT_EQ(Text(std::string(kPopup) + "/Coin"), "0") << "counted down as the coins were spent";
}

TEST_F(ContinuePopupTest, TooFewCoinsOpenTheShopAndSpendNothing) {
  // One coin below the price of 30, the nearest count that must be refused.
  SetCount("coin", 29);
  Open("ContinuePopup", Level(4));
  Continue().OnClickContinue({});
  For(1);
  EXPECT_EQ(TopPopup(), "StorePopup");
  EXPECT_EQ(Count("coin"), 29);
  EXPECT_FALSE(ContinueEquipped());
  // The balance changes while the shop covers the popup, so the label can show 529 only if it is
  // read again when the shop closes.
  SetCount("coin", 529);
  Scene::ClosePopup("StorePopup");
  For(1);
  EXPECT_EQ(TopPopup(), "ContinuePopup");
  EXPECT_EQ(Text(std::string(kPopup) + "/Coin"), "529") << "the coins are counted again after the shop";
  Continue().OnClickQuit({});
  For(1);
  EXPECT_EQ(Result<CONTINUE_RESULT>(), CONTINUE_RESULT::CLOSE);
}

TEST_F(ContinuePopupTest, TheVideoIsOfferedOnlyWhenOneIsAtHand) {
  for (bool ready : {true, false}) {
    SCOPED_TRACE(ready);
    videos->SetReady(ready);
    // The short wait lets the new video state take effect before the popup opens and chooses its
    // layout.
    For(0.1);
    Open("ContinuePopup", Level(4));
    EXPECT_EQ(Shown(std::string(kPopup) + "/Video"), ready);
    EXPECT_EQ(Shown(std::string(kPopup) + "/Video/Ad"), ready);
    EXPECT_EQ(Shown(std::string(kPopup) + "/CoinOnly"), !ready);
    Continue().OnEscape();
    For(1);
  }
}

TEST_F(ContinuePopupTest, AWatchedVideoContinuesOnceAndALateAnswerGrantsNothing) {
  videos->SetReady(true);
  For(0.1);
  Open("ContinuePopup", Level(4));
  Continue().OnClickAdButton({});
  ASSERT_EQ(videos->Shown(), 1);
  videos->Finish(false);
  For(0.1);
  EXPECT_FALSE(Continue().IsClosing()) << "an unfinished video changes nothing";
  // A video is made ready again before the second try, since the first one has been used up.
  videos->SetReady(true);
  For(0.1);
  Continue().OnClickAdButton({});
  ASSERT_EQ(videos->Shown(), 2);
  videos->Finish(true);
  Step();
  EXPECT_TRUE(ContinueEquipped());
  // Another video is ready here, so the refused click can be put down to the close under way and
  // not to a lack of videos.
  videos->SetReady(true);
  Step();
  Continue().OnClickAdButton({});
  EXPECT_EQ(videos->Shown(), 2) << "no video once a close is under way";
  For(1);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(Result<CONTINUE_RESULT>(), CONTINUE_RESULT::CONTINUE);

  // A video whose answer comes after the player declined grants nothing and closes nothing.
  GameManager::EquipItems(false, false, false, false);
  // The equipment was cleared just before, so a continue found at the end could come only from the
  // late answer. The close count goes from 1 to 2 through the quit alone.
  Open("ContinuePopup", Level(4));
  Continue().OnClickAdButton({});
  Continue().OnClickQuit({});
  For(1);
  ASSERT_EQ(videos->Shown(), 3);
  videos->Finish(true);
  For(1);
  EXPECT_FALSE(ContinueEquipped());
  EXPECT_EQ(closes, 2);
  EXPECT_EQ(Result<CONTINUE_RESULT>(), CONTINUE_RESULT::CLOSE);
}

TEST_F(ContinuePopupTest, TheCountdownStopsAtZeroAndThePopupWaits) {
  SetCount("coin", 40);
  Open("ContinuePopup", Level(4));
  // Opening used one second and this adds fifteen, one more than the countdown has left, so a
  // timer that ran on would show -1.
  For(15);
  EXPECT_EQ(Text(std::string(kPopup) + "/Timer"), "0");
  EXPECT_EQ(TopPopup(), "ContinuePopup");
  Continue().OnClickContinue({});
  For(1.1);
  EXPECT_EQ(Result<CONTINUE_RESULT>(), CONTINUE_RESULT::CONTINUE) << "every control still works";
}

TEST_F(ContinuePopupTest, TheReasonSetsTitleAndFontSize) {
  auto& title = *Find(std::string(kPopup) + "/Title")->Get<rt::Label>();
  struct Case {
    GAMEOVER_REASON reason;
    const char* text;
    float size;
  };
  // The sizes 8, 6.5 and 7 are relative to the title's size on the popup, which stands for 8.
  title.SetFontSize(0.8f);
  // The order matters: the last reason has no size of its own and keeps the 0.7 set by the bomb
  // case before it. The call both returns the title text and changes the label's font size, 6.5 /
  // 8 * 0.8 = 0.65 for the first case.
  for (const Case& c : {Case{GAMEOVER_REASON::NO_MORE_TO_MATCH, "No More To Match", 0.65f},
                        Case{GAMEOVER_REASON::MOVE, "Out Of Moves!", 0.8f},
                        Case{GAMEOVER_REASON::TIMEBOMB, "The Bomb Burst!", 0.7f},
                        Case{GAMEOVER_REASON::QUIT, "Out Of Moves!", 0.7f}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Continue().GetTileByFailReason(c.reason), c.text);
    EXPECT_FLOAT_EQ(title.FontSize(), c.size) << "an unknown reason leaves the size";
  }
}

TEST_F(ContinuePopupTest, AParameterThatIsNotALevelIsAFailedAssertion) {
  test::ExpectErrors errors;
  Continue().OnEnterPopup(std::string("level"));
  EXPECT_TRUE(errors.Saw(test::AssertText("ContinuePopupHandler.OnEnterPopup : Param is wrong.")));
  // Entry was called by hand and not through Open, so the matching leave is called by hand too.
  Continue().OnLeavePopup();
}

}  // namespace

/*
 * Opens the level-clear popup with a chosen level and star grades, lets simulated time run, then
 * reads back counts, visible objects and the close result. Click methods of the handler are called
 * directly in place of taps. Time matters to the checks: stars are already counted once the popup
 * is open, coins arrive later with the star animation, and a close result is read after a further
 * second. The last test leaves the popup aside and builds a fading button from bare objects.
 */
#include <gtest/gtest.h>

#include "app/scene/scene.h"

#include "app/director_statics.h"
#include "app/tools/assert_text.h"
#include "data/model.h"
#include "economy/popup_results.h"
#include "play/clear_popup_button.h"
#include "play/clear_popup_handler.h"
#include "play/level_result_info.h"
#include "play/support/popup_fixture.h"
#include "runtime/anim/animator.h"
#include "runtime/core/object.h"
#include "runtime/draw/sprite_renderer.h"
#include "runtime/input/collider.h"
#include "runtime/text/label.h"
#include "support/expect_errors.h"

namespace {

constexpr const char* kPopup = "PopupWnd/ClearPopup";

class ClearPopupTest : public test::PopupTest {
 protected:
  ClearPopupHandler& Clear() { return Handler<ClearPopupHandler>("ClearPopup"); }
  // prev and curr are the star grades before and after this clear, and the coins paid depend on
  // both.
  ClearInfo Info(int level, int prev, int curr, int score = 1234567) {
    return ClearInfo{Level(level), prev, curr, score, level, "PlayScene"};
  }
};

TEST_F(ClearPopupTest, NewStarsPayTheirCoinsAtTheAnimationsEventAndStarsAlwaysCount) {
  struct Case {
    const char* name;
    int prev, curr;
    bool hard, boss;
    int coins;
  };
  // Coins pay for the stars between prev and curr. A normal level gives 10 for 0 to 3 and 8 for 1
  // to 3, so the first star is worth 2; on a hard level 30 - 25 makes it 5. An equal or lower
  // grade pays nothing.
  const Case cases[] = {
      {"first clear, three stars", 0, 3, false, false, 10},
      {"hard level", 0, 3, true, false, 30},
      {"boss level", 0, 3, false, true, 30},
      {"replay from one to three", 1, 3, false, false, 8},
      {"hard replay from one to three", 1, 3, true, false, 25},
      {"same grade again", 2, 2, false, false, 0},
      {"lower grade", 3, 1, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetCount("coin", 0);
    SetCount("star", 0);
    // Both flags are written in every round because level 7 is reused, and a flag left from an
    // earlier case would raise the payout.
    Level(7)->isHardLevel = c.hard;
    Level(7)->isBossGame = c.boss;
    Open("ClearPopup", Info(7, c.prev, c.curr));
    EXPECT_EQ(Count("star"), c.curr) << "stars on every clear";
    EXPECT_EQ(DirectorStatics::CurrentGetStar, c.curr);
    EXPECT_EQ(Count("coin"), 0) << "coins wait for the star animation";
    For(1.5);
    EXPECT_EQ(Count("coin"), c.coins);
    Clear().OnClickLevel({});
    For(1);
    EXPECT_EQ(Count("coin"), c.coins) << "paid once";
    EXPECT_EQ(Result<CLEAR_RESULT>(), CLEAR_RESULT::CLOSE);
  }
}

TEST_F(ClearPopupTest, AQuickCloseStillPaysTheNewStarsOnce) {
  SetCount("coin", 0);
  Open("ClearPopup", Info(7, 0, 3));
  // The click comes before the animation event has paid, so the close itself must settle the 10
  // coins. An event that still fired afterwards would show as a higher count two seconds later.
  Clear().OnClickReplay({});
  For(1);
  EXPECT_EQ(Result<CLEAR_RESULT>(), CLEAR_RESULT::REPLAY);
  EXPECT_EQ(Count("coin"), 10);
  For(2);
  EXPECT_EQ(Count("coin"), 10) << "the killed star sequence pays nothing more";
}

TEST_F(ClearPopupTest, TheGradePicksTheStarStateAndTheFrame) {
  struct Case {
    int grade;
    const char* state;
  };
  for (const Case& c : {Case{0, "1Star"}, Case{1, "1Star"}, Case{2, "2Star"}, Case{3, "3Star"}}) {
    SCOPED_TRACE(c.grade);
    // Grade 2 doubles as the hard-level case, so the hidden Frame and the other star box sprite go
    // with the hard flag. Grade 0 shares the one-star state.
    Level(8)->isHardLevel = c.grade == 2;
    Open("ClearPopup", Info(8, 3, c.grade));
    EXPECT_FALSE(Shown(std::string(kPopup) + "/P1"));
    EXPECT_EQ(Shown(std::string(kPopup) + "/Frame"), c.grade != 2);
    EXPECT_EQ(Find(std::string(kPopup) + "/S1")->Get<rt::SpriteRenderer>()->Sprite(),
              c.grade == 2 ? "img_starbox_popup" : "img_starbox1_popup");
    EXPECT_EQ(Text(std::string(kPopup) + "/Score"), "Score: 1,234,567");
    For(1.5);
    EXPECT_EQ(Find(kPopup)->Get<rt::Animator>()->CurrentState(), c.state);
    Clear().OnEscape();
    For(1);
    EXPECT_EQ(Result<CLEAR_RESULT>(), CLEAR_RESULT::NEXT_LEVEL) << "the back key";
  }
}

TEST_F(ClearPopupTest, NextOnLevel36IsTheThankYouChain) {
  for (int level : {35, 36}) {
    Open("ClearPopup", Info(level, 0, 1));
    Clear().OnClickNext({});
    For(1);
    EXPECT_EQ(Result<CLEAR_RESULT>(), level == 36 ? CLEAR_RESULT::NEXT_THX : CLEAR_RESULT::DIRECT_NEXT_LEVEL);
  }
}

TEST_F(ClearPopupTest, AWrongParameterShowsNothing) {
  test::ExpectErrors errors;
  SetCount("star", 0);
  // A bare level is passed where a ClearInfo is expected. The star count staying at 0 shows that
  // entry stops before it counts.
  Clear().OnEnterPopup(Level(3));
  EXPECT_TRUE(errors.Saw(test::AssertText("ClearPopupHandler.OnEnterPopup : Param is wrong.")));
  EXPECT_EQ(Count("star"), 0);
}

TEST_F(ClearPopupTest, AButtonFadesInToOpaqueWhiteAndStaysUntouchable) {
  rt::Object* o = rt::Object::Create("Button");
  auto* collider = o->Add<rt::BoxCollider>();
  auto* button = o->Add<ClearPopupButton>();
  rt::Object* text = rt::Object::Create("Text", o);
  auto* label = text->Add<rt::Label>();
  button->buttonCollider = collider;
  button->label = label;
  button->FadeIn(0.5f);
  EXPECT_FALSE(collider->Enabled());
  EXPECT_FLOAT_EQ(label->GetColor().a, 0.0f);
  // Halfway through an in-quad fade alpha is about 0.5 * 0.5 = 0.25, where a linear one would be
  // near 0.5.
  For(0.25);
  EXPECT_GT(label->GetColor().a, 0.0f);
  EXPECT_LT(label->GetColor().a, 0.5f) << "in-quad: slow at first";
  button->ResetButton();
  EXPECT_FLOAT_EQ(label->GetColor().a, 0.0f) << "the running fade is finished, then cleared";
  // This outlasts the 0.5 second fade, so a tween that survived the reset would have raised alpha
  // again.
  For(1);
  EXPECT_FLOAT_EQ(label->GetColor().a, 0.0f);
  button->FadeIn(0.5f);
  For(1);
  EXPECT_FLOAT_EQ(label->GetColor().a, 1.0f);
  EXPECT_FALSE(collider->Enabled());
}

}  // namespace

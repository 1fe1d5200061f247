/*
 * Shows the ribbon popup and checks which goal decoration it picks, when it closes itself and how
 * it treats a wrong parameter. The close callbacks count into the fixture's `closes`, so a test
 * can tell no close from one close or several.
 */
#include <gtest/gtest.h>

#include "app/scene/scene.h"

#include "app/tools/assert_text.h"
#include "data/model.h"
#include "play/ribbon_popup_handler.h"
#include "play/support/popup_fixture.h"
#include "support/expect_errors.h"

namespace {

class RibbonPopupTest : public test::PopupTest {};

TEST_F(RibbonPopupTest, ShowsTheGoalTypeDecorationAndClosesItselfWithNoResult) {
  struct Case {
    bool sinker, hidden;
    int shown;
  };
  // The first case sets both flags and expects 3, so the sinker goal wins over hidden pieces;
  // hidden pieces alone give 4, and neither flag gives 0.
  for (const Case& c : {Case{true, true, 3}, Case{false, true, 4}, Case{false, false, 0}}) {
    SCOPED_TRACE(c.shown);
    Data::Level* level = Level(5);
    level->isCollectSinkerGame = c.sinker;
    level->isClearHiddenPiece = c.hidden;
    closes = 0;
    Scene::ShowPopup("RibbonPopup", level, [this](const std::any& r) {
      result = r;
      ++closes;
    });
    For(0.5);
    EXPECT_EQ(TopPopup(), "RibbonPopup") << "still shown half a second in";
    EXPECT_EQ(Handler<RibbonPopupHandler>("RibbonPopup").missionTypeIndex, c.shown);
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(Shown("PopupWnd/RibbonPopup/G" + std::to_string(i)), i == c.shown) << i;
    For(1.0);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(result.has_value()) << "the ribbon hands back nothing";
    For(0.5);
  }
}

TEST_F(RibbonPopupTest, TheCloseCountsFromTheEndOfTheShowAnimation) {
  auto& ribbon = Handler<RibbonPopupHandler>("RibbonPopup");
  Scene::ShowPopup("RibbonPopup", Level(2), [this](const std::any&) { ++closes; });
  Step();
  // Stopping the tasks removes the pending close, so the ribbon closes only after OnDidEnterPopup
  // is called by hand. The two waits then place the close between 0.9 and 1.1 seconds after that
  // call.
  ribbon.StopAllTasks();  // as though the show animation were still running
  For(1.5);
  EXPECT_EQ(closes, 0) << "no close before the show has ended";
  ribbon.OnDidEnterPopup();
  For(0.9);
  EXPECT_EQ(closes, 0);
  For(0.2);
  EXPECT_EQ(closes, 1);
}

TEST_F(RibbonPopupTest, AParameterThatIsNotALevelIsAFailedAssertion) {
  test::ExpectErrors errors;
  // The handler is called directly with a string where it expects a level pointer.
  Handler<RibbonPopupHandler>("RibbonPopup").OnEnterPopup(std::string("level 3"));
  EXPECT_TRUE(errors.Saw(test::AssertText("RibbonPopupHandler.OnEnterPopup : Param is wrong.")));
}

}  // namespace

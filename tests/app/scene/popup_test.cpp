// Popups and overlays on the real framework: stacking, queues, refusals, the order and timing of
// what the popups hear, and the mended faults of the stack.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/scene/indicator_with_message.h"
#include "app/scene/scene.h"
#include "app/scene/scene_fixture.h"
#include "app/scene/scene_hooks.h"
#include "runtime/core/engine.h"
#include "runtime/core/time.h"
#include "runtime/draw/camera.h"
#include "support/expect_errors.h"

using test::FrameOf;
using test::Messages;

namespace {

// Starts each test with member A entered in the engine scene "first" and an empty journal, so
// messages and journal positions count only what the test itself causes. The tests step the engine
// by hand with `For` and `Step`, and read the outcome from the journal, the recorded close
// callbacks and the state of `Scene`.
class Popups : public test::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    Enter("first", "A");
    test::Journal().clear();
  }
  /// Closes the current popup and waits until the close (and what it opens) is over.
  void Close(const std::string& name, std::any result = {}) {
    ASSERT_TRUE(Scene::ClosePopup(name, std::move(result)));
    // Long enough for a hide of 0.3 s followed by the slower show of a waiting popup, 0.7 s and a
    // few frames, so `ExpectSettled` can follow directly.
    For(1.5);
  }
  /// The framework is idle and the screen takes input where it should: only the top member's
  /// curtain is down.
  void ExpectSettled(const std::string& top) {
    // The name "A" stands for the case that no popup is open; with another name, that popup must
    // be current, active and last on the stack.
    EXPECT_FALSE(Scene::IsPopupClosing());
    EXPECT_EQ(Scene::PopupShowAnimationCount(), 0);
    EXPECT_FALSE(Scene::IsLocked());
    if (top == "A") {
      EXPECT_EQ(Scene::CurrentPopup(), nullptr);
      EXPECT_TRUE(Scene::PopupStack().empty());
    } else {
      ASSERT_FALSE(Scene::PopupStack().empty());
      EXPECT_EQ(Scene::CurrentPopup(), Obj(top));
      EXPECT_EQ(Scene::PopupStack().back()->popup.Get(), Obj(top));
      EXPECT_TRUE(Obj(top)->ActiveSelf());
    }
    EXPECT_FALSE(CurtainOn(top));
  }
  // The latest match wins, so a popup shown twice answers with its second argument. If the message
  // was never heard the result is empty, and the caller's any_cast throws.
  static std::any LastArg(const std::string& what) {
    std::any arg;
    for (const test::Heard& h : test::Journal())
      if (h.what == what) arg = h.arg;
    return arg;
  }
  std::vector<std::string> closed_;
  // The callback adds the bare name for an empty result and "name=result" otherwise, as in
  // "P=done". A result that is not a std::string makes the any_cast throw. It writes to the
  // fixture, so it must not be called after the test has ended.
  Scene::PopupCallback Record(const std::string& name) {
    return [this, name](const std::any& r) {
      closed_.push_back(name + (r.has_value() ? "=" + std::any_cast<std::string>(r) : ""));
    };
  }
};

TEST_F(Popups, AShowAndACloseSendTheirMessagesAroundTheAnimations) {
  ASSERT_TRUE(Scene::ShowPopup("P", std::string("param"), Record("P")));
  EXPECT_EQ(Scene::CurrentPopup(), Obj("P"));
  EXPECT_TRUE(Scene::IsPopupShowing());
  EXPECT_TRUE(CurtainOn("A"));
  EXPECT_EQ(Depth("P"), Scene::PopupBaseDepth());
  EXPECT_GT(Scene::PopupBaseDepth(), 3);  // above every scene and overlay camera
  For(1);
  ExpectSettled("P");
  EXPECT_TRUE(CurtainOn("A"));
  // The scale animation takes 0.7 s and reports its end two frames late.
  EXPECT_EQ(FrameOf("P.OnDidEnterPopup") - FrameOf("P.OnEnterPopup"), 42 + 2 + 1);
  // Position 1 holds P.OnEnterPopup, because P.DoDataExchange is heard before it.
  EXPECT_EQ(std::any_cast<std::string>(test::Journal()[1].arg), "param");

  test::Journal().clear();
  Close("P", std::string("done"));
  EXPECT_EQ(Messages(), (std::vector<std::string>{"P.OnWillLeavePopup", "P.OnLeavePopup"}));
  // Only a lower bound: 0.3 s at 60 steps a second is 18, and the leave message may come later
  // than the end of the movement.
  EXPECT_GE(FrameOf("P.OnLeavePopup") - FrameOf("P.OnWillLeavePopup"), 18);  // 0.3 s
  EXPECT_EQ(closed_, (std::vector<std::string>{"P=done"}));
  EXPECT_FALSE(Obj("P")->ActiveSelf());
  ExpectSettled("A");
}

TEST_F(Popups, APopupOverAnotherStandsOneDepthAboveAndCoversIt) {
  Scene::ShowPopup("R");
  Scene::ShowPopup("Q", {}, Record("Q"));  // during R's show: allowed
  For(1);
  ExpectSettled("Q");
  EXPECT_EQ(Depth("Q"), Depth("R") + 1);
  EXPECT_TRUE(CurtainOn("R"));
  EXPECT_TRUE(CurtainOn("A"));
  EXPECT_TRUE(Scene::IsPopupOpen("R"));
  Close("Q");
  ExpectSettled("R");
  Close("R");
  ExpectSettled("A");
  // R was shown without a callback, so its close leaves no entry here.
  EXPECT_EQ(closed_, (std::vector<std::string>{"Q"}));
}

TEST_F(Popups, QueuedPopupsOpenOneAfterAnotherAfterTheCloseCallback) {
  std::vector<std::string> order;
  Scene::ShowPopup("R", {}, [&order](const std::any&) { order.push_back("R closed"); });
  // R is already on the stack, so P and Q wait; each close then lets exactly one of them in, in
  // the order they were queued.
  Scene::QueuePopup("P");
  Scene::QueuePopup("Q");
  For(1);
  ExpectSettled("R");
  Scene::onPopupOpened = [&order] { order.push_back("opened " + Scene::CurrentPopup()->Name()); };
  Close("R");
  ExpectSettled("P");
  // R's close emptied the stack, so P starts at the base depth again instead of one above it.
  EXPECT_EQ(Depth("P"), Scene::PopupBaseDepth());
  Close("P");
  ExpectSettled("Q");
  Close("Q");
  ExpectSettled("A");
  // Queued popups open without `ShowPopup`, so only the callback is heard here.
  EXPECT_EQ(order, (std::vector<std::string>{"R closed"}));
  std::vector<std::string> heard = Messages();
  // Answers the position of the first match, or the size of the list when the message was not
  // heard.
  auto at = [&heard](const std::string& m) {
    return std::find(heard.begin(), heard.end(), m) - heard.begin();
  };
  EXPECT_LT(at("R.OnLeavePopup"), at("P.OnEnterPopup"));
  EXPECT_LT(at("P.OnLeavePopup"), at("Q.OnEnterPopup"));

  // With an empty stack a queued popup opens at once.
  Scene::QueuePopup("R");
  EXPECT_EQ(Scene::CurrentPopup(), Obj("R"));
}

TEST_F(Popups, ClosingIsRefusedWhileAShowOrACloseRunsAndAWrongNameClosesTheCurrentOne) {
  Scene::ShowPopup("P");
  {
    // Each refusal gets its own `ExpectErrors` scope, so the count of one warning belongs to that
    // call alone.
    test::ExpectErrors errors;
    EXPECT_FALSE(Scene::ClosePopup("P"));
    ASSERT_EQ(errors.Warnings().size(), 1u);
    EXPECT_NE(errors.Warnings()[0].find("Scene.ClosePopup : Another popup is showing."), std::string::npos);
  }
  For(1);
  ASSERT_TRUE(Scene::ClosePopup("P"));
  {
    test::ExpectErrors errors;
    EXPECT_FALSE(Scene::ClosePopup("P"));
    ASSERT_EQ(errors.Warnings().size(), 1u);
    EXPECT_NE(errors.Warnings()[0].find("Another popup is closing."), std::string::npos);
  }
  For(1);
  EXPECT_FALSE(Scene::ClosePopup("P"));  // none is current

  Scene::ShowPopup("R", {}, Record("R"));
  // R's show must be over by now, or the close below would be refused like the first one of P.
  For(0.2);
  {
    test::ExpectErrors errors;
    // The wrong name is reported but the close goes ahead: R closes, and its callback gets the
    // result "r" that was meant for Q.
    EXPECT_TRUE(Scene::ClosePopup("Q", std::string("r")));
    EXPECT_TRUE(errors.Saw("'Q'_is_not_current_popup._Current_is_R"));
  }
  For(0.5);
  EXPECT_EQ(closed_, (std::vector<std::string>{"R=r"}));
  ExpectSettled("A");
}

TEST_F(Popups, APopupAlreadyOnTheStackOpensAgainAfterItsOwnEntry) {
  Scene::ShowPopup("R", {}, Record("R1"));
  For(0.2);
  {
    test::ExpectErrors errors;
    EXPECT_TRUE(Scene::ShowPopup("R", std::string("again"), Record("R2")));
    EXPECT_TRUE(errors.Saw("'R'_popup_aleady_shown."));
  }
  // The second request waits outside the stack, so R has one entry, not two.
  EXPECT_EQ(Scene::PopupStack().size(), 1u);
  Close("R");
  ExpectSettled("R");  // the second request, shown after the first closed
  EXPECT_EQ(std::any_cast<std::string>(LastArg("R.OnEnterPopup")), "again");
  Close("R");
  ExpectSettled("A");
  // Each request keeps its own callback, and the first close must not run the second one's.
  EXPECT_EQ(closed_, (std::vector<std::string>{"R1", "R2"}));
}

TEST_F(Popups, ShowingAPopupWhoseCloseRunsWaitsForTheCloseAndItsCallback) {
  // The back key during the hide animation opens the same popup again.
  Scene::ShowPopup("P", {}, Record("P1"));
  For(1);
  ASSERT_TRUE(Scene::ClosePopup("P"));
  // 0.1 s is 6 of the 18 steps of the hide, so the close is still running when P is asked for
  // again.
  For(0.1);
  ASSERT_TRUE(Scene::IsPopupClosing());
  Scene::ShowPopup("P", {}, Record("P2"));
  For(1.5);
  ExpectSettled("P");
  // The second request has opened P by now, but its callback P2 stays silent until P is closed
  // once more.
  EXPECT_EQ(closed_, (std::vector<std::string>{"P1"}));
  Close("P");
  ExpectSettled("A");
  EXPECT_EQ(closed_, (std::vector<std::string>{"P1", "P2"}));
}

TEST_F(Popups, APopupOpenedByACloseCallbackStandsOnTheShownOnesNotOnAQueuedOne) {
  // The callback runs before the queue is looked at, so Q opens first and the queued P has to wait
  // until Q is closed.
  Scene::ShowPopup("R", {}, [](const std::any&) { Scene::ShowPopup("Q"); });
  Scene::QueuePopup("P");
  For(0.2);
  // If the depth were taken from the queued P, Q would land one above it, at -49, and not at the
  // base depth.
  Obj("P")->Find("cam")->Get<rt::Camera>()->SetDepth(-50);  // a queued popup's depth means nothing
  Close("R");
  ExpectSettled("Q");
  EXPECT_EQ(Depth("Q"), Scene::PopupBaseDepth());
  Close("Q");
  ExpectSettled("P");
  EXPECT_EQ(Depth("P"), Scene::PopupBaseDepth());
  Close("P");
  ExpectSettled("A");
}

TEST_F(Popups, AnEngineSceneChangeEndsRunningShowsAndClosesSoThatPopupsWorkAfterIt) {
  Scene::ShowPopup("R");
  Scene::ShowPopup("P");
  Scene::QueuePopup("Q");
  {
    test::ExpectErrors errors;  // the dropped queue and stack are reported
    Scene::ChangeEngineScene("second", "C", {}, Scene::kPassLoading);
    EXPECT_TRUE(errors.Saw("Deleted_Queue_Popup!_Q"));
    // The stack is reported from the top down: P was shown over R.
    EXPECT_TRUE(errors.Saw("UnClosed_Popup!_P_R"));
  }
  For(3);
  EXPECT_EQ(Scene::CurrentScene(), Obj("C"));
  EXPECT_EQ(Scene::CurrentPopup(), nullptr);
  EXPECT_EQ(Scene::PopupShowAnimationCount(), 0);
  EXPECT_FALSE(Scene::IsPopupClosing());
  EXPECT_FALSE(Scene::IsPopupOpen("R"));
  EXPECT_TRUE(Scene::ShowPopup("P"));
  For(0.2);
  // `Close` asserts that the close is accepted, so a show or close still counted from the old
  // scene would fail here.
  Close("P");
  EXPECT_TRUE(Scene::PopupStack().empty());
  EXPECT_FALSE(Scene::IsPopupClosing());
  EXPECT_FALSE(CurtainOn("C"));
  Scene::ShowPopup("R");  // the new scene's, not the one that went with its scene
  EXPECT_EQ(Scene::CurrentPopup()->GetScene(), Obj("C")->GetScene());
}

TEST_F(Popups, SendMessageReachesEveryShownMemberWithTheHandler) {
  // No overlay is shown yet, so nobody can take the message and the answer is false.
  EXPECT_FALSE(Scene::SendMessage<test::ProbeOverlay>("OnEscape", {}, rt::Receiver::Optional));
  Scene::ShowPopup("R");
  Scene::ShowPopup("Q");
  For(0.5);
  // Opening a popup sends DoDataExchange too, so those entries have to go before the message is
  // sent by hand.
  test::Journal().clear();
  EXPECT_TRUE(Scene::SendMessage<IHandlerBase>("DoDataExchange"));
  // The scene member hears it first, then the popups from the top down: Q was opened over R.
  EXPECT_EQ(Messages(),
            (std::vector<std::string>{"A.DoDataExchange", "Q.DoDataExchange", "R.DoDataExchange"}));
}

TEST_F(Popups, OverlaysAndTheLockRaiseAndLowerTheRightCurtains) {
  Scene::ShowOverlay("O", std::string("hud"));
  EXPECT_EQ(Messages("O"), (std::vector<std::string>{"O.DoDataExchange", "O.OnEnterUIOveray"}));
  EXPECT_FALSE(CurtainOn("O"));
  EXPECT_EQ(Scene::TopOverlayCamera(), Obj("O")->Find("cam")->Get<rt::Camera>());

  Scene::Lock("Connecting");
  EXPECT_TRUE(CurtainOn("A"));
  EXPECT_TRUE(CurtainOn("O"));
  ASSERT_NE(IndicatorWithMessage::Instance(), nullptr);
  EXPECT_TRUE(IndicatorWithMessage::Instance()->Obj().ActiveSelf());
  EXPECT_EQ(IndicatorWithMessage::Instance()->Text(), "Connecting");
  Scene::Lock();  // locks do not nest
  // A single unlock ends both locks, takes the curtains off the scene and the overlay, and hides
  // the indicator.
  Scene::Unlock();
  EXPECT_FALSE(Scene::IsLocked());
  EXPECT_FALSE(CurtainOn("A"));
  EXPECT_FALSE(CurtainOn("O"));
  EXPECT_FALSE(IndicatorWithMessage::Instance()->Obj().ActiveSelf());

  Scene::ShowPopup("R");
  For(0.2);
  Scene::Lock();
  EXPECT_TRUE(CurtainOn("R"));
  // Unlocking frees only the top member; taking the curtain off A as well would let input through
  // to the scene under R.
  Scene::Unlock();
  EXPECT_FALSE(CurtainOn("R"));
  EXPECT_TRUE(CurtainOn("A"));  // still under the popup

  Scene::CloseOverlay("O");
  EXPECT_EQ(Messages("O").back(), "O.OnLeaveUIOveray");
  // A closed overlay gets its curtain back, besides being switched off.
  EXPECT_TRUE(CurtainOn("O"));
  EXPECT_FALSE(Obj("O")->ActiveSelf());
}

}  // namespace

namespace {

// Adds only a suite name of its own; the start in scene A and the helpers come from `Popups`.
class PopupAdverts : public Popups {};

TEST_F(PopupAdverts, ADueAdvertComesFirstAndThePopupThenShowsWithoutItsAnimation) {
  std::vector<std::string> shown;
  // The test plays the advert provider: it keeps the continuation handed to `showInterstitial`,
  // and calling it stands for the player closing the advert.
  std::function<void()> closeAdvert;
  bool adFree = false;
  SceneHooks hooks;
  // Captured by reference, so the change of `adFree` further down takes effect without setting the
  // hooks again.
  hooks.isAdFree = [&adFree] { return adFree; };
  hooks.isPossibleToShowInterstitial = [](std::string_view zone, bool) { return zone == "P"; };
  hooks.hasInterstitialZone = [](std::string_view, bool) { return true; };
  hooks.showInterstitial = [&](std::string_view zone, bool isEnter, std::function<void()> onClose) {
    shown.push_back(std::string(zone) + (isEnter ? " in" : " out"));
    closeAdvert = std::move(onClose);
  };
  SetSceneHooks(hooks);

  Scene::ShowPopup("P");
  For(0.5);
  EXPECT_EQ(shown, (std::vector<std::string>{"P in"}));
  EXPECT_TRUE(Messages("P").empty());  // waits for the advert
  closeAdvert();
  // No show animation: it has entered at once.
  EXPECT_EQ(Messages("P"),
            (std::vector<std::string>{"P.DoDataExchange", "P.OnEnterPopup", "P.OnDidEnterPopup"}));
  ExpectSettled("P");

  ASSERT_TRUE(Scene::ClosePopup("P"));
  EXPECT_EQ(shown.back(), "P out");
  // No step lies between this call and the checks, so the popup leaves at once, without a hide
  // animation.
  closeAdvert();
  EXPECT_EQ(Messages("P").back(), "P.OnLeavePopup");
  ExpectSettled("A");

  // An ad-free player sees none, and the popup animates.
  adFree = true;
  test::Journal().clear();
  Scene::ShowPopup("P");
  Step();
  // Still the two entries "P in" and "P out": no third advert was asked for.
  EXPECT_EQ(shown.size(), 2u);
  // P.OnDidEnterPopup is not there after one step, which shows that the animation is running this
  // time.
  EXPECT_EQ(Messages("P"), (std::vector<std::string>{"P.DoDataExchange", "P.OnEnterPopup"}));
}

TEST_F(PopupAdverts, APopupRegisteredByHandJoinsTheCacheOnce) {
  rt::Object* extra = rt::Object::Create("Extra", Obj("PopupWnd"));
  // Registering also leaves the object inactive, so it is not seen before it is shown.
  EXPECT_TRUE(Scene::RegistPopup(extra));
  EXPECT_FALSE(extra->ActiveSelf());
  test::ExpectErrors errors;
  // P was found when its scene was set up, so a second registration is refused and reported.
  EXPECT_FALSE(Scene::RegistPopup(Obj("P")));
  EXPECT_TRUE(errors.Saw("'P' is already registered."));
}

}  // namespace

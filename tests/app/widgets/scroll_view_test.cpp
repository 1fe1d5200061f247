/*
 * Drags a row of items with a pretend finger and checks where the row comes to rest, which item is
 * current and which events were raised on the way. Make builds a view with its items, and the
 * finger helpers then play one pointer event a frame. Events are recorded twice, through
 * subscriptions and through messages sent by name to a listener object. The row moves against the
 * index: with items 3 units apart, showing item 1 puts the root at x = -3.
 */
#include "app/widgets/scroll_view.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/draw/camera.h"
#include "runtime/input/collider.h"
#include "runtime/input/input.h"
#include "support/expect_errors.h"
#include "touch_fixture.h"

namespace scroll_view_test {

/// Counts the view's named messages.
class Listener : public rt::Component {
  RT_COMPONENT(Listener)
 public:
  std::vector<std::string> heard;
  void Begin() { heard.push_back("begin"); }
  void Scroll() { heard.push_back("scroll"); }
  void End() { heard.push_back("end"); }
};

// The view is given the message names as strings, so they must match these entries exactly to
// reach the listener.
RT_DESCRIBE(Listener, rt::Component) {
  d.Message("OnBegin", &Listener::Begin);
  d.Message("OnScroll", &Listener::Scroll);
  d.Message("OnEnd", &Listener::End);
}

namespace {

constexpr float kEps = 1e-4f;

/// A view 12 x 4 units at the origin with items 3 units apart along x, seen by the main camera
/// over a 600 x 1000 screen; the events it raised, in order.
class ScrollViewTest : public test::TouchTest {
 protected:
  void SetUp() override {
    test::TouchTest::SetUp();
    // The view looks for the main camera, so the touch fixture's camera is given that name and tag
    // before a view is made.
    camera->Obj().SetName("Main Camera");
    camera->Obj().SetTag("MainCamera");
  }
  ScrollView* Make(std::vector<float> xs, float bounceSpeed = 1, bool expend = false) {
    rt::Object* o = rt::Object::Create("View");
    // Stays inactive until it is fully wired, because the view checks its set-up when it is
    // activated and would otherwise find no root or items.
    o->SetActive(false);
    o->Add<rt::BoxCollider>()->SetSize({12, 4});
    root = rt::Object::Create("Root", o);
    std::vector<rt::Object*> items;
    for (float x : xs) {
      rt::Object* item = rt::Object::Create("Item", root);
      item->SetLocalPosition({x, 0, 0});
      items.push_back(item);
    }
    view = o->Add<ScrollView>();
    view->SetItems(root, items);
    view->SetBounceBackSpeed(bounceSpeed);
    view->SetHaveExpendSlot(expend);
    listener = rt::Object::Create("Target")->Add<Listener>();
    view->SetMessages(&listener->Obj(), "OnBegin", "OnScroll", "OnEnd");
    subs.push_back(view->onScrollBegin.Subscribe([this](ScrollView&) { events.push_back("begin"); }));
    subs.push_back(view->onScroll.Subscribe([this](ScrollView&) { events.push_back("scroll"); }));
    subs.push_back(view->onScrollEnd.Subscribe([this](ScrollView&) { events.push_back("end"); }));
    o->SetActive(true);
    Step();
    // Forgets whatever the start raised, so that a test sees only the events of its own drags.
    events.clear();
    listener->heard.clear();
    return view;
  }
  /// Presses at the centre and drags by (dx, dy), holding.
  void Drag(float dx, float dy) {
    Finger(rt::PointerAction::Down, At(0, 0));
    Finger(rt::PointerAction::Move, At(dx, dy));
  }
  float RootX() const { return root->LocalPosition().x; }

  rt::Object* root = nullptr;
  ScrollView* view = nullptr;
  Listener* listener = nullptr;
  std::vector<std::string> events;
  std::vector<rt::Event<ScrollView&>::Subscription> subs;
};

TEST_F(ScrollViewTest, OneItemFollowsAtHalfSpeedAndSettlesBack) {
  Make({0});
  Drag(1, 0);
  EXPECT_NEAR(RootX(), 0.5f, kEps);
  Finger(rt::PointerAction::Up, At(1, 0));
  // The root of 0.5 is about 0.707 s, or 42 frames. After 30 the row is still on its way and after
  // 50 it has arrived.
  Step(30);  // the settle takes the square root of 0.5 seconds
  EXPECT_GT(RootX(), 0.01f);
  Step(20);
  EXPECT_NEAR(RootX(), 0, kEps);
  EXPECT_EQ(events, (std::vector<std::string>{"begin", "scroll", "end"}));
  EXPECT_EQ(listener->heard, events);
}

TEST_F(ScrollViewTest, AtTheFirstItemTheNextComesInAtFullSpeedAndTheOtherWayAtHalf) {
  Make({0, 3, 6});
  // The next item lies to the right, so a drag to the left brings it in and the row follows one to
  // one. To the right there is no item before the first, so a drag of 1 moves it only 0.5.
  Drag(-1, 0);
  EXPECT_NEAR(RootX(), -1, kEps);
  Finger(rt::PointerAction::Move, At(1, 0));
  EXPECT_NEAR(RootX(), 0.5f, kEps);
  // The angle is atan(1 / 0.3). So steep a drag is not taken as scrolling along x, and the row
  // stays where the last move left it.
  Finger(rt::PointerAction::Move, At(0.3f, 1));  // 73 degrees off the axis
  EXPECT_NEAR(RootX(), 0.5f, kEps);
}

TEST_F(ScrollViewTest, ADragPastAWholeSpacingMovesOnAtOnce) {
  Make({0, 3, 6});
  // The drag goes 0.5 past the spacing of 3. The row stops exactly on item 1 and the excess is
  // dropped, yet the finger is still down.
  Drag(-3.5f, 0);
  EXPECT_EQ(view->GetScrollIndex(), 1);
  EXPECT_EQ(events, (std::vector<std::string>{"begin", "scroll", "scroll", "end"}));
  EXPECT_NEAR(RootX(), -3, kEps);
  // The drag now counts from the finger's place at the switch, -3.5, so moving to -4 adds only
  // -0.5 to the row's -3.
  Finger(rt::PointerAction::Move, At(-4, 0));  // on from the new start
  EXPECT_NEAR(RootX(), -3.5f, kEps);
}

TEST_F(ScrollViewTest, AReleaseMovesOnPastTheRateAndFallsBackShortOfIt) {
  struct Case {
    float drag;
    int index;
    float x;
  };
  // The two drags lie on either side of the rate: 0.9 / 3 is enough to move on, 0.6 / 3 is not and
  // the row returns to 0.
  for (Case c : {Case{-0.9f, 1, -3}, Case{-0.6f, 0, 0}}) {  // 30 % and 20 % of the spacing
    Make({0, 3, 6}, 0);
    Drag(c.drag, 0);
    Finger(rt::PointerAction::Up, At(c.drag, 0));
    EXPECT_EQ(view->GetScrollIndex(), c.index) << c.drag;
    EXPECT_NEAR(RootX(), c.x, kEps) << c.drag;  // no bounce speed: at once
    EXPECT_EQ(events.back(), "end");
    // Each case builds its own view. The old one is removed with a frame to take effect, so that
    // it does not answer the next case's finger.
    rt::Object::Destroy(&view->Obj());
    Step();
    subs.clear();
    events.clear();
  }
}

TEST_F(ScrollViewTest, APressDuringASettleEndsItFirst) {
  Make({0, 3, 6});
  // Starts a settle towards item 2, which rests at x = -6. Five frames later it is still moving.
  view->SetScrollIndex(2, 1);
  Step(5);
  events.clear();
  Finger(rt::PointerAction::Down, At(0, 0));
  EXPECT_EQ(events, (std::vector<std::string>{"end", "begin"}));
  // The press does not stop the row midway but puts it at its goal, so the new drag starts from a
  // resting position.
  EXPECT_NEAR(RootX(), -6, kEps);
}

TEST_F(ScrollViewTest, SettledPositionsKeepTheirOddShifts) {
  Make({0, -3}, 1, true);      // an extra slot; item 1 lies left, so its settle has x >= 0
  view->SetScrollIndex(9, 0);  // past the end: the last item
  EXPECT_EQ(view->GetScrollIndex(), 1);
  // Item 1 sits at x = -3, so here the root has to move to +3 to bring it to the middle.
  EXPECT_NEAR(RootX(), 3, kEps);
  EXPECT_NEAR(root->LocalPosition().y, -2 + 1, kEps);
}

TEST_F(ScrollViewTest, APressOffTheViewMovesNothing) {
  Make({0, 3});
  // The collider covers y from -2 to 2, so the press at 3 misses it. The later moves and the
  // release must then be ignored as well.
  Finger(rt::PointerAction::Down, At(0, 3));  // above the 4-unit-high view
  Finger(rt::PointerAction::Move, At(-2, 3));
  Finger(rt::PointerAction::Up, At(-2, 3));
  EXPECT_NEAR(RootX(), 0, kEps);
  EXPECT_EQ(view->GetScrollIndex(), 0);
}

TEST_F(ScrollViewTest, ABadSetUpIsWarnedOf) {
  // Has to exist before the view is activated, since the warnings come at that moment.
  test::ExpectErrors errors;
  rt::Object* o = rt::Object::Create("View");
  o->SetActive(false);
  rt::Object* stray = rt::Object::Create("Stray");
  stray->SetLocalScale({2, 2, 1});
  auto* v = o->Add<ScrollView>();
  // Breaks three rules at once: the root is not a child of the view, its scale is not 1, and the
  // item is not a child of the root. Each gives its own warning, in this order.
  v->SetItems(stray, {rt::Object::Create("Loose")});
  o->SetActive(true);
  ASSERT_EQ(errors.Warnings().size(), 3u);
  EXPECT_NE(errors.Warnings()[0].find("Item Root's Parent must be ScrollView!!!"), std::string::npos);
  EXPECT_NE(errors.Warnings()[1].find("Item Root's LocalScale must be "), std::string::npos);
  EXPECT_NE(errors.Warnings()[2].find("Scroll Items Root's Parent must be ItemRoot!!!"), std::string::npos);
}

}  // namespace
}  // namespace scroll_view_test

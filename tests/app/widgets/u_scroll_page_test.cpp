/*
 * Drives a sideways pager with real pointer input and checks where its pages and content come to
 * rest. The fixture builds the pager while it is inactive, hangs pages under its content, and
 * activates it once the settings and event handlers are in place. Pages stand at growing x inside
 * the content, and the content shifts to minus the current page's x to bring that page to the
 * middle. Tests then move it by calls or swipes, step the engine until glides are over, and read
 * the index, the positions and the recorded appear and disappear events.
 */
#include "app/widgets/u_scroll_page.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/widgets/u_scroll_rect.h"
#include "runtime/core/object.h"
#include "runtime/draw/camera.h"
#include "runtime/draw/sprite_frame.h"
#include "runtime/input/collider.h"
#include "runtime/input/input.h"
#include "runtime/ui/ui_scroll_area.h"
#include "runtime/ui/ui_toggle.h"
#include "runtime/ui/ui_toggle_group.h"
#include "support/expect_errors.h"
#include "touch_fixture.h"

namespace {

// Positions come out of float sums and tweens, so they are compared within this margin.
constexpr float kEps = 1e-4f;

/// A pager with a view 6 x 4 units at the origin, seen by a camera at 100 pixels a unit; pages are
/// as wide as their colliders.
class UScrollPageTest : public test::TouchTest {
 protected:
  void SetUp() override {
    test::TouchTest::SetUp();
    rt::SpriteFrame dot;
    dot.name = "dot";
    dot.pixelSize = {10, 10};
    // At one pixel per unit the dot is 10 units wide and high, which gives the indicator test its
    // spacing of 10.
    dot.pixelsPerUnit = 1;
    rt::Sprites::Add(dot);
  }
  void TearDown() override {
    rt::Sprites::Clear();
    test::TouchTest::TearDown();
  }
  static rt::Object* Page(const std::string& name, float width, rt::Object* parent = nullptr) {
    rt::Object* p = rt::Object::Create(name, parent);
    p->Add<rt::BoxCollider>()->SetSize({width, 4});
    return p;
  }
  // Builds a pager with one page per width. Passing false for content leaves the scroll area
  // without any, and the widths are then ignored.
  UScrollPage* Make(std::vector<float> widths, int gap = 0, bool indicator = false, bool content = true) {
    rt::Object* o = rt::Object::Create("Pager");
    // Kept inactive until everything is set, so the pager does not start up with half its
    // settings.
    o->SetActive(false);
    o->Add<rt::BoxCollider>();
    auto* area = o->Add<rt::UiScrollArea>();
    area->SetAxes(true, false);
    area->SetViewSize({6, 4});
    if (content) {
      rt::Object* c = rt::Object::Create("Content", o);
      area->SetContent(c);
      for (size_t i = 0; i < widths.size(); ++i) Page("Page" + std::to_string(i), widths[i], c);
    }
    pager = o->Add<UScrollPage>();
    pager->SetPageGap(gap);
    // The first number is the least speed that counts as a flick. It is low here so that short
    // swipes pass, and one test raises it to 100 to rule flicks out.
    pager->SetSwipe(0.1f, 0.3f);
    if (indicator) pager->SetIndicator(true, "dot", "dot");
    // Subscribed before activation, or the "+0" of the first page would be missed. Both handlers
    // write to one list, so the order between appearing and disappearing can be checked too.
    appear = pager->onAppearPage.Subscribe(
        [this](int i, rt::Object*) { seen.push_back("+" + std::to_string(i)); });
    disappear = pager->onDisappearPage.Subscribe(
        [this](int i, rt::Object*) { seen.push_back("-" + std::to_string(i)); });
    o->SetActive(true);
    Step();
    return pager;
  }
  float ContentX() const { return pager->Obj().Find("Content")->LocalPosition().x; }
  float PageX(int i) const { return pager->Pages()[static_cast<size_t>(i)].Get()->LocalPosition().x; }
  /// A drag from the centre to x, in `frames` steps, then the lift.
  void Swipe(float x, int frames) {
    Finger(rt::PointerAction::Down, At(0, 0));
    // The last move lands exactly on x, where the finger then lifts. Fewer frames over the same
    // distance make a faster swipe.
    for (int i = 1; i <= frames; ++i)
      Finger(rt::PointerAction::Move, At(x * static_cast<float>(i) / static_cast<float>(frames), 0));
    Finger(rt::PointerAction::Up, At(x, 0));
  }

  UScrollPage* pager = nullptr;
  std::vector<std::string> seen;
  // Held as members so that the subscriptions last as long as the test and not just until Make
  // returns.
  rt::Event<int, rt::Object*>::Subscription appear, disappear;
};

TEST_F(UScrollPageTest, PagesStandAfterThePreviousPagesWidthAndTheGap) {
  Make({2, 3, 4}, 1);
  // The first page stands at half the view's width, 6 / 2 = 3. Each later one adds the width of
  // the page before it and the gap, giving 6 and then 10.
  EXPECT_NEAR(PageX(0), 3, kEps);
  EXPECT_NEAR(PageX(1), 3 + 2 + 1, kEps);
  EXPECT_NEAR(PageX(2), 6 + 3 + 1, kEps);
  // The content ends half a view past the last page's position, 10 + 3 = 13, which lets that page
  // reach the middle.
  EXPECT_NEAR(pager->Obj().Get<rt::UiScrollArea>()->ContentSize().x, 3 + 10, kEps);
  EXPECT_EQ(pager->CurrentIndex(), 0);
  EXPECT_NEAR(ContentX(), -3, kEps);
  pager->AddPage(Page("Added", 1));
  // The new page's own width of 1 plays no part in its place; the previous page's 4 and the gap
  // do.
  EXPECT_NEAR(PageX(3), 10 + 4 + 1, kEps);
}

TEST_F(UScrollPageTest, MoveToGlidesAndTheIndexJumps) {
  Make({6, 6, 6});
  pager->MoveTo(2);
  Step(3);
  // Pages of width 6 stand at 3, 9 and 15, so page 2 rests at -15. Three steps in, the content
  // must still be on its way.
  EXPECT_GT(ContentX(), -15);
  Step(120);
  EXPECT_NEAR(ContentX(), -15, kEps);
  EXPECT_EQ(pager->CurrentIndex(), 2);
  pager->MoveNext();  // already on the last
  // An index past the end is ignored and not clamped or wrapped, so the pager stays on page 2.
  pager->SetCurrentIndex(7);
  EXPECT_EQ(pager->CurrentIndex(), 2);
  pager->SetCurrentIndex(0);
  // No step comes between, because SetCurrentIndex places the content at once where MoveTo glides.
  EXPECT_NEAR(ContentX(), -3, kEps);
  pager->MovePrev();
  EXPECT_EQ(pager->CurrentIndex(), 0);
  pager->MoveNext();
  EXPECT_EQ(pager->CurrentIndex(), 1);
}

TEST_F(UScrollPageTest, AQuickFlickMovesOnePageAndAWeakOneFallsBack) {
  Make({6, 6, 6});
  Swipe(-1, 3);
  Step(120);
  EXPECT_EQ(pager->CurrentIndex(), 1);
  Swipe(1, 3);
  Step(120);
  EXPECT_EQ(pager->CurrentIndex(), 0);
  Swipe(1, 3);  // on the first page: to page 0 again
  Step(120);
  EXPECT_EQ(pager->CurrentIndex(), 0);
  // With no flick possible the same swipe counts as a plain drag. One unit takes the content to
  // about -4, which is nearer to page 0 at -3 than to page 1 at -9.
  pager->SetSwipe(100, 0.3f);  // no flick is that fast
  Swipe(-1, 3);
  Step(120);
  EXPECT_EQ(pager->CurrentIndex(), 0);
  EXPECT_NEAR(ContentX(), -3, kEps);
}

TEST_F(UScrollPageTest, ASlowDragGlidesToTheNearestPage) {
  Make({6, 6, 6});
  Finger(rt::PointerAction::Down, At(2, 0));
  // Thirty moves take half a second, ten times as long as the flicks above. The 4 units bring the
  // content to about -7, and page 1 at -9 is then closer than page 0 at -3.
  for (int i = 1; i <= 30; ++i) Finger(rt::PointerAction::Move, At(2 - 4.0f * static_cast<float>(i) / 30, 0));
  Finger(rt::PointerAction::Up, At(-2, 0));
  Step(120);
  EXPECT_EQ(pager->CurrentIndex(), 1);
  EXPECT_NEAR(ContentX(), -9, kEps);
}

TEST_F(UScrollPageTest, PagesAppearAndDisappearAsTheyEnterAndLeaveTheView) {
  Make({6, 2}, 1);  // page 1's left edge lies on the view's right edge: not visible
  EXPECT_EQ(seen, (std::vector<std::string>{"+0"}));
  pager->SetCurrentIndex(1);
  EXPECT_EQ(pager->VisiblePages(), (std::vector<int>{1}));
  // The arriving page is reported before the leaving one, so a listener briefly counts both as
  // visible.
  EXPECT_EQ(seen, (std::vector<std::string>{"+0", "+1", "-0"}));
}

TEST_F(UScrollPageTest, RemovingAPageHandsItBackAndABadIndexIsAnError) {
  Make({6, 6, 6});
  rt::Object* second = pager->Pages()[1].Get();
  EXPECT_EQ(pager->RemovePage(1), second);
  // The removed page is detached but not destroyed, so it is the caller's to keep or reuse. The
  // former third page closes the gap and moves from 15 to 9.
  EXPECT_EQ(second->Parent(), nullptr);
  EXPECT_EQ(pager->PageCount(), 2);
  EXPECT_NEAR(PageX(1), 9, kEps);
  test::ExpectErrors errors;
  EXPECT_EQ(pager->RemovePage(5), nullptr);
  EXPECT_TRUE(errors.Saw("UScrollPage.RemovePage : Out of index"));
}

TEST_F(UScrollPageTest, WithoutPagesTheContentTakesTheView) {
  Make({});
  EXPECT_EQ(pager->CurrentIndex(), -1);
  EXPECT_EQ(pager->Obj().Get<rt::UiScrollArea>()->ContentSize(), glm::vec2(6, 4));
  const float before = ContentX();
  pager->MoveTo(0);
  Step(30);
  EXPECT_NEAR(ContentX(), before, kEps);
}

TEST_F(UScrollPageTest, WithoutContentThereAreNoPages) {
  // Opened before Make, because the first error is raised while the pager starts up.
  test::ExpectErrors errors;
  Make({}, 0, false, false);
  EXPECT_TRUE(errors.Saw("UScrollPage.Start : Content is null."));
  // Reading the index is itself what logs the second error, so this line must come before the
  // check for it.
  EXPECT_EQ(pager->CurrentIndex(), -1);
  EXPECT_TRUE(errors.Saw("UScrollPage.CurrentIndex : Content is null."));
}

TEST_F(UScrollPageTest, ThreeDotsSitHalfADotOffCentreAndMarkThePage) {
  Make({6, 6, 6}, 0, true);
  ASSERT_EQ(pager->Indicators().size(), 3u);
  // Centred dots would stand at -10, 0 and 10. Here all three are shifted left by 5, half of a
  // dot.
  EXPECT_NEAR(pager->Indicators()[0].Get()->Obj().LocalPosition().x, -15, kEps);
  EXPECT_NEAR(pager->Indicators()[1].Get()->Obj().LocalPosition().x, -5, kEps);
  EXPECT_NEAR(pager->Indicators()[2].Get()->Obj().LocalPosition().x, 5, kEps);
  // The row hangs below the view: half the view's height of 4, then one dot height of 10.
  EXPECT_NEAR(pager->IndicatorRoot()->LocalPosition().y, -2 - 10, kEps);
  EXPECT_TRUE(pager->Indicators()[0].Get()->IsOn());
  pager->SetCurrentIndex(2);
  EXPECT_TRUE(pager->Indicators()[2].Get()->IsOn());
  EXPECT_FALSE(pager->Indicators()[0].Get()->IsOn());
  pager->RemovePage(0);
  Step();
  EXPECT_EQ(pager->Indicators().size(), 2u);
}

TEST_F(UScrollPageTest, AListInsideAPageHandsSidewaysDragsToThePager) {
  Make({6, 6});
  rt::Object* page = pager->Pages()[0].Get();
  rt::Object* list = rt::Object::Create("List", page);
  // The camera looks from z -10, so -0.1 puts the list in front of the page and it is the one
  // touched first.
  list->SetLocalPosition({0, 0, -0.1f});
  list->Add<rt::BoxCollider>();
  auto* rect = list->Add<UScrollRect>();
  rect->SetViewSize({5, 3});
  rt::Object* items = rt::Object::Create("Items", list);
  rect->SetContent(items);
  // As wide as its view but 10 high against 3, the list has room to scroll up and down but none
  // sideways.
  rect->SetContentSize({5, 10});
  Step();
  Swipe(-1, 3);
  EXPECT_TRUE(rect->RouteToParent());
  Step(120);
  EXPECT_EQ(pager->CurrentIndex(), 1);
  int visited = 0;
  rect->DoForParents<rt::UiScrollArea>([&](rt::UiScrollArea&) { ++visited; });
  // The walk up the parents meets a single scroll area, the pager's.
  EXPECT_EQ(visited, 1);
}

}  // namespace

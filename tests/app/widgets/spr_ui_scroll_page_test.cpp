// The pager on the real engine: page changes, glides after a release, recycled and designed pages,
// level buttons, page icons, and what it does with no pages.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "app/widgets/level_package.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/input/input.h"
#include "runtime/ui/ui_item.h"
#include "scroll_page_fixture.h"
#include "support/expect_errors.h"

namespace {

// Builds one line of pager settings as a YAML flow list, so CustomPages(2) gives "customPages:
// [Content/D0, Content/D1]". With n of 0 the list comes out empty.
std::string CustomPages(int n) {
  std::string list;
  for (int i = 0; i < n; ++i) list += fmt::format("{}Content/D{}", i ? ", " : "", i);
  return "customPages: [" + list + "]";
}

using Pager = ScrollPageTest;

// The scroll value runs from 0 on the first page to 1 on the last, so five pages lie 1 / (5 - 1) =
// 0.25 apart. The threshold of 0.05 is a fifth of that step.
TEST_F(Pager, DesignedPagesArePlacedAndOnlyTheCurrentAndItsNeighboursShow) {
  ASSERT_TRUE(Build(CustomPages(5), Designed(5)));
  EXPECT_EQ(pager->PageCount(), 5);
  EXPECT_FLOAT_EQ(pager->ValuePerPage(), 0.25f);
  EXPECT_FLOAT_EQ(pager->Threshold(), 0.05f);
  auto pages = pager->DesignPages();
  ASSERT_EQ(pages.size(), 5u);
  EXPECT_EQ(pages[3]->Name(), "Page3");
  EXPECT_FLOAT_EQ(pages[3]->LocalPosition().x, 3 * kPageWidth);

  // The false asks for a jump, not a glide, so visibility can be read straight away without
  // stepping. Page 2 is current, which leaves 1, 2 and 3 active and hides both ends.
  pager->ChangePage(2, false, 0.5f);
  std::vector<bool> shown;
  for (auto* p : pager->DesignPages()) shown.push_back(p->ActiveSelf());
  EXPECT_EQ(shown, (std::vector<bool>{false, true, true, true, false}));
}

TEST_F(Pager, ChangingPageAtOnceJumpsAndSendsNoSwipe) {
  ASSERT_TRUE(Build(CustomPages(5), Designed(5)));
  pager->ChangePage(1, false, 0.5f);
  EXPECT_FLOAT_EQ(pager->Value(), 0.25f);
  EXPECT_EQ(pager->PageIndex(), 1);
  EXPECT_EQ(spy->changed, std::vector<int>{1});
  // Sixty steps are a full second, twice the half second passed to ChangePage. A swipe report that
  // came late would therefore still be caught here.
  Step(60);
  EXPECT_TRUE(spy->swipes.empty());
}

// The index and the change event move when the glide starts, while the swipe event waits until it
// ends. Listeners therefore see the new page first and only later hear which page was left.
TEST_F(Pager, NextPageGlidesWithTheIndexAlreadyChangedAndReportsThePageLeft) {
  ASSERT_TRUE(Build(CustomPages(3), Designed(3)));
  pager->GoToNextPage();
  EXPECT_EQ(pager->PageIndex(), 1);
  EXPECT_EQ(spy->changed, std::vector<int>{1});
  Step(15);  // a quarter of a second into the out-quadratic half-second glide
  // Three pages make a step of 0.5. Halfway through the time the out-quadratic curve has covered 1
  // - 0.5 * 0.5 = 0.75 of the way, so the value is near 0.375.
  EXPECT_NEAR(pager->Value(), 0.5f * (1 - 0.25f), 0.02f);
  EXPECT_TRUE(spy->swipes.empty());
  // Half of the 30-step glide has already run, so about 15 steps remain. The tolerance of one step
  // allows for rounding at the frame on which the tween ends.
  EXPECT_NEAR(Glide(), 15, 1);
  EXPECT_FLOAT_EQ(pager->Value(), 0.5f);
  EXPECT_EQ(spy->swipes, std::vector<int>{0});

  pager->GoToNextPage();
  Glide();
  EXPECT_EQ(spy->swipes, (std::vector<int>{0, 1}));
}

TEST_F(Pager, NextPageOnTheLastPageOnlyRefreshes) {
  ASSERT_TRUE(Build(CustomPages(3), Designed(3)));
  pager->ChangePage(2, false, 0);
  // The jump to the last page has filled both records, so they are emptied to leave just what
  // GoToNextPage reports.
  spy->updated.clear();
  spy->changed.clear();
  pager->GoToNextPage();
  EXPECT_EQ(pager->PageIndex(), 2);
  EXPECT_FALSE(pager->IsTweening());
  EXPECT_TRUE(spy->changed.empty());
  // A refresh reports the current page first and then its neighbours. There is no page 3, so just
  // pages 2 and 1 appear.
  EXPECT_EQ(spy->updated, (std::vector<std::pair<std::string, int>>{{"Page2", 2}, {"Page1", 1}}));
}

// One row of the release table: the page the drag starts on, how far it moves the scroll value,
// how many steps the finger is held, and the outcome. A positive diff heads for later pages and a
// negative one for earlier pages.
struct Release {
  const char* what;
  int from;
  float diff;
  int heldSteps;
  int page;        // where it goes
  int glideSteps;  // how long the glide takes
};

class Releases : public ScrollPageTest, public testing::WithParamInterface<Release> {};

// Distance decides for a slow drag and speed for a short one. Moving 0.02 in 6 steps turns the
// page although it is under 0.05, while the same 0.02 with no time held has no speed and falls
// back to page 1.
TEST_P(Releases, GoWhereTheDragSays) {
  const Release& r = GetParam();
  ASSERT_TRUE(Build(CustomPages(5), Designed(5)));
  pager->ChangePage(r.from, false, 0);
  Drag(r.diff, r.heldSteps);
  EXPECT_EQ(pager->PageIndex(), r.page) << r.what;
  // The glide takes half a second less the share of a page already dragged. For 0.075 that is 0.5
  // * (1 - 0.075 / 0.25) = 0.35 s, or 21 steps, and 0.02 gives 0.46 s, or about 28. A drag of 0.3
  // would give a negative time, so it ends within a step.
  EXPECT_NEAR(Glide(), r.glideSteps, 1) << r.what;
  EXPECT_FLOAT_EQ(pager->Value(), 0.25f * static_cast<float>(r.page)) << r.what;
}

// Five pages: a page is 0.25 of the scroll and a slow drag turns it past 0.05.
INSTANTIATE_TEST_SUITE_P(
    Pager, Releases,
    testing::Values(
        Release{"a slow drag of 30 % of a page turns it, gliding 0.35 s", 0, 0.075f, 30, 1, 21},
        Release{"a slow drag of 10 % glides back in 0.45 s", 0, 0.025f, 30, 0, 27},
        Release{"a slow drag back turns to the page before", 2, -0.075f, 30, 1, 21},
        Release{"a quick flick turns the page though it is short", 2, 0.02f, 6, 3, 28},
        Release{"a flick too slow to count glides back", 2, 0.001f, 6, 2, 30},
        Release{"a drag longer than a page glides at once, never for less than no time", 0, 0.3f, 30, 1, 1},
        Release{"a release at the very instant of the press counts as no speed", 1, 0.02f, 0, 1, 28}),
    [](const testing::TestParamInfo<Release>& info) { return "Case" + std::to_string(info.index); });

// This goes through the real pointer queue instead of the Drag helper, so the camera, the hit on
// the area and the release all take part.
TEST_F(Pager, AFingerDraggingTheAreaTurnsThePage) {
  ASSERT_TRUE(Build(CustomPages(5), Designed(5)));
  rt::Input::Reset();
  // The page camera shows 9 units on 1080 pixels: 120 pixels a unit, the area in the middle.
  auto finger = [](rt::PointerAction action, float x) {
    rt::Input::PushPointer({action, rt::PointerButton::Left, {x, 960}});
    Step();
  };
  finger(rt::PointerAction::Down, 700);
  // Thirty moves of 12 pixels carry the finger from 700 to 340, which is 3 units to the left in
  // half a second. Dragging left pulls the following page in.
  for (int i = 1; i <= 30; ++i) finger(rt::PointerAction::Move, 700 - 12.0f * static_cast<float>(i));
  finger(rt::PointerAction::Up, 340);
  EXPECT_EQ(pager->PageIndex(), 1);
  Glide();
  EXPECT_FLOAT_EQ(pager->Value(), 0.25f);
  EXPECT_EQ(spy->swipes, std::vector<int>{0});
  rt::Input::Reset();
}

TEST_F(Pager, WithNoPagesNothingMoves) {
  ASSERT_TRUE(Build("designInEditor: false"));
  ASSERT_EQ(pager->PageCount(), 0);
  // The log is opened after Build, so it judges the calls below and not the set-up. With a page
  // count of 0 each of them must return quietly, even for indices 3 and -1.
  test::ExpectErrors log;
  Drag(0.1f, 5);
  pager->ChangePage(3, true, 0.5f);
  pager->GoToNextPage();
  pager->SetPageIndex(-1);
  Step(5);
  EXPECT_EQ(pager->PageIndex(), 0);
  EXPECT_FALSE(pager->IsTweening());
  EXPECT_TRUE(spy->changed.empty());
  EXPECT_TRUE(log.Warnings().empty());
  EXPECT_TRUE(log.Errors().empty());
}

// A single page has nowhere to go, so even a drag of 0.3 leaves the index at 0, ends at value 0
// and raises no change event.
TEST_F(Pager, OnePageIgnoresThePressAndReleasesHome) {
  ASSERT_TRUE(Build(CustomPages(1), Designed(1)));
  Drag(0.3f, 30);
  EXPECT_EQ(pager->PageIndex(), 0);
  Glide();
  EXPECT_FLOAT_EQ(pager->Value(), 0);
  EXPECT_TRUE(spy->changed.empty());
}

// Three objects serve any number of pages. They are kept in the order previous, current, next, and
// each is renamed and moved to the page it stands for.
TEST_F(Pager, RecycledPagesStandForThePreviousTheCurrentAndTheNext) {
  ASSERT_TRUE(Build("designInEditor: false, pageTemplate: Content/Template",
                    "      - {name: Template, active: false}"));
  ASSERT_EQ(pager->Pages().size(), 3u);
  pager->SetPageCount(4);
  // The count is set after the pager was built, so Invalidate is called to bring the three objects
  // in line with it before their names are read.
  pager->Invalidate();
  auto names = [&] {
    std::vector<std::pair<std::string, bool>> out;
    for (auto* p : pager->Pages()) out.emplace_back(p->Name(), p->ActiveSelf());
    return out;
  };
  using Named = std::vector<std::pair<std::string, bool>>;
  // On page 0 the previous slot stands for page -1. It keeps its name and its place one width to
  // the left but stays inactive, as does Page4 below when there are four pages.
  EXPECT_EQ(names(), (Named{{"Page-1", false}, {"Page0", true}, {"Page1", true}}));
  EXPECT_FLOAT_EQ(pager->Pages()[0]->LocalPosition().x, -kPageWidth);

  spy->updated.clear();
  pager->ChangePage(3, false, 0);
  EXPECT_EQ(names(), (Named{{"Page2", true}, {"Page3", true}, {"Page4", false}}));
  EXPECT_FLOAT_EQ(pager->Pages()[1]->LocalPosition().x, 3 * kPageWidth);
  EXPECT_EQ(spy->updated, (std::vector<std::pair<std::string, int>>{{"Page3", 3}, {"Page2", 2}}));
  EXPECT_EQ(spy->changed, std::vector<int>{3});
}

/// A page's level buttons as the tests lay them out: one child per button, nothing placed.
class TestPackage : public LevelPackage {
  RT_COMPONENT(TestPackage)
 public:
  // Adds buttons until there are width times height of them. Because it tops up and does not start
  // afresh, calling it again on a recycled page adds nothing.
  void Reset(SprUIScrollPage& scrollPage) override {
    while (Obj().ChildCount() < static_cast<size_t>(scrollPage.PackageWidth() * scrollPage.PackageHeight()))
      rt::Object::Create("Level", &Obj());
  }
  // The buttons are the page's own children, so a button's index on the page is its child index.
  rt::Object* operator[](size_t index) const override { return Obj().Child(index); }
};
// Registers the type by name, which lets the template in the test below ask for it as "type:
// TestPackage".
RT_DESCRIBE(TestPackage, LevelPackage) {}

TEST_F(Pager, LevelButtonsAreNumberedAcrossPagesAndShownAsTheListenerSays) {
  ASSERT_TRUE(
      Build("designInEditor: false, useLevelPackage: true, packageWidth: 3, packageHeight: 2, "
            "pageTemplate: Content/Template",
            "      - name: Template\n        active: false\n        components: [{type: TestPackage}]"));
  pager->SetPageCount(3);
  // Drops the reports from the first layout, so the 18 entries counted below (3 pages of 3 * 2
  // buttons) come from the page change alone.
  spy->levels.clear();
  pager->ChangePage(1, false, 0);
  // The current page first, then the one before and the one after.
  ASSERT_EQ(spy->levels.size(), 18u);
  // Numbers run on across pages: page 1 starts at 1 * 6 = 6 and ends at 11, and page 2 starts at
  // 12. Reports come in blocks of six, so entries 0, 6 and 12 open the three pages.
  EXPECT_EQ(spy->levels[0].number, 6);
  EXPECT_EQ(spy->levels[5].number, 11);
  EXPECT_EQ(spy->levels[6].number, 0);
  EXPECT_EQ(spy->levels[12].page, 2);
  EXPECT_EQ(spy->levels[12].number, 12);
  rt::Object* current = pager->Pages()[1];
  EXPECT_EQ(spy->levels[1].level, current->Child(1));
  EXPECT_TRUE(current->Child(0)->ActiveSelf());   // level 6
  EXPECT_FALSE(current->Child(1)->ActiveSelf());  // level 7
}

TEST_F(Pager, AListenerWithoutLevelsIsRefusedForLevelPackages) {
  test::ExpectErrors log;
  // The listener named here is an object that does not take level callbacks. The pager answers
  // with one warning and builds no pages, and the scene itself still loads.
  ASSERT_TRUE(Build("designInEditor: false, useLevelPackage: true, eventListener: Cam"));
  ASSERT_EQ(log.Warnings().size(), 1u);
  EXPECT_NE(log.Warnings()[0].find("Event Listener must inherit 'IScrollLevel'"), std::string::npos);
  EXPECT_TRUE(pager->Pages().empty());
}

TEST_F(Pager, AMissingCameraLeavesThePagerWithoutPages) {
  test::ExpectErrors log;
  // The tilde is YAML's null, so the camera is unset although two valid pages are given. The count
  // of 0 shows that the pager gives up before it takes them in.
  ASSERT_TRUE(Build("pageCamera: ~, " + CustomPages(2), Designed(2)));
  ASSERT_EQ(log.Warnings().size(), 1u);
  EXPECT_NE(log.Warnings()[0].find("'Page Camera' must be set."), std::string::npos);
  EXPECT_EQ(pager->PageCount(), 0);
}

TEST_F(Pager, PageIconsAreCentredAndMarkTheCurrentPage) {
  ASSERT_TRUE(Build(
      "pageIconAlign: BOTTOM, iconMargin: 1, activePageIcon: Content/On, deactivePageIcon: Content/Off, " +
          CustomPages(3),
      Designed(3) + "      - {name: On, active: false, scale: [2, 2, 1]}\n"
                    "      - {name: Off, active: false}"));
  rt::Object* icons = root->Find("PageIcons");
  ASSERT_NE(icons, nullptr);
  EXPECT_FLOAT_EQ(icons->LocalPosition().y, -1);
  auto row = pager->PageIcons();
  ASSERT_EQ(row.size(), 3u);
  EXPECT_EQ(row[0], pager->ActiveIcon());
  // The active icon keeps the scale of 2 set on its template in the scene text.
  EXPECT_FLOAT_EQ(pager->ActiveIcon()->LocalScale().x, 2);
  EXPECT_FLOAT_EQ(row[0]->LocalPosition().x, -0.5f);
  EXPECT_FLOAT_EQ(row[2]->LocalPosition().x, 0.5f);

  pager->ChangePage(2, false, 0);
  // The row is read again because its order follows the current page. The active icon has moved to
  // slot 2, at x 0.5, and an inactive one now fills slot 0 at -0.5.
  row = pager->PageIcons();
  EXPECT_EQ(row[2], pager->ActiveIcon());
  EXPECT_FLOAT_EQ(pager->ActiveIcon()->LocalPosition().x, 0.5f);
  EXPECT_FLOAT_EQ(row[0]->LocalPosition().x, -0.5f);
}

}  // namespace

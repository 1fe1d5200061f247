/*
 * Tests the how-to-play popup and the intro twice over: first on small objects built by hand,
 * where the test sets the handler's fields itself, then on the shipped templates, where the loaded
 * scene must have set them. The hand-built tests pin down the rules for page text, buttons, line
 * timing and depth order. The template tests drive the same handlers through clicks and elapsed
 * time to show that the wiring works. All fixtures share one base that turns sound effects off and
 * advances the engine in steps of a sixtieth of a second.
 */
#include <gtest/gtest.h>

#include "app/sound/kx_sound_helper.h"
#include "app/widgets/spr_ui_scroll_page.h"
#include "runtime/assets/resources.h"
#include "runtime/assets/scene_loader.h"
#include "runtime/core/object.h"
#include "runtime/draw/sprite_frame.h"
#include "runtime/text/label.h"
#include "runtime/ui/ui_item.h"
#include "support/engine_fixture.h"
#include "tutorial/how_to_play_popup_handler.h"
#include "tutorial/intro.h"

namespace {

class HelpScreensTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    KXSoundHelper::SetEnableSFX(false);
  }
  // Adding 0.5 rounds to the nearest step, so a product that lands just below a whole number does
  // not lose one: 4.9 s is 294 steps and 0.2 s is 12.
  static void For(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }
};

TEST_F(HelpScreensTest, HowToPlayCountsFivePagesAndSwapsNextForOkOnTheLast) {
  rt::Object* root = rt::Object::Create("HowToPlayPopup");
  auto* h = root->Add<HowToPlayPopupHandler>();
  rt::Object* next = rt::Object::Create("Next", root);
  rt::Object* ok = rt::Object::Create("Ok", root);
  auto* counter = rt::Object::Create("PageNum", root)->Add<rt::Label>();
  h->btnNext = next;
  h->btnOk = ok;
  h->pageNum = counter;
  // Both buttons start in the wrong state on purpose, so the checks below pass only if
  // OnEnterPopup sets them.
  ok->SetActive(true);
  next->SetActive(false);
  h->OnEnterPopup({});
  EXPECT_TRUE(next->ActiveSelf());
  EXPECT_FALSE(ok->ActiveSelf());
  // A pager without its scroll area (a warning): the handler only reads the page index it is told.
  SprUIScrollPage* pager = rt::Object::Create("Pager", root)->Add<SprUIScrollPage>();
  struct Case {
    int page;
    const char* text;
    bool next;
  };
  // Page indexes count from 0 while the text counts from 1. Going back from index 4 to 3 checks
  // that Next returns and Ok hides again.
  for (const Case& c : {Case{0, "1/5", true}, Case{4, "5/5", false}, Case{3, "4/5", true}}) {
    h->OnChangedPage(*pager, nullptr, c.page);
    EXPECT_EQ(counter->Text(), c.text);
    EXPECT_EQ(next->ActiveSelf(), c.next) << c.page;
    EXPECT_EQ(ok->ActiveSelf(), !c.next) << c.page;
  }
}

class IntroTest : public HelpScreensTest {
 protected:
  void SetUp() override {
    HelpScreensTest::SetUp();
    root_ = rt::Object::Create("Intro");
    intro_ = root_->Add<Intro>();
    label_ = rt::Object::Create("Text", root_)->Add<rt::Label>();
    intro_->text = label_;
    intro_->lirra = rt::Object::Create("Lirra", root_);
    intro_->bee = rt::Object::Create("Tovik", root_);
    intro_->SetMessage();
  }
  // The speaker in front is the one with the smaller z.
  float Z(const rt::Ref<rt::Object>& o) const { return o.Get()->LocalPosition().z; }
  rt::Object* root_ = nullptr;
  Intro* intro_ = nullptr;
  rt::Label* label_ = nullptr;
};

TEST_F(IntroTest, EachLineLastsFiveSecondsWithItsSpeakerInFront) {
  EXPECT_EQ(label_->Text(), "Lirra! The marshmallow is stealing candy and running away!");
  EXPECT_LT(Z(intro_->bee), Z(intro_->lirra));
  For(4.9);
  EXPECT_EQ(intro_->Step(), 0);
  // 294 and 12 steps make 306, just past the 300 of the first five seconds.
  For(0.2);
  EXPECT_EQ(intro_->Step(), 1);
  EXPECT_EQ(label_->Text(), "Don't worry Tovik.\nLeave it to me!");
  EXPECT_LT(Z(intro_->lirra), Z(intro_->bee));
  For(5.1);
  // Step 2 means that both lines are over, and the intro has hidden its own object.
  EXPECT_EQ(intro_->Step(), 2);
  EXPECT_FALSE(root_->ActiveSelf());
}

TEST_F(IntroTest, ATapShowsTheNextLineAndRestartsTheCount) {
  For(3.0);
  intro_->OnClickNext(nullptr);
  EXPECT_EQ(intro_->Step(), 1);
  For(4.5);  // 7.5 s in: the first count would have ended by now
  EXPECT_EQ(intro_->Step(), 1);
  intro_->OnClickNext(nullptr);
  EXPECT_EQ(intro_->Step(), 2);
  EXPECT_FALSE(root_->ActiveSelf());
}

// The shipped templates, as a scene holds them.
class HelpTemplatesTest : public HelpScreensTest {
 protected:
  void SetUp() override {
    HelpScreensTest::SetUp();
    // The flag is static, so the atlases are loaded once per process and the later tests of this
    // fixture reuse them.
    static bool atlasesLoaded = false;
    if (!atlasesLoaded) {
      rt::Sprites::LoadAtlases((rt::Resources::Root() / "atlases").string(), true);
      atlasesLoaded = true;
    }
  }
};

TEST_F(HelpTemplatesTest, TheHowToPlayPopupTurnsItsFivePagesWithNextAndEndsOnOk) {
  rt::Object* popup = rt::SceneLoader::Instantiate("popups/HowToPlayPopup");
  ASSERT_NE(popup, nullptr);
  auto* h = popup->Get<HowToPlayPopupHandler>();
  // These references come from the template. The assertion stops the test before any of them is
  // used below.
  ASSERT_TRUE(h && h->_scrollPage && h->pageNum && h->btnNext && h->btnOk);
  Step(2);
  h->OnEnterPopup({});
  EXPECT_EQ(h->_scrollPage.Get()->PageCount(), HowToPlayPopupHandler::kPageCount);
  EXPECT_EQ(h->pageNum.Get()->Text(), "1/5");
  // Five pages need four clicks. The button checks at the top of each round look at the page
  // before the click, so they cover indexes 0 to 3; the last page is checked after the loop.
  for (int page = 1; page < HowToPlayPopupHandler::kPageCount; ++page) {
    EXPECT_TRUE(h->btnNext.Get()->ActiveSelf()) << page;
    EXPECT_FALSE(h->btnOk.Get()->ActiveSelf()) << page;
    h->OnClickNext();
    // Gives the turn 48 steps to finish before the page index is read.
    For(0.8);
    EXPECT_EQ(h->_scrollPage.Get()->PageIndex(), page);
  }
  EXPECT_EQ(h->pageNum.Get()->Text(), "5/5");
  EXPECT_FALSE(h->btnNext.Get()->ActiveSelf());
  EXPECT_TRUE(h->btnOk.Get()->ActiveSelf());
  // Each page holds its picture and its text.
  for (rt::Object* page : h->_scrollPage.Get()->DesignPages()) {
    EXPECT_NE(page->Find("Picture"), nullptr) << page->Name();
    EXPECT_NE(page->Find("Caption"), nullptr) << page->Name();
  }
}

TEST_F(HelpTemplatesTest, TheIntroStartsItsFirstLineByItselfAndHidesAfterTheSecond) {
  rt::Object* o = rt::SceneLoader::Instantiate("tutorial/Intro");
  ASSERT_NE(o, nullptr);
  auto* intro = o->Get<Intro>();
  ASSERT_TRUE(intro && intro->text && intro->lirra && intro->bee);
  For(0.6);  // its animation brings it in and asks for the first line
  EXPECT_EQ(intro->text.Get()->Text(), "Lirra! The marshmallow is stealing candy and running away!");
  EXPECT_LT(intro->bee.Get()->LocalPosition().z, intro->lirra.Get()->LocalPosition().z);
  // Clicking the Tap object, not calling the handler, also proves that the template connects it to
  // the intro.
  o->Find("Tap")->Get<rt::UiItem>()->SimulateClick();
  EXPECT_EQ(intro->Step(), 1);
  EXPECT_LT(intro->lirra.Get()->LocalPosition().z, intro->bee.Get()->LocalPosition().z);
  // 312 steps, a little more than the five seconds of the second line, which began with the click.
  For(5.2);
  EXPECT_FALSE(o->ActiveSelf());
}

}  // namespace

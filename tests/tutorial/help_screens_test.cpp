#include <gtest/gtest.h>

#include "app/sound/kx_sound_helper.h"
#include "app/widgets/spr_ui_scroll_page.h"
#include "runtime/core/object.h"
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
  For(0.2);
  EXPECT_EQ(intro_->Step(), 1);
  EXPECT_EQ(label_->Text(), "Don't worry Tovik.\nLeave it to me!");
  EXPECT_LT(Z(intro_->lirra), Z(intro_->bee));
  For(5.1);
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

}  // namespace

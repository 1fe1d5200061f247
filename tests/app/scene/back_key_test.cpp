// The back key (Escape) and the busy indicator on the real framework, fed through the engine's
// input queue.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/scene/indicator_with_message.h"
#include "app/scene/scene.h"
#include "app/scene/scene_fixture.h"
#include "runtime/core/object.h"
#include "runtime/input/input.h"
#include "support/expect_errors.h"

using test::Messages;

namespace {

class BackKey : public test::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    Enter("first", "A");
    Scene::SetEnableAndroidEscapeEvent(true);
    For(1.1);  // the interval counts from the start
    test::Journal().clear();
  }
  /// Presses Escape and lets go of it a step later; the release is seen in the step after that.
  static void PressEscape() {
    rt::Input::PushKey({rt::Key::Escape, true});
    Step();
    rt::Input::PushKey({rt::Key::Escape, false});
    Step();
  }
};

TEST_F(BackKey, ReachesTheTopMemberAtMostOnceASecond) {
  PressEscape();
  For(0.5);
  PressEscape();  // 0.5 s after the handled one: dropped, and the timer goes on
  For(0.7);
  PressEscape();  // 1.2 s after it
  EXPECT_EQ(Messages(), (std::vector<std::string>{"A.OnEscape", "A.OnEscape"}));

  // With a popup open it goes to the popup, whose handler closes itself.
  Scene::ShowPopup("R");
  For(1.1);
  PressEscape();
  For(0.5);
  EXPECT_EQ(Messages("R").back(), "R.OnLeavePopup");
  EXPECT_EQ(Scene::CurrentPopup(), nullptr);
  EXPECT_EQ(Messages("A"), (std::vector<std::string>{"A.OnEscape", "A.OnEscape"}));
}

TEST_F(BackKey, CountsWhenTheKeyIsLetGo) {
  rt::Input::PushKey({rt::Key::Escape, true});
  For(0.3);
  EXPECT_TRUE(Messages().empty()) << "a key held down is no back key yet";
  rt::Input::PushKey({rt::Key::Escape, false});
  Step();
  EXPECT_EQ(Messages(), (std::vector<std::string>{"A.OnEscape"}));
}

TEST_F(BackKey, IsNotDeliveredWhileLockedOrSwitchedOff) {
  Scene::Lock();
  PressEscape();
  For(1.1);
  Scene::Unlock();
  EXPECT_TRUE(Messages().empty());
  PressEscape();  // time went on while locked
  EXPECT_EQ(Messages(), (std::vector<std::string>{"A.OnEscape"}));

  Scene::SetEnableAndroidEscapeEvent(false);
  For(1.1);
  PressEscape();
  EXPECT_EQ(Messages().size(), 1u);
}

TEST_F(BackKey, IsDroppedWhileAPopupComesOrGoes) {
  Scene::ShowPopup("P");
  ASSERT_TRUE(Scene::IsPopupShowing());
  PressEscape();
  For(1.1);
  ASSERT_EQ(Scene::CurrentPopup() ? Scene::CurrentPopup()->Name() : "", "P") << "the coming popup stays";
  const std::vector<std::string> heard = Messages("P");
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "P.OnEscape"), 0) << "the coming popup hears no back key";
  Scene::ClosePopup("P");
  ASSERT_TRUE(Scene::IsPopupClosing());
  PressEscape();
  For(1.1);
  EXPECT_EQ(Scene::CurrentPopup(), nullptr);
  EXPECT_TRUE(Messages("A").empty()) << "the member under the closing popup hears no back key";
  PressEscape();
  EXPECT_EQ(Messages("A"), (std::vector<std::string>{"A.OnEscape"}));
}

TEST_F(BackKey, IsDroppedWhileTheScreenIsBeingLeft) {
  Scene::ChangeEngineScene("second", "C", {}, "Loading");
  ASSERT_TRUE(Scene::IsChangingEngineScene());
  // A back key pressed again and again for as long as the change lasts reaches neither the screen
  // that is going nor the one that comes.
  int pressed = 0;
  for (int i = 0; i < 600 && Scene::IsChangingEngineScene(); ++i, ++pressed) PressEscape();
  ASSERT_FALSE(Scene::IsChangingEngineScene());
  ASSERT_GT(pressed, 2);
  for (const std::string& m : Messages()) EXPECT_FALSE(m.ends_with(".OnEscape")) << m;
  For(1.1);
  PressEscape();
  EXPECT_EQ(Messages("C").back(), "C.OnEscape");
}

TEST_F(BackKey, WithNothingCurrentOnlyWarns) {
  Scene::Reset();
  test::ExpectErrors errors;
  Scene::Escape();
  ASSERT_EQ(errors.Warnings().size(), 1u);
  EXPECT_NE(errors.Warnings()[0].find("Escape : Does not response any scene or popup."), std::string::npos);
}

TEST_F(BackKey, AnUnlockWithoutALockMakesTheIndicatorHiddenAndClearsTheLock) {
  rt::Object::Destroy(&IndicatorWithMessage::Instance()->Obj());  // the changes above made one
  Step();
  ASSERT_EQ(IndicatorWithMessage::Instance(), nullptr);
  Scene::Unlock();
  ASSERT_NE(IndicatorWithMessage::Instance(), nullptr);
  EXPECT_FALSE(IndicatorWithMessage::Instance()->Obj().ActiveSelf());
  EXPECT_FALSE(Scene::IsLocked());
  Scene::Lock(true);
  EXPECT_EQ(IndicatorWithMessage::Instance()->Text(), "Loading...");
  Scene::Unlock();
}

}  // namespace

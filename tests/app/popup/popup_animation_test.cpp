// The popup show and hide animations on the real engine: what moves, where from, and when each
// reports its end.
#include <gtest/gtest.h>

#include <memory>

#include "app/popup/popup_animation.h"
#include "app/popup/popup_scale_animation.h"
#include "runtime/core/object.h"
#include "runtime/core/time.h"
#include "runtime/draw/camera.h"
#include "support/engine_fixture.h"
#include "support/expect_errors.h"

namespace {

class PopupAnimations : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    MakePopup();
  }
  /// A popup with a camera (10 world units tall), a body at (0, 1) and a background.
  void MakePopup() {
    popup_ = rt::Object::Create("Popup");
    popup_->SetActive(false);
    rt::Object* cam = rt::Object::Create("cam", popup_);
    cam->Add<rt::Camera>()->SetOrthographicSize(5);
    body_ = rt::Object::Create("Body", popup_);
    body_->SetLocalPosition({0, 1, 0});
    bg_ = rt::Object::Create("Bg", popup_);
    bg_->SetActive(false);
  }
  template <class A>
  A* Make() {
    auto* anim = popup_->Add<A>();
    if constexpr (std::is_same_v<A, PopupAnimation>) anim->SetCam(popup_->Find("cam")->Get<rt::Camera>());
    anim->SetTarget(body_);
    anim->SetBG(bg_);
    popup_->SetActive(true);
    return anim;
  }
  /// Starts `task` on the animation and answers the steps until it ended.
  template <class A>
  int StepsUntilDone(A* anim, rt::Task task) {
    rt::TaskHandle h = anim->StartTask(std::move(task));
    int steps = 0;
    while (h.IsRunning() && steps < 600) {
      Step();
      ++steps;
    }
    return steps;
  }
  rt::Object* popup_ = nullptr;
  rt::Object* body_ = nullptr;
  rt::Object* bg_ = nullptr;
};

TEST_F(PopupAnimations, WithoutADirectionNothingMovesAndBothEndAtTheFirstUpdate) {
  auto* anim = Make<PopupAnimation>();
  EXPECT_EQ(StepsUntilDone(anim, anim->CoShowAnimation()), 1);
  EXPECT_TRUE(bg_->ActiveSelf());
  EXPECT_EQ(body_->LocalPosition(), glm::vec3(0, 1, 0));
  EXPECT_EQ(StepsUntilDone(anim, anim->CoHideAnimation()), 1);
  EXPECT_FALSE(bg_->ActiveSelf());
  EXPECT_EQ(body_->LocalPosition(), glm::vec3(0, 1, 0));
}

TEST_F(PopupAnimations, ASlideComesFromTheOppositeSideOneScreenHeightAwayAndLeavesTowardItsSide) {
  auto* anim = Make<PopupAnimation>();
  ASSERT_FLOAT_EQ(anim->ScreenSize().y, 10);
  EXPECT_FLOAT_EQ(anim->AdjustedShowTime(), 0.7f * 0.625f);
  EXPECT_FLOAT_EQ(anim->AdjustedCloseTime(), 0.3f * 1.625f);
  anim->SetShowDirection(DIRECTION::LEFT);
  rt::TaskHandle h = anim->StartTask(anim->CoShowAnimation());
  // It comes in from the right, by the screen's height (not its width).
  EXPECT_EQ(body_->LocalPosition(), glm::vec3(10, 0, 0));
  Step(42);
  EXPECT_NEAR(body_->LocalPosition().x, 0, 1e-4);
  EXPECT_NEAR(body_->LocalPosition().y, 1, 1e-4);
  Step();
  EXPECT_FALSE(h.IsRunning());

  anim->SetCloseDirection(DIRECTION::DOWN);
  EXPECT_EQ(StepsUntilDone(anim, anim->CoHideAnimation()), 18);  // 0.3 s, completion in the same step
  EXPECT_NEAR(body_->LocalPosition().y, -10, 1e-4);
  // The next show starts from the resting place again.
  anim->SetShowDirection(DIRECTION::NONE);
  StepsUntilDone(anim, anim->CoShowAnimation());
  EXPECT_EQ(body_->LocalPosition(), glm::vec3(0, 1, 0));
}

TEST_F(PopupAnimations, ANewShowStopsTheHideStillRunningWhichNeverEnds) {
  auto* anim = Make<PopupAnimation>();
  anim->SetCloseDirection(DIRECTION::UP);
  rt::TaskHandle hide = anim->StartTask(anim->CoHideAnimation());
  Step(5);
  rt::TaskHandle show = anim->StartTask(anim->CoShowAnimation());
  Step(30);
  EXPECT_FALSE(show.IsRunning());
  EXPECT_TRUE(hide.IsRunning());
  EXPECT_EQ(body_->LocalPosition(), glm::vec3(0, 1, 0));
}

TEST_F(PopupAnimations, TheScaleShowReportsItsEndTwoFramesAfterFullSize) {
  auto* anim = Make<PopupScaleAnimation>();
  rt::TaskHandle h = anim->StartTask(anim->CoShowAnimation());
  EXPECT_EQ(body_->LocalScale(), glm::vec3(0));
  EXPECT_TRUE(bg_->ActiveSelf());
  Step(42);  // 0.7 s: full size
  EXPECT_NEAR(body_->LocalScale().x, 1, 1e-5);
  EXPECT_TRUE(h.IsRunning());
  Step(2);
  EXPECT_TRUE(h.IsRunning());
  Step();
  EXPECT_FALSE(h.IsRunning());

  EXPECT_EQ(StepsUntilDone(anim, anim->CoHideAnimation()), 18);
  EXPECT_NEAR(body_->LocalScale().x, 0, 1e-5);
  EXPECT_FALSE(bg_->ActiveSelf());
}

// A popup whose scene goes while it is still coming in (a change of engine scene unloads the
// screen's popups with it): its show ends quietly, and what waited on it hears the end.
TEST_F(PopupAnimations, AShowWhosePopupIsDestroyedOnTheWayEndsWithNoError) {
  auto destroyMidway = [this](auto* anim) {
    int ended = 0;
    anim->AnimateShow([&ended] { ++ended; });
    Step(5);
    rt::Object::Destroy(popup_);
    test::ExpectErrors expect;
    Step(60);
    EXPECT_TRUE(expect.Errors().empty()) << expect.Errors().front();
    return ended;
  };
  {
    auto* slide = Make<PopupAnimation>();
    slide->SetShowDirection(DIRECTION::LEFT);
    EXPECT_EQ(destroyMidway(slide), 1) << "the slide";
  }
  MakePopup();
  EXPECT_EQ(destroyMidway(Make<PopupScaleAnimation>()), 1) << "the scale";
}

}  // namespace

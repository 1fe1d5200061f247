// The transitions between scene members: the fader's timing, the table, the spotlight's hold and
// when an interstitial advert takes the place of the animation.
#include <gtest/gtest.h>

#include "app/scene/gui_scene_fader.h"
#include "app/scene/scene.h"
#include "app/scene/scene_fixture.h"
#include "app/scene/scene_hooks.h"
#include "app/scene/transition.h"
#include "runtime/assets/scene_loader.h"
#include "runtime/core/engine.h"
#include "runtime/core/time.h"
#include "support/expect_errors.h"

using test::FrameOf;

namespace {

class Transitions : public test::SceneTest {};

TEST_F(Transitions, FadeGoesToOpaqueBlackOverHalfTheTimeAndBackToClear) {
  Scene::SetTransitionName("Fade");
  Scene::SetSceneChangeTime(1);
  rt::Engine::SetActiveScene(*rt::SceneLoader::Load("first"));
  {
    test::ExpectErrors errors;  // the fader is made on first use, with a warning
    Scene::ChangeTo("A");
  }
  // The first fade, in, starts from the fader's light shade.
  For(0.25);
  EXPECT_GT(GUISceneFader::Instance()->FadeColor().a, 0);
  EXPECT_LT(GUISceneFader::Instance()->FadeColor().a, 0.3f);
  For(0.5);
  EXPECT_EQ(GUISceneFader::Instance()->FadeColor().a, 0);

  Scene::ChangeTo("B");
  int steps = 0;
  float seen = 0;
  while (Scene::CurrentScene() != Obj("B") && steps < 60) {
    Step();
    ++steps;
    if (steps == 15) seen = GUISceneFader::Instance()->FadeColor().a;
  }
  EXPECT_GT(seen, 0.3f);
  EXPECT_LT(seen, 1);
  // The members switch under full black, half the change time after it began.
  EXPECT_EQ(steps, 30);
  EXPECT_FLOAT_EQ(GUISceneFader::Instance()->FadeColor().a, 1);
  For(0.51);
  EXPECT_EQ(GUISceneFader::Instance()->FadeColor().a, 0);
  EXPECT_FALSE(Scene::IsLocked());
}

TEST_F(Transitions, TheTableKnowsItsKindsAndKeepsThePresentOneForAnUnknownName) {
  for (const char* name : {"Fade", "Delay", "Spotlight", "StarSpotlight", "HexagonSpotlight", "Custom"}) {
    Scene::SetTransitionName(name);
    EXPECT_EQ(Scene::TransitionName(), name);
  }
  test::ExpectErrors errors;
  Scene::SetTransitionName("Wipe");
  EXPECT_TRUE(errors.Saw("Wipe"));
  EXPECT_EQ(Scene::TransitionName(), "Custom");
}

TEST_F(Transitions, TheSpotlightHoldsItsClosedHoleBeforeOpeningIt) {
  std::vector<std::pair<std::string, int64_t>> calls;
  SceneHooks hooks;
  hooks.spotlightShow = [&calls](float, std::string_view mode) {
    calls.emplace_back("show " + std::string(mode), rt::time::Frame());
  };
  hooks.spotlightHide = [&calls](float, std::string_view mode) {
    calls.emplace_back("hide " + std::string(mode), rt::time::Frame());
  };
  SetSceneHooks(hooks);
  Enter("first", "A");
  calls.clear();
  Scene::SetTransitionName("StarSpotlight");
  Scene::ChangeTo("B");
  For(1.2);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].first, "show StarSpotlight");
  EXPECT_EQ(calls[1].first, "hide StarSpotlight");
  // The out half (21 steps), then 0.2 s held closed: 12 steps, or 13 where 0.2 s lands a hair
  // after the twelfth.
  const int64_t between = calls[1].second - calls[0].second;
  EXPECT_GE(between, 21 + 12);
  EXPECT_LE(between, 21 + 13);
}

struct AdCase {
  const char* name;
  bool adFree, enterDue, leaveDue;
  const char* zone;  // the advert shown, "" for none
  bool zoneIsEnter;
};

TEST_F(Transitions, AnInterstitialTakesThePlaceOfTheAnimationWhenAZoneIsDue) {
  const AdCase cases[] = {
      {"none due", false, false, false, "", false},
      {"enter due", false, true, false, "B", true},
      {"leave due", false, false, true, "A", false},
      {"both due: the enter zone", false, true, true, "B", true},
      {"ad-free", true, true, true, "", false},
  };
  for (const AdCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> asked, shown;
    SceneHooks hooks;
    hooks.isAdFree = [&c] { return c.adFree; };
    hooks.isPossibleToShowInterstitial = [&](std::string_view zone, bool isEnter) {
      asked.push_back(std::string(zone) + (isEnter ? " in" : " out"));
      return isEnter ? (zone == "B" && c.enterDue) : (zone == "A" && c.leaveDue);
    };
    hooks.showInterstitial = [&shown](std::string_view zone, bool isEnter, std::function<void()> onClose) {
      shown.push_back(std::string(zone) + (isEnter ? " in" : " out"));
      onClose();
    };
    test::SceneTest::TearDown();
    test::SceneTest::SetUp();
    SetSceneHooks(hooks);
    Enter("first", "A");
    asked.clear();
    Scene::ChangeTo("B");
    For(1);
    EXPECT_EQ(Scene::CurrentScene(), Obj("B"));
    EXPECT_EQ(shown, std::string(c.zone).empty()
                         ? std::vector<std::string>{}
                         : std::vector<std::string>{std::string(c.zone) + (c.zoneIsEnter ? " in" : " out")});
    // The enter zone is asked first in every case, unless the player is ad-free.
    if (c.adFree) {
      EXPECT_TRUE(asked.empty());
    } else {
      ASSERT_FALSE(asked.empty());
      EXPECT_EQ(asked[0], "B in");
    }
    EXPECT_FALSE(Scene::IsLocked());
  }
}

}  // namespace

// The transitions between scene members: the fader's timing, the table, the spotlight's hold and
// when an interstitial advert takes the place of the animation.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/scene/gui_scene_fader.h"
#include "app/scene/scene.h"
#include "app/scene/scene_fixture.h"
#include "app/scene/scene_hooks.h"
#include "app/scene/transition.h"
#include "app/widgets/gui_scene_spotlight.h"
#include "runtime/anim/mesh_renderer.h"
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

TEST_F(Transitions, TheSpotlightClosesOverTheOldMemberAndHoldsItClosedBeforeOpening) {
  // The game's own spotlight templates, beside the test's scenes.
  for (const char* t : {"ui/spotlight", "ui/transition/spot_img"}) {
    std::filesystem::create_directories(root_ / "templates" / std::filesystem::path(t).parent_path());
    std::filesystem::copy_file(oldRoot_ / "templates" / (std::string(t) + ".yaml"),
                               root_ / "templates" / (std::string(t) + ".yaml"));
  }
  Enter("first", "A");
  Scene::SetTransitionName("StarSpotlight");
  Scene::ChangeTo("B");
  ASSERT_NE(GUISceneSpotlight::Overlay(), nullptr);
  EXPECT_TRUE(GUISceneSpotlight::Overlay()->ActiveSelf());
  EXPECT_EQ(GUISceneSpotlight::Spot()->Get<rt::MeshRenderer>()->Vertices().size(), 11u);  // a star
  Step(21);  // the out half: closed over A
  EXPECT_EQ(Scene::CurrentScene(), Obj("B"));
  EXPECT_NEAR(GUISceneSpotlight::Spot()->LocalScale().x, 0, 1e-4);
  Step(12);  // held closed for 0.2 s while B is already entered
  EXPECT_NEAR(GUISceneSpotlight::Spot()->LocalScale().x, 0, 1e-4);
  EXPECT_EQ(FrameOf("B.OnDidEnterScene"), -1);
  For(0.8);  // opened, and the overlay switched off
  EXPECT_FALSE(GUISceneSpotlight::Overlay()->ActiveSelf());
  EXPECT_GT(FrameOf("B.OnDidEnterScene"), 0);
  EXPECT_FALSE(Scene::IsLocked());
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

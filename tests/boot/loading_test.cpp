// The loading screens from their scene files: the bar and the percent follow the load's progress,
// and the tip follows the level just played.
#include <gtest/gtest.h>

#include <string>

#include "app/scene/scene.h"
#include "app/singleton.h"
#include "app/text/localization_manager.h"
#include "boot/director.h"
#include "boot/loading_handler.h"
#include "runtime/assets/resources.h"
#include "runtime/assets/scene_loader.h"
#include "runtime/core/engine.h"
#include "runtime/core/object.h"
#include "runtime/core/scene.h"
#include "runtime/draw/sprite_frame.h"
#include "runtime/draw/sprite_renderer.h"
#include "runtime/services/random.h"
#include "runtime/text/label.h"
#include "support/engine_fixture.h"

namespace {

// The handler and Director values these tests depend on are static, so they are reset before and
// after each test; otherwise one test's progress or level index would show on the next test's
// screen.
class Loading : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Scene::Reset();
    DirectorStatics::ResetStatics();
    rt::Sprites::LoadAtlases((rt::Resources::Root() / "atlases").string(), true);
    Singleton<LocalizationManager>::Instance().LoadData("localization_en");
  }
  void TearDown() override {
    DirectorStatics::ResetStatics();
    Scene::Reset();
    EngineTest::TearDown();
  }
  /// Loads an engine scene at once and makes it the active one.
  static rt::Object* Open(const char* scene) {
    // A scene that fails to load and a scene without root objects both come back as null, which is
    // why the callers assert on the result before using it.
    rt::Scene* s = rt::SceneLoader::Load(scene);
    if (!s) return nullptr;
    rt::Engine::SetActiveScene(*s);
    // One frame runs before the root is handed out, so a test reads the screen after its first
    // update and not in the state the file gave it.
    Step();
    return s->RootCount() > 0 ? s->Root(0) : nullptr;
  }
  /// The one tip shown, by its index, or -1 when none or more than one is.
  static int ShownTip(rt::Object* screen) {
    int shown = -1;
    for (int i = 0; i < LoadingBySceneHandler::kTipCount; ++i)
      if (screen->Find("Card/Tip" + std::to_string(i + 1))->ActiveSelf()) {
        // A second active tip ends the search with -1, the same answer as no tip, so an index from
        // 0 up means exactly one tip is on.
        if (shown >= 0) return -1;
        shown = i;
      }
    return shown;
  }
};

TEST_F(Loading, TheBarAndThePercentFollowTheProgressUpToAFullBar) {
  struct Case {
    float progress;
    const char* text;
    float width;
  };
  rt::Object* screen = Open("Loading");
  ASSERT_NE(screen, nullptr);
  // The full bar is 3.97 wide, so 0.5 gives 1.985 and 0.999 gives 3.966. The percent is cut and
  // not rounded, as 0.999 reads 99%, and progress beyond 1 is held at 100% and the full width.
  for (Case c : {Case{0, "0%", 0}, Case{0.5f, "50%", 1.985f}, Case{0.999f, "99%", 3.966f},
                 Case{1.3f, "100%", 3.97f}}) {
    Scene::SetLoadingProgress(c.progress);
    Step();
    EXPECT_EQ(screen->Find("Bar/Percent")->Get<rt::Label>()->Text(), c.text) << c.progress;
    const glm::vec2 bar = screen->Find("Bar/Fill")->Get<rt::SpriteRenderer>()->Size();
    // The expected widths are rounded to three decimals (0.999 of 3.97 is 3.96603), hence a
    // tolerance here and none for the constant height.
    EXPECT_NEAR(bar.x, c.width, 1e-3) << c.progress;
    EXPECT_FLOAT_EQ(bar.y, 0.3f);
  }
}

TEST_F(Loading, TheTipFollowsTheLevelJustPlayedOnBothScreens) {
  struct Case {
    int levelIndex;
    int tip;
  };
  // The index -1 stands for no level played yet and gets the first tip, as do 0, 1 and 4. The
  // indices 2, 3, 6 and 7 each lead to a tip of their own, and 907 shares the tip of 7.
  for (const char* scene : {"Loading", "PlayInLobbyLoading"})
    for (Case c : {Case{-1, 0}, Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{3, 4}, Case{4, 0}, Case{6, 2},
                   Case{7, 3}, Case{907, 3}}) {
      rt::Engine::Reset();
      // The index is set between the reset and Open because Open already runs a frame; set later,
      // it could miss the moment the screen picks its tip.
      Director::currentPlayedLevelIndex = c.levelIndex;
      rt::Object* screen = Open(scene);
      ASSERT_NE(screen, nullptr) << scene;
      EXPECT_EQ(ShownTip(screen), c.tip) << scene << " after level index " << c.levelIndex;
      EXPECT_FALSE(screen->Find("Card/Tip" + std::to_string(c.tip + 1))->Get<rt::Label>()->Text().empty());
    }
}

TEST_F(Loading, ATutorialPageIsDrawnFromAllFive) {
  rt::Object* screen = Open("PlayInLobbyLoading");
  ASSERT_NE(screen, nullptr);
  auto* handler = screen->Get<LoadingBySceneHandler>();
  ASSERT_NE(handler, nullptr);
  // A fixed seed makes the 200 draws the same on each run, so the check on all five pages cannot
  // pass once and fail the next time.
  rt::Random::SeedAll(7);
  std::string seen;
  for (int i = 0; i < 200; ++i) {
    // All pages are switched off first, so a page still on from the previous draw is not counted
    // with the new one.
    for (int p = 1; p <= 5; ++p) screen->Find("Tutorial/Page" + std::to_string(p))->SetActive(false);
    handler->SetTutorialItem();
    int shown = 0;
    for (int p = 1; p <= 5; ++p)
      if (screen->Find("Tutorial/Page" + std::to_string(p))->ActiveSelf()) {
        ++shown;
        // Each page's digit is added once, so five characters at the end mean that all five pages
        // came up.
        if (seen.find(char('0' + p)) == std::string::npos) seen += char('0' + p);
      }
    ASSERT_EQ(shown, 1);
  }
  EXPECT_EQ(seen.size(), 5u) << seen;
}

}  // namespace

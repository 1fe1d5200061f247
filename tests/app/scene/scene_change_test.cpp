// Changes of scene member and of engine scene on the real framework: what each member hears, when,
// and what the screen is left in.
#include <gtest/gtest.h>

#include "app/scene/scene.h"
#include "app/scene/scene_fixture.h"
#include "app/scene/scene_hooks.h"
#include "app/sound/kx_sound_helper.h"
#include "runtime/assets/scene_loader.h"
#include "runtime/core/engine.h"
#include "runtime/core/scene.h"
#include "runtime/core/time.h"
#include "runtime/input/input.h"
#include "runtime/store/prefs.h"
#include "support/expect_errors.h"

using test::FrameOf;
using test::Messages;

namespace {

class SceneChange : public test::SceneTest {};

// With the start-up settings (0.7 s, "Delay") each half takes 21 steps of 1/60 s.
constexpr int kHalf = 21;

TEST_F(SceneChange, MembersHearTheChangeInOrderWithHalfTheChangeTimeBetween) {
  int boots = 0;
  SceneHooks hooks;
  hooks.reportBootTime = [&boots](std::string_view) { ++boots; };
  SetSceneHooks(hooks);
  Enter("first", "A");
  EXPECT_EQ(boots, 1);
  EXPECT_GT(rt::Prefs::Get().GetFloat("boottime", -1), 0);
  EXPECT_FALSE(CurtainOn("A"));
  test::Journal().clear();

  Scene::ChangeTo("B", std::string("hello"));
  EXPECT_TRUE(Scene::IsLocked());
  EXPECT_TRUE(rt::Input::IsLocked());
  EXPECT_TRUE(CurtainOn("A"));
  For(0.7 + 0.1);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"A.OnWillLeaveScene", "A.OnLeaveScene", "B.DoDataExchange",
                                                  "B.OnEnterScene", "B.OnDidEnterScene"}));
  EXPECT_EQ(FrameOf("A.OnLeaveScene") - FrameOf("A.OnWillLeaveScene"), kHalf);
  EXPECT_EQ(FrameOf("B.OnEnterScene"), FrameOf("A.OnLeaveScene"));
  EXPECT_EQ(FrameOf("B.OnDidEnterScene") - FrameOf("B.OnEnterScene"), kHalf);
  EXPECT_EQ(std::any_cast<std::string>(test::Journal()[3].arg), "hello");
  EXPECT_FALSE(Obj("A")->ActiveSelf());
  EXPECT_FALSE(CurtainOn("B"));
  EXPECT_FALSE(Scene::IsLocked());
  EXPECT_FALSE(rt::Input::IsLocked());
  EXPECT_EQ(boots, 1);

  // No param: the member's own object.
  Scene::ChangeTo("A");
  For(0.8);
  const test::Heard& entered = test::Journal()[8];
  ASSERT_EQ(entered.what, "A.OnEnterScene");
  EXPECT_EQ(std::any_cast<rt::Object*>(entered.arg), Obj("A"));
  EXPECT_FALSE(CurtainOn("A"));
}

TEST_F(SceneChange, HistoryKeepsTheTenNewestAndBackDoesNotRecordWhatItLeaves) {
  Enter("first", "A");
  for (int i = 0; i < 11; ++i) {
    Scene::ChangeTo(i % 2 ? "A" : "B");
    For(0.8);
  }
  ASSERT_EQ(Scene::History().size(), 10u);
  EXPECT_EQ(Scene::History().back(), "A");  // the eleventh change left B for A... and A was left last
  EXPECT_EQ(Scene::CurrentScene(), Obj("B"));

  EXPECT_TRUE(Scene::Back());
  For(0.8);
  EXPECT_EQ(Scene::CurrentScene(), Obj("A"));
  EXPECT_EQ(Scene::History().size(), 9u);

  // The member's own name leaves and re-enters it, and records it.
  test::Journal().clear();
  Scene::ChangeTo("A");
  For(0.8);
  EXPECT_EQ(Messages("A"),
            (std::vector<std::string>{"A.OnWillLeaveScene", "A.OnLeaveScene", "A.DoDataExchange",
                                      "A.OnEnterScene", "A.OnDidEnterScene"}));
  EXPECT_EQ(Scene::History().back(), "A");

  Scene::ClearHistory();
  EXPECT_FALSE(Scene::Back());
}

TEST_F(SceneChange, MissingRootsHandlersAndNamesAreReportedAndChangeNothing) {
  Enter("first", "A");
  {
    test::ExpectErrors errors;
    Scene::ChangeTo("Nowhere");
    For(0.8);
    EXPECT_TRUE(errors.Saw("'Nowhere'_scene_not_found."));
  }
  EXPECT_EQ(Scene::CurrentScene(), Obj("A"));
  EXPECT_TRUE(Obj("A")->ActiveSelf());

  rt::Object* second = rt::Object::Create("MorePopupWnd");
  rt::Object* stray = rt::Object::Create("Stray", Obj("GameScene"));
  test::ExpectErrors errors;
  Scene::Init();
  EXPECT_TRUE(errors.Saw("Root_must_be_one_:_PopupWnd"));
  EXPECT_TRUE(errors.Saw("Cant_found_handler_-_Stray"));
  EXPECT_FALSE(errors.Saw("Root_must_be_one_:_GameScene"));
  rt::Object::Destroy(second);
  rt::Object::Destroy(stray);
  Step();
}

TEST_F(SceneChange, TheChangeTimeIsNeverNegativeAndDelayOfZeroIsInstant) {
  Scene::SetSceneChangeTime(-1);
  EXPECT_EQ(Scene::SceneChangeTime(), 0);
  Enter("first", "A");
  test::Journal().clear();
  Scene::ChangeTo("B");
  // The task's first step runs inside the call, and a zero delay waits for nothing.
  EXPECT_EQ(Messages(), (std::vector<std::string>{"A.OnWillLeaveScene", "A.OnLeaveScene", "B.DoDataExchange",
                                                  "B.OnEnterScene", "B.OnDidEnterScene"}));
}

TEST_F(SceneChange, AnEngineSceneChangeGoesThroughTheLoadingSceneAndHoldsTheTargetBack) {
  Enter("first", "A");
  test::Journal().clear();
  const int64_t start = rt::time::Frame();
  Scene::ChangeEngineScene("second", "C", std::string("go"), "Loading");
  EXPECT_TRUE(Scene::IsChangingEngineScene());
  float lastProgress = 0;
  bool sawLoadingAlone = false;
  for (int i = 0; i < 240 && Scene::IsChangingEngineScene(); ++i) {
    Step();
    EXPECT_GE(Scene::LoadingProgress(), lastProgress);
    lastProgress = Scene::LoadingProgress();
    sawLoadingAlone =
        sawLoadingAlone || (rt::Engine::FindScene("Loading") && !rt::Engine::FindScene("first"));
  }
  EXPECT_FALSE(Scene::IsChangingEngineScene());
  For(0.5);  // the engine scene change ends once the member's change has begun
  EXPECT_TRUE(sawLoadingAlone);
  EXPECT_EQ(Scene::LoadingProgress(), 1);
  EXPECT_EQ(rt::Engine::ActiveScene().Name(), "second");
  Step();  // unloads are done at the end of the frame
  EXPECT_EQ(rt::Engine::FindScene("first"), nullptr);
  EXPECT_EQ(rt::Engine::FindScene("Loading"), nullptr);
  EXPECT_EQ(Scene::CurrentScene(), Obj("C"));
  EXPECT_EQ(Messages(), (std::vector<std::string>{"A.OnWillLeaveScene", "A.OnLeaveScene", "C.DoDataExchange",
                                                  "C.OnEnterScene", "C.OnDidEnterScene"}));
  EXPECT_EQ(std::any_cast<std::string>(test::Journal()[3].arg), "go");
  // The target is held back at least 0.9 x 2 x 0.7 s after the loading scene was in.
  EXPECT_GE(FrameOf("C.OnEnterScene") - start, static_cast<int64_t>(0.9 * 1.4 * 60));
  EXPECT_EQ(FrameOf("C.OnDidEnterScene") - FrameOf("C.OnEnterScene"), kHalf);
  EXPECT_EQ(rt::Engine::FindObjects("GameScene").size(), 1u);
  EXPECT_FALSE(Scene::IsLocked());
  // C asked for its music when it woke, before the pool was cleared and the tweens completed.
  EXPECT_TRUE(KXSoundHelper::IsPlaying("intro_bgm"));
}

TEST_F(SceneChange, ASecondEngineSceneChangeWhileOneRunsIsIgnored) {
  Enter("first", "A");
  test::Journal().clear();
  Scene::ChangeEngineScene("second", "C", {}, Scene::kPassLoading);
  Step(3);
  {
    test::ExpectErrors errors;
    Scene::ChangeEngineScene("second", "C", {}, Scene::kPassLoading);
    EXPECT_EQ(errors.Warnings().size(), 1u);
  }
  For(3);
  EXPECT_EQ(rt::Engine::FindObjects("GameScene").size(), 1u);
  EXPECT_EQ(rt::Engine::FindObjects("C").size(), 1u);
  EXPECT_EQ(Messages("C"),
            (std::vector<std::string>{"C.DoDataExchange", "C.OnEnterScene", "C.OnDidEnterScene"}));
  // Once it is over, the next one is taken.
  Scene::ChangeEngineScene("first", "B", {}, Scene::kPassLoading);
  For(3);
  EXPECT_EQ(Scene::CurrentScene(), Obj("B"));
}

TEST_F(SceneChange, EngineSceneNamesAreOnlyLookedUpAmongTheSceneFilesBeforeAnythingIsCleared) {
  Enter("first", "A");
  Scene::ShowPopup("R");
  For(0.1);
  for (const char* name : {"nope", "../scenes/first", "scenes/first", "/tmp/first", ""}) {
    SCOPED_TRACE(name);
    test::ExpectErrors errors;
    Scene::ChangeEngineScene(name, "A", {}, "Loading");
    EXPECT_TRUE(errors.Saw("nextScene IsValid false"));
    EXPECT_FALSE(Scene::IsChangingEngineScene());
  }
  {
    test::ExpectErrors errors;
    Scene::ChangeEngineScene("second", "C", {}, "../scenes/Loading");
    EXPECT_TRUE(errors.Saw("nextScene IsValid false"));
  }
  For(2);
  EXPECT_EQ(Scene::CurrentScene(), Obj("A"));
  EXPECT_EQ(Scene::CurrentPopup(), Obj("R"));
  EXPECT_EQ(Scene::PopupStack().size(), 1u);
  EXPECT_EQ(rt::Engine::ActiveScene().Name(), "first");
}

}  // namespace

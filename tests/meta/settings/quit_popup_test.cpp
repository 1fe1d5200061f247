// The quit confirmation as the game ships it (the real template, its texts and sounds), in a small
// framework scene whose screen opens it on the back key as the title does; pressed through the real
// pointer.
#include <gtest/gtest.h>

#include "app/scene/scene.h"
#include "app/scene/scene_hooks.h"
#include "app/sound/kx_sound_helper.h"
#include "meta/settings/quit_popup_handler.h"
#include "runtime/assets/resources.h"
#include "runtime/assets/scene_loader.h"
#include "runtime/assets/value_io.h"
#include "runtime/audio/audio_source.h"
#include "runtime/core/describe.h"
#include "runtime/core/engine.h"
#include "runtime/core/scene.h"
#include "runtime/draw/camera.h"
#include "runtime/draw/sprite_frame.h"
#include "runtime/input/input.h"
#include "runtime/runtime.h"
#include "runtime/store/prefs.h"
#include "support/engine_fixture.h"

namespace {

/// A screen whose back key shows "QuitPopup", as the title's does.
class BackToQuit : public rt::Component, public IGameScene {
  RT_COMPONENT(BackToQuit)
 public:
  void DoDataExchange() override {}
  void OnEnterScene(const std::any&) override {}
  void OnLeaveScene() override {}
  void OnEscape() { Scene::ShowPopup(QuitPopupHandler::kPopupName); }
};
// The methods are registered by name. OnEscape overrides nothing in the class's bases, so this
// entry is what lets the scene code reach it when the back key is pressed.
RT_DESCRIBE(BackToQuit, rt::Component) {
  d.Message("DoDataExchange", &BackToQuit::DoDataExchange);
  d.Message("OnEnterScene", &BackToQuit::OnEnterScene);
  d.Message("OnLeaveScene", &BackToQuit::OnLeaveScene);
  d.Message("OnEscape", &BackToQuit::OnEscape);
}

// The names matter: SetUp changes to "Title", and the tests look up "QuitPopup", which the shipped
// template supplies under PopupWnd.
constexpr const char* kScene = R"(objects:
  - name: GameScene
    children:
      - name: Title
        components: [{type: BackToQuit}]
        children:
          - name: cam
            position: [0, 0, -10]
            components: [{type: Camera, orthographicSize: 11.75}]
          - name: curtain
            active: false
            components: [{type: BoxCollider, size: [40, 40]}]
  - name: PopupWnd
    children:
      - use: popups/QuitPopup
  - name: UIOverlay
)";

class QuitPopup : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    rt::Audio::Open({.mode = rt::audio::Mode::Silent}, rt::Resources::Root());
    rt::Prefs::OpenInMemory();
    Scene::Reset();
    SetSceneHooks({});
    rt::Screen::SetSize(540, 960);
    // The atlases are loaded before the scene is built, so that the sprites the popup template
    // names can be found.
    rt::Sprites::LoadAtlases((rt::Resources::Root() / "atlases").string(), true);
    rt::ParseResult parsed = rt::ParseYaml(kScene, "quit_popup_test.yaml");
    // Has to stop here on a parse error, because the value is dereferenced below.
    ASSERT_TRUE(parsed.value);
    rt::Scene& scene = rt::Engine::CreateScene("title");
    rt::SceneLoader::Build(*parsed.value, scene);
    rt::Engine::SetActiveScene(scene);
    Scene::SetTransitionName("Delay");
    Scene::SetSceneChangeTime(0.7f);
    Scene::SetEnableAndroidEscapeEvent(true);
    Scene::ChangeTo("Title");
    // Lets the 0.7 second scene change run out, so that the first key of a test meets a title that
    // is fully entered.
    Step(70);
  }
  void TearDown() override {
    // The base goes first, while the preferences and audio are still open for anything that uses
    // them as the engine shuts down. The static scene, input and runtime state is cleared
    // afterwards so that no test inherits it.
    EngineTest::TearDown();
    Scene::Reset();
    rt::Input::Reset();
    rt::Prefs::Close();
    rt::Audio::Close();
    rt::Runtime::Stop();  // forgets the quit asked for
  }
  static void PressEscape() {
    // Press and release are queued together and handled in the same frame.
    rt::Input::PushKey({rt::Key::Escape, true});
    rt::Input::PushKey({rt::Key::Escape, false});
    Step();
  }
  /// Taps the middle of a part of the popup, as the player would.
  static void Tap(const std::string& part) {
    rt::Object* popup = rt::Engine::FindObject("QuitPopup");
    // A failed ASSERT returns from this helper only; the test that called it runs on with the
    // failure recorded.
    ASSERT_NE(popup, nullptr);
    rt::Object* target = popup->Find("Body/" + part);
    ASSERT_NE(target, nullptr);
    // The popup is drawn by its own camera, so the pixel must come from the "cam" under the popup
    // and not from the one under Title.
    glm::vec2 pixel = popup->Find("cam")->Get<rt::Camera>()->WorldToScreen(target->Position());
    // Press and release go in separate frames, as with a real finger, so the button sees a down
    // and then an up at the same pixel.
    rt::Input::PushPointer({rt::PointerAction::Down, rt::PointerButton::Left, pixel});
    Step();
    rt::Input::PushPointer({rt::PointerAction::Up, rt::PointerButton::Left, pixel});
    Step();
  }
};

// The same key does two things: with no popup open it reaches the title's OnEscape, and with the
// popup up it closes that. Neither press may ask the game to quit.
TEST_F(QuitPopup, TheBackKeyOpensItAndClosesItAgain) {
  PressEscape();
  EXPECT_EQ(Scene::CurrentPopup(), rt::Engine::FindObject("QuitPopup"));
  Step(70);  // its show
  PressEscape();
  Step(40);  // its hide
  EXPECT_FALSE(Scene::IsPopupOpen());
  EXPECT_FALSE(rt::Runtime::QuitRequested());
}

TEST_F(QuitPopup, StayClosesItWithAClickAndQuitEndsTheGame) {
  PressEscape();
  Step(70);
  Tap("Stay");
  EXPECT_TRUE(KXSoundHelper::IsPlaying("button_click"));
  Step(40);
  EXPECT_FALSE(Scene::IsPopupOpen());
  EXPECT_FALSE(rt::Runtime::QuitRequested());

  Step(60);
  PressEscape();
  Step(70);
  Tap("Quit");
  // The quit is only a request that the runtime remembers, so the test can go on and read it.
  EXPECT_TRUE(rt::Runtime::QuitRequested());
}

}  // namespace

/*
 * Plays lessons on the tutorial overlay in a small scene written to a temporary folder, without a
 * match engine. Start looks up the lesson of a stage, activates it and runs half a second of
 * frames; a test then ends phases through the hole, the button handlers, the back key, Deactivate
 * or relay events, and ExpectClosed checks that nothing of the lesson is left. The open lesson and
 * the relay events are static, so they outlive the scene: the fixture closes the lesson and clears
 * the statics around each test, and Start notes the listener counts before the lesson subscribes.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <any>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/scene/handlers.h"
#include "app/scene/scene.h"
#include "app/sound/kx_sound_helper.h"
#include "match/board/qrv_relay.h"
#include "platform/native/android_ext.h"
#include "platform/native/companion.h"
#include "platform/native/native_interface.h"
#include "platform/platform_fixture.h"
#include "runtime/assets/resources.h"
#include "runtime/assets/scene_loader.h"
#include "runtime/core/describe.h"
#include "runtime/core/engine.h"
#include "runtime/core/object.h"
#include "runtime/store/prefs.h"
#include "runtime/text/label.h"
#include "runtime/ui/ui_item.h"
#include "support/engine_fixture.h"
#include "support/framework_member.h"
#include "tutorial/tutorial_condition.h"
#include "tutorial/tutorial_overlay_handler.h"
#include "tutorial/tutorial_script.h"

namespace fs = std::filesystem;

namespace {

// Gives Scene::ChangeTo("Play") a scene handler to enter. Its callbacks do nothing, so whatever a
// test sees comes from the overlay alone.
class TutorialSceneProbe : public rt::Component, public IGameScene {
  RT_COMPONENT(TutorialSceneProbe)
 public:
  void DoDataExchange() override {}
  void OnEnterScene(const std::any&) override {}
  void OnLeaveScene() override {}
};

RT_DESCRIBE(TutorialSceneProbe, rt::Component) {
  d.Message("DoDataExchange", &TutorialSceneProbe::DoDataExchange);
  d.Message("OnEnterScene", &TutorialSceneProbe::OnEnterScene);
  d.Message("OnLeaveScene", &TutorialSceneProbe::OnLeaveScene);
}

// Three lessons on screen objects (the board's cells need a running match engine): one whose target
// is tapped, one answered by Next, and one of two phases.
constexpr const char* kScripts = R"(
tutorial_1_1:
  kind: look
  phases:
    - {focus: Target, pivot: 0, text: t1, textY: "-1.5 - d", bar: {y: "0.8 - d", x: 4.7}}
tutorial_1_2:
  kind: look
  phases:
    - {focus: Target, touch: false, text: t2, textY: "d", bar: {buttons: [next], y: "d + 2", x: 4}}
tutorial_1_3:
  kind: look
  phases:
    - {focus: Target, touch: false, text: t3, bar: {buttons: [skip, next]}}
    - {focus: Target, touch: false, text: t4, bar: {buttons: [skip, done]}}
)";

// Builds the temporary scene and script files, opens the scene, and offers helpers that look the
// overlay up afresh on each call instead of keeping pointers.
class TutorialOverlayTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The process id keeps test processes that run side by side out of each other's folder, and
    // the removal below clears what an earlier process with the same id may have left.
    root_ = fs::temp_directory_path() / ("pebblo-tutorial-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "scenes");
    fs::create_directories(root_ / "tutorial");
    // These paths are relative to the overlay object and must match the children written into
    // play.yaml below: a child renamed there has to be renamed here too.
    const std::string overlay =
        "{type: TutorialOverlayHandler, curtain: ./curtain, cam: ./cam, hand: ./hand, board: ./board,"
        " buttons: ./buttons, skipBtn: ./buttons/Skip, nextBtn: ./buttons/Next, doneBtn: ./buttons/Done,"
        " contents: ./board, msg: ./board/msg}";
    // The hand and the board start inactive, so a test that sees them active knows the lesson
    // turned them on. Target has a collider and a UiItem because the first lesson is ended by a
    // press on it. The children are spliced in as text, so their indentation must fit the depth
    // given to FrameworkMember.
    Write("scenes/play.yaml", std::string("objects:\n  - name: GameScene\n    children:\n") +
                                  test::FrameworkMember("Play", "{type: TutorialSceneProbe}", 1) +
                                  "  - name: PopupWnd\n    children: []\n"
                                  "  - name: UIOverlay\n    children:\n" +
                                  test::FrameworkMember(TutorialOverlayHandler::kOverlayName, overlay, 2,
                                                        "          - {name: hand, active: false}\n"
                                                        "          - {name: board, active: false, children: "
                                                        "[{name: msg, components: [{type: Label}]}]}\n"
                                                        "          - name: buttons\n"
                                                        "            children:\n"
                                                        "              - {name: Skip}\n"
                                                        "              - {name: Next}\n"
                                                        "              - {name: Done}\n"
                                                        "          - name: Target\n"
                                                        "            components:\n"
                                                        "              - {type: BoxCollider, size: [2, 1]}\n"
                                                        "              - {type: UiItem}\n"));
    // The scripts reuse ids that table C already has rows for, so stages 1 to 3 lead to them
    // without a table of their own.
    Write("tutorial/scripts.yaml", kScripts);
    fs::create_directories(root_ / "templates");
    Write("templates/IndicatorWithMessage.yaml", test::kIndicatorTemplate);
    // The old root is kept for TearDown. The cache is cleared once the root has moved, or a file
    // of the same name loaded from the old root could still be served.
    oldRoot_ = rt::Resources::Root();
    rt::Resources::SetRoot(root_);
    rt::Resources::ClearCache();
    rt::Prefs::OpenInMemory();
    Scene::Reset();
    TutorialOverlayHandler::ResetStatics();
    KXSoundHelper::SetEnableSFX(false);
    rt::Scene* scene = rt::SceneLoader::Load("play");
    ASSERT_NE(scene, nullptr);
    rt::Engine::SetActiveScene(*scene);
    Scene::ChangeTo("Play");
    // These 90 frames let the change of scene finish before a test starts a lesson.
    For(1.5);
  }
  void TearDown() override {
    Kestrune::Native::Companion::Install(nullptr);
    Kestrune::Native::AndroidExt::Reset();
    Kestrune::NativeInterface::Reset();
    // The lesson is closed before the statics are cleared, while the handler can still be reached
    // through them.
    TutorialOverlayHandler::Deactivate();
    TutorialOverlayHandler::ResetStatics();
    Scene::Reset();
    rt::Prefs::Close();
    // The root goes back and the cache is emptied before the folder is deleted, so later tests
    // load the real files and none of these.
    rt::Resources::SetRoot(oldRoot_);
    rt::Resources::ClearCache();
    fs::remove_all(root_);
    EngineTest::TearDown();
  }
  void Write(const std::string& name, const std::string& text) { std::ofstream(root_ / name) << text; }
  // Turns seconds into frames at 60 a second. Adding 0.5 rounds to the nearest frame, so a product
  // that falls just under a whole number is not cut short: 0.2 seconds gives 12 frames, not 11.
  static void For(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }

  // The search has to reach inactive objects, since a closed overlay is inactive and ExpectClosed
  // still reads it. Null when no root holds an overlay.
  rt::Object* Overlay() const {
    for (rt::Object* top : rt::Engine::Roots())
      if (rt::Object* o = top->FindDeep(TutorialOverlayHandler::kOverlayName, true)) return o;
    return nullptr;
  }
  TutorialOverlayHandler* Handler() const {
    return Overlay() ? Overlay()->Get<TutorialOverlayHandler>() : nullptr;
  }
  // Counts the holes that are still alive. One that is being destroyed can remain among the
  // children for a while, and counting it would make a finished phase look open.
  int Holes() const {
    int n = 0;
    for (std::size_t i = 0; i < Overlay()->ChildCount(); ++i)
      if (rt::Object* c = Overlay()->Child(i); c->Name() == "hole" && !c->IsDestroying()) ++n;
    return n;
  }
  // The first live hole, or null when there is none, so callers check that Holes() is 1 before
  // they use it.
  rt::Object* Hole() const {
    for (std::size_t i = 0; i < Overlay()->ChildCount(); ++i)
      if (rt::Object* c = Overlay()->Child(i); c->Name() == "hole" && !c->IsDestroying()) return c;
    return nullptr;
  }
  // Needs an earlier Start in the same test, as the listener counts are compared with those it
  // noted. Equal counts mean the lesson dropped its own subscriptions and left those of others
  // alone.
  void ExpectClosed() const {
    EXPECT_FALSE(Overlay()->ActiveSelf());
    EXPECT_FALSE(TutorialOverlayHandler::instance);
    EXPECT_FALSE(TutorialOverlayHandler::currentCond);
    EXPECT_EQ(Handler()->Current(), nullptr);
    EXPECT_EQ(Holes(), 0);
    EXPECT_EQ(QRVRelay::OnPlayerMove.ListenerCount(), moveListeners_);
    EXPECT_EQ(QRVRelay::OnBoardStable.ListenerCount(), stableListeners_);
  }
  void Start(int stage) {
    // Read before Activate, so that the lesson's own subscriptions are not part of the baseline.
    moveListeners_ = QRVRelay::OnPlayerMove.ListenerCount();
    stableListeners_ = QRVRelay::OnBoardStable.ListenerCount();
    auto id = TutorialOverlayHandler::GetAvailable(stage, 0);
    ASSERT_TRUE(id);
    TutorialOverlayHandler::Activate(*id);
    For(0.5);
  }

  fs::path root_, oldRoot_;
  std::size_t moveListeners_ = 0, stableListeners_ = 0;
};

TEST_F(TutorialOverlayTest, ATapOnTheTargetPressesItEndsThePhaseAndClosesTheLesson) {
  int clicks = 0;
  rt::Object* target = Overlay()->Find("Target");
  auto sub = target->Get<rt::UiItem>()->onClick.Subscribe([&clicks](rt::UiItem&) { ++clicks; });
  Start(1);
  ASSERT_TRUE(Overlay()->ActiveSelf());
  EXPECT_EQ(Handler()->GetActiveTutorialId(), "tutorial_1_1");
  EXPECT_EQ(rt::Prefs::Get().GetInt("tutorial_1_1"), 1);  // seen as soon as it is shown
  ASSERT_EQ(Holes(), 1);
  EXPECT_TRUE(Handler()->hand.Get()->ActiveSelf());
  // The press goes to the hole and not to Target, so the single click counted on Target shows that
  // the hole passes it on exactly once.
  Hole()->Get<rt::UiItem>()->SimulateClick();
  EXPECT_EQ(clicks, 1);
  For(1.0);
  ExpectClosed();
  EXPECT_EQ(Handler()->GetActiveTutorialId(), std::nullopt);
}

TEST_F(TutorialOverlayTest, AnUntargetedPhaseIgnoresNothingButEndsOnTheHoleOrNext) {
  Start(2);
  ASSERT_EQ(Holes(), 1);
  // With touch: false there is nothing to tap, so the hand stays hidden, and of the buttons only
  // Next appears because the bar lists no other.
  EXPECT_FALSE(Handler()->hand.Get()->ActiveSelf());
  EXPECT_TRUE(Handler()->nextBtn.Get()->ActiveSelf());
  EXPECT_FALSE(Handler()->skipBtn.Get()->ActiveSelf());
  // The text sits above the middle, so the dialog dropped in from the top.
  EXPECT_GT(Handler()->board.Get()->LocalPosition().y, 0.0f);
  Handler()->OnClickAny();
  For(1.0);
  ExpectClosed();
}

TEST_F(TutorialOverlayTest, ActivatingWhileALessonIsOpenClosesItFirst) {
  Start(3);
  ASSERT_EQ(Holes(), 1);
  // A restart from a popup before the lesson ended starts it again: one script, one phase, one
  // subscription to each relay event.
  TutorialOverlayHandler::Activate("tutorial_1_3");
  For(0.5);
  EXPECT_EQ(Holes(), 1);
  // One listener above the baseline, not two: the first activation has let go of its subscription.
  // The two clicks below then walk through the two phases once, where a second script still
  // running would leave a hole behind.
  EXPECT_EQ(QRVRelay::OnPlayerMove.ListenerCount(), moveListeners_ + 1);
  EXPECT_EQ(QRVRelay::OnBoardStable.ListenerCount(), stableListeners_ + 1);
  Handler()->OnClickAny();
  For(1.0);
  ASSERT_EQ(Holes(), 1);  // the second phase of the one script
  Handler()->OnClickAny();
  For(1.0);
  ExpectClosed();
}

TEST_F(TutorialOverlayTest, BackKeySkipAndLeavingCloseEveryPhaseCleanly) {
  // Six rounds: each of the two phases is closed in each of the three ways. They share one store,
  // so Start(3) also relies on this lesson being offered again after it has been seen.
  for (int phase = 0; phase < 2; ++phase) {
    for (int way = 0; way < 3; ++way) {
      Start(3);
      // Clicks forward to the phase under test: no click for phase 0, one for phase 1, with a
      // second for the next phase to open.
      for (int k = 0; k < phase; ++k) {
        Handler()->OnClickAny();
        For(1.0);
      }
      ASSERT_EQ(Holes(), 1) << phase << "/" << way;
      if (way == 0) Scene::SendMessageToHandler("TutorialOverlayHandler", "OnEscape");
      if (way == 1) Handler()->OnClickSkip();
      if (way == 2) TutorialOverlayHandler::Deactivate();
      For(0.5);
      ExpectClosed();
      // Nothing of the lesson keeps running: later relay events and presses change nothing.
      QRVRelay::OnPlayerMove.Raise();
      Handler()->OnClickAny();
      For(0.5);
      EXPECT_FALSE(Overlay()->ActiveSelf());
    }
  }
}

TEST_F(TutorialOverlayTest, AMoveEndsThePhaseOnlyOnceTheBoardHasSettled) {
  Start(3);
  // The move alone takes the first phase away. A full second passes without a new one, so it is
  // the stable event, not time, that opens the second phase.
  QRVRelay::OnPlayerMove.Raise();
  For(1.0);
  EXPECT_EQ(Handler()->Current(), nullptr);  // the first phase is gone, the cascade still running
  EXPECT_EQ(Holes(), 0);
  QRVRelay::OnBoardStable.Raise();
  For(0.2);
  EXPECT_NE(Handler()->Current(), nullptr);
  EXPECT_EQ(Holes(), 1);
}

// The layout, font included, is made at the first opening of an overlay object: each country gets a
// fresh game, its device in place before the overlay is made.
struct CountryCase {
  const char* country;
  rt::FontFace face;
};

// Runs the overlay fixture once for each country, with a device that reports that country.
class TutorialFontTest : public TutorialOverlayTest, public testing::WithParamInterface<CountryCase> {
 protected:
  void SetUp() override {
    // The device goes in before the base SetUp, which loads the scene with the overlay. The two
    // native layers are reset after the install, so nothing they hold from an earlier test stands
    // in for this device.
    auto device = std::make_shared<platform_test::Device>();
    device->country = GetParam().country;
    Kestrune::Native::Companion::Install(device);
    Kestrune::Native::AndroidExt::Reset();
    Kestrune::NativeInterface::Reset();
    TutorialOverlayTest::SetUp();
  }
};

TEST_P(TutorialFontTest, TheDialogTakesTheThaiFontInItsFourCountriesOnly) {
  rt::Label* text = Overlay()->Find("board/msg")->Get<rt::Label>();
  // The label has the main font until a lesson opens, so the face checked after Start is one the
  // opening chose. KR is the case where it must stay as it was.
  EXPECT_EQ(text->Face(), rt::FontFace::Main);
  Start(1);
  EXPECT_EQ(text->Face(), GetParam().face) << GetParam().country;
}

// The lambda ends each test's name with its country code, so a failure shows which country broke.
// GoogleTest needs these names to be unique and free of punctuation.
INSTANTIATE_TEST_SUITE_P(
    Countries, TutorialFontTest,
    testing::Values(CountryCase{"TH", rt::FontFace::Thai}, CountryCase{"VN", rt::FontFace::Thai},
                    CountryCase{"BR", rt::FontFace::Thai}, CountryCase{"KR", rt::FontFace::Main}),
    [](const testing::TestParamInfo<CountryCase>& info) { return std::string(info.param.country); });

}  // namespace

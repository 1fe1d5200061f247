/*
 * Turns a pretend device and window about and checks how the orientation observer follows them.
 * The device's rotation lock is read when an observer is added and again when focus returns; it
 * decides the device screen's orientation and which rotations are allowed. The camera's resolution
 * is changed at once, while the change event and the message wait until the window really has the
 * new proportions. Hooks stand in for the device calls in some tests, and others leave them out to
 * check the built-in behaviour. The state is static, so it is reset around each test.
 */
#include "app/widgets/orientation_observer.h"

#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "app/sprites/sprite_camera.h"
#include "runtime/draw/camera.h"
#include "support/engine_fixture.h"
#include "support/expect_errors.h"
#include "support/screen_size.h"

namespace {

// The two window shapes, width first. A portrait orientation counts as reached only with the tall
// one and landscape only with the wide one.
constexpr int kTall[2] = {640, 960};
constexpr int kWide[2] = {960, 640};

/// A main camera, a device whose rotation lock the test turns, and a record of what was told.
class OrientationObserverTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    // Device and observer state outlives a test, so it is cleared before anything subscribes or is
    // created.
    DeviceScreen::Reset();
    OrientationObserver::Reset();
    rt::Object::Create("Main Camera")->SetTag(OrientationObserver::kMainCameraTag);
    rt::Engine::FindObject("Main Camera")->Add<rt::Camera>();
    changes =
        OrientationObserver::onChange().Subscribe([this](ScreenOrientation o) { changed.push_back(o); });
  }
  void TearDown() override {
    // The handler captures the fixture, so the subscription to the static event is dropped while
    // the fixture is still whole.
    changes.Reset();
    OrientationObserver::Reset();
    DeviceScreen::Reset();
    test::EngineTest::TearDown();
  }

  /// Hooks over the test's own lock, message and camera records.
  void PlugDevice() {
    // The hooks capture the fixture too and must not be called after the test has ended. The lock
    // hook reads deviceLock at each call, so a test can turn the lock after plugging in.
    OrientationObserver::SetHooks({
        .isRotationLock = [this] { return std::optional<bool>(deviceLock); },
        .sendOrientationChanged = [this](ScreenOrientation o) { messages.push_back(o); },
        .setNativeResolution =
            [this](rt::Camera&, int w, int h) {
              resolutions.push_back({w, h});
              return true;
            },
    });
  }
  // The lock is read while the component is being added, so a test that wants it on from the start
  // must plug the hooks and set deviceLock first.
  OrientationObserver& Observe() { return *rt::Object::Create("Observer")->Add<OrientationObserver>(); }

  test::ScreenSize screen_{kTall[0], kTall[1]};
  bool deviceLock = false;
  std::vector<ScreenOrientation> changed, messages;
  std::vector<std::pair<int, int>> resolutions;
  rt::Event<ScreenOrientation>::Subscription changes;
};

TEST_F(OrientationObserverTest, IsPortrateFollowsLockScreenAndAllowedDirections) {
  using SO = ScreenOrientation;
  // A fixed orientation decides the answer by itself, whatever directions are allowed. Under
  // AutoRotation the answer is portrait only if neither landscape direction is allowed.
  struct Case {
    SO screen;
    bool landscapeLeft, landscapeRight;
    bool expected;
  };
  const Case cases[] = {
      {SO::Portrait, true, true, true},       {SO::PortraitUpsideDown, true, true, true},
      {SO::LandscapeLeft, true, true, false}, {SO::LandscapeRight, true, true, false},
      {SO::AutoRotation, true, false, false}, {SO::AutoRotation, false, true, false},
      {SO::AutoRotation, false, false, true},
  };
  for (const Case& c : cases) {
    DeviceScreen::SetOrientation(c.screen);
    DeviceScreen::SetAutoRotation(SO::LandscapeLeft, c.landscapeLeft);
    DeviceScreen::SetAutoRotation(SO::LandscapeRight, c.landscapeRight);
    EXPECT_EQ(OrientationObserver::IsPortrate(), c.expected) << static_cast<int>(c.screen);
  }
}

TEST_F(OrientationObserverTest, FailedLockCallReadsAsLockOffAndCarriesOn) {
  struct Case {
    const char* name;
    OrientationHooks hooks;
  };
  // Three ways of getting no answer: no hook at all, a hook that throws, and a hook that returns
  // an empty optional. They must all end as "lock off".
  const Case cases[] = {
      {"no companion library", {}},
      {"call throws",
       {.isRotationLock = []() -> std::optional<bool> { throw std::runtime_error("no class"); },
        .sendOrientationChanged = {},
        .setNativeResolution = {}}},
      {"call answers nothing",
       {.isRotationLock = [] { return std::optional<bool>(); },
        .sendOrientationChanged = {},
        .setNativeResolution = {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share static state, so each starts from a fresh device with a window that matches
    // its landscape orientation.
    DeviceScreen::Reset();
    DeviceScreen::SetOrientation(ScreenOrientation::LandscapeLeft);
    rt::Screen::SetSize(kWide[0], kWide[1]);
    OrientationObserver::SetHooks(c.hooks);
    rt::Object* holder = rt::Object::Create("Observer");
    holder->Add<OrientationObserver>();  // the test main fails on any escaped error
    // Losing and regaining focus makes the observer ask for the lock again, so the failing call is
    // met both on creation and on return to the game.
    rt::Engine::BroadcastFocus(false);
    rt::Engine::BroadcastFocus(true);
    EXPECT_FALSE(OrientationObserver::AndroidLock());
    // A failed call must not be taken for a lock: the orientation is not forced to portrait and
    // the landscape directions stay allowed.
    EXPECT_EQ(DeviceScreen::Orientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_TRUE(DeviceScreen::AutoRotation(ScreenOrientation::LandscapeRight));
    Step(3);
    EXPECT_EQ(OrientationObserver::Orientation(), ScreenOrientation::LandscapeLeft);
    // Removes the observer before the next case, or its focus broadcast would reach two of them.
    rt::Object::Destroy(holder);
    Step();
  }
}

TEST_F(OrientationObserverTest, LockOnForcesPortraitAndNotifiesOnlyOnceTheScreenIsTall) {
  PlugDevice();
  DeviceScreen::SetOrientation(ScreenOrientation::LandscapeLeft);
  rt::Screen::SetSize(kWide[0], kWide[1]);
  Observe();
  EXPECT_EQ(OrientationObserver::Orientation(), ScreenOrientation::LandscapeLeft);

  deviceLock = true;
  // Changing deviceLock alone does nothing; the new value is picked up when focus comes back.
  rt::Engine::BroadcastFocus(true);
  EXPECT_TRUE(OrientationObserver::AndroidLock());
  EXPECT_EQ(DeviceScreen::Orientation(), ScreenOrientation::Portrait);
  EXPECT_EQ(OrientationObserver::Orientation(), ScreenOrientation::Portrait);
  // Under the lock even the portrait directions are closed to rotation, so the device cannot leave
  // the orientation it was forced into.
  for (ScreenOrientation o : {ScreenOrientation::Portrait, ScreenOrientation::PortraitUpsideDown,
                              ScreenOrientation::LandscapeLeft, ScreenOrientation::LandscapeRight})
    EXPECT_FALSE(DeviceScreen::AutoRotation(o));
  // The camera has its new size already, though the window is still wide. The listeners are told
  // only after the window has turned, as the steps below show.
  ASSERT_FALSE(resolutions.empty());
  EXPECT_EQ(resolutions.back(), std::make_pair(640, 960));

  Step(4);  // the window has not turned yet
  EXPECT_TRUE(changed.empty());
  EXPECT_TRUE(messages.empty());

  rt::Screen::SetSize(kTall[0], kTall[1]);
  Step();  // the step that sees the tall screen only marks it settled
  EXPECT_TRUE(changed.empty());
  Step();
  EXPECT_EQ(changed, std::vector{ScreenOrientation::Portrait});
  EXPECT_EQ(messages, std::vector{ScreenOrientation::Portrait});
  // Further frames with a settled screen must not tell the listeners again.
  Step(3);
  EXPECT_EQ(changed.size(), 1u);
}

TEST_F(OrientationObserverTest, LockOffAllowsRotationAgainAndTheGameFollows) {
  PlugDevice();
  deviceLock = true;
  Observe();
  EXPECT_TRUE(OrientationObserver::AndroidLock());
  OrientationObserver::OrientationLock(false);  // refused while the device holds the lock
  EXPECT_FALSE(DeviceScreen::AutoRotation(ScreenOrientation::LandscapeLeft));

  deviceLock = false;
  rt::Engine::BroadcastFocus(true);
  EXPECT_FALSE(OrientationObserver::AndroidLock());
  // Releasing the lock gives the choice back to the device and does not restore a particular
  // orientation.
  EXPECT_EQ(DeviceScreen::Orientation(), ScreenOrientation::AutoRotation);
  EXPECT_TRUE(DeviceScreen::AutoRotation(ScreenOrientation::LandscapeLeft));

  // The device setting stays on AutoRotation, so the landscape answer below comes from the shape
  // of the window.
  rt::Screen::SetSize(kWide[0], kWide[1]);
  Step(3);
  EXPECT_EQ(OrientationObserver::Orientation(), ScreenOrientation::LandscapeLeft);
  EXPECT_EQ(changed, std::vector{ScreenOrientation::LandscapeLeft});
  EXPECT_EQ(resolutions.back(), std::make_pair(960, 640));
}

TEST_F(OrientationObserverTest, CameraResolutionOnlyForTheTwoWorkingOrientations) {
  PlugDevice();
  // These two orientations are passed over without a call, even though LandscapeRight is just as
  // wide as LandscapeLeft.
  OrientationObserver::UpdateCamResolution(ScreenOrientation::LandscapeRight);
  OrientationObserver::UpdateCamResolution(ScreenOrientation::AutoRotation);
  EXPECT_TRUE(resolutions.empty());
  OrientationObserver::UpdateCamResolution(ScreenOrientation::LandscapeLeft);
  EXPECT_EQ(resolutions, (std::vector<std::pair<int, int>>{{960, 640}}));

  rt::Object::Destroy(rt::Engine::FindObject("Main Camera"));
  // Destruction takes effect with the frame, so the camera is really gone before the next call
  // looks for it.
  Step();
  test::ExpectErrors errors;
  OrientationObserver::UpdateCamResolution(ScreenOrientation::Portrait);
  EXPECT_TRUE(errors.Saw("[ASSERT]"));
  // Without a camera the call logs an assertion and stops there: the single entry is the one from
  // the landscape call above.
  EXPECT_EQ(resolutions.size(), 1u);
}

TEST_F(OrientationObserverTest, WithoutHooksTheSpriteCameraWhoseSettingsApplyTakesTheResolution) {
  auto* shared = rt::Object::Create("Shared Settings")->Add<SpriteCamera>();
  auto* own = rt::Engine::FindObject("Main Camera")->Add<SpriteCamera>();
  // With inheritance on, the camera draws with the settings of the shared one, so a resolution
  // written to its own would have no effect. The update has to follow the link.
  own->SetInheritConfig(shared);
  OrientationObserver::UpdateCamResolution(ScreenOrientation::LandscapeLeft);
  EXPECT_EQ(shared->NativeResolution(), glm::vec2(960, 640));
  EXPECT_EQ(own->NativeResolution(), glm::vec2(640, 960));  // untouched: its settings do not apply

  // With the link cut the camera's own settings apply again and take the size, 960 x 640 for
  // landscape and then 640 x 960 for portrait.
  own->SetInheritConfig(nullptr);
  OrientationObserver::UpdateCamResolution(ScreenOrientation::LandscapeLeft);
  EXPECT_EQ(own->NativeResolution(), glm::vec2(960, 640));
  OrientationObserver::UpdateCamResolution(ScreenOrientation::Portrait);
  EXPECT_EQ(own->NativeResolution(), glm::vec2(640, 960));
}

}  // namespace

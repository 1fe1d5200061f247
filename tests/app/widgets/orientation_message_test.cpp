// The observer's own way of telling the open screens, with nothing plugged in.
#include <vector>

#include <gtest/gtest.h>

#include "app/scene/scene_fixture.h"
#include "app/sprites/device_screen.h"
#include "app/widgets/orientation_observer.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/draw/camera.h"
#include "support/screen_size.h"

namespace {

/// Writes down the orientations a screen is told of.
class OrientationProbe : public rt::Component {
  RT_COMPONENT(OrientationProbe)
 public:
  void OnOrientationChanged(ScreenOrientation o) { heard.push_back(o); }
  std::vector<ScreenOrientation> heard;
};

// Makes the handler reachable by its message name. The observer knows nothing of this class, so
// without the entry the probe would hear nothing.
RT_DESCRIBE(OrientationProbe, rt::Component) {
  d.Message("OnOrientationChanged", &OrientationProbe::OnOrientationChanged);
}

class OrientationMessage : public test::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    DeviceScreen::Reset();
    OrientationObserver::Reset();
    // Opens a scene with the screen object A, the one the probe is put on. The observer's default
    // route speaks to the current screen, so one must be open.
    Enter("first", "A");
  }
  void TearDown() override {
    OrientationObserver::Reset();
    DeviceScreen::Reset();
    SceneTest::TearDown();
  }
  test::ScreenSize screen_{640, 960};
};

TEST_F(OrientationMessage, TheCurrentScreenHearsTheNewOrientationOnceTheScreenHasTurned) {
  rt::Object* camera = rt::Object::Create("Main Camera");
  // The observer looks for its camera by this tag.
  camera->SetTag(OrientationObserver::kMainCameraTag);
  camera->Add<rt::Camera>();
  auto* probe = Obj("A")->Add<OrientationProbe>();
  rt::Object::Create("Observer")->Add<OrientationObserver>();

  DeviceScreen::SetOrientation(ScreenOrientation::LandscapeLeft);
  Step(3);
  EXPECT_TRUE(probe->heard.empty()) << "the window is still tall";
  rt::Screen::SetSize(960, 640);
  Step(3);
  // Comparing the whole vector also proves that the message came once, although several frames
  // passed after the turn.
  EXPECT_EQ(probe->heard, std::vector{ScreenOrientation::LandscapeLeft});
}

}  // namespace

// Anchors above the banner: where they sit while ads run and while they do not, and when they move.
#include "platform/ads/banner_anchor.h"
#include "app/scene/handlers.h"
#include "app/tools/kx_screen.h"
#include "platform/ads/ad_fixture.h"
#include "platform/ads/ad_manager.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/draw/camera.h"

namespace ads_test {

/// A screen's handler, so that the framework finds the screen's camera for the anchor.
class BarScreen : public rt::Component, public IHandlerBase {
  RT_COMPONENT(BarScreen)
 public:
  void DoDataExchange() override {}
};
RT_DESCRIBE(BarScreen, rt::Component) {}

namespace {

class BannerAnchorTest : public AdTest {
 protected:
  static constexpr float kHalfHeight = 10;

  void SetUp() override {
    AdTest::SetUp();
    rt::Screen::SetSize(720, 1280);
    MakeManager();
    BannerAnchor::SetUseCheckBannerAnchorAutomatically(true);
    rt::Object* screen = rt::Object::Create("BottomBar");
    screen->Add<BarScreen>();
    camera = rt::Object::Create("cam", screen)->Add<rt::Camera>();
    camera->SetOrthographicSize(kHalfHeight);
    anchorObject = rt::Object::Create("Buttons", screen);
    anchorObject->SetPosition({2, 3, 0});
    anchor = anchorObject->Add<BannerAnchor>();
  }
  float Y() const { return anchorObject->Position().y; }
  float Banner() const {
    return KXCommon::KXTool::ConvertPixelToWorldLength(
        camera, static_cast<float>(AdManager::GetBannerHeightInPixel()));
  }

  rt::Camera* camera = nullptr;
  rt::Object* anchorObject = nullptr;
  BannerAnchor* anchor = nullptr;
};

TEST_F(BannerAnchorTest, SitsOnTheScreenBottomWhileAdsAreStoppedAndAboveTheBannerWhileTheyRun) {
  EXPECT_FLOAT_EQ(Y(), 3);  // placed one frame after it is enabled
  Step();
  EXPECT_FLOAT_EQ(Y(), -kHalfHeight);
  EXPECT_FLOAT_EQ(anchorObject->Position().x, 2);

  manager->Run(AdManagerMode::kAsConfigured);  // the banner has not loaded: its height is still kept
  ASSERT_GT(Banner(), 0);
  Step(30);
  EXPECT_FLOAT_EQ(Y(), -kHalfHeight);
  Step(31);
  EXPECT_FLOAT_EQ(Y(), -kHalfHeight + Banner());

  manager->Stop();
  Step(61);
  EXPECT_FLOAT_EQ(Y(), -kHalfHeight);
}

TEST_F(BannerAnchorTest, ChangingTheBannerAreaMovesEveryAnchorAtOnceAndTheSameValueNothing) {
  Step();
  anchorObject->SetPosition({2, 5, 0});
  BannerAnchor::SetBannerActive(true);  // already true
  EXPECT_FLOAT_EQ(Y(), 5);
  BannerAnchor::SetBannerActive(false);
  EXPECT_FLOAT_EQ(Y(), -kHalfHeight);
  EXPECT_FALSE(BannerAnchor::BannerActive());
}

TEST_F(BannerAnchorTest, AMarginInMillimetresLiftsItFurther) {
  anchor->offsetMilli = 4;
  Step();
  EXPECT_FLOAT_EQ(Y(), -kHalfHeight + KXCommon::KXTool::ConvertMillimeterToWorldLength(camera, 4));
  EXPECT_GT(Y(), -kHalfHeight);
}

}  // namespace
}  // namespace ads_test

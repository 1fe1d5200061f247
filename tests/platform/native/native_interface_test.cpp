/*
 * Drives the native bridge from both ends: a test calls a NativeInterface function, reads from the
 * recording device what it was asked to show, then plays the user's answer through the listener
 * the device holds. Answers come back through the action given with the call, which writes to a
 * local of the test. Every test that answers this way runs Platform::Init first. The values the
 * bridge caches are tested by changing the device's reply between two reads.
 */
#include "platform/native/native_interface.h"

#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "platform/native/android_ext.h"
#include "platform/platform.h"
#include "platform/platform_context.h"
#include "platform/platform_fixture.h"
#include "runtime/draw/texture.h"

namespace {

using Kestrune::NativeInterface;

class NativeBridge : public platform_test::PlatformTest {
 protected:
  // Dereferences the platform context without a check, so a test must have run Platform::Init
  // before it.
  std::optional<std::string> RecoverPoint() { return Kestrune::Platform::Info()->recoverPoint; }
};

TEST_F(NativeBridge, OffTheDeviceTheBridgeAnswersItsFixedValues) {
  // Takes away the device SetUp installed. Its own answers are "US" and "1.3.0", so "KR" and "1.0"
  // below can only be the bridge's fixed values.
  Kestrune::Native::Companion::Install(nullptr);
  EXPECT_EQ(NativeInterface::GetCurrentLocaleID(), "KR");
  EXPECT_EQ(NativeInterface::GetBundleVersion(), "1.0");
  EXPECT_EQ(NativeInterface::GetBundleIdentifier(), "com.kestrune.unknown");
  EXPECT_FALSE(NativeInterface::IsTablet());
  bool called = false;
  NativeInterface::ShowAlert("t", "m", "OK", [&called](bool) { called = true; });
  EXPECT_FALSE(called) << "the alert is for the device only";
}

TEST_F(NativeBridge, TheCountryIsAskedAgainUntilTheDeviceNamesOne) {
  device->country = "";
  EXPECT_EQ(NativeInterface::GetCurrentLocaleID(), "");
  device->country = "TH";
  EXPECT_EQ(NativeInterface::GetCurrentLocaleID(), "TH");
  device->country = "DE";
  EXPECT_EQ(NativeInterface::GetCurrentLocaleID(), "TH") << "cached once it is not empty";
  // The empty reply and "TH" each took a question; the third read came from the cache, so "DE" was
  // never seen.
  EXPECT_EQ(device->localeAsked, 2);
}

TEST_F(NativeBridge, AnAlertAnswersOnceAndASecondOneWhileOpenIsIgnored) {
  Kestrune::Platform::Init();
  std::vector<bool> first, second;
  NativeInterface::ShowAlert("Gift", "A coin", "OK", "Cancel", [&first](bool ok) { first.push_back(ok); });
  EXPECT_EQ(RecoverPoint(), "showalert");
  // The first alert is still open, so this one never reaches the device and its action never runs,
  // not even when the first is answered.
  NativeInterface::ShowAlert("Gift", "Another", "OK", [&second](bool ok) { second.push_back(ok); });
  EXPECT_EQ(device->calls, std::vector<std::string>{"showAlert OK|Cancel"});
  auto listener = device->listener;
  // "Cancel" uses up the action with false, so the "OK" after it finds nothing to call. No Drain
  // comes before the check: the action has run by the time the thread is joined.
  std::thread([listener] {
    listener->alertButtonClicked("Cancel");
    listener->alertButtonClicked("OK");
  }).join();
  EXPECT_EQ(first, std::vector<bool>{false});
  EXPECT_TRUE(second.empty());

  NativeInterface::SystemAlert("Hi", "There", "OK", std::nullopt,
                               [&second](bool ok) { second.push_back(ok); });
  EXPECT_EQ(device->calls.back(), "showAlert OK|") << "no negative button: a one-button alert";
  device->listener->alertButtonClicked("OK");
  device->listener->alertButtonCanceled();
  EXPECT_EQ(second, std::vector<bool>{true});
}

TEST_F(NativeBridge, AnImageShareNeedsTheStoragePermissionElseItIsAPlainShare) {
  Kestrune::Platform::Init();
  device->dataPath = testing::TempDir();
  rt::TextureId image = rt::Textures::Create(2, 2, std::vector<uint8_t>(16, 255));
  int closed = 0;
  NativeInterface::ShowShare("Look", "My board", image, [&closed](bool) { ++closed; });
  EXPECT_EQ(RecoverPoint(), "showshare");
  // An ASSERT, because the next line indexes calls[0].
  ASSERT_EQ(device->calls.size(), 1u);
  EXPECT_TRUE(device->calls[0].starts_with("ShareImage")) << device->calls[0];
  EXPECT_EQ(closed, 0) << "the image share calls no action";

  device->calls.clear();
  // Without the permission the same image goes out as a plain share. That one does report back,
  // and its action runs even when the answer is false.
  device->permission = 0;
  NativeInterface::ShowShare("Look", "My board", image, [&closed](bool) { ++closed; });
  EXPECT_EQ(device->calls, std::vector<std::string>{"showShare"});
  device->listener->showShareClosed(false);
  EXPECT_EQ(closed, 1);

  device->calls.clear();
  // A permission that may still be requested puts the share off: the device is asked first, and
  // only the answer decides which share is shown.
  device->permission = Kestrune::Native::kPermissionMayRequest;
  NativeInterface::ShowShare("Look", "My board", image, [&closed](bool) { ++closed; });
  EXPECT_EQ(device->calls, std::vector<std::string>{"grantPermission"});
  device->listener->OnPermissionGranted(0);
  EXPECT_EQ(device->calls.back(), "showShare") << "refused: the plain share";
  rt::Textures::Destroy(image);
}

TEST_F(NativeBridge, ACancelledPickLeavesItsActionUncalled) {
  Kestrune::Platform::Init();
  std::vector<std::string> paths;
  NativeInterface::TakePhoto(64, 64, "me.png", [&paths](std::string p) { paths.push_back(p); });
  EXPECT_EQ(RecoverPoint(), "takephoto");
  // A cancel does not use up the action. The first success after it still arrives, and that one
  // does use it up, so "again.png" is dropped.
  device->listener->takePhotoCanceled();
  EXPECT_TRUE(paths.empty());
  device->listener->takePhotoSucceeded("/tmp/me.png");
  device->listener->takePhotoSucceeded("/tmp/again.png");
  EXPECT_EQ(paths, std::vector<std::string>{"/tmp/me.png"});
}

TEST_F(NativeBridge, ATabletHasADiagonalOfSixInchesOrMore) {
  struct Case {
    Kestrune::Native::DisplayMetrics metrics;
    bool tablet;
  };
  // The sides in inches are pixels over density. 1080/480 by 1920/480 is 2.25 by 4, a diagonal
  // near 4.6; 1600/320 by 2560/320 is 5 by 8, near 9.4. A device that reports only zeros must come
  // out as no tablet.
  for (const Case& c :
       {Case{{1080, 1920, 480, 480}, false}, Case{{1600, 2560, 320, 320}, true}, Case{{0, 0, 0, 0}, false}}) {
    device->metrics = c.metrics;
    EXPECT_EQ(NativeInterface::IsTablet(), c.tablet) << c.metrics.widthPixels;
  }
}

TEST_F(NativeBridge, TheDensityIsAskedAgainWhileTheDeviceReportsZero) {
  device->metrics.ydpi = 0;
  EXPECT_EQ(NativeInterface::ScreenDPI(), 0.0f);
  device->metrics.ydpi = 480;
  EXPECT_EQ(NativeInterface::ScreenDPI(), 480.0f);
  // Zero was not kept, but 480 was, so this later change goes unseen for the rest of the run.
  device->metrics.ydpi = 160;
  EXPECT_EQ(NativeInterface::ScreenDPI(), 480.0f);
}

}  // namespace

// The app store's door marks its own recover point and opens this app's page, or the one named.
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "platform/platform_context.h"
#include "platform/platform_fixture.h"
#include "platform/store/pursewell.h"

namespace {

class PursewellStore : public platform_test::PlatformTest {};

TEST_F(PursewellStore, OpensThisAppsPageOrTheNamedOneAfterMarkingTheRecoverPoint) {
  Kestrune::Platform::Init();
  ASSERT_NE(Kestrune::Platform::Info(), nullptr);
  Kestrune::Store::Pursewell::OpenStore(std::nullopt, true);
  EXPECT_EQ(Kestrune::Platform::Info()->recoverPoint, "pursewell");
  ASSERT_FALSE(device->calls.empty());
  EXPECT_EQ(device->calls.back(), "OpenStore com.pebblo.match");
  Kestrune::Store::Pursewell::OpenStore("com.pebblo.other", false);
  EXPECT_EQ(device->calls.back(), "OpenStore com.pebblo.other");
}

}  // namespace

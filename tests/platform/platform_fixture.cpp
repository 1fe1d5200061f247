/*
 * Builds and takes down the world each platform test runs in. SetUp puts the store and the clock
 * in place, clears the statics and then installs the recording device; TearDown uninstalls every
 * service a test may have added before it clears the statics again. Restart clears only what lives
 * in memory, so a test can tell a cached value from a stored one.
 */
#include "platform/platform_fixture.h"

#include "app/scene/scene.h"
#include "app/task_manager.h"
#include "platform/consent/kx_consent.h"
#include "platform/context.h"
#include "platform/gdpr_agree_advertisement.h"
#include "platform/memory_reporter.h"
#include "platform/native/alarm.h"
#include "platform/native/native_interface.h"
#include "platform/platform.h"
#include "platform/profile.h"
#include "platform/push.h"
#include "platform/push_service.h"
#include "platform/service_dependencies.h"
#include "runtime/services/clock.h"
#include "runtime/store/prefs.h"

namespace platform_test {

namespace {

void ResetStatics() {
  Kestrune::Platform::Reset();
  Kestrune::Profile::Reset();
  Kestrune::NativeInterface::Reset();
  Kestrune::Context::Reset();
  Kestrune::Alarm::Reset();
  Kestrune::MemoryReporter::Reset();
  KXCommon::Push::Reset();
  KXConsent::Reset();
  Scene::Reset();
}

}  // namespace

void PlatformTest::SetUp() {
  EngineTest::SetUp();
  rt::Prefs::OpenInMemory();
  rt::Clocks::UseFake(kStart);
  // The start is 22:00 UTC, which at nine hours ahead is 07:00 on the next day. A mix-up of local
  // time and UTC therefore shows as a wrong date.
  rt::Clocks::SetUtcOffset(std::chrono::hours(9));
  ResetStatics();
  Kestrune::Native::Companion::Install(device);
  TaskManager::EnsureRunner();
}

void PlatformTest::TearDown() {
  Kestrune::Native::Companion::Install(nullptr);
  Kestrune::ServiceDependencies::Install(nullptr);
  Kestrune::PushService::Install(nullptr);
  Kestrune::GDPR::Promotion::PartnerConsent::Install(nullptr);
  Kestrune::AnalyticsService::Install(nullptr);
  ResetStatics();
  rt::Clocks::Reset();
  EngineTest::TearDown();
}

// The store, the clock and the installed device stay as they are. Objects made before the call are
// gone with the engine's reset, so tests create their listeners again.
void PlatformTest::Restart() {
  rt::Engine::Reset();
  ResetStatics();
  TaskManager::EnsureRunner();
}

Analytics& PlatformTest::UseAnalytics() {
  auto analytics = std::make_unique<Analytics>();
  // Taken before the move: the service owns the object from then on, but its address stays the
  // same.
  Analytics& recorded = *analytics;
  Kestrune::AnalyticsService::Install(std::move(analytics));
  Kestrune::Platform::SetCheckAndFixedServices(true);
  Kestrune::Platform::SetFinishedCheckServices(true);
  return recorded;
}

void PlatformTest::Drain() { TaskManager::DrainMainThreadQueue(); }

}  // namespace platform_test

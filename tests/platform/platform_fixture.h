#pragma once
// A fresh game for the platform's own tests: its statics reset, a preference store in memory, a fake
// clock, and a device whose answers the test sets and whose outside screens it records.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/analytics/analytics_service.h"
#include "platform/gdpr_agree_advertisement.h"
#include "platform/native/companion.h"
#include "support/engine_fixture.h"

namespace platform_test {

class Device : public Kestrune::Native::Companion {
 public:
  std::string country = "US";
  std::string version = "1.3.0";
  std::optional<std::string> advertisingId = std::string();  // the device gives none
  bool initAnswer = true;
  int permission = Kestrune::Native::kPermissionGranted;
  Kestrune::Native::DisplayMetrics metrics{720, 1280, 320, 320};
  int localeAsked = 0;
  std::vector<std::string> calls;  // "showAlert OK|Cancel", "showShare", "ShareImage <path>", ...
  std::shared_ptr<Kestrune::Native::NativeInterfaceListener> listener;

  bool init() override { return initAnswer; }
  Kestrune::Native::DevicePoint GetDeviceSize() override { return {720, 1280}; }
  bool CanOpenURL(std::string_view) override { return true; }
  void OpenURL(std::string_view url) override { calls.push_back("OpenURL " + std::string(url)); }
  void OpenStore(std::string_view appid) override { calls.push_back("OpenStore " + std::string(appid)); }
  void setListener(std::shared_ptr<Kestrune::Native::NativeInterfaceListener> l) override { listener = l; }
  void showAlert(std::string_view, std::string_view, std::string_view positive,
                 std::string_view negative) override {
    calls.push_back("showAlert " + std::string(positive) + "|" + std::string(negative));
  }
  void showShare(std::string_view, std::string_view) override { calls.push_back("showShare"); }
  void takePhoto(int, int, std::string_view) override { calls.push_back("takePhoto"); }
  void selectAlbum(int, int, std::string_view) override { calls.push_back("selectAlbum"); }
  void grantPermission(std::string_view) override { calls.push_back("grantPermission"); }
  int HasPermission(std::string_view) override { return permission; }
  int64_t getPSS() override { return 123; }
  int GetMediaVolume() override { return 0; }
  void SetMediaVolume(int) override {}
  bool isRotationLock() override { return false; }
  void makeRecommendButton(std::string_view, int, int, int, int) override {}
  void removeRecommendButton() override {}
  void SetMemoryListener(std::shared_ptr<Kestrune::Native::MemoryListener>) override {
    calls.push_back("SetMemoryListener");
  }
  std::string LocaleCountry() override {
    ++localeAsked;
    return country;
  }
  std::string PackageName() override { return "com.pebblo.match"; }
  std::string VersionName() override { return version; }
  Kestrune::Native::DevicePoint ContentSize() override { return {720, 1280}; }
  std::optional<std::string> AdvertisingId() override { return advertisingId; }
  int NumberOfCameras() override { return 0; }
  Kestrune::Native::DisplayMetrics Metrics() override { return metrics; }
  bool HasSystemFeature(std::string_view) override { return false; }
  int GetBannerHeightInPixel(std::string_view) override { return 0; }
  void ShareImage(std::string_view, std::string_view, std::string_view path) override {
    calls.push_back("ShareImage " + std::string(path));
  }
  std::string PersistentDataPath() override { return dataPath; }
  std::string dataPath;
};

/// The analytics service, with the services' check passed: what reaches it, in order.
class Analytics : public Kestrune::AnalyticsService {
 public:
  std::vector<std::string> events;  // "name p1 p2"
  std::vector<std::string> properties;
  void LogEvent(std::string_view name, const Params& params) override {
    std::string line(name);
    for (auto& [key, value] : params) line += " " + value;
    events.push_back(line);
  }
  void SetUserId(std::string_view) override {}
  void SetUserProperty(std::string_view name, std::string_view value) override {
    properties.push_back(std::string(name) + "=" + std::string(value));
  }
  void SetCollectionEnabled(bool enabled) override { collection = enabled; }
  void Shutdown() override {}
  std::optional<bool> collection;
};

/// The ad networks' consent: the last decision network 1 was given.
struct PartnerLog : Kestrune::GDPR::Promotion::PartnerConsent {
  std::optional<bool> last;
  int calls = 0;
  void SetHasUserConsent(bool c) override {
    last = c;
    ++calls;
  }
  void SetRestrictDataCollection(bool) override {}
  void SetConsentObject(const std::map<std::string, std::string>&) override {}
  void SetConsent(bool) override {}
  void SetConsentMetadata(bool) override {}
  void SetConsentStatus(int, std::string_view) override {}
};

class PlatformTest : public test::EngineTest {
 protected:
  static constexpr auto kStart =
      std::chrono::sys_days{std::chrono::year{2026} / 12 / 28} + std::chrono::hours(22);

  void SetUp() override;
  void TearDown() override;
  /// Forgets every cached answer, as a new run of the game on the same store does.
  void Restart();
  /// Runs the main thread's queue, as a frame does.
  void Drain();

  /// Installs a recording analytics service and marks the services usable.
  Analytics& UseAnalytics();

  std::shared_ptr<Device> device = std::make_shared<Device>();
};

}  // namespace platform_test

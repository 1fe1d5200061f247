/*
 * Builds an isolated game around each test and supplies fakes to steer and read. SetUp clears the
 * engine and the statics, opens an in-memory store, installs the device and hooks HTTP polling
 * into the frame; TearDown takes all that down again. In between, a test drives frames with Step
 * or StepUntil, answers alerts through the device, and reads what was handed to the recorder or
 * the wallet. Those two are optional: RecordAnalytics installs the one and Plug connects the
 * other. A wallet must be built after SetUp, because its constructor loads from the store opened
 * there.
 */
#pragma once
// A fresh game for the services' tests: the platform's statics reset, a preference store in memory,
// a device whose country the test chooses and whose alert the test answers, HTTP polled every frame.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/task_manager.h"
#include "platform/analytics/analytics_service.h"
#include "platform/analytics/attribution_manager.h"
#include "platform/analytics/attribution_service.h"
#include "platform/analytics/cloud_analytics_helper.h"
#include "platform/analytics/zepta_helper.h"
#include "platform/context.h"
#include "platform/control_center.h"
#include "platform/native/companion.h"
#include "platform/native/native_interface.h"
#include "platform/platform.h"
#include "platform/profile.h"
#include "platform/service_settings.h"
#include "runtime/core/engine.h"
#include "runtime/services/http_client.h"
#include "runtime/services/reachability.h"
#include "runtime/store/prefs.h"

namespace test {

// The device: a country, and an alert that stays open until the test answers it.
class FakeDevice : public Kestrune::Native::Companion {
 public:
  // Read on each LocaleCountry call, so a test may change it after the device is installed.
  std::string country = "US";
  struct Alert {
    std::string title, message, button;
  };
  // Answering removes nothing, so the last entry is the latest alert shown, and a second answer
  // would press its button again.
  std::vector<Alert> alerts;

  // Presses "OK" (or cancels) from another thread, as a device's listener does.
  void Answer(bool ok) {
    // The copy keeps the listener alive for the whole call, even if setListener replaces it
    // meanwhile. A listener must already be set when a test answers.
    std::shared_ptr<Kestrune::Native::NativeInterfaceListener> listener = listener_;
    std::string button = alerts.empty() ? std::string() : alerts.back().button;
    // The callback runs off the test's thread, but join makes Answer wait for its return, so the
    // test's own code never runs alongside it.
    std::thread([listener, ok, button] {
      if (ok) {
        listener->alertButtonClicked(button);
      } else {
        listener->alertButtonCanceled();
      }
    }).join();
  }

  bool init() override { return true; }
  Kestrune::Native::DevicePoint GetDeviceSize() override { return {720, 1280}; }
  bool CanOpenURL(std::string_view) override { return false; }
  void OpenURL(std::string_view) override {}
  void OpenStore(std::string_view) override {}
  void setListener(std::shared_ptr<Kestrune::Native::NativeInterfaceListener> l) override { listener_ = l; }
  // The views are copied into strings because their text need not outlive the call. The fourth
  // text is dropped, so a test can't check it.
  void showAlert(std::string_view title, std::string_view message, std::string_view positive,
                 std::string_view) override {
    alerts.push_back({std::string(title), std::string(message), std::string(positive)});
  }
  void showShare(std::string_view, std::string_view) override {}
  void takePhoto(int, int, std::string_view) override {}
  void selectAlbum(int, int, std::string_view) override {}
  void grantPermission(std::string_view) override {}
  int HasPermission(std::string_view) override { return 0; }
  int64_t getPSS() override { return 100; }
  int GetMediaVolume() override { return 0; }
  void SetMediaVolume(int) override {}
  bool isRotationLock() override { return false; }
  void makeRecommendButton(std::string_view, int, int, int, int) override {}
  void removeRecommendButton() override {}
  void SetMemoryListener(std::shared_ptr<Kestrune::Native::MemoryListener>) override {}
  std::string LocaleCountry() override { return country; }
  std::string PackageName() override { return "com.example.pebblo"; }
  std::string VersionName() override { return "1.4.0"; }
  Kestrune::Native::DevicePoint ContentSize() override { return {720, 1280}; }
  std::optional<std::string> AdvertisingId() override { return "ad-0001"; }
  int NumberOfCameras() override { return 0; }
  Kestrune::Native::DisplayMetrics Metrics() override { return {720, 1280, 320, 320}; }
  bool HasSystemFeature(std::string_view) override { return false; }
  int GetBannerHeightInPixel(std::string_view) override { return 0; }
  void ShareImage(std::string_view, std::string_view, std::string_view) override {}
  std::string PersistentDataPath() override { return "/nonexistent"; }

 private:
  std::shared_ptr<Kestrune::Native::NativeInterfaceListener> listener_;
};

// What the analytics service was given, in order.
class RecordingAnalytics : public Kestrune::AnalyticsService {
 public:
  struct Event {
    std::string name;
    Params params;
  };
  std::vector<Event> events;
  std::vector<std::pair<std::string, std::string>> properties;
  std::string userId;
  bool shutDown = false;

  void LogEvent(std::string_view name, const Params& params) override {
    events.push_back({std::string(name), params});
  }
  // Keeps just the latest id, while events and properties grow with each call.
  void SetUserId(std::string_view id) override { userId = id; }
  void SetUserProperty(std::string_view name, std::string_view value) override {
    properties.emplace_back(name, value);
  }
  // Ignored, so events are still recorded after collection is turned off. Shutdown likewise only
  // sets its mark.
  void SetCollectionEnabled(bool) override {}
  void Shutdown() override { shutDown = true; }
  // The names of the events given, in order.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const Event& e : events) names.push_back(e.name);
    return names;
  }
};

// A wallet and catalogue as the economy floor plugs them in. Its counts are saved in the preference
// store, so that they come back after a restart as the real wallet's do.
class FakeWallet {
 public:
  static constexpr const char* kSaveKey = "test_wallet";
  struct Gain {
    std::string id;
    int count;
    std::string where;
    // The thread that called gain, for a test to compare with its own.
    std::thread::id thread;
  };
  // An id without an entry makes count give nullopt, which is not the same as holding 0.
  std::map<std::string, int> counts;
  std::map<std::string, std::string> catalogue;  // id -> name
  std::map<std::string, std::vector<Kestrune::GiftWallet::Reward>> shop;
  std::vector<Gain> gains;
  int saves = 0;

  FakeWallet() {
    // The empty name makes heart an item that is found but has no name. The id bundle is in the
    // shop only, so findItem gives nullopt for it.
    catalogue = {{"gamemoney", "Coins"}, {"coin", "Coin"}, {"heart", ""}, {"bundle_pkg", "Bundle"}};
    shop["bundle"] = {{"coin", 500}, {"heart", 1}};
    // A second FakeWallet on the same store starts with the counts last saved, which is how a test
    // can play a restart.
    Load();
  }

  // The functions hold this object's address, so it must stay alive and in place until another
  // wallet is set or GiftWallet is reset.
  void Plug() {
    Kestrune::GiftWallet w;
    w.findItem = [this](std::string_view id) -> std::optional<Kestrune::GiftWallet::Item> {
      auto it = catalogue.find(std::string(id));
      if (it == catalogue.end()) return std::nullopt;
      return Kestrune::GiftWallet::Item{it->first, it->second};
    };
    w.findShopItem = [this](std::string_view id) -> std::optional<std::vector<Kestrune::GiftWallet::Reward>> {
      auto it = shop.find(std::string(id));
      if (it == shop.end()) return std::nullopt;
      return it->second;
    };
    w.count = [this](std::string_view id) -> std::optional<int> {
      auto it = counts.find(std::string(id));
      if (it == counts.end()) return std::nullopt;
      return it->second;
    };
    w.gain = [this](std::string_view id, int count, std::string_view where) {
      // Recorded before the count is touched, so a gain that changes nothing still shows up in
      // gains.
      gains.push_back({std::string(id), count, std::string(where), std::this_thread::get_id()});
      // Indexing creates a missing id at 0, so from here on count finds it.
      int& held = counts[std::string(id)];
      // A held count that is negative or exactly INT_MAX stays as it is. Otherwise the gain is
      // added: 5 held and 500 gained make 505.
      if (held >= 0 && held != INT_MAX) held += count;
    };
    w.save = [this] {
      ++saves;
      std::string text;
      // Gives, in key order, a text such as coin=500;heart=1; where the last pair ends in a
      // semicolon too, as Load expects. An id must therefore contain neither of the two
      // separators.
      for (const auto& [id, count] : counts) text += id + "=" + std::to_string(count) + ";";
      rt::Prefs::Get().SetString(kSaveKey, text);
      return true;
    };
    Kestrune::GiftWallet::Set(std::move(w));
  }

  // Replaces the counts with the saved ones, so gains since the last save are lost. An empty text
  // leaves no counts.
  void Load() {
    counts.clear();
    std::string text = rt::Prefs::Get().GetString(kSaveKey);
    // For coin=500;heart=1; the first round has at 0, eq 4 and end 8: the key is coin, the value
    // is the three characters from 5, and at moves to 9. The second round ends with at 17, the
    // text's size.
    for (std::size_t at = 0; at < text.size();) {
      std::size_t eq = text.find('=', at), end = text.find(';', at);
      counts[text.substr(at, eq - at)] = std::stoi(text.substr(eq + 1, end - eq - 1));
      at = end + 1;
    }
  }
};

class ServicesTest : public testing::Test {
 protected:
  // The resets come first, so leftovers of an earlier suite are gone before this test's store,
  // device and hook go in.
  void SetUp() override {
    rt::Engine::Reset();
    ResetStatics();
    rt::Prefs::OpenInMemory();
    device_ = std::make_shared<FakeDevice>();
    Kestrune::Native::Companion::Install(device_);
    // Polling happens only inside a frame, so a test that waits for an HTTP answer has to keep
    // stepping.
    pollHook_ = rt::Engine::AddPhaseHook(rt::Phase::Input, [] { rt::Http::Poll(); });
    TaskManager::EnsureRunner();
  }

  // The hook is removed by its number before the engine is reset. The store opened last replaces
  // the one the test wrote to.
  void TearDown() override {
    rt::Engine::RemovePhaseHook(pollHook_);
    rt::Http::Reset();
    rt::Engine::Reset();
    ResetStatics();
    Kestrune::Native::Companion::Install(nullptr);
    rt::Prefs::OpenInMemory();
  }

  // Runs before and after each test. Installing nullptr replaces the recorder, so a pointer from
  // RecordAnalytics must not be used past this point.
  static void ResetStatics() {
    Kestrune::Platform::Reset();
    Kestrune::Profile::Reset();
    Kestrune::NativeInterface::Reset();
    Kestrune::ControlCenter::Reset();
    Kestrune::GiftWallet::Reset();
    Kestrune::ServiceSettings::Reset();
    Kestrune::Context::Reset();
    Kestrune::AnalyticsService::Install(nullptr);
    Kestrune::AttributionService::Install(nullptr);
    CloudAnalyticsHelper::ResetStatics();
    ZEPTAHelper::ResetStatics();
    AttributionManager::ResetStatics();
    rt::Reachability::Reset();
  }

  // A recorder installed as the analytics service, which the fixture removes again.
  static RecordingAnalytics* RecordAnalytics() {
    auto service = std::make_unique<RecordingAnalytics>();
    // Taken before the move, which leaves service empty. The caller only borrows it and must not
    // delete it.
    RecordingAnalytics* recorder = service.get();
    Kestrune::AnalyticsService::Install(std::move(service));
    return recorder;
  }

  // The services' check has answered.
  static void ServicesChecked(bool usable) {
    // The result is set before the finished mark, so code that sees the mark finds the answer in
    // place.
    Kestrune::Platform::SetCheckAndFixedServices(usable);
    Kestrune::Platform::SetFinishedCheckServices(true);
  }

  static void Step(int n = 1) { rt::Engine::Steps(n); }

  // Runs frames until `done`; the limit only keeps a broken test from hanging.
  static bool StepUntil(const std::function<bool()>& done) {
    // Real time on the steady clock, not frames or the game's time. Since done is asked first, a
    // condition that already holds runs no frame; a timeout returns false, which the caller has to
    // check.
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > limit) return false;
      Step();
      // Gives other threads time to make progress between frames.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  std::shared_ptr<FakeDevice> device_;
  int pollHook_ = 0;
};

}  // namespace test

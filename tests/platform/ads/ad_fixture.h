#pragma once
// A fresh game with an advertising service that the test drives: each view answers a load, opens,
// is clicked, rewards and closes only when told, from the main thread or from another thread.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/ad_service.h"
#include "platform/analytics/attribution_service.h"
#include "platform/platform_fixture.h"

class AdManager;

namespace ads_test {

struct FakeView : Kestrune::Promotion::AdView {
  enum class Kind { Banner, Interstitial, Video };
  explicit FakeView(Kind k) : kind(k) {}

  Kind kind;
  Kestrune::Promotion::AdEvents events;
  std::vector<Kestrune::Promotion::AdRequest> requests;
  bool loaded = false, shown = false, hidden = false, destroyed = false;
  std::string adapter = "MediationAdapterA";

  void Subscribe(Kestrune::Promotion::AdEvents e) override { events = std::move(e); }
  void LoadAd(const Kestrune::Promotion::AdRequest& r) override { requests.push_back(r); }
  bool IsLoaded() const override { return loaded; }
  void Show() override { shown = true; }
  void Hide() override { hidden = true; }
  void Destroy() override { destroyed = true; }
  std::string MediationAdapterClassName() const override { return adapter; }

  // What the service reports; each runs the view's handler now, on the calling thread.
  void Loaded() {
    loaded = true;
    if (events.loaded) events.loaded();
  }
  void Failed() {
    if (events.failedToLoad) events.failedToLoad("no fill");
  }
  void Opening() {
    loaded = false;
    if (events.opening) events.opening();
  }
  void Click() {
    if (events.leavingApplication) events.leavingApplication();
  }
  void Reward() {
    if (events.rewarded) events.rewarded();
    if (events.completed) events.completed();
  }
  void Closed() {
    if (events.closed) events.closed();
  }
};

/// What the unit owns: it forwards to a view that the test keeps, so the test can still drive a
/// view (and see it destroyed) after the unit has let go of it.
struct ForwardView : Kestrune::Promotion::AdView {
  explicit ForwardView(std::shared_ptr<FakeView> v) : view(std::move(v)) {}
  std::shared_ptr<FakeView> view;
  void Subscribe(Kestrune::Promotion::AdEvents e) override { view->Subscribe(std::move(e)); }
  void LoadAd(const Kestrune::Promotion::AdRequest& r) override { view->LoadAd(r); }
  bool IsLoaded() const override { return view->IsLoaded(); }
  void Show() override { view->Show(); }
  void Hide() override { view->Hide(); }
  void Destroy() override { view->Destroy(); }
  std::string MediationAdapterClassName() const override { return view->MediationAdapterClassName(); }
};

class FakeAdService : public Kestrune::Promotion::AdService {
 public:
  std::vector<std::shared_ptr<FakeView>> banners, interstitials;
  std::shared_ptr<FakeView> video = std::make_shared<FakeView>(FakeView::Kind::Video);
  float volume = 1;
  bool muted = false;

  void Initialize(std::function<void(std::string)> done) override { done("ready"); }
  std::unique_ptr<Kestrune::Promotion::AdView> CreateBanner(std::string_view, bool) override;
  std::unique_ptr<Kestrune::Promotion::AdView> CreateInterstitial(std::string_view) override;
  std::shared_ptr<Kestrune::Promotion::AdView> RewardedVideo() override { return video; }
  void SetApplicationVolume(float v) override { volume = v; }
  void SetApplicationMuted(bool m) override { muted = m; }

  FakeView& Banner() { return *banners.back(); }
  FakeView& Inter() { return *interstitials.back(); }
};

class FakeAttribution : public Kestrune::AttributionService {
 public:
  std::vector<std::string> events;  // "at_ad_clicked interstitial MediationAdapterA PlayScene"
  void SetDeviceIdentity(std::string_view) override {}
  void SetAppId(std::string_view) override {}
  void Start(std::string_view, Listener) override {}
  void StopTracking(bool) override {}
  void TrackEvent(std::string_view name, const std::map<std::string, std::string>& values) override;
  void SetUninstallToken(std::string_view) override {}
  std::string InstallId() const override { return {}; }
};

/// Orders with all three kinds switched on, each from the network `network`.
std::string AllThreeConfig(std::string_view network = "adhub");

class AdTest : public platform_test::PlatformTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Stores `zonesJson` as the zone list of this app version, so that the manager reads it.
  void UseZones(std::string_view zonesJson);
  /// Makes the ad manager on a holder object, as the platform template does.
  AdManager& MakeManager();
  /// Lets `seconds` of real time pass, then runs one frame.
  void Wait(double seconds);
  /// Loads the interstitial and video units' first ads.
  void LoadAll();
  /// The "impression_v3" events that reached the analytics, each as "stage zone adapter type".
  std::vector<std::string> Impressions() const;

  std::shared_ptr<FakeAdService> service = std::make_shared<FakeAdService>();
  FakeAttribution* attribution = nullptr;
  platform_test::Analytics* analytics = nullptr;
  AdManager* manager = nullptr;
};

}  // namespace ads_test

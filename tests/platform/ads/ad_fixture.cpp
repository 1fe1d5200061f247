/*
 * Sets up and takes down a game whose advertising, attribution and analytics services are fakes
 * that record what they are asked. SetUp clears the static state, installs the fakes and stores
 * the configuration and zones, all before a test calls MakeManager, so the manager finds them when
 * it starts. The test then drives the views through the service, runs frames with Wait or LoadAll,
 * and reads the outcome from the recorded events. TearDown destroys the manager before it removes
 * the services.
 */
#include "platform/ads/ad_fixture.h"

#include <fmt/format.h>

#include "app/scene/scene_hooks.h"
#include "platform/ads/ad_audio.h"
#include "platform/ads/ad_manager.h"
#include "platform/ads/banner_anchor.h"
#include "platform/ads/configuration.h"
#include "platform/native/native_interface.h"
#include "runtime/core/object.h"
#include "runtime/services/clock.h"
#include "runtime/services/reachability.h"
#include "runtime/store/prefs.h"

namespace ads_test {

std::unique_ptr<Kestrune::Promotion::AdView> FakeAdService::CreateBanner(std::string_view, bool) {
  // The newest view goes to the back of the list, which is the one Banner() returns; earlier ones
  // stay reachable by index.
  banners.push_back(std::make_shared<FakeView>(FakeView::Kind::Banner));
  return std::make_unique<ForwardView>(banners.back());
}

std::unique_ptr<Kestrune::Promotion::AdView> FakeAdService::CreateInterstitial(std::string_view) {
  interstitials.push_back(std::make_shared<FakeView>(FakeView::Kind::Interstitial));
  return std::make_unique<ForwardView>(interstitials.back());
}

void FakeAttribution::TrackEvent(std::string_view name, const std::map<std::string, std::string>& values) {
  // at() throws when one of the three values is missing, so an event without its type, network or
  // zone cannot pass unnoticed.
  events.push_back(fmt::format("{} {} {} {}", name, values.at("at_ad_type"), values.at("at_ad_network"),
                               values.at("at_ad_zone")));
}

std::string AllThreeConfig(std::string_view network) {
  // Doubled braces come out as single ones in the JSON, and {0} puts the same network into all
  // three orders.
  return fmt::format(R"({{"order": [
    {{"adNetwork": "{0}", "adType": "BANNER", "primaryKey": "banner-1"}},
    {{"adNetwork": "{0}", "adType": "INTERSTITIAL", "primaryKey": "inter-1", "placementID": ["p1"]}},
    {{"adNetwork": "{0}", "adType": "VIDEO", "primaryKey": "video-1"}}]}})",
                     network);
}

void AdTest::SetUp() {
  PlatformTest::SetUp();
  AdManager::ResetStatics();
  BannerAnchor::ResetStatics();
  Kestrune::Promotion::AdAudio::Reset();
  rt::Reachability::Reset();
  Kestrune::Promotion::AdService::Install(service);
  auto recorded = std::make_unique<FakeAttribution>();
  // The service takes ownership below; this plain pointer stays valid until TearDown installs
  // nullptr.
  attribution = recorded.get();
  Kestrune::AttributionService::Install(std::move(recorded));
  analytics = &UseAnalytics();
  Kestrune::Promotion::Configuration::OverrideResourceJson(AllThreeConfig());
  UseZones(R"([{"Name": "PlayScene", "When": "IN", "Interval": 60},
               {"Name": "PlayScene", "When": "OUT", "Interval": 10},
               {"Name": "resume", "When": "IN", "Interval": 30}])");
}

void AdTest::TearDown() {
  // The frame after Destroy lets the manager's end run while the fake services are still
  // installed.
  if (manager) rt::Object::Destroy(&manager->Obj());
  Step();
  Kestrune::Promotion::Configuration::OverrideResourceJson(std::nullopt);
  Kestrune::Promotion::AdService::Install(nullptr);
  Kestrune::AttributionService::Install(nullptr);
  AdManager::ResetStatics();
  BannerAnchor::ResetStatics();
  Kestrune::Promotion::AdAudio::Reset();
  rt::Reachability::Reset();
  PlatformTest::TearDown();
}

void AdTest::UseZones(std::string_view zonesJson) {
  rt::Prefs::Get().SetString("InterstitialZone", zonesJson);
  rt::Prefs::Get().SetString("CurrentVersion", device->version);
}

AdManager& AdTest::MakeManager() {
  rt::Object* holder = rt::Object::Create("__KestrunePlatform__");
  manager = holder->Add<AdManager>();
  return *manager;
}

void AdTest::Wait(double seconds) {
  rt::Clocks::AdvanceRealTime(seconds);
  Step();
}

void AdTest::LoadAll() {
  // The first frame lets the manager create its units and ask for ads. The interstitial may be
  // absent, depending on the configuration, but the fake service makes its video view itself. The
  // last frame lets the manager act on the answers.
  Step();
  if (!service->interstitials.empty()) service->Inter().Loaded();
  service->video->Loaded();
  Step();
}

std::vector<std::string> AdTest::Impressions() const {
  std::vector<std::string> out;
  // The name has 13 characters, so 14 also skips the space after it: "impression_v3 a b" gives "a
  // b". The event must go on past its name, or substr throws.
  for (const std::string& e : analytics->events)
    if (e.find("impression_v3") != std::string::npos) out.push_back(e.substr(e.find("impression_v3") + 14));
  return out;
}

}  // namespace ads_test

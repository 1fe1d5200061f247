/*
 * Gives the ad units their shared steps: building a request, naming the network that served an ad,
 * reporting impressions and clicks, and pausing game sound. The pause flag is one static value for
 * the whole process, so its users read and set the same state.
 */
#include "platform/ads/ad_unit_common.h"

#include <map>

#include "app/debugger.h"
#include "platform/ads/ad_audio.h"
#include "platform/analytics/attribution_service.h"
#include "platform/analytics/zepta_helper.h"
#include "platform/platform.h"
#include "runtime/audio/audio_source.h"

namespace Kestrune::Promotion {
namespace {

bool& PausedState() {
  static bool paused = false;
  return paused;
}

}  // namespace

AdRequest BuildRequest(std::string_view adUnitId) {
  AdRequest request;
  request.adUnitId = std::string(adUnitId);
  // Only a player in the EU who has not agreed gets "1"; the key is sent either way.
  const bool restricted = Platform::IsEU() && !Platform::IsTargetingAdsAgreed();
  request.extras["npa"] = restricted ? "1" : "0";
  return request;
}

std::string AdapterName(std::string_view networkInConfig, const AdView* view) {
  if (networkInConfig != kAdHubNetwork) return std::string(networkInConfig);
  // Only the hub network asks the view; a missing view and an empty name both give "unknown".
  std::string name = view ? view->MediationAdapterClassName() : std::string();
  return name.empty() ? "unknown" : name;
}

void SendImpression(std::string_view stage, std::string_view zone, std::string_view adapterName, AdType type,
                    std::optional<float> seconds) {
  EventParams ps{stage, zone, adapterName, AdTypeName(type)};
  // Without seconds the event carries four values, not an empty fifth.
  if (seconds) ps.emplace_back(*seconds);
  ZEPTAHelper::logEvent("impression_v3", ps);
}

void SendAdClicked(std::string_view adType, std::string_view adapterName, std::string_view zone) {
  AttributionService* service = AttributionService::Current();
  if (!service) return;
  service->TrackEvent("at_ad_clicked", {{"at_ad_type", std::string(adType)},
                                        {"at_ad_network", std::string(adapterName)},
                                        {"at_ad_zone", std::string(zone)}});
}

bool AdAudio::Paused() { return PausedState(); }

void AdAudio::SetPaused(bool paused) {
  PausedState() = paused;
  rt::Audio::Device().SetSilenced(paused);
}

void AdAudio::Reset() { SetPaused(false); }

// The constant false lets a caller's bool method return this call directly.
bool MissingOverride(std::string_view message) {
  Kestrune::Diagnostics::Debugger::Assert(false, message);
  return false;
}

}  // namespace Kestrune::Promotion

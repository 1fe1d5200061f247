#pragma once
/// What the three ad units share: the ad request with its privacy flag, the adapter name that the
/// events report, the impression and click events, and a token that tells a unit's deferred work
/// whether the unit still exists.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/task_manager.h"
#include "platform/ads/ad_service.h"
#include "platform/ads/ad_type.h"

namespace Kestrune::Promotion {

/// Seconds after a failed interstitial or video load before the next try.
inline constexpr float kRetrySeconds = 30;
/// The network name of units that the advertising service serves directly.
inline constexpr std::string_view kAdHubNetwork = "adhub";

/// A request for `adUnitId` whose "npa" is "1" in the EU without targeted-ads consent, else "0".
AdRequest BuildRequest(std::string_view adUnitId);

/// The name that the events report once an ad has loaded: the configured network when it is not
/// "adhub"; otherwise the mediation adapter's class name, or "unknown" when the service names none.
std::string AdapterName(std::string_view networkInConfig, const AdView* view);

/// The in-house "impression_v3" event; `seconds` is the fifth value, when there is one.
void SendImpression(std::string_view stage, std::string_view zone, std::string_view adapterName, AdType type,
                    std::optional<float> seconds = std::nullopt);

/// What a base unit's operation does when the concrete unit does not override it: asserts
/// `message` and answers false.
bool MissingOverride(std::string_view message);

/// The attribution event "at_ad_clicked"; dropped when no attribution service is installed.
void SendAdClicked(std::string_view adType, std::string_view adapterName, std::string_view zone);

/// Lives as long as the unit that holds it; deferred work holds a weak copy and does nothing once
/// the unit is gone. `Renew` also disowns what was deferred before (a cancelled retry).
class UnitLife {
 public:
  std::weak_ptr<int> Token() const { return token_; }
  void Renew() { token_ = std::make_shared<int>(0); }

 private:
  std::shared_ptr<int> token_ = std::make_shared<int>(0);
};

/// A notification handler, safe from any thread: it hands `step` to the main thread, which runs it
/// while `life` lasts. The steps of one view run in the order its notifications came.
template <class Step>
std::function<void()> OnMainThread(std::weak_ptr<int> life, Step step) {
  return [life, step] {
    TaskManager::ExecuteOnMainThread([life, step] {
      if (!life.expired()) step();
    });
  };
}

}  // namespace Kestrune::Promotion

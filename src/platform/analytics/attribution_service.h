#pragma once
/// `Kestrune::AttributionService`: the outside install-attribution service, as the game speaks to it.
/// It tells where an install came from, takes in-app events and the push token, and has an id of its
/// own for this install. The game installs one implementation at start-up (the desktop's writes JSON
/// lines in the profile); with none installed every call is dropped and the id is empty. Whether the
/// player may be tracked is the callers' business (`AttributionManager`).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Kestrune {

class AttributionService {
 public:
  /// What the service reports back; each may be called from the service's own thread.
  struct Listener {
    /// The install's conversion data: a JSON object of text values (as the service sent it).
    std::function<void(std::string json)> conversionData;
    std::function<void(std::string error)> conversionDataError;
    std::function<void(std::string text)> appOpenAttribution;
    std::function<void(std::string error)> appOpenAttributionFailure;
  };

  virtual ~AttributionService() = default;
  /// Collects the device-identity field with this value (the advertising id).
  virtual void SetDeviceIdentity(std::string_view advertisingId) = 0;
  virtual void SetAppId(std::string_view appId) = 0;
  /// Starts the service with the app's developer key; reports go to `listener` from then on.
  virtual void Start(std::string_view appKey, Listener listener) = 0;
  /// Stops (true) or resumes (false) all tracking.
  virtual void StopTracking(bool stop) = 0;
  /// An in-app event ("at_ad_clicked") with its values.
  virtual void TrackEvent(std::string_view name, const std::map<std::string, std::string>& values) = 0;
  /// The push token, for uninstall measurement.
  virtual void SetUninstallToken(std::string_view token) = 0;
  /// The service's own id for this install; empty before it has one.
  virtual std::string InstallId() const = 0;

  static AttributionService* Current();
  static std::unique_ptr<AttributionService> Install(std::unique_ptr<AttributionService> service);
};

}  // namespace Kestrune

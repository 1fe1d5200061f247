#pragma once
/// `Kestrune::Promotion::Configuration`: the ad set-up that the ad manager loads once at creation.
///
/// The orders (the ad units to build) come from the shipped resource "ads/adconfig.android.json".
/// The interstitial zones (the named moments at which an interstitial may show, each with the
/// minimum time since the last full-screen ad) come from the copy kept under the preference
/// "InterstitialZone"; the shipped "ads/InterstitialZone.json" replaces that copy on the first run
/// and after every app update. A remote configuration value "adconfig" with a valid, non-empty zone
/// list overwrites the copy for the next start: fetched zones never change a running configuration.
///
/// Every failure here is logged and leaves less configured: a missing orders resource means no
/// configuration at all (the game runs without ads); a missing, empty or damaged zone source leaves
/// no zones, so no interstitial is ever due.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/ad_type.h"
#include "runtime/core/task.h"

namespace Kestrune::Promotion {

/// One ad unit of the configuration.
struct Order {
  /// Turns the type text into the kind by member name; any other text is NONE.
  Order(std::string adNetwork, std::string_view adType, std::optional<std::vector<std::string>> placementID,
        std::string primaryKey);

  std::string adNetwork;
  AdType adType = AdType::NONE;
  std::string primaryKey;
  std::optional<std::vector<std::string>> placementID;
  std::optional<std::string> label;

  /// "none" in any case, or the empty text, switches the order off.
  bool IsOff() const;
};

class InterstitialZone {
 public:
  enum class WHEN { NONE = 0, IN = 1, OUT = 2 };

  std::string Name;
  WHEN When = WHEN::NONE;
  int Interval = 0;

  bool IsStatusMatch(std::string_view condition, WHEN when) const {
    return Name == condition && When == when;
  }
  /// "Zone (PlayScene) When (IN) Interval (60)".
  std::string ToString() const;
};

class Configuration {
 public:
  static constexpr int ADMANAGER_VERSION = 3;
  static constexpr std::string_view kOrdersResource = "ads/adconfig.android.json";
  static constexpr std::string_view kOrdersName = "adconfig.android";
  static constexpr std::string_view kZoneResource = "ads/InterstitialZone.json";
  static constexpr std::string_view kZoneKey = "InterstitialZone";
  static constexpr std::string_view kRemoteKey = "adconfig";
  /// The analytics services' dependency status that the warning names; it is never checked anew.
  static constexpr std::string_view dependencyStatus = "UnavailableOther";

  std::vector<Order> order;
  /// Absent until a zone source has been read.
  std::optional<std::vector<InterstitialZone>> zoneList;

  /// Reads the orders and the zones; none (with an error line) when the orders resource is missing.
  static std::shared_ptr<Configuration> GetConfig();
  /// The orders of `text`. Invalid JSON is logged with its line and column and yields the orders
  /// read before it; an order that is not an object with text fields, or names no kind, is logged
  /// and skipped.
  static std::shared_ptr<Configuration> LoadFromJson(std::string_view text);
  /// The text of the orders resource, or none.
  static std::optional<std::string> ResourceJson();
  /// Puts `json` in place of the shipped orders resource (a test's or a tool's set-up); none goes
  /// back to the resource.
  static void OverrideResourceJson(std::optional<std::string> json);

  /// Reads the zones from the resource or the preference (see the class comment) and starts the
  /// remote refresh.
  void UpdateZoneList();
  /// The first zone named exactly `zone` for entering (IN) or leaving (OUT); null when none.
  const InterstitialZone* GetZoneByCondition(std::string_view zone, bool isEnter) const;
  bool IsMatchCondition(std::string_view zoneName, bool isEnter) const {
    return GetZoneByCondition(zoneName, isEnter) != nullptr;
  }
  /// The orders of a kind (and network, when given), in order; none when there are none.
  std::optional<std::vector<Order>> GetOrdersByFilter(AdType typeFilter,
                                                      std::optional<std::string_view> networkFilter) const;
  /// "success" when every banner, interstitial and video order names the network "adhub", else the
  /// problem ("Error: zoneList is null", "Error: adhub is not exist!").
  std::string Validate() const;
  /// Whether the stored "CurrentVersion" (default "1.0.0") differs from the app's version.
  static bool GetVersionChanged();

  /// Parses a zone list: a JSON array of objects with "Name", "When" ("IN", "OUT" or "NONE") and
  /// "Interval" (whole seconds). None, with `error` set, when the text is no such array.
  static std::optional<std::vector<InterstitialZone>> ParseZones(std::string_view text, std::string& error);

  /// The remote refresh: waits for the services' check, then fetches the remote value.
  static rt::Task CoUpdateZoneListByRemoteConfig();

 private:
  void LoadZoneListFromResource();
  void LoadZoneListFromPrefs();
};

}  // namespace Kestrune::Promotion

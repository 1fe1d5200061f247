#pragma once
/// Install attribution: `AttributionManager` sets the attribution service up once the player may be
/// tracked (outside the EU, or after the terms were agreed) and switches tracking off and on when the
/// consent changes; `AttributionTrackerCallbacks` turns the service's conversion data into the
/// campaign name that the analytics use. `AttributionCustomSender` builds cross-promotion reports and
/// `AttributionInviteInfo` reads invitation data; nothing in the game calls those two.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/component.h"

class AttributionManager : public rt::Component {
  RT_COMPONENT(AttributionManager)

 public:
  /// The developer key and the app id given to the service; set on the component in its template.
  std::string AppKey;
  std::string AppID;

  /// Sets the service up: registers this component in `Kestrune::Context`, hands the service the
  /// advertising id and the app id, makes the callbacks object and starts the service.
  void Initialize();
  /// `turnOff` stops tracking; otherwise the service is set up first if it is not, then resumed.
  /// The platform calls it when a consent changes.
  void TrackingONOFF(bool turnOff);
  bool IsServiceInitialized() const { return initialized_; }

  /// The install's campaign as the service reported it: "none" until then, "organic" for organic.
  static const std::string& CampaignName();
  static void SetCampaignName(std::string name);
  /// Back to "none" (tests).
  static void ResetStatics();

 protected:
  void Awake() override;

 private:
  bool initialized_ = false;
};

/// Receives the service's reports on a persistent object named "AttributionTrackerCallbacks". Reports
/// arrive on any thread and are handled on the main thread.
class AttributionTrackerCallbacks : public rt::Component {
  RT_COMPONENT(AttributionTrackerCallbacks)

 public:
  static constexpr std::string_view kObjectName = "AttributionTrackerCallbacks";

  /// Sets the campaign name from the data ("organic" when "at_status" is "Organic", else its
  /// "campaign"), then sets the analytics property "c" once the services' check has answered. Data
  /// that is no JSON object of that shape is logged and leaves the campaign name as it was.
  void didReceiveConversionData(std::string json);
  void didRecieveConversionDataWithError(std::string error);
  void onAppOpenAttribution(std::string text);
  void onAppOpenAttributionFailure(std::string error);

 protected:
  void Awake() override;
  void Start() override;
};

/// Cross-promotion click and impression reports, sent as plain GETs to the service's endpoints.
class AttributionCustomSender {
 public:
  using Params = std::vector<std::pair<std::string, std::string>>;
  static constexpr std::string_view pubid = "kestrune";
  static constexpr std::string_view cost_model = "CPI";
  static constexpr std::string_view cost_currency = "USD";

  /// The endpoints; empty until set, and nothing is sent to an empty one.
  static void SetEndpoints(std::string clickURL, std::string impressionURL);
  /// True when every required key is present; the first missing one is logged.
  static bool ValidateParameters(const Params& ps);
  /// The report's path and query after the endpoint, or none when a required key is missing.
  static std::optional<std::string> BuildReport(Params ps, bool impression);
  static void SendCPImpressionEvent(Params ps);
  static void SendCPClickEvent(Params ps);
  static void ResetStatics();
};

/// Invitation data from the text resource "invite", a JSON object of six text fields.
class AttributionInviteInfo {
 public:
  std::string key, name, title, amount, content, linkid;

  /// True when the resource exists and has text.
  static bool HaveMetaFile();
  /// Reads the resource into the six fields; false (with an error line) when it is missing or is no
  /// such object.
  bool LoadFromFile();
  /// The same from a text.
  bool LoadFromText(std::string_view json);
};

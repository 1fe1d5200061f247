#pragma once
/// `Kestrune::GDPR::Promotion::GDPRAgreeAdvertisement`: passes each consent decision on to the
/// advertising service's six partner networks, in a fixed order.
///
/// The platform calls it for every consent answer it stores, so the EU dialog's start passes the
/// terms (true) and then the targeted-ads answer, and the networks end with the latter. A refusal
/// restricts the data collection of the second network (a player who refuses is the one who must be
/// restricted).
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Kestrune::GDPR::Promotion {

/// The consent calls of the partner networks, as the advertising service exposes them. The start-up
/// plugs in one implementation; with none, the decisions only reach the log.
class PartnerConsent {
 public:
  virtual ~PartnerConsent() = default;
  /// Network 1: the has-user-consent flag.
  virtual void SetHasUserConsent(bool consent) = 0;
  /// Network 2: the restrict-data-collection flag.
  virtual void SetRestrictDataCollection(bool restrict) = 0;
  /// Network 3: a consent object of string pairs.
  virtual void SetConsentObject(const std::map<std::string, std::string>& consent) = 0;
  /// Network 4: the consent flag.
  virtual void SetConsent(bool consent) = 0;
  /// Network 5: the consent metadata flag.
  virtual void SetConsentMetadata(bool consent) = 0;
  /// Network 6: the consent status (1 agreed, 2 refused) with the consent-message version.
  virtual void SetConsentStatus(int status, std::string_view version) = 0;

  static PartnerConsent* Current();
  static void Install(std::shared_ptr<PartnerConsent> networks);
};

class GDPRAgreeAdvertisement {
 public:
  static constexpr int kStatusAgreed = 1;
  static constexpr int kStatusRefused = 2;
  static constexpr std::string_view kConsentVersion = "1.0.0";

  /// Logs the decision and passes it to the six networks.
  static void ConsentAgree(bool isAgreed);
};

}  // namespace Kestrune::GDPR::Promotion

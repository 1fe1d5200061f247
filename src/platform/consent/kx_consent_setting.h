#pragma once
/// `KXConsentSetting`: the texts the consent dialogs show and the addresses their links open. It is
/// a settings resource, "settings/consent/<company>.yaml", named after the build's company.
#include <string>
#include <string_view>

struct KXConsentSetting {
  static constexpr std::string_view kCompanyName = "PebbloStudio";

  std::string companyDisplayName;
  std::string termsOfServiceURL;
  std::string privacyPolicyURL;
  std::string advertisingPartnersURL;
  std::string emailAddressForCRM;

  /// True when all five are set.
  bool DidFillEverything() const;
  /// Reads the resource of the company; a missing file or value stays empty (the file's problems
  /// are logged by the resource loader).
  static KXConsentSetting Load(std::string_view company = kCompanyName);
};

/// The text with "{0}" to "{3}" replaced by the given values, where it has them.
std::string FillPlaces(std::string text, std::initializer_list<std::string_view> values);

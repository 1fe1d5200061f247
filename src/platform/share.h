#pragma once
/// `KXCommon::Share`: opens the help site's pages in the browser: the FAQ page for this player
/// (with the advertising id, app id, version, system and publisher in its query) and the privacy
/// terms. The help site's address is a setting (`SetHelpSite`); without one nothing is opened.
/// Each page first sets the platform's recover point ("support", "privacypolicynotice").
#include <string>
#include <string_view>

namespace KXCommon {

class Share {
 public:
  static constexpr std::string_view kFaqPath = "/faq/";
  static constexpr std::string_view kPrivacyPath = "/faq/terms_private";
  static constexpr std::string_view kRuntimePlatform = "Linux";

  static void SendFeedback();
  /// The publisher part of a package name: the third part after "kr", the second after "com",
  /// else the empty text.
  static std::string GetPubId();
  static std::string PubIdOf(std::string_view bundleId);
  static void ShowPrivacyPolicyNotice();
  /// The FAQ and privacy addresses as they would be opened.
  static std::string FeedbackURL();
  static std::string PrivacyPolicyURL();

  /// The help site's host ("help.example.org"); empty: no page is opened.
  static void SetHelpSite(std::string host);
};

}  // namespace KXCommon

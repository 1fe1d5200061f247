#pragma once
/// `DesktopSupportDesk`: the desktop's stand-in for the customer-support service. Nothing leaves the
/// machine: installing keeps the account's domain and app id (never the key), the player's metadata is
/// kept, and the help pages and the contact form, which the desktop does not have, are answered with a
/// line in the log and counted. A test can make it fail; then the install is refused and nothing is
/// shown.
#include <map>
#include <string>

#include "meta/services/support_desk.h"

class DesktopSupportDesk : public Services::SupportDesk {
 public:
  bool Install(const std::string& apiKey, const std::string& domainName, const std::string& appID,
               const std::map<std::string, std::string>& config) override;
  void SetUserMetadata(const std::map<std::string, std::string>& metadata) override { metadata_ = metadata; }
  void ShowFAQs() override;
  void ShowConversation() override;

  void MakeFail(bool fail) { fail_ = fail; }
  int HelpShown() const { return helpShown_; }
  int ContactShown() const { return contactShown_; }
  const std::map<std::string, std::string>& Metadata() const { return metadata_; }

 private:
  bool fail_ = false;
  bool installed_ = false;
  std::string domain_, appID_;
  std::map<std::string, std::string> metadata_;
  int helpShown_ = 0, contactShown_ = 0;
};

#pragma once
/// `SupportDesk`: the customer-support service as the game uses it: installed once with the
/// account's key, domain and app id, told who the player is, and asked to show its help pages
/// (frequently asked questions) or its contact form. The service is outside the game; start-up plugs
/// in the one the device has with `Set` (the desktop's stand-in answers locally).
///
/// Unplugged, every call does nothing and `IsAvailable` answers false, as a device without the
/// service would.
#include <map>
#include <memory>
#include <string>

namespace Services {

class SupportDesk {
 public:
  virtual ~SupportDesk() = default;
  /// False when the account could not be set up.
  virtual bool Install(const std::string& apiKey, const std::string& domainName, const std::string& appID,
                       const std::map<std::string, std::string>& config) = 0;
  virtual void SetUserMetadata(const std::map<std::string, std::string>& metadata) = 0;
  virtual void ShowFAQs() = 0;
  virtual void ShowConversation() = 0;

  /// The plugged-in service, or null.
  static SupportDesk* Instance();
  static void Set(std::unique_ptr<SupportDesk> desk);
  static void Reset();
};

}  // namespace Services

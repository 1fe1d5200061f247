#pragma once
/// The desktop's stand-ins for the platform's outside services. Each answers as the real one would,
/// later where the real one answers later, and a test can make it fail. Nothing leaves the machine:
/// what comes "from outside" is read from files in the profile folder.
///
/// - `DesktopServiceCheck`: the services' dependency check; answers "available" a few frames after
///   it was asked (or "unavailable" when made to fail).
/// - `DesktopPush`: the push service. Its inbox is "push_inbox.jsonl" in the profile, one message a
///   line, each a JSON object of text values (its data); about once a second the lines are taken
///   out and delivered, and the file is emptied. A line that is no such object, or is over 8 KiB,
///   is logged and dropped; an inbox over 256 KiB is set aside unread. The token is made once per
///   run and handed over a few frames after the first token handler is added.
/// - `DesktopRemoteConfig`: the remote configuration; "remote_config.json" in the profile, a JSON
///   object of text values. A missing file is an empty configuration; a damaged one is a failed
///   fetch (logged), and the values in force stay.
/// - `DesktopPartnerConsent`: the ad networks' consent calls, written to the log and kept.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdpr_agree_advertisement.h"
#include "platform/push_service.h"
#include "platform/remote_config.h"
#include "platform/service_dependencies.h"

class DesktopServiceCheck : public Kestrune::ServiceDependencies {
 public:
  static constexpr int kAnswerFrames = 3;
  void CheckAndFixDependencies(std::function<void(Status)> answer) override;
  void MakeFail(bool fail) { fail_ = fail; }

 private:
  bool fail_ = false;
};

class DesktopPush : public Kestrune::PushService {
 public:
  static constexpr const char* kInboxFile = "push_inbox.jsonl";
  static constexpr std::size_t kMaxLineBytes = 8 * 1024;
  static constexpr std::uintmax_t kMaxInboxBytes = 256 * 1024;
  static constexpr double kPollSeconds = 1.0;
  static constexpr int kTokenFrames = 3;

  explicit DesktopPush(std::filesystem::path profileDir);
  ~DesktopPush() override;

  /// Reads the inbox now and delivers what it holds.
  void Poll();
  /// A failing service reads no inbox and hands over no token.
  void MakeFail(bool fail) { fail_ = fail; }
  const std::map<std::string, bool>& Topics() const { return topics_; }
  const std::string& Token() const { return token_; }

  void Subscribe(std::string_view topic) override { topics_[std::string(topic)] = true; }
  void Unsubscribe(std::string_view topic) override { topics_[std::string(topic)] = false; }
  int AddMessageHandler(MessageHandler handler) override;
  void RemoveMessageHandler(int id) override;
  int AddTokenReceived(TokenHandler handler) override;

 private:
  std::filesystem::path inbox_;
  std::map<int, MessageHandler> messageHandlers_;
  std::map<int, TokenHandler> tokenHandlers_;
  std::map<std::string, bool> topics_;
  std::string token_;
  int nextId_ = 1;
  bool fail_ = false;
  int frameHook_ = 0;
  double lastPoll_ = 0;
};

class DesktopRemoteConfig : public Kestrune::RemoteConfig {
 public:
  static constexpr const char* kFileName = "remote_config.json";
  /// A larger file is no configuration: the fetch fails and the values in force stay.
  static constexpr std::uintmax_t kMaxFileBytes = 256 * 1024;

  explicit DesktopRemoteConfig(std::filesystem::path profileDir);
  void SetDefaults(std::map<std::string, std::string> defaults) override { defaults_ = std::move(defaults); }
  void Fetch(double cacheExpirySeconds, std::function<void(bool ok)> done) override;
  bool Activate() override;
  std::optional<std::string> GetValue(std::string_view key) const override;
  void MakeFail(bool fail) { fail_ = fail; }

 private:
  std::filesystem::path file_;
  std::map<std::string, std::string> defaults_, active_;
  std::optional<std::map<std::string, std::string>> fetched_;
  std::optional<double> fetchedAt_;
  bool fail_ = false;
};

class DesktopPartnerConsent : public Kestrune::GDPR::Promotion::PartnerConsent {
 public:
  /// One line for each call, in order ("1 hasUserConsent true").
  const std::vector<std::string>& Calls() const { return calls_; }

  void SetHasUserConsent(bool consent) override;
  void SetRestrictDataCollection(bool restrict) override;
  void SetConsentObject(const std::map<std::string, std::string>& consent) override;
  void SetConsent(bool consent) override;
  void SetConsentMetadata(bool consent) override;
  void SetConsentStatus(int status, std::string_view version) override;

 private:
  void Note(std::string line);
  std::vector<std::string> calls_;
};

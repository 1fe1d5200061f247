#pragma once
/// The settings of our own servers and of the cipher they speak, one record for the whole game.
///
/// Start-up fills it from the settings file (`control-centre`, `log-server`, `log-server-2`,
/// `server-time`, `android-store`, `phone-store`, `cipher-key`); everything else only reads it. Out of
/// the box every address is empty, and with no address nothing is sent anywhere. The cipher key is a secret
/// shared with the control-centre server: it is never logged, shown or written anywhere by the game.
#include <filesystem>
#include <string>

namespace Kestrune {

struct ServiceSettings {
  /// The key the control-centre server is set up with unless a build changes both sides.
  static constexpr const char* kDefaultCipherKey = "q7vk2m9wz4xj8rtp";

  /// Base address of the control-centre server ("https://host"), without the request path.
  std::string controlCentre;
  /// Base addresses of the in-house log servers, each ending in "/".
  std::string logServer;
  std::string logServer2;
  /// Base address of the server whose clock the lives refill against ("https://host").
  std::string serverTime;
  /// Base addresses of the stores' public pages that the lobby's version check reads: the Android
  /// store's details page and the phone store's lookup service ("https://host").
  std::string androidStore;
  std::string phoneStore;
  /// Sixteen ASCII characters; the cipher refuses any other length (see `Encryptor::SetKey`).
  std::string cipherKey = kDefaultCipherKey;

  /// The record in force; the defaults until `Set` is called.
  static const ServiceSettings& Current();
  /// Replaces the record and hands the cipher its key. A key the cipher refuses is logged (without
  /// its value) and the cipher keeps the key it had.
  static void Set(ServiceSettings settings);
  /// Back to the defaults (tests).
  static void Reset();
  /// These settings from a settings file of `name = value` lines (a value may stand in double
  /// quotes; "#" and ";" start comments; other names are left to their readers). A setting that is
  /// absent, and a file that cannot be read, keep the default.
  static ServiceSettings ReadFile(const std::filesystem::path& file);
};

}  // namespace Kestrune

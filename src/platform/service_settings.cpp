/*
 * Keeps one process-wide settings record, created with its defaults at first use. A settings file
 * is parsed into a separate record, which takes effect only when it is passed to the setter. The
 * setter and the reset change the record and the cipher's key together, so the two stay in step.
 */
#include "platform/service_settings.h"

#include <fstream>

#include "app/debugger.h"
#include "platform/encryptor.h"

namespace Kestrune {
namespace {

ServiceSettings& Slot() {
  static ServiceSettings settings;
  return settings;
}

std::string_view Trimmed(std::string_view s) {
  // The carriage return is included so that files with Windows line ends parse alike.
  constexpr std::string_view kBlanks = " \t\r";
  std::size_t first = s.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

ServiceSettings ServiceSettings::ReadFile(const std::filesystem::path& file) {
  ServiceSettings settings;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    std::string_view text = Trimmed(line);
    // Only the first "=" splits the line, so a value may itself contain "=".
    std::size_t eq = text.find('=');
    if (text.empty() || text[0] == '#' || text[0] == ';' || eq == std::string_view::npos) continue;
    std::string_view name = Trimmed(text.substr(0, eq)), value = Trimmed(text.substr(eq + 1));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    // A repeated name overwrites the earlier value, so the last line wins.
    if (name == "control-centre") settings.controlCentre = value;
    if (name == "log-server") settings.logServer = value;
    if (name == "log-server-2") settings.logServer2 = value;
    if (name == "server-time") settings.serverTime = value;
    if (name == "android-store") settings.androidStore = value;
    if (name == "phone-store") settings.phoneStore = value;
    if (name == "cipher-key") settings.cipherKey = value;
  }
  return settings;
}

const ServiceSettings& ServiceSettings::Current() { return Slot(); }

void ServiceSettings::Set(ServiceSettings settings) {
  if (!Encryptor::SetKey(settings.cipherKey)) {
    // The key is a secret: say what is wrong with it, never what it is.
    Diagnostics::Debugger::LogError(
        "ServiceSettings.Set - cipher-key must be 16 ASCII characters; the key in force is kept");
    // Puts the previous key back before the record is replaced; otherwise the record would name a
    // key the cipher refused.
    settings.cipherKey = Slot().cipherKey;
  }
  Slot() = std::move(settings);
}

void ServiceSettings::Reset() {
  Slot() = ServiceSettings{};
  Encryptor::ResetKey();
}

}  // namespace Kestrune
